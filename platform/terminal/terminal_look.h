#pragma once
// How an attribute byte looks on the terminal: colours in curses numbering and
// the text attributes. Pure, so the tests can table it without a terminal.

#include <cstdint>

namespace platform::terminal {

enum class Palette {
    Mono,      // no colours, or video mode 7: the monochrome adapter's meanings
    Colours8,  // bright foreground shown as bold
    Colours16, // bright foreground as colours 8..15
};

struct Look {
    int fg = 7; // curses colour number: 0..7, or 8..15 bright with Colours16
    int bg = 0; // 0..7
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false; // shown as a blank
    friend bool operator==(const Look&, const Look&) = default;
};

Look look_of(std::uint8_t attr, Palette palette);

// The curses colour pair of a foreground and background. Pair 0 is grey on
// black (set with assume_default_colors), so 64 pairs are enough for eight
// colours and 128 for sixteen.
int pair_of(int fg, int bg, Palette palette);

// For a locale that cannot show a glyph (a Latin-1 or plain ASCII terminal):
// the letter of the terminal's line-drawing character that stands in for the
// byte (ncurses' ACS letters, 'q' for a horizontal line), or 0 for none.
char line_drawing_stand_in(std::uint8_t byte);

} // namespace platform::terminal
