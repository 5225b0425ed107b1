/*
 * Drives the scrolling report viewer with scripted keys and checks what it shows. The fixture
 * fills the shared report buffer with numbered lines, so the number on screen row 2 tells how far
 * the view has scrolled. The scripted backend keeps a copy of the screen at each key read; the
 * tests queue their keys first, run the viewer until a key ends it, then compare those copies with
 * the expected positions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "platform/scripted/scripted.h"
#include "screen/report_view.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

// Each buffer line starts with its own number: "line 00" ... "line 59".
void number_lines() {
    // The text is copied without its terminator, so after the number each line holds only NULs,
    // which the blank test relies on.
    std::memset(report_buffer, 0, sizeof report_buffer);
    for (int i = 0; i < kReportLines; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "line %02d", i);
        std::memcpy(report_buffer + i * kReportCols, text, std::strlen(text));
    }
}

// The buffer line shown on screen row 2 at each key read.
std::vector<int> top_lines(const platform::ScriptedBackend& io) {
    std::vector<int> tops;
    for (const auto& frame : io.key_frames()) {
        const std::string row = platform::frame_row(frame, 2);
        // The number has two digits at offset 5, as %02d wrote it; -1 marks a row that shows no
        // numbered line.
        tops.push_back(row.rfind("line ", 0) == 0 ? std::stoi(row.substr(5, 2)) : -1);
    }
    return tops;
}

int g_prints = 0, g_dumps = 0;
void count_print() { ++g_prints; }
void count_dump() { ++g_dumps; }

} // namespace

class ReportViewTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        number_lines();
        // The counters are globals and would otherwise carry over from one test to the next.
        g_prints = g_dumps = 0;
    }
};

TEST_F(ReportViewTest, ScrollsByLineAndPageWithinTheLinesInUse) {
    struct Case {
        const char* name;
        int lines;
        std::vector<std::uint16_t> keys; // Esc is added at the end
        std::vector<int> tops;           // top line at each key read, Esc's included
    };
    // The last top line is the line count less the 23 rows shown: 38 - 23 = 15 and 60 - 23 = 37.
    // Paging moves 23 lines and is cut off at both ends: 23 + 23 = 46 becomes 37, and 14 - 23
    // becomes 0.
    const std::vector<Case> cases = {
        {"38: Up at the top does nothing", 38, {Up, Up}, {0, 0, 0}},
        {"38: Down one line at a time, stops at 15", 38,
         {Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down,
          Down, Down},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15}},
        {"38: PgDn jumps to the last full page, PgUp back to 0", 38, {PgDn, PgDn, PgUp},
         {0, 15, 15, 0}},
        {"38: Up from the bottom", 38, {PgDn, Up, Down, Down}, {0, 15, 14, 15, 15}},
        {"60: PgDn to 23 then 37, Down at the bottom does nothing", 60, {PgDn, PgDn, Down, PgDn},
         {0, 23, 37, 37, 37}},
        {"60: PgUp from 37 to 14, then to 0", 60, {PgDn, PgDn, PgUp, PgUp, PgUp},
         {0, 23, 37, 14, 0, 0}},
        {"60: PgUp at exactly one page goes to 0", 60, {PgDn, PgUp}, {0, 23, 0}},
        {"60: other keys do nothing", 60, {Down, Enter, Left, Home, F2}, {0, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case keeps its frames apart from those of the cases before, so
        // tops starts at the first read.
        platform::ScriptedBackend script;
        for (std::uint16_t k : c.keys) script.key(k);
        script.key(Esc);
        report_view(report_buffer, c.lines, 2, 23, {});
        EXPECT_EQ(script.keys_left(), 0u);
        EXPECT_EQ(top_lines(script), c.tops);
    }
}

TEST_F(ReportViewTest, ShowsTwentyThreeLinesAndNulAsBlank) {
    report_buffer[10 * kReportCols + 40] = 'X'; // NULs before it on line 10, screen row 11
    io.keys({Down, Esc});
    report_view(report_buffer, 38, 2, 23, {});
    // Frame 1 is the screen at the read of Esc, after Down: row r then shows line r - 1.
    platform::video_memory() = io.key_frames().at(1);
    for (int r = 2; r <= 24; ++r) {
        char want[16];
        std::snprintf(want, sizeof want, "line %02d", r - 1);
        EXPECT_EQ(screen_span(r, 1, 7), want);
    }
    EXPECT_EQ(screen_span(11, 8, 41), std::string(33, ' ') + "X");
    EXPECT_EQ(screen_span(1, 1, 7), "       "); // row 1 untouched
    EXPECT_EQ(screen_span(25, 1, 7), "       ");
}

TEST_F(ReportViewTest, F3PrintsAndLeavesF10DumpsAndStays) {
    const ReportActions actions{count_print, count_dump, nullptr};
    io.keys({PgDn, F10, Down, F3, Esc});
    report_view(report_buffer, 60, 2, 23, actions);
    EXPECT_EQ(io.keys_left(), 1u); // Esc never read: F3 left the viewer
    EXPECT_EQ(g_prints, 1);
    EXPECT_EQ(g_dumps, 1);
    // F10 leaves the view at 23; the last entry is the screen at the read of F3.
    EXPECT_EQ(top_lines(io), (std::vector<int>{0, 23, 23, 24}));
}

TEST_F(ReportViewTest, NullActionsDoNothing) {
    io.keys({Down, F3});
    report_view(report_buffer, 38, 2, 23, {});
    io.keys({Down, F10, Esc});
    report_view(report_buffer, 38, 2, 23, {});
    // Frames of both calls add up in io: 0, 1 from the first, which F3 ends even without an
    // action, then 0, 1, 1 from the second, which starts at the top again.
    EXPECT_EQ(top_lines(io), (std::vector<int>{0, 1, 0, 1, 1}));
}

TEST_F(ReportViewTest, F9EndsTheProgramEvenWithUnsavedChanges) {
    app_changed = 1;
    io.keys({Down, F9});
    try {
        report_view(report_buffer, 60, 2, 23, {});
        // FAIL returns from the test rather than throwing, so the handler below sees only what the
        // viewer threw.
        FAIL() << "F9 returned";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(io.keys_left(), 0u); // no question was asked
}

TEST_F(ReportViewTest, ShowReportPaintsRowsShowsHelpAndRestores) {
    main_attr = 0x03;
    menu_attr = 0x1F;
    put_text("menu", 1, 1, 0x1F);
    put_text("entry", 5, 3, 0x0B);
    const platform::ScreenMemory before = platform::video_memory();
    io.keys({Esc});
    show_report(38, {});
    // Copied before the next statement overwrites the live screen with the frame taken while the
    // report was up.
    platform::ScreenMemory after = platform::video_memory();
    platform::video_memory() = io.key_frames().at(0);
    EXPECT_EQ(screen_span(25, 1, 80),
              "   ↑, ↓, Page Up, and Page Down to scroll | [F3] to Print | Esc to exit.        ");
    EXPECT_EQ(screen_span(1, 1, 4), "menu");
    for (int r = 2; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(platform::cell(r, c).attr, 0x03) << r << "," << c;
    // Rows 2-24 come back; the message line keeps the help.
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c)
            ASSERT_EQ(after[(r - 1) * 80 + c - 1], before[(r - 1) * 80 + c - 1]) << r << "," << c;
}
