/*
 * Drives the message box, the pick list and the status line with scripted keys. Keys are queued
 * before each pop-up opens, since a pop-up that runs out of them ends in ScriptExhausted. A closed
 * pop-up has put the screen back, so its looks are read from the last presented rows, while video
 * memory is compared with a snapshot taken in SetUp. Screen columns count from 1, string indexes
 * from 0.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;
using platform::cell;

class PopupTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Set before the snapshot; the status line test expects blanked cells to carry this
        // attribute.
        menu_attr = 0x1F;
        before = platform::video_memory();
    }
    platform::ScreenMemory before;
};

TEST_F(PopupTest, ShortMessageGetsTheMinimumBoxWidth) {
    io.keys({Enter});
    message_box("0123456789", kMsgOkOnly);
    // The pop-up is gone again; what it looked like is on the last presented screen.
    EXPECT_EQ(platform::video_memory(), before);
    // The row is UTF-8, where a frame character takes several bytes; back in code page 437 each
    // column is one byte, so an index is a column less one.
    std::string row10 = io.presented_row(10);
    EXPECT_EQ(cp437::from_utf8(row10).find('\xC9'), 27u); // column 28
    EXPECT_EQ(cp437::from_utf8(row10).find('\xBB'), 53u); // column 54
    EXPECT_EQ(cp437::from_utf8(io.presented_row(11)).substr(34, 10), "0123456789");
}

TEST_F(PopupTest, LongMessageBoxIsTwoWiderThanItsText) {
    std::string text(40, 'm');
    io.keys({Esc});
    EXPECT_EQ(message_box(text.c_str(), kMsgOkOnly), 1);
    std::string row10 = cp437::from_utf8(io.presented_row(10));
    // Columns 19 to 62 are 44 wide: two for the frame, 40 for the text and two spare. The text
    // starts right after the left frame, so the spare ones are on its right.
    EXPECT_EQ(row10.find('\xC9'), 18u); // column 19
    EXPECT_EQ(row10.find('\xBB'), 61u); // column 62
    EXPECT_EQ(cp437::from_utf8(io.presented_row(11)).find('m'), 19u); // column 20
}

TEST_F(PopupTest, OkCancelKeys) {
    // Result 1 stands for OK and 0 for CANCEL. Esc counts as CANCEL where there is such a button,
    // but gives 1 in a box with OK only.
    struct Case {
        int mode;
        std::vector<std::uint16_t> keys;
        int result;
    } cases[] = {
        {kMsgCancelFirst, {Enter}, 0},
        {kMsgCancelFirst, {Left, Enter}, 1},
        {kMsgCancelFirst, {Left, Right, Enter}, 0},
        {kMsgCancelFirst, {Right, Enter}, 0},   // Right on CANCEL does nothing
        {kMsgOkFirst, {Left, Enter}, 1},        // Left on OK does nothing
        {kMsgOkFirst, {Enter}, 1},
        {kMsgCancelFirst, {Esc}, 0},
        {kMsgOkFirst, {Esc}, 0},
        {kMsgOkFirst, {F2, Up, 0x1E61, Enter}, 1}, // other keys do nothing
        {kMsgOkOnly, {Esc}, 1},
        {5, {0x1E61}, 1},
    };
    for (const Case& c : cases) {
        for (std::uint16_t k : c.keys) io.key(k);
        EXPECT_EQ(message_box("Question?", c.mode), c.result) << "mode " << c.mode;
        // A key left over would mean the box closed too early, and it would also feed the next
        // case.
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(platform::video_memory(), before);
    }
}

TEST_F(PopupTest, SelectedButtonIsReversed) {
    io.keys({Left, Enter});
    message_box("Sure?", kMsgCancelFirst);
    // At the last key the OK block (columns 29..36, rows 13..15) was highlighted.
    std::string buttons = io.presented_row(14);
    // The 23 columns from column 29 are the OK block (8), the gap (7) and the CANCEL block (8).
    EXPECT_EQ(cp437::from_utf8(buttons).substr(28, 23), cp437::from_utf8("│  OK  │       │CANCEL│"));
}

TEST_F(PopupTest, StatusLineBlanksTheMessageLineButNotTheIndicator) {
    put_text("old text on the message line", 25, 1, 0x07);
    // The indicator fills columns 75 to 79, so blanking has to stop at column 74.
    put_text("|OVR|", 25, 75, 0x71);
    status_line("");
    EXPECT_EQ(screen_span(25, 1, 74), std::string(74, ' '));
    EXPECT_EQ(cell(25, 1).attr, 0x1F);
    EXPECT_EQ(screen_span(25, 75, 79), "|OVR|");
    status_line("Help");
    EXPECT_EQ(screen_span(25, 1, 8), "   Help ");
}

// The nullptr ends the list, as pick_list gets no count; the help texts are matched by index and
// need no end mark.
const char* const kFruit[] = {"Apple", "Banana", "Cherry", "Damson", nullptr};
const char* const kFruitHelp[] = {"red", "yellow", "dark red", "blue"};

TEST_F(PopupTest, PickListOpensOnTheFirstIndexWithItsHelpLine) {
    io.keys({Esc});
    EXPECT_EQ(pick_list(4, 10, kFruit, kFruitHelp, 2, 0x1F), -1);
    // Everything but the message line, which keeps the help text, is as it was.
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 80, platform::video_memory().begin()));
    EXPECT_EQ(io.presented_row(25).substr(0, 11), "   dark red");
    // Box frame rows 4..9 and columns 10..17 (widest entry 6).
    EXPECT_EQ(io.presented_row(4).substr(9), cp437::to_utf8("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB") + std::string(63, ' '));
    // Entry 0 is on row 5, below the frame, so entry 2 is on row 7. The literal is split because
    // \xBA would otherwise take the C of Cherry as another hex digit.
    EXPECT_EQ(cp437::from_utf8(io.presented_row(7)).substr(9, 9), "\xBA" "Cherry" "\xBA\xDB");
}

TEST_F(PopupTest, PickListDoesNotWrapAndIgnoresLetters) {
    // Up stays on 0 and five Downs stop at 3; a list that wrapped would end on 0 instead.
    io.keys({Up, Down, Down, Down, Down, Down, 0x1E61, Enter});
    EXPECT_EQ(pick_list(4, 10, kFruit, nullptr, 0, 0x1F), 3);
    io.keys({Up, Up, Enter});
    EXPECT_EQ(pick_list(4, 10, kFruit, nullptr, 1, 0x1F), 0);
    EXPECT_EQ(platform::video_memory(), before);
}

TEST_F(PopupTest, PickListHighlightIsTheReverseOfItsAttribute) {
    io.keys({Down});
    // Running out of keys leaves pick_list while the list is still on screen, so its cells can be
    // read directly.
    EXPECT_THROW(pick_list(4, 10, kFruit, nullptr, 0, 0x1F), platform::ScriptExhausted);
    // Row 6 (entry 1) is highlighted for the widest-entry width, row 5 is not.
    EXPECT_EQ(cell(6, 11).attr, 0x71);
    EXPECT_EQ(cell(6, 16).attr, 0x71);
    EXPECT_EQ(cell(5, 11).attr, 0x1F);
}
