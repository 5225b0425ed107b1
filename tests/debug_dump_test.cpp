#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "entry/debug_dump.h"
#include "entry/fluid_flow_screen.h"
#include "entry/form_dialog.h"
#include "entry/app_screen.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "screen/save_area.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

constexpr int kDumpKeys = 5; // page 1, page 2 twice, page 3, page 4

// A frame as 25 rows without trailing blanks, every pointer (a whole number of
// five or more digits) and free-space figure shown as "#". The free heap reads
// 0 under a sanitizer's allocator.
std::vector<std::string> masked(const platform::ScreenMemory& frame) {
    static const std::regex number("(^| )[1-9][0-9]{4,}(?= |$)|(= )[0-9]+$");
    std::vector<std::string> rows;
    for (int r = 1; r <= platform::kRows; ++r) {
        std::string row = platform::frame_row(frame, r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(std::regex_replace(row, number, "$1$2#"));
    }
    return rows;
}

std::vector<std::string> padded(std::vector<std::string> golden) {
    golden.resize(platform::kRows);
    return golden;
}

const std::vector<std::string> kGlobalsAtStart = {
    "",
    "",
    "GLOBALS>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>",
    "",
    "Tfa       0.00       0.00       0.00",
    "Pfa       0.00       0.00       0.00",
    "Zf       0.00       0.00       0.00",
    "Yv       0.00       0.00       0.00",
    "hw       0.00       0.00       0.00",
    "rho       0.00       0.00       0.00",
    "Q       0.00       0.00       0.00",
    "C       0.00       0.00       0.00",
    "K       0.00  b        0.00  gamma       0.00",
    "Tba       0.00  Pba       0.00  rhob       0.00",
    "Zb       0.00  Zbair       0.00  Pa       0.00",
    "D       0.00  t       0.00",
    "NTb       0.00  NPb       0.00  NPa       0.00",
    "NP       0.00  NT       0.00  ND       0.00",
    "Nq       0.00  Nhw       0.00  N       0.00",
    "Nrho       0.00",
};

// After New: the pick fields carry a list, the texts are New's.
const std::vector<std::string> kFieldsFirstHalf = {
    "",
    "",
    "FC_EDITBASE MENU PTR DS AND SEL>>>>>>>>>>>>>>>",
    "",
    " #      0",                    // 0 model
    "       0      0",              // 1 pipe size
    " #      0",                    // 2 schedule
    "       0      0",              // 3 ID
    "       0      0",              // 4 wall
    "       0      0",              // 5 width
    " #      0",                    // 6 fluid type
    " #      0",                    // 7 fluid name
    " #   DP from Mass flow   0",   // 8 calculate
    "       0      0",              // 9
    "       0      0",              // 10 flows
    "       0      0",
    "       0      0",
    " #   lbm/hr   0",              // 13 flow unit
    "       0      0",              // 14 pressures
    "       0      0",
    "       0      0",
    " #      0",                    // 17 pressure unit
    " #      0",                    // 18 gauge or absolute
    "       0      0",              // 19 temperature
};

// Fields 20 to 36 follow on and scroll the first half up by 16 rows.
const std::vector<std::string> kFieldsSecondHalf = {
    "       0      0",              // 12
    " #   lbm/hr   0",
    "       0      0",
    "       0      0",
    "       0      0",
    " #      0",
    " #      0",
    "       0      0",              // 19
    "       0      0",              // 20 temperatures
    "       0      0",
    " #      0",                    // 22 temperature unit
    "       0      0",              // 23 DPs
    "       0      0",
    "       0      0",
    " #      0",                    // 26 DP unit
    "       0      0",              // 27 densities
    "       0      0",
    "       0      0",
    "       0      0",              // 30 base density
    " #   lbm/ft^3   0",            // 31 density unit
    "       0   1.000   0",         // 32 compressibilities
    "       0   1.000   0",
    "       0   1.000   0",
    "       0   1.000   0",
    "       0   1.300   0",         // 36 Cp/Cv
};

const std::vector<std::string> kBase = {
    "",
    "",
    "BASE >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>",
    "",
    " data string    dc    menuptr    convptr",
    "Base           20        0         0",
    "60.000         44        0         0",
    "°F             52  #         0",
    "14.730         44        0   #",
    "PSI            52  #         0",
    "14.730         44        0   #",
    "PSI            52  #         0",
    "62.3663        43        0   #",
    "lbm/ft^3       52  #         0",
    "0.07649        43        0   #",
    "lbm/ft^3       52  #         0",
    "0.99949        43        0         0",
    "OK             30        0         0",
    " Stack left = #",
    " Data Segment Left = #",
};

const std::vector<std::string> kEnv = {
    "",
    "",
    "       fluid      q      goal      dens",
    " c_env    0        0       0         0",
    " p_env    0        2       1         3",
};

void type_dump_keys(platform::ScriptedBackend& io) {
    for (int i = 0; i < kDumpKeys; ++i) io.key(i % 2 ? Enter : Esc); // any key will do
}

} // namespace

class DebugDumpTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        app_new();
    }
};

TEST_F(DebugDumpTest, FourPagesAndTheScreenPutBack) {
    p_env[1] = 2, p_env[2] = 1, p_env[3] = 3; // the fourth page shows the bytes as they are
    std::uint16_t shape = set_cursor_shape(kCursorHidden);
    const platform::ScreenMemory before = platform::video_memory();
    type_dump_keys(io);
    debug_dump();

    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kDumpKeys));
    EXPECT_EQ(masked(frames[0]), padded(kGlobalsAtStart));
    EXPECT_EQ(masked(frames[1]), padded(kFieldsFirstHalf));
    EXPECT_EQ(masked(frames[2]), padded(kFieldsSecondHalf));
    EXPECT_EQ(masked(frames[3]), padded(kBase));
    EXPECT_EQ(masked(frames[4]), padded(kEnv));

    EXPECT_EQ(platform::video_memory(), before);
    EXPECT_EQ(platform::cursor_shape(), kCursorHidden);
    EXPECT_EQ(platform::cursor_row(), 2);
    EXPECT_EQ(platform::cursor_col(), 1);
    set_cursor_shape(shape);
}

// Each quantity in its own place, rounded to two decimals.
TEST_F(DebugDumpTest, GlobalsShowTheLastCalculation) {
    CalcBlock& cb = calc_block;
    const float Tfa[3] = {559.67f, 539.67f, 519.67f}, hw[3] = {100, 56.25f, 25};
    std::copy(Tfa, Tfa + 3, cb.Tfa);
    std::copy(hw, hw + 3, cb.hw);
    cb.K = 0.6512f, cb.b = 0.1234f, cb.gamma = 1.4f;
    cb.Tba = 519.67f, cb.Pba = 14.73f, cb.rhob = 0.0765f;
    cb.Zb = 0.9995f, cb.Zbair = 0.99949f, cb.Pa = 14.696f;
    cb.D = 7.981f, cb.t = 0.322f;
    cb.NTb = 1, cb.NPb = 144, cb.NPa = 144.5f, cb.NP = 144, cb.NT = 1.8f, cb.ND = 1 / 12.f;
    cb.Nq = 1 / 3600.f, cb.Nhw = 5.202f, cb.N = 358.93f, cb.Nrho = 62.43f;
    type_dump_keys(io);
    debug_dump();
    std::vector<std::string> page = masked(io.key_frames()[0]);
    const std::vector<std::string> want = {
        "Tfa     559.67     539.67     519.67",
        "Pfa       0.00       0.00       0.00",
        "Zf       0.00       0.00       0.00",
        "Yv       0.00       0.00       0.00",
        "hw     100.00      56.25      25.00",
        "rho       0.00       0.00       0.00",
        "Q       0.00       0.00       0.00",
        "C       0.00       0.00       0.00",
        "K       0.65  b        0.12  gamma       1.40",
        "Tba     519.67  Pba      14.73  rhob       0.08",
        "Zb       1.00  Zbair       1.00  Pa      14.70",
        "D       7.98  t       0.32",
        "NTb       1.00  NPb     144.00  NPa     144.50",
        "NP     144.00  NT       1.80  ND       0.08",
        "Nq       0.00  Nhw       5.20  N     358.93",
        "Nrho      62.43",
    };
    EXPECT_EQ(std::vector<std::string>(page.begin() + 4, page.begin() + 20), want);
}

TEST_F(DebugDumpTest, PointerColumnsAreSevenWideAndEqualForTheSameList) {
    type_dump_keys(io);
    debug_dump();
    const auto& frames = io.key_frames();
    // Page 2, field 17 (pressure unit) and page 3, record 4 (base pressure unit)
    // share the US pressure unit list; the model field has a list of its own.
    std::string pres_unit = platform::frame_row(frames[1], 5 + fc::PresUnit).substr(1, 7);
    std::string model = platform::frame_row(frames[1], 5).substr(1, 7);
    std::string base_pres = platform::frame_row(frames[3], 10).substr(19, 7);
    EXPECT_EQ(pres_unit, base_pres);
    EXPECT_NE(pres_unit, model);
    EXPECT_TRUE(std::regex_match(pres_unit, std::regex(" *[1-9][0-9]*")));
    EXPECT_EQ(dump_pointer_number(nullptr), 0u);
    EXPECT_LT(dump_pointer_number(FC_EDITBASE[fc::Model].menuptr), 10'000'000u);
}

// The free stack is bounded by the stack limit and more than the little the tests use.
TEST_F(DebugDumpTest, StackLeftIsWithinTheStackLimit) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    unsigned left = dump_stack_left();
    EXPECT_GT(left, 64u * 1024);
    if (limit.rlim_cur != RLIM_INFINITY) {
        EXPECT_LE(left, limit.rlim_cur);
    }
}

TEST_F(DebugDumpTest, FromADialogFieldTheDialogGoesOnAsItWas) {
    // F10 in the base temperature, the dump, then the same field edited and accepted.
    io.key(F10);
    type_dump_keys(io);
    io.keys({Home});
    io.type("7");
    io.keys({Esc}); // the typed 7 is seen, then the dialog is cancelled
    const platform::ScreenMemory before = platform::video_memory();
    EXPECT_EQ(form_dialog(base_cond_labels, base_cond_table, kBaseCondFields), 0);

    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kDumpKeys + 4));
    EXPECT_EQ(frames[kDumpKeys + 1], frames[0]); // dialog screen before and after the dump
    EXPECT_EQ(masked(frames[1]), padded(kGlobalsAtStart));
    EXPECT_EQ(masked(frames[4]).at(4), " data string    dc    menuptr    convptr");
    // The key after the dump edits the base temperature again.
    const EditField& temp = base_cond_table[1];
    EXPECT_EQ(frames[kDumpKeys + 3][(temp.row - 1) * 80 + temp.col - 1].ch, '7');
    EXPECT_EQ(platform::video_memory(), before);
}

TEST_F(DebugDumpTest, FromTheEntryScreenTheFieldStaysCurrent) {
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    std::strcpy(FC_EDITBASE[fc::PipeSize].data, "8.00"); // as it is formatted when left
    io.keys({Down}); // to the pipe size
    io.key(F10);
    type_dump_keys(io);
    io.keys({Del, Del, Del, Del});
    io.type("6");
    io.keys({Up, Esc}); // leave the pipe size, then the screen from the model
    fluid_flow_screen();

    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kDumpKeys + 9));
    EXPECT_EQ(frames[kDumpKeys + 2], frames[1]);
    EXPECT_EQ(masked(frames[2]), padded(kGlobalsAtStart));
    EXPECT_STREQ(FC_EDITBASE[fc::PipeSize].data, "6.00"); // the dump returned to the pipe size
}

TEST_F(DebugDumpTest, FromTheReportViewerTheSamePageComesBack) {
    flow_test::Entry e;
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    flow_test::enter(e, io);
    io.keys({Right, Right, Enter, Down, Enter}); // Flow Calc, Detail Flow
    io.keys({PgDn});                             // a page further into the report
    io.key(F10);
    type_dump_keys(io);
    io.keys({Esc});
    menu_pass();

    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(7 + kDumpKeys + 1));
    const std::size_t at_f10 = 6, after = at_f10 + kDumpKeys + 1;
    EXPECT_EQ(masked(frames[at_f10 + 1]).at(2), "GLOBALS>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    EXPECT_EQ(frames[after], frames[at_f10]);
    EXPECT_NE(frames[at_f10], frames[at_f10 - 1]); // PgDn had moved the page
}

// Without memory for the whole screen the pages still come; the screen is then
// left as the dump cleared it.
TEST_F(DebugDumpTest, WithoutASavedScreenTheDumpStillRuns) {
    fail_next_save_for_test();
    type_dump_keys(io);
    debug_dump();
    EXPECT_EQ(io.key_frames().size(), static_cast<std::size_t>(kDumpKeys));
    EXPECT_EQ(masked(io.key_frames()[1]).at(2), "FC_EDITBASE MENU PTR DS AND SEL>>>>>>>>>>>>>>>");
    for (int r = 1; r <= platform::kRows; ++r) EXPECT_EQ(platform::screen_row(r), std::string(80, ' '));
}
