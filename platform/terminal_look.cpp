#include "platform/terminal_look.h"

namespace platform::terminal {
namespace {

// The PC numbers colours blue = 1, red = 4; curses (ANSI) the other way round.
int curses_colour(int bios) { return (bios & 2) | (bios & 1) << 2 | (bios & 4) >> 2; }

// The monochrome adapter: black on black is invisible, a white background is
// reverse video, blue foreground is underlined.
Look mono_look(std::uint8_t attr) {
    int fg = attr & 0x07;
    int bg = (attr >> 4) & 0x07;
    Look look;
    look.bold = attr & 0x08;
    look.blink = attr & 0x80;
    // The order decides: 0x71 has a white background and blue foreground and comes out reversed,
    // not underlined. Bold and blink don't count here, so 0x88 is invisible too.
    if (fg == 0 && bg == 0) look.invisible = true;
    else if (bg == 7) look.reverse = true;
    else if (fg == 1) look.underline = true;
    return look;
}

} // namespace

Look look_of(std::uint8_t attr, Palette palette) {
    if (palette == Palette::Mono) return mono_look(attr);
    Look look;
    look.fg = curses_colour(attr & 0x07);
    look.bg = curses_colour((attr >> 4) & 0x07);
    if (attr & 0x08) {
        // 0x1E gives foreground 3 + 8 = 11 on background 4 here, but bold 3 on 4 with eight
        // colours.
        if (palette == Palette::Colours16) look.fg += 8;
        else look.bold = true;
    }
    look.blink = attr & 0x80;
    return look;
}

int pair_of(int fg, int bg, Palette palette) {
    if (palette == Palette::Mono) return 0;
    int n = bg * (palette == Palette::Colours16 ? 16 : 8) + fg;
    constexpr int kGreyOnBlack = 7;
    // Swapping 0 and 7 keeps the numbers distinct: black on black moves to the pair that grey on
    // black gave up.
    return n == kGreyOnBlack ? 0 : n == 0 ? kGreyOnBlack : n;
}

} // namespace platform::terminal
