/*
 * Drives line_edit with scripted keys and checks the text it leaves, the value it returns, the
 * screen cells and the cursor. line_edit reads its keys itself, so each test queues them on io
 * before the call. A queue without an ending key makes the call throw ScriptExhausted, which two
 * tests use to look at the screen in the middle of an edit. The insert mode and the screen are
 * shared program state and carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/keymap.h"
#include "screen/insert_mode.h"
#include "screen/line_edit.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

// One run of line_edit: the keys are applied to start in a field of width cells, then text and
// result are compared. The result tells which key ended the edit: 13 for Enter, 1 for Esc, and for
// keys without a character their scan code, such as 0x48 for Up.
struct EditCase {
    const char* name;
    const char* start;
    int width;
    int mode; // insert_mode: 0 insert, 1 overwrite
    std::vector<std::uint16_t> keys;
    const char* text;
    std::uint16_t result;
};

// The cast keeps bytes above 0x7F from turning negative before they become key codes.
std::vector<std::uint16_t> typed(const char* s) {
    std::vector<std::uint16_t> k;
    for (; *s; ++s) k.push_back(platform::char_key(static_cast<unsigned char>(*s)));
    return k;
}

// Takes its left side by value, so the copy can be extended and returned while the operands stay
// as they were.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class LineEditTest : public ProgramTest {};

// In the first case 1, 2 and 3 fill the three cells and the cursor stays on the last one, so 4
// replaces 3 and 5 replaces 4, leaving 125.
TEST_F(LineEditTest, KeyRules) {
    const EditCase cases[] = {
        {"last cell keeps taking characters", "", 3, 0, typed("12345") + std::vector<std::uint16_t>{Enter}, "125", 13},
        {"overwrite", "abc", 5, 1, typed("XY") + std::vector<std::uint16_t>{Enter}, "XYc", 13},
        {"insert pushes the last character out", "abc", 3, 0, typed("X") + std::vector<std::uint16_t>{Enter}, "Xab", 13},
        {"insert inside a shorter text", "abc", 5, 0, std::vector<std::uint16_t>{Right} + typed("XY") + std::vector<std::uint16_t>{Enter}, "aXYbc", 13},
        {"insert on the last cell replaces it", "abcd", 4, 0, std::vector<std::uint16_t>{End} + typed("X") + std::vector<std::uint16_t>{Enter}, "abcX", 13},
        {"End then a character beyond the text", "AB", 8, 1, std::vector<std::uint16_t>{End} + typed("X") + std::vector<std::uint16_t>{Enter}, "AB", 13},
        {"Backspace at position 0", "abc", 5, 1, {Backspace, Enter}, "abc", 13},
        {"Backspace deletes before the cursor", "abc", 5, 1, {Right, Right, Backspace, Enter}, "ac", 13},
        {"Del at the end of the text", "abc", 5, 1, {End, Del, Enter}, "abc", 13},
        {"Del at the cursor", "abc", 5, 1, {Right, Del, Enter}, "ac", 13},
        {"Right stops at the end of the text", "ab", 5, 1, std::vector<std::uint16_t>{Right, Right, Right, Right} + typed("Z") + std::vector<std::uint16_t>{Enter}, "abZ", 13},
        {"Right stops at the last cell", "abc", 3, 1, std::vector<std::uint16_t>{Right, Right, Right} + typed("Z") + std::vector<std::uint16_t>{Enter}, "abZ", 13},
        {"Home and Left", "abc", 5, 1, std::vector<std::uint16_t>{Right, Right, Left, Home} + typed("Z") + std::vector<std::uint16_t>{Enter}, "Zbc", 13},
        {"Tab and control characters are ignored", "ab", 5, 1, {Tab, 0x2E03, Enter}, "ab", 13},
        {"Esc restores the text", "abc", 5, 1, typed("XYZ") + std::vector<std::uint16_t>{Del, Esc}, "abc", 1},
        {"Up ends and keeps the text", "abc", 5, 1, typed("X") + std::vector<std::uint16_t>{Up}, "Xbc", 0x48},
        {"Down", "abc", 5, 1, {Down}, "abc", 0x50},
        {"PgUp", "abc", 5, 1, {PgUp}, "abc", 0x49},
        {"PgDn", "abc", 5, 1, {PgDn}, "abc", 0x51},
        {"F2", "abc", 5, 1, {F2}, "abc", 0x3C},
        {"F10", "abc", 5, 1, {F10}, "abc", 0x44},
        {"Shift+Tab", "abc", 5, 1, {ShiftTab}, "abc", 0x0F},
        {"a code page 437 character", "", 4, 1, {0x00F8, Enter}, "\xF8", 13},
    };
    for (const EditCase& c : cases) {
        reset_program_state();
        // Set after the reset, so that the reset cannot undo the mode the case asks for.
        insert_mode = static_cast<std::uint8_t>(c.mode);
        char text[40];
        std::memset(text, 'Q', sizeof text); // junk beyond the NUL must not leak in
        std::strcpy(text, c.start);
        for (std::uint16_t k : c.keys) io.key(k);
        EXPECT_EQ(line_edit(text, c.width, 5, 10), c.result) << c.name;
        EXPECT_STREQ(text, c.text) << c.name;
        // No key may be left over: if Tab ended the edit, for instance, the Enter after it would
        // still be queued.
        EXPECT_EQ(io.keys_left(), 0u) << c.name;
        EXPECT_EQ(platform::cursor_shape(), kCursorHidden) << c.name;
    }
}

TEST_F(LineEditTest, FieldIsReversedWhileEditedAndRestoredAfter) {
    put_text("      ", 5, 10, 0x0B);
    char text[8] = "12";
    io.keys({End});
    EXPECT_THROW(line_edit(text, 6, 5, 10), platform::ScriptExhausted);
    EXPECT_EQ(platform::cell(5, 10).attr, reverse_attr(0x0B));
    EXPECT_EQ(platform::cell(5, 15).attr, reverse_attr(0x0B));
    EXPECT_EQ(platform::cursor_row(), 5);
    // End goes to the last cell of the field, 10 + 6 - 1 = 15, though the text has only two
    // characters.
    EXPECT_EQ(platform::cursor_col(), 15); // End: the sixth cell
    EXPECT_EQ(platform::cursor_shape(), kCursorEdit);

    // The interrupted call left the field reversed. Its own colour is painted back first, or the
    // next call would start from the reversed one.
    paint_attr(5, 10, 1, 6, 0x0B);
    // Right and 9 alter the text, so that Esc has a change to undo.
    io.keys({Right});
    io.type("9");
    io.keys({Esc});
    EXPECT_EQ(line_edit(text, 6, 5, 10), 1);
    EXPECT_EQ(screen_span(5, 10, 15), "12    ");
    EXPECT_STREQ(text, "12");
    for (int c = 10; c <= 15; ++c) EXPECT_EQ(platform::cell(5, c).attr, 0x0B); // its own colour again
}

TEST_F(LineEditTest, InsFlipsTheIndicatorWhileEditingGoesOn) {
    menu_attr = 0x1F;
    insert_mode = 1;
    char text[8] = "";
    io.keys({Ins});
    EXPECT_THROW(line_edit(text, 6, 5, 10), platform::ScriptExhausted);
    EXPECT_EQ(screen_span(25, 75, 79), "│INS│");
    // The indicator is menu_attr reversed: 0x1F gives 0x71, the colours swapped and the bright bit
    // dropped from the new background.
    EXPECT_EQ(platform::cell(25, 75).attr, 0x71);
    // The interrupted call left insert mode on, so this Ins switches back to overwrite.
    io.keys({Ins});
    io.type("ab");
    io.keys({Enter});
    EXPECT_EQ(line_edit(text, 6, 5, 10), 13);
    EXPECT_EQ(screen_span(25, 75, 79), "│OVR│");
    EXPECT_STREQ(text, "ab");
}
