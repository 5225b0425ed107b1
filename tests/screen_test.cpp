/*
 * Checks the text screen routines by calling them and reading back characters and attributes from
 * video memory, with rows and columns counted from 1. An attribute byte holds the foreground in
 * its low four bits, the background in the next three and blink in the top bit, which explains
 * most expected values here. Other tests set the dialog selections or the scripted clock first and
 * then look at the derived colours or the time reached. The save area tests check that covered
 * parts of the screen come back when saves are nested.
 */
#include <gtest/gtest.h>

#include "model/dialog_tables.h"
#include "platform/cp437.h"
#include "screen/save_area.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace cp437::literals;
using platform::cell;

class ScreenTest : public ProgramTest {};

TEST_F(ScreenTest, PutTextRunsOnIntoTheNextRowAndWritesControlCharacters) {
    EXPECT_EQ(put_text("", 1, 1, 0x1F), 0);
    EXPECT_EQ(cell(1, 1).attr, 0x07);
    // Starts two columns before the right edge: A and B fill columns 79 and 80, the tab and C land
    // on row 4. The result counts the characters written, the tab included.
    EXPECT_EQ(put_text("AB\tC", 3, 79, 0x1F), 4);
    EXPECT_EQ(screen_span(3, 79, 80), "AB");
    EXPECT_EQ(screen_span(4, 1, 2), "○C"); // a tab shows as its glyph
    EXPECT_EQ(cell(4, 2).attr, 0x1F);
}

TEST_F(ScreenTest, PaintAndClearTouchOnlyTheirRectangle) {
    put_text("XXXX", 5, 10, 0x07);
    // A rectangle with no rows or no columns paints nothing.
    paint_attr(5, 11, 0, 3, 0x4E);
    paint_attr(5, 11, 1, 0, 0x4E);
    EXPECT_EQ(cell(5, 11).attr, 0x07);
    paint_attr(5, 11, 1, 2, 0x4E);
    // Overlaps the painted columns 11 and 12 only at 12. Clearing writes NUL and keeps the
    // attribute, so 12 stays 0x4E and 13 stays 0x07.
    clear_chars(5, 12, 1, 2);
    EXPECT_EQ(cell(5, 10), (platform::Cell{'X', 0x07}));
    EXPECT_EQ(cell(5, 11), (platform::Cell{'X', 0x4E}));
    EXPECT_EQ(cell(5, 12), (platform::Cell{0, 0x4E}));
    EXPECT_EQ(cell(5, 13), (platform::Cell{0, 0x07}));
}

TEST_F(ScreenTest, BoxCoversFrameAndShadowExactly) {
    paint_attr(1, 1, 25, 80, 0x30);
    // The sizes count differently: the bottom frame row is 10 + 6 = 16, while 30 is the width
    // between the side frames, so the right one is at 20 + 30 + 1 = 51.
    draw_box(10, 20, 6, 30, 0x1F);
    // Frame rows 10..16, columns 20..51; shadow column 52 on rows 11..16 and row 17 from 21.
    EXPECT_EQ(screen_span(10, 19, 53), " ╔" + std::string(cp437::to_utf8(std::string(30, '\xCD'))) + "╗  ");
    EXPECT_EQ(screen_span(11, 20, 20), "║");
    EXPECT_EQ(screen_span(11, 51, 52), "║█");
    EXPECT_EQ(screen_span(16, 20, 52), "╚" + cp437::to_utf8(std::string(30, '\xCD')) + "╝█");
    EXPECT_EQ(screen_span(17, 20, 53), " " + cp437::to_utf8(std::string(32, '\xDB')) + " ");
    EXPECT_EQ(cell(10, 52).attr, 0x30); // no shadow beside the top row
    EXPECT_EQ(cell(11, 52).attr, 0x38);  // background kept, dark grey foreground
    EXPECT_EQ(cell(17, 21).attr, 0x38);
    EXPECT_EQ(cell(13, 35).attr, 0x1F);  // the inside is painted
    EXPECT_EQ(cell(13, 35).ch, ' ');     // but its characters are left alone
    EXPECT_EQ(cell(18, 30).attr, 0x30);
}

TEST_F(ScreenTest, ReverseSwapsColoursAndDropsBrightAndBlink) {
    EXPECT_EQ(reverse_attr(0x1F), 0x71);
    // 0x9E without blink and bright is background 1 and foreground 6, which swap to 0x61.
    EXPECT_EQ(reverse_attr(0x9E), 0x61);
    EXPECT_EQ(reverse_attr(0x07), 0x70);
}

struct DisplayCase {
    const char* name;
    int monitor_sel;    // field 1
    int detected_mode;  // what the display is in before
    unsigned main, menu, input, calc;
    int mode;
};

TEST_F(ScreenTest, SetupDisplayDerivesTheFourAttributes) {
    // Selection 2 follows the detected mode, while 0 and 1 force colour (mode 3) or monochrome
    // (mode 7) whatever was detected.
    const DisplayCase cases[] = {
        {"built-in colours, colour display", 2, 3, 0x03, 0x1F, 0x0B, 0x06, 3},
        {"Default on a monochrome display", 2, 7, 0x07, 0x70, 0x0F, 0x01, 7},
        {"Monochrome chosen on a colour display", 1, 3, 0x07, 0x70, 0x0F, 0x01, 7},
        {"Color chosen on a monochrome display", 0, 7, 0x03, 0x1F, 0x0B, 0x06, 3},
    };
    for (const DisplayCase& c : cases) {
        reset_program_state();
        io.set_detected_mode(c.detected_mode);
        monitor_table[1].sel = static_cast<std::uint8_t>(c.monitor_sel);
        setup_display();
        EXPECT_EQ(main_attr, c.main) << c.name;
        EXPECT_EQ(menu_attr, c.menu) << c.name;
        EXPECT_EQ(input_attr, c.input) << c.name;
        EXPECT_EQ(calc_attr, c.calc) << c.name;
        EXPECT_EQ(platform::video_mode(), c.mode) << c.name;
    }
}

TEST_F(ScreenTest, BoldBlinkingYellowOnRedMainScreen) {
    monitor_table[1].sel = 0;
    monitor_table[2].sel = 6; // yellow
    monitor_table[3].sel = 4; // red
    monitor_table[4].sel = 0; // bold yes
    monitor_table[5].sel = 0; // blink yes
    setup_display();
    // Blink 0x80, red background 0x40, bold 0x08 and yellow 6 add up to 0xCE.
    EXPECT_EQ(main_attr, 0xCE);
    EXPECT_EQ(input_attr, 0x4B); // input data takes the main background
}

TEST_F(ScreenTest, WaitSecondsEndsAtTheNthChangeOfTheSecondsCount) {
    // Starts 400 ms into a second, so the first change comes after only 600 ms; the next four take
    // a full second each.
    io.set_clock_millis(5'000'400);
    wait_seconds(1);
    EXPECT_EQ(io.clock_millis(), 5'001'000);
    wait_seconds(4);
    EXPECT_EQ(io.clock_millis(), 5'005'000);
    wait_seconds(0);
    EXPECT_EQ(io.clock_millis(), 5'005'000);
}

TEST_F(ScreenTest, CursorShapeReturnsThePreviousShape) {
    std::uint16_t original = set_cursor_shape(kCursorHidden);
    EXPECT_EQ(set_cursor_shape(kCursorEdit), kCursorHidden);
    EXPECT_EQ(set_cursor_shape(original), kCursorEdit);
}

class SaveAreaTest : public ProgramTest {};

TEST_F(SaveAreaTest, NestedSavesRestoreInReverseOrder) {
    // A different letter and attribute on each row, so that a row restored in the wrong place
    // shows up.
    for (int r = 1; r <= 25; ++r) put_text(std::string(80, static_cast<char>('A' + r)).c_str(), r, 1, static_cast<std::uint8_t>(r));
    platform::ScreenMemory before = platform::video_memory();

    SavedArea outer = save_area(5, 10, 9, 28);
    ASSERT_NE(outer, nullptr);
    // The saved block begins with the row and column counted from 0, then the height and width.
    EXPECT_EQ(outer[0], 4);
    EXPECT_EQ(outer[1], 9);
    EXPECT_EQ(outer[2], 9);
    EXPECT_EQ(outer[3], 28);
    paint_attr(5, 10, 9, 28, 0x70);
    clear_chars(5, 10, 9, 28);
    // Overlaps the outer area and is saved after that was cleared, so it holds blanked cells.
    // Restoring it last would put those back over the original text.
    SavedArea inner = save_area(8, 20, 10, 30);
    put_text("inner pop-up", 9, 22, 0x4F);
    restore_area(std::move(inner));
    restore_area(std::move(outer));
    EXPECT_EQ(platform::video_memory(), before);
    restore_area(nullptr); // nothing to do
    EXPECT_EQ(platform::video_memory(), before);
}

TEST_F(SaveAreaTest, FailedSaveIsReportedAtTheCursor) {
    set_cursor_pos(3, 1);
    fail_next_save_for_test();
    EXPECT_EQ(save_area(10, 28, 9, 28), nullptr);
    // 508 is two bytes for each of the 9 * 28 cells, 504, plus the four leading bytes for position
    // and size.
    EXPECT_EQ(screen_span(4, 1, 38), " save_buf failed to allocate 508 bytes");
    EXPECT_EQ(screen_span(5, 1, 36), " memory available for data = 0 bytes");
}
