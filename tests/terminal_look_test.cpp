#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/terminal_look.h"

using platform::terminal::Look;
using platform::terminal::look_of;
using platform::terminal::pair_of;
using platform::terminal::Palette;

namespace {

struct LookCase {
    std::uint8_t attr;
    Palette palette;
    Look want;
};

// Curses numbers: 1 red, 3 yellow, 4 blue, 6 cyan; +8 bright.
TEST(TerminalLook, AttributesShowAsThePcShowedThem) {
    const LookCase cases[] = {
        {0x07, Palette::Colours16, {}},
        {0x14, Palette::Colours16, {.fg = 1, .bg = 4}},      // red on blue: red and blue swap
        {0x1F, Palette::Colours16, {.fg = 15, .bg = 4}},     // bright white on blue
        {0x1F, Palette::Colours8, {.fg = 7, .bg = 4, .bold = true}},
        {0x03, Palette::Colours8, {.fg = 6}},                // cyan stays cyan
        {0x06, Palette::Colours16, {.fg = 3}},               // the PC's brown is yellow
        {0xCE, Palette::Colours16, {.fg = 11, .bg = 1, .blink = true}},
        {0x08, Palette::Colours8, {.fg = 0, .bold = true}},  // the shadow's dark grey
        {0x07, Palette::Mono, {}},
        {0x0F, Palette::Mono, {.bold = true}},
        {0x70, Palette::Mono, {.reverse = true}},
        {0x01, Palette::Mono, {.underline = true}},
        {0x09, Palette::Mono, {.bold = true, .underline = true}},
        {0x00, Palette::Mono, {.invisible = true}},
        {0x08, Palette::Mono, {.bold = true, .invisible = true}},
        {0xF0, Palette::Mono, {.blink = true, .reverse = true}},
        {0x71, Palette::Mono, {.reverse = true}},            // reverse wins over underline
        {0x1F, Palette::Mono, {.bold = true}},               // a colour attribute on a mono screen
    };
    for (const LookCase& c : cases)
        EXPECT_EQ(look_of(c.attr, c.palette), c.want)
            << std::hex << static_cast<int>(c.attr) << " palette " << static_cast<int>(c.palette);
}

TEST(TerminalLook, PairsAreDistinctWithGreyOnBlackAsPairZero) {
    for (auto [palette, fg_count] : {std::pair{Palette::Colours8, 8}, {Palette::Colours16, 16}}) {
        std::set<int> pairs;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < fg_count; ++fg) {
                int pair = pair_of(fg, bg, palette);
                EXPECT_GE(pair, 0);
                EXPECT_LT(pair, 8 * fg_count); // fits COLOR_PAIRS of 64 or 128
                pairs.insert(pair);
            }
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(8 * fg_count));
        EXPECT_EQ(pair_of(7, 0, palette), 0);
    }
}

// Without a UTF-8 locale boxes still look like boxes.
TEST(TerminalLook, BoxGlyphsHaveLineDrawingStandIns) {
    using platform::terminal::line_drawing_stand_in;
    const std::pair<std::uint8_t, char> cases[] = {
        {0xC9, 'l'}, {0xCD, 'q'}, {0xBB, 'k'}, {0xBA, 'x'}, {0xC8, 'm'}, {0xBC, 'j'}, // ╔═╗║╚╝
        {0xC4, 'q'}, {0xDB, '0'}, {0xF8, 'f'}, {'A', 0},    {0x82, 0},                // ─ █ ° A é
    };
    for (auto [byte, acs] : cases) EXPECT_EQ(line_drawing_stand_in(byte), acs) << int{byte};
}

} // namespace
