/*
 * Turns a PC text attribute byte into curses colours and text attributes, gives a colour
 * combination its curses pair number, and finds line-drawing substitutes for code page bytes.
 * pair_of expects colours already in curses numbering, as look_of returns them, and the same
 * palette, because the palette decides how far the foreground can range. Nothing here keeps state.
 */
#include "platform/terminal/terminal_look.h"

#include <array>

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
    // The order decides: a white background wins over a blue foreground, so 0x71 is reversed
    // without underline, while 0x01 is underlined.
    if (fg == 0 && bg == 0) look.invisible = true;
    else if (bg == 7) look.reverse = true;
    else if (fg == 1) look.underline = true;
    return look;
}

struct StandIn {
    std::uint8_t byte;
    char acs;
};

// Double lines become single ones: the shapes stay, which is what matters.
constexpr std::array<StandIn, 63> kStandIns = {{
    {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'},
    {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'},
    {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'},
    {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'},
    {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'},
    {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'},
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'},
    {0xDF, '0'}, {0xFE, '0'},
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'}, {0xF9, '~'},
    {0xFA, '~'}, {0x07, '~'}, {0x10, '+'}, {0x11, ','}, {0x18, '-'}, {0x19, '.'}, {0x1E, '-'},
}};

} // namespace

char line_drawing_stand_in(std::uint8_t byte) {
    for (const StandIn& s : kStandIns)
        if (s.byte == byte) return s.acs;
    return 0;
}

Look look_of(std::uint8_t attr, Palette palette) {
    if (palette == Palette::Mono) return mono_look(attr);
    Look look;
    look.fg = curses_colour(attr & 0x07);
    look.bg = curses_colour((attr >> 4) & 0x07);
    if (attr & 0x08) {
        // 0x0C has red, curses colour 1: it becomes colour 9 here, but stays 1 with bold under
        // Colours8.
        if (palette == Palette::Colours16) look.fg += 8;
        else look.bold = true;
    }
    look.blink = attr & 0x80;
    return look;
}

int pair_of(int fg, int bg, Palette palette) {
    if (palette == Palette::Mono) return 0;
    // Each background takes a block as wide as the foreground range, so pairs reach 63 or 127.
    int n = bg * (palette == Palette::Colours16 ? 16 : 8) + fg;
    constexpr int kGreyOnBlack = 7;
    // Swaps 0 and 7, so black on black gets pair 7 and no two combinations share a number.
    return n == kGreyOnBlack ? 0 : n == 0 ? kGreyOnBlack : n;
}

} // namespace platform::terminal
