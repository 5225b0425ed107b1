/*
 * Runs the start-up, the menu bar and the menu loop on a scripted backend: a test queues keys,
 * calls into the shell, then reads back screen cells, recorded frames, commands and program state.
 * In these tests the menu loop is left by an exception, ScriptExhausted when the queued keys run
 * out or ProgramEnded when Exit is carried out. Program state outlives ScriptExhausted, so a test
 * can look at it, queue more keys and call menu_loop() again. start() comes before the keys in
 * every test, and a second start within one test follows reset_program_state().
 */
#include <gtest/gtest.h>

#include <cstring>

#include "batch/batch.h"
#include "filesel/file_dialog.h"

#include "model/app_state.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "shell/menu_bar.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/store_support.h"
#include "tests/support.h"

using namespace platform::keys;
using platform::cell;

namespace {

// Rows and columns count from 1 and both ends are included: row 2, column 3 is element 82 of the
// 80-column screen. The cells hold code page 437 bytes, turned into UTF-8 so that the expected
// texts can be written with box characters.
std::string frame_row(const platform::ScreenMemory& m, int row, int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c) text += static_cast<char>(m[(row - 1) * 80 + c - 1].ch);
    return cp437::to_utf8(text);
}

// The message box text row as shown when the last key was read.
std::string box_text_at_last_key(const platform::ScriptedBackend& io) {
    // Back to one byte for each character, so that a substr() offset counts columns; in UTF-8 a
    // frame character takes three bytes.
    return cp437::from_utf8(platform::frame_row(io.key_frames().back(), 11));
}

} // namespace

class ShellTest : public ProgramTest {
protected:
    void start() {
        // 400 ms past a full second, so the first wait, which lasts until the seconds count
        // changes, takes 600 ms.
        io.set_clock_millis(7'000'400);
        startup();
    }
};

TEST_F(ShellTest, SplashShowsItsStepsBetweenFourWaits) {
    start();
    const auto& frames = io.sleep_frames();
    // Each wait sleeps until the next change of the seconds count; the first is shortened.
    ASSERT_EQ(frames.size(), 7u);
    // 600 ms for the first sleep and 1000 ms for each of the six others.
    EXPECT_EQ(io.slept_millis(), 6'600);

    EXPECT_EQ(frame_row(frames[0], 2, 3, 9), "██  ▄█▀");
    EXPECT_EQ(frame_row(frames[0], 7, 3, 4), "▄▄");
    EXPECT_EQ(frame_row(frames[0], 7, 78, 80), "▄  ");
    // The blank spans show that a later step's text is not there yet; without them a splash drawn
    // all at once would pass.
    EXPECT_EQ(frame_row(frames[0], 13, 7, 12), "      ");

    EXPECT_EQ(frame_row(frames[1], 13, 7, 29), "Kormo Instruments, Inc.");
    EXPECT_EQ(frame_row(frames[1], 14, 7, 32), "───────────────────────── ");
    EXPECT_EQ(frame_row(frames[1], 13, 52, 60), "         ");

    EXPECT_EQ(frame_row(frames[2], 13, 52, 75), "Kormo is represented by:");
    EXPECT_EQ(frame_row(frames[2], 17, 52, 69), "Bellwood, IL 60104");
    EXPECT_EQ(frame_row(frames[2], 21, 14, 20), "       ");

    EXPECT_EQ(frame_row(frames[3], 21, 14, 68),
              "│                    VERSION 4.11(p)                  │");
    EXPECT_EQ(frame_row(frames[6], 22, 14, 15), "└─");
}

TEST_F(ShellTest, StartupLeavesANewApplicationInOverwriteMode) {
    start();
    // The matching "echo on" is sent at Exit, so start-up on its own must leave just this one
    // command.
    EXPECT_EQ(io.commands(), std::vector<std::string>{"echo off"});
    EXPECT_EQ(platform::cursor_shape(), kCursorHidden);
    EXPECT_EQ(app_version[0], 0x91F6);
    EXPECT_EQ(app_version[1], 0x003E);
    EXPECT_EQ(app_changed, 0);
    EXPECT_EQ(screen_span(25, 75, 79), "│OVR│");
    EXPECT_EQ(cell(25, 75).attr, reverse_attr(menu_attr));
    EXPECT_EQ(screen_span(1, 1, 63), "  File  Edit  Flow Calc  Options                    File Name: ");
}

TEST_F(ShellTest, MenuBarDoesNotWrapAndIgnoresOtherKeys) {
    start();
    int title = -1, item = -1;
    // Left on the first title stays there, and the fifth Right finds the bar already on the last
    // title, 3. The closing Down opens the pull-down on its first item.
    io.keys({Left, Esc, 0x1E61, Up, PgUp, PgDn, F1, Right, Right, Right, Right, Right, Down});
    // Up on item 0 stays; three Downs reach item 3 and the fourth has no effect.
    io.keys({Up, Down, Down, Down, Down, Enter});
    menu_bar(&title, &item);
    EXPECT_EQ(title, 3);
    EXPECT_EQ(item, 3); // Printers: Down on the last item does nothing
    EXPECT_EQ(menu_pos, 3);
    // Every key was read, so none of the ignored ones made menu_bar() return early.
    EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(ShellTest, EscInAPullDownLeavesTheBarOnTheSameTitle) {
    start();
    int title = -1, item = -1;
    // Right moves to title 1, Down opens its pull-down and Esc closes it. Enter must then open the
    // same title again, where Down and Enter choose item 1.
    io.keys({Right, F2, Down, Esc, Enter, Down, Enter});
    menu_bar(&title, &item);
    EXPECT_EQ(title, 1);
    EXPECT_EQ(item, 1);
}

TEST_F(ShellTest, BarComesBackOnTheLastTitleWithItsFirstItem) {
    start();
    int title = -1, item = -1;
    menu_pos = 3; // after Options > Display
    // The first Enter opens the pull-down, the second takes the item selected there, which must be
    // the first.
    io.keys({Enter, Enter});
    menu_bar(&title, &item);
    EXPECT_EQ(title, 3);
    EXPECT_EQ(item, 0);
}

TEST_F(ShellTest, ExitWithoutChangesEndsAtOnce) {
    start();
    io.keys({Enter, Down, Down, Down, Down, Down, Enter});
    try {
        menu_loop();
        FAIL() << "the menu loop returned";
    } catch (const platform::ProgramEnded& e) {
        // Under the scripted backend the end of the program arrives as an exception that carries
        // the exit status.
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(io.commands(), (std::vector<std::string>{"echo off", "echo on", "<end>"}));
    EXPECT_EQ(platform::cursor_shape(), 0x0607); // the shape in effect at start-up
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen_span(r, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cell(12, 40).attr, 0x07);
}

TEST_F(ShellTest, ExitWithChangesAsksWithCancelSelected) {
    start();
    // Set by hand: the question depends on this flag, not on a comparison of the data.
    app_changed = 1;
    io.keys({Enter, End, Down, Down, Down, Down, Down, Enter}); // Exit
    // The keys run out while the question waits for its answer, so the last key frame shows the
    // box.
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    EXPECT_EQ(box_text_at_last_key(io).substr(19, 41), "    Disgard changes to existing file?    ");
    EXPECT_EQ(cell(14, 44).attr, reverse_attr(menu_attr)); // CANCEL selected
    io.keys({Enter}); // CANCEL: back to the bar
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);

    // CANCEL is selected at first, so Left is needed to reach OK before Enter.
    io.keys({Enter, Down, Down, Down, Down, Down, Enter, Left, Enter}); // OK
    EXPECT_THROW(menu_loop(), platform::ProgramEnded);
}

TEST_F(ShellTest, NewAsksOnlyWhenThereAreChanges) {
    start();
    app_changed = 1;
    io.keys({Enter, Enter, Esc}); // File > New, question answered with Esc
    // Esc counts as CANCEL: the application and its changed flag stay as they were.
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    EXPECT_EQ(app_changed, 1);

    io.keys({Enter, Enter, Left, Enter});
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    EXPECT_EQ(app_changed, 0);

    io.keys({Enter, Enter, Enter}); // no question now: the third Enter opens File again
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    EXPECT_EQ(app_changed, 0);
}

// Export writes the header and the application's row beside it, or says the
// file could not be written.
TEST_F(ShellTest, ExportWritesTheRowOrSaysItCouldNot) {
    TempDir dir;
    struct Case {
        // An empty file marks the case that must fail: its data directory "gone" is never created,
        // so nothing can be written there.
        std::string data_dir, name, file, message;
    } cases[] = {
        {dir.path(), "", dir.file("qtx.csv"), "Written to qtx.csv"},
        {dir.path(), "PUMP.APP", dir.file("PUMP.csv"), "Written to PUMP.csv"},
        {dir.file("gone"), "PUMP.APP", "", "File error, changes not saved"},
    };
    for (const Case& c : cases) {
        reset_program_state();
        start();
        flow_test::enter(flow_test::liquid_water(), io);
        std::strcpy(app_file_name, c.name.c_str());
        data_dir = c.data_dir;
        // Two Rights lead to Flow Calc, title 2; Enter opens it and five Downs reach the export
        // item.
        io.keys({Right, Right, Enter, Down, Down, Down, Down, Down, Enter});
        EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
        // A failure is told in the message box, success on the bottom line, row 25. One text is
        // code page 437 and the other UTF-8, but the messages are plain ASCII, so find() works on
        // both.
        const std::string shown = c.file.empty() ? box_text_at_last_key(io)
                                                 : platform::frame_row(io.key_frames().back(), 25);
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        EXPECT_EQ(menu_pos, 2);
        if (c.file.empty()) continue;
        std::vector<std::byte> bytes = file_bytes(c.file);
        std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // With a byte-order mark, for the spreadsheet that opens it.
        EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "\xEF\xBB\xBF" + batch::csv_record(batch::csv_header()));
        // The leading line break ties the name to the start of a row after the header. With
        // PUMP.APP the row starts "PUMP.APP,QA01-05-H,"; without a name the first field is empty
        // and the row starts with the comma.
        EXPECT_NE(text.find("\r\n" + c.name.substr(0, c.name.empty() ? 0 : c.name.size()) + ",QA01-05-H,"),
                  std::string::npos) << text;
    }
}
