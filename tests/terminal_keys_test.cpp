/*
 * Feeds the terminal key translators tables of input and checks that the program receives PC BIOS
 * key codes plus a separate Shift flag. Keys reach that form by four routes: curses key codes,
 * typed characters, the text of an escape sequence after its ESC, and terminfo capability names.
 * Input with no counterpart must give an empty optional rather than a guess. The last two tests
 * tie routes together: taught sequences must agree with their curses codes, and the sticky F12
 * shift acts on keys already translated.
 */
#include <gtest/gtest.h>

#include <curses.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_keys.h"

using platform::terminal::Key;
using platform::terminal::key_from_cap_name;
using platform::terminal::key_from_char;
using platform::terminal::key_from_curses;
using platform::terminal::key_from_sequence;

namespace {

// The high byte is the BIOS scan code and the low byte the character, so Enter is scan 0x1C with
// carriage return 0x0D. Keys that type nothing have a zero low byte.
constexpr std::uint16_t kEnter = 0x1C0D, kShiftTab = 0x0F00, kUp = 0x4800, kF12 = 0x8600;

// Both helpers return an optional so that a table row compares directly with a lookup result and
// can sit beside std::nullopt.
std::optional<Key> plain(std::uint16_t code) { return Key{code, false}; }
std::optional<Key> shifted(std::uint16_t code) { return Key{code, true}; }

struct CursesCase {
    int code;
    std::optional<Key> want;
};

TEST(TerminalKeys, CursesKeyCodesBecomeBiosCodes) {
    // F13 to F24 stand for Shift with F1 to F12: KEY_F(24) is 24 - 12, a shifted F12, and
    // KEY_F(25) falls outside the range. KEY_SR, curses' scroll-backward key, counts as Shift+Up.
    const CursesCase cases[] = {
        {KEY_UP, plain(kUp)},           {KEY_NPAGE, plain(0x5100)},
        {KEY_DC, plain(0x5300)},        {KEY_BACKSPACE, plain(0x0E08)},
        {KEY_ENTER, plain(kEnter)},     {KEY_BTAB, shifted(kShiftTab)},
        {KEY_F(1), plain(0x3B00)},      {KEY_F(10), plain(0x4400)},
        {KEY_F(11), plain(0x8500)},     {KEY_F(12), plain(kF12)},
        {KEY_F(13), shifted(0x3B00)},   {KEY_F(24), shifted(kF12)},
        {KEY_SR, shifted(kUp)},         {KEY_SLEFT, shifted(0x4B00)},
        {KEY_SEND, shifted(0x4F00)},    {KEY_SNEXT, shifted(0x5100)},
        {KEY_F(25), std::nullopt},      {KEY_MOUSE, std::nullopt},
    };
    // The code is printed in octal, the base curses.h uses for its key constants.
    for (const CursesCase& c : cases)
        EXPECT_EQ(key_from_curses(c.code), c.want) << "key code 0" << std::oct << c.code;
}

struct CharCase {
    char32_t ch;
    std::optional<Key> want;
};

TEST(TerminalKeys, TypedCharactersCarryTheirScanCodesOrCodePage437Bytes) {
    // A capital differs from its small letter in the low byte alone and carries no Shift flag:
    // both letters here have scan code 0x1E. Characters outside ASCII get scan code 0 and their
    // code page 437 byte, so é is 0x0082; € is not in that page and gives nothing.
    const CharCase cases[] = {
        {U'\r', plain(kEnter)},  {U'\n', plain(kEnter)},  {127, plain(0x0E08)}, {8, plain(0x0E08)},
        {U'\t', plain(0x0F09)},  {27, plain(0x011B)},     {3, plain(0x2E03)},   // Ctrl+C, raw mode
        {U'a', plain(0x1E61)},   {U'A', plain(0x1E41)},   {U' ', plain(0x3920)},
        {U'°', plain(0x00F8)},   {U'é', plain(0x0082)},   {U'½', plain(0x00AB)},
        {U'€', std::nullopt},    {0, std::nullopt},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(key_from_char(c.ch), c.want) << "U+" << std::hex << static_cast<unsigned>(c.ch);
}

struct SequenceCase {
    std::string_view seq; // after the ESC
    std::optional<Key> want;
};

TEST(TerminalKeys, ModifiedKeySequencesKeepOnlyShift) {
    // The modifier parameter is 1 plus a bit mask, with Shift 1, Alt 2 and Ctrl 4. So 2 is Shift,
    // 5 is Ctrl alone and leaves a plain key, and 6 is Shift+Ctrl and keeps the Shift. Ctrl still
    // counts for a letter: 99 is 'c', and with Ctrl it becomes character 3.
    const SequenceCase cases[] = {
        {"[27;2;13~", shifted(kEnter)}, // Shift+Enter, xterm modifyOtherKeys
        {"[13;2u", shifted(kEnter)},    // Shift+Enter, tmux and CSI-u
        {"[13;5u", plain(kEnter)},      // Ctrl+Enter is Enter
        {"[27;5;13~", plain(kEnter)},
        {"[9;2u", shifted(kShiftTab)},  {"[27;2;9~", shifted(kShiftTab)},
        {"[Z", shifted(kShiftTab)},
        {"[99;5u", plain(0x2E03)},      // Ctrl+C reported as a letter with Ctrl
        {"[97;2u", shifted(0x1E41)},    // Shift+a reported as the unshifted key
        {"[1;2A", shifted(kUp)},        {"[1;5A", plain(kUp)},       {"[1;6D", shifted(0x4B00)},
        {"[1;2P", shifted(0x3B00)},     {"[15;2~", shifted(0x3F00)}, {"[24;2~", shifted(kF12)},
        {"[5;2~", shifted(0x4900)},     {"[3~", plain(0x5300)},      {"[A", plain(kUp)},
        {"[200~", std::nullopt},        {"[1;2X", std::nullopt},     {"[57399u", std::nullopt},
        {"[", std::nullopt},            {"O", std::nullopt},         {"[1;x2A", std::nullopt},
    };
    for (const SequenceCase& c : cases) EXPECT_EQ(key_from_sequence(c.seq), c.want) << c.seq;
}

// The forms xterm-like terminals send whatever TERM says: SS3 (ESC O x, with or
// without a modifier digit), CSI without parameters, and the Linux console's
// ESC [ [ x function keys.
TEST(TerminalKeys, CommonFormsOfFunctionAndCursorKeys) {
    // The whole text has to match: a modifier with no final letter ("O2") or a letter too many
    // ("OPP") gives no key.
    const SequenceCase cases[] = {
        {"OP", plain(0x3B00)},     {"OQ", plain(0x3C00)},     {"OR", plain(0x3D00)},
        {"OS", plain(0x3E00)},     {"OA", plain(kUp)},        {"OB", plain(0x5000)},
        {"OC", plain(0x4D00)},     {"OD", plain(0x4B00)},     {"OH", plain(0x4700)},
        {"OF", plain(0x4F00)},     {"O2Q", shifted(0x3C00)},  {"O5A", plain(kUp)},
        {"[[A", plain(0x3B00)},    {"[[B", plain(0x3C00)},    {"[[E", plain(0x3F00)},
        {"[D", plain(0x4B00)},     {"[12~", plain(0x3C00)},   {"[12;2~", shifted(0x3C00)},
        {"Ox", std::nullopt},      {"O2", std::nullopt},      {"[[Z", std::nullopt},
        {"OPP", std::nullopt},
    };
    for (const SequenceCase& c : cases) EXPECT_EQ(key_from_sequence(c.seq), c.want) << c.seq;
}

TEST(TerminalKeys, ExtendedTerminfoNamesCarryTheirModifier) {
    // A bare name means Shift, and a digit is the same modifier parameter as in the sequences:
    // kDC6 is 1 + Shift + Ctrl and stays shifted, while kHOM3 is Alt alone and comes out plain.
    const std::pair<std::string_view, std::optional<Key>> cases[] = {
        {"kUP", shifted(kUp)},    {"kRIT5", plain(0x4D00)}, {"kDC6", shifted(0x5300)},
        {"kHOM3", plain(0x4700)}, {"kNXT", shifted(0x5100)}, {"kxIN", std::nullopt},
        {"kUP10", std::nullopt},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(key_from_cap_name(name), want) << name;
}

TEST(TerminalKeys, EveryTaughtSequenceIsAShiftedKey) {
    auto taught = platform::terminal::taught_sequences();
    for (std::size_t i = 0; i < taught.size(); ++i) {
        std::string_view seq = taught[i];
        ASSERT_EQ(seq.front(), '\033');
        // A sequence's position in the table fixes its curses code, so reordering the table
        // changes which code stands for which key.
        auto key = key_from_curses(platform::terminal::kFirstTaughtCode + static_cast<int>(i));
        // Stops the test here on an empty result, because the next line dereferences the key.
        ASSERT_TRUE(key) << seq.substr(1);
        EXPECT_TRUE(key->shift) << seq.substr(1);
        // Both routes must agree on the key; substr(1) drops the ESC, which key_from_sequence does
        // not expect.
        EXPECT_EQ(key, key_from_sequence(seq.substr(1)));
    }
}

TEST(TerminalKeys, F12ShiftsTheNextDeliveredKeyOnly) {
    platform::terminal::StickyShift sticky;
    // One StickyShift sees these in order, so each result depends on the keys before it. F12 is
    // swallowed and arms the shift, an empty input leaves it armed, and the first Enter uses it
    // up, so the second Enter arrives plain. A shifted F12 arms it just the same.
    const std::optional<Key> fed[] = {plain(kF12), std::nullopt, plain(kEnter), plain(kEnter),
                                      shifted(kF12), plain(kUp), shifted(kUp)};
    const std::optional<Key> delivered[] = {std::nullopt,   std::nullopt, shifted(kEnter),
                                            plain(kEnter),  std::nullopt, shifted(kUp),
                                            shifted(kUp)};
    for (std::size_t i = 0; i < std::size(fed); ++i)
        EXPECT_EQ(sticky.pass(fed[i]), delivered[i]) << "key " << i;
}

} // namespace
