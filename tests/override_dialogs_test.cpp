/*
 * Feeds scripted keys to the override dialogs for ratings, support lengths and the flow constant,
 * and compares the screen captured at a key read with text screens drawn here. Keys are queued
 * first and then consumed by the dialog, menu or command call, so the queue must already hold
 * everything that call will read. The dialogs fill their tables from calc_block, and an accepted,
 * enabled table feeds later calculations. Tests therefore run in the order calculate, edit,
 * recalculate, and look at calc_block or the Quick Calc summary. calc_block, base_units and the
 * dialog tables are globals shared by these steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "calc/ratings.h"
#include "entry/flow_fields.h"
#include "entry/model_config.h"
#include "entry/override_dialogs.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/scripted/scripted.h"
#include "report/quick_calc.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

// The rating dialog with its six component rows (screen rows 9-11 and 16-18)
// given from the component's box column on.
std::vector<std::string> tp_screen(const std::vector<std::string>& rows) {
    // Element i is screen row i + 1. The empty strings at the top are blank screen rows, while the
    // two groups of three further down are placeholders that the loop below overwrites.
    std::vector<std::string> s = {
        "",
        "",
        "                         Maximum Temp and Press Ratings",
        "  ╔══════════════════════════════════════════════════════════════════════════╗",
        "  ║    Override Enabled : No                                                 ║█",
        "  ║    ╔════════════╤═══════╤═════════════════════╤═════════════════════╗    ║█",
        "  ║    ║Component   │ANSI Eq│Max Temp at User Cond│Max Pres at User Cond║    ║█",
        "  ║    ╠════════════╪═══════╪═════════════════════╪═════════════════════╣    ║█",
        "", "", "",
        "  ║    ╚════════════╧═══════╧═════════════════════╧═════════════════════╝    ║█",
        "  ║    ╔════════════╤═══════╤═════════════════════╤═════════════════════╗    ║█",
        "  ║    ║Component   │ANSI Eq│  Ultimate Max Temp  │  Ultimate Max Pres  ║    ║█",
        "  ║    ╠════════════╪═══════╪═════════════════════╪═════════════════════╣    ║█",
        "", "", "",
        "  ║    ╚════════════╧═══════╧═════════════════════╧═════════════════════╝    ║█",
        "  ║                         ┌──────┐       ┌──────┐                          ║█",
        "  ║                         │  OK  │       │CANCEL│                          ║█",
        "  ║                         └──────┘       └──────┘                          ║█",
        "  ╚══════════════════════════════════════════════════════════════════════════╝█",
        "   ████████████████████████████████████████████████████████████████████████████",
    };
    // Zero-based positions of the placeholders: rows[0] goes to s[8], which is screen row 9, and
    // rows[3] to s[15], screen row 16. The caller must pass six rows, since operator[] does not
    // check the index.
    const int at[] = {8, 9, 10, 15, 16, 17};
    for (int i = 0; i < 6; ++i) s[at[i]] = "  ║    ║" + rows[i] + "║    ║█";
    return s;
}

// The first three rows belong to the upper table (user conditions) and the last three to the lower
// one (ultimate limits), so each component appears twice. These are the texts expected straight
// after reset_calc_block.
const std::vector<std::string> kTpUsAtStart = {
    "Sensor      │  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
    "Head        │  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
    "Access Valve│  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
    "Sensor      │  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
    "Head        │  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
    "Access Valve│  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
};
// 0 degF is -17.8 degC.
const std::vector<std::string> kTpMetricAtStart = {
    "Sensor      │  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
    "Head        │  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
    "Access Valve│  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
    "Sensor      │  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
    "Head        │  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
    "Access Valve│  150  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
};

// Ratings as a calculation leaves them: degF and psig.
void set_ratings() {
    // The initializer is positional and its last four values pair crosswise: the goldens below
    // show 850 °F at 285 PSIG and 740 PSIG at 100 °F, so the seventh value goes with the tenth and
    // the ninth with the eighth. The first value selects the class text: 1 shows as 300, 3 as ---
    // and 4 as N/A.
    rating_rec& s = calc_block.ratings[0];
    s = {1, 0, 212, 50, 650, 720, 850, 100, 740, 285};
    rating_rec& h = calc_block.ratings[1];
    h = {3, 0, 212, 50, 250, 1000, 250, 0, 1000, 0};
    calc_block.ratings[2] = {4, 0, 212, 50, 0, 0, 0, 0, 0, 0};
}

// Worked by hand: (t - 32) / 1.8 and p x 6.895, then rounded to whole numbers;
// 650 degF = 343.3 degC, 720 psig = 4964.4 kPa, 850 degF = 454.4 degC,
// 740 psig = 5102.3 kPa, 285 psig = 1965.1 kPa, 250 degF = 121.1 degC,
// 1000 psig = 6895 kPa, 50 psig = 344.75 kPa, 212 degF = 100 degC.
const std::vector<std::string> kTpUsAfter = {
    "Sensor      │  300  │ 650 °F at   50 PSIG │  720 PSIG at 212 °F ",
    "Head        │  ---  │ 250 °F at   50 PSIG │ 1000 PSIG at 212 °F ",
    "Access Valve│  N/A  │   0 °F at   50 PSIG │    0 PSIG at 212 °F ",
    "Sensor      │  300  │ 850 °F at  285 PSIG │  740 PSIG at 100 °F ",
    "Head        │  ---  │ 250 °F at    0 PSIG │ 1000 PSIG at   0 °F ",
    "Access Valve│  N/A  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ",
};
// The sensor's 100 degF becomes 37.8 degC and shows as 38. Zeros are converted like other values,
// so even the N/A access valve reads -18 °C, while its zero pressures stay 0.
const std::vector<std::string> kTpMetricAfter = {
    "Sensor      │  300  │ 343 °C at  345 kPa  │ 4964 kPa  at 100 °C ",
    "Head        │  ---  │ 121 °C at  345 kPa  │ 6895 kPa  at 100 °C ",
    "Access Valve│  N/A  │ -18 °C at  345 kPa  │    0 kPa  at 100 °C ",
    "Sensor      │  300  │ 454 °C at 1965 kPa  │ 5102 kPa  at  38 °C ",
    "Head        │  ---  │ 121 °C at    0 kPa  │ 6895 kPa  at -18 °C ",
    "Access Valve│  N/A  │ -18 °C at    0 kPa  │    0 kPa  at -18 °C ",
};

// Both arguments must be exactly six columns wide, padded on the left if needed (" 2.500"). A
// shorter or longer text would move the right border and make the row differ.
std::vector<std::string> dim_screen(const std::string& ods, const std::string& odt) {
    return {
        "",
        "",
        "",
        "                           Override Sensor Dimensions",
        "  ╔══════════════════════════════════════════════════════════════════════════╗",
        "  ║           Override Enabled : No                                          ║█",
        "  ║                                                                          ║█",
        "  ║                         Override Support Lengths                         ║█",
        "  ║            ╔════╤════════════════════════════╤════════╤══════╗           ║█",
        "  ║            ║Dim │Description                 │ value  │ units║           ║█",
        "  ║            ╠════╪════════════════════════════╪════════╪══════╣           ║█",
        "  ║            ║ODS │OD to support point         │ " + ods + " │ in   ║           ║█",
        "  ║            ║ODT │OD to opposite support point│ " + odt + " │ in   ║           ║█",
        "  ║            ╚════╧════════════════════════════╧════════╧══════╝           ║█",
        "  ║                         ┌──────┐       ┌──────┐                          ║█",
        "  ║                         │  OK  │       │CANCEL│                          ║█",
        "  ║                         └──────┘       └──────┘                          ║█",
        "  ╚══════════════════════════════════════════════════════════════════════════╝█",
        "   ████████████████████████████████████████████████████████████████████████████",
    };
}

// The value must fill six columns here too. This list ends well above the bottom of the screen;
// same_rows treats the rows after it as blank, so anything left there by another dialog counts as
// a difference.
std::vector<std::string> k_screen(const std::string& k) {
    return {
        "",
        "",
        "",
        "",
        "                           Override Flow Constant (K)",
        "                        ╔══════════════════════════════╗",
        "                        ║   Override Enabled : No      ║█",
        "                        ║                              ║█",
        "                        ║   Flow Constant (K): " + k + "  ║█",
        "                        ║                              ║█",
        "                        ║    ┌──────┐       ┌──────┐   ║█",
        "                        ║    │  OK  │       │CANCEL│   ║█",
        "                        ║    └──────┘       └──────┘   ║█",
        "                        ╚══════════════════════════════╝█",
        "                         ████████████████████████████████",
    };
}

// The screen at key read i, trailing blanks dropped.
std::vector<std::string> frame_text(const platform::ScriptedBackend& io, std::size_t i) {
    std::vector<std::string> rows;
    // frame_row counts from 1 and the vector from 0. A test that reads at(16) is therefore looking
    // at screen row 17.
    for (int r = 1; r <= platform::kRows; ++r) {
        std::string row = platform::frame_row(io.key_frames().at(i), r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
    }
    return rows;
}

// The rows that differ from the golden (trailing blanks aside).
::testing::AssertionResult same_rows(const std::vector<std::string>& got,
                                     std::vector<std::string> want) {
    // Padding with empty strings lets a golden stop at its last drawn row and still have the whole
    // screen compared.
    want.resize(platform::kRows);
    std::string report;
    for (std::size_t r = 0; r < want.size(); ++r) {
        std::string w = want[r];
        while (!w.empty() && w.back() == ' ') w.pop_back();
        // Differences are collected instead of returning at the first one, so a single failure
        // shows every wrong row with its screen row number.
        if (got.at(r) != w)
            report += "row " + std::to_string(r + 1) + "\n  want |" + w + "|\n  got  |" + got[r] + "|\n";
    }
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

} // namespace

class OverrideDialogsTest : public ProgramTest {
protected:
    // Opens a dialog and cancels it at once; the screen it showed.
    std::vector<std::string> shown(int (*dialog)(), std::uint8_t shift = 0) {
        // The shift state of the last key read before the dialog opens decides what
        // dim_override_dialog shows: the support lengths without Shift, the flow constant with it.
        // Reading an Enter here sets that state afresh, so a shifted key from an earlier step has
        // no influence.
        io.key(Enter, shift); // the menu's Enter, with or without Shift
        read_key();
        io.keys({Esc});
        // Taken after read_key, so the Enter's own frame is already counted and this index belongs
        // to the dialog's first key read. That read gets the Esc, and the frame shows the dialog
        // as it opened, before any editing. A cancelled dialog returns 0.
        std::size_t first = io.key_frames().size();
        EXPECT_EQ(dialog(), 0);
        return frame_text(io, first);
    }
};

// The override stays off in all four cases, so each opening fills the table again from calc_block
// in the current units. That is why the texts of one case do not carry over to the next.
TEST_F(OverrideDialogsTest, RatingsShownInTheUnitsOfTheBaseUnits) {
    struct Case {
        const char* what;
        bool calculated;
        int units;
        const std::vector<std::string>& rows;
    } cases[] = {
        {"US before a calculation", false, 0, kTpUsAtStart},
        {"Metric before a calculation", false, 1, kTpMetricAtStart},
        {"US after one", true, 0, kTpUsAfter},
        {"Metric after one", true, 1, kTpMetricAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the block back to its starting state, so that a case does not depend on its place
        // in the table.
        reset_calc_block();
        if (c.calculated) set_ratings();
        base_units = static_cast<std::uint8_t>(c.units);
        EXPECT_TRUE(same_rows(shown(tp_override_dialog), tp_screen(c.rows)));
    }
}

TEST_F(OverrideDialogsTest, SupportLengthsAndFlowConstantBeforeAndAfterACalculation) {
    EXPECT_TRUE(same_rows(shown(dim_override_dialog), dim_screen(" 0.000", " 0.000")));
    EXPECT_TRUE(same_rows(shown(dim_override_dialog, 0x02), k_screen("0.0000")));
    // Lengths are shown with three decimals and a leading blank, the flow constant with four:
    // 0.438 gives " 0.438" and 0.65134 gives "0.6513".
    calc_block.struct_recs[0].x = 2.5f;
    calc_block.struct_recs[0].y = 0.438f;
    calc_block.K = 0.65134f;
    base_units = 1; // support lengths stay in inches
    EXPECT_TRUE(same_rows(shown(dim_override_dialog), dim_screen(" 2.500", " 0.438")));
    EXPECT_TRUE(same_rows(shown(dim_override_dialog, 0x01), k_screen("0.6513")));
}

namespace {

// Home goes to the first column and the Dels then remove what is there, so width has to cover the
// old text or its tail would remain behind the new one. The keys are only queued, and the cursor
// stays in the field until the caller adds a key that leaves it.
void clear_and_type(platform::ScriptedBackend& io, int width, const char* text) {
    io.keys({Home});
    for (int i = 0; i < width; ++i) io.key(Del);
    io.type(text);
}

// From field `from` down to the OK button (record n) and Enter.
void accept_from(platform::ScriptedBackend& io, int from, int n) {
    // Sends n - from Downs, so `from` must be the field the cursor is really in after the keys
    // queued before. Passing through the remaining fields also formats the number fields on the
    // way, which shows in the screens expected afterwards.
    for (int c = from; c < n; ++c) io.key(Down);
    io.keys({Enter});
}

} // namespace

// Runs through both directions: an entered 400 must survive a new calculated value of 700 while
// the override is on, and the 700 must appear once it has been turned off.
TEST_F(OverrideDialogsTest, EnteredRatingsStayWhileOnAndAreRefilledWhenOff) {
    set_ratings();
    clear_and_type(io, 3, "Yes");
    io.keys({Enter, Enter}); // past the class to the sensor's maximum temperature
    clear_and_type(io, 3, "400");
    accept_from(io, 3, kTpOverrideFields);
    EXPECT_EQ(tp_override_dialog(), 1);
    // Selection 0 is Yes, so a zero here means the override is enabled.
    EXPECT_EQ(tp_override_table[1].sel, 0);
    EXPECT_STREQ(tp_override_table[3].data, "400");

    calc_block.ratings[0].max_temp_user = 700; // a later calculation
    // Leaving a number field formats it to its width: 50 becomes "50.0".
    std::vector<std::string> rows = kTpUsAfter;
    rows[0] = "Sensor      │  300  │ 400 °F at 50.0 PSIG │  720 PSIG at 212 °F ";
    rows[1] = "Head        │  ---  │ 250 °F at 50.0 PSIG │ 1000 PSIG at 212 °F ";
    rows[2] = "Access Valve│  N/A  │   0 °F at 50.0 PSIG │    0 PSIG at 212 °F ";
    std::vector<std::string> on = tp_screen(rows);
    // Index 4 is screen row 5, the line with the Enabled field.
    on[4] = "  ║    Override Enabled : Yes                                                ║█";
    EXPECT_TRUE(same_rows(shown(tp_override_dialog), on));

    // The width is 3 although "No" has two letters, because the field still holds "Yes". Accepting
    // returns 1 as before, and the refill is checked at the next opening, where the pressure reads
    // 50 again instead of the formatted 50.0.
    clear_and_type(io, 3, "No");
    accept_from(io, 1, kTpOverrideFields);
    EXPECT_EQ(tp_override_dialog(), 1);
    rows = kTpUsAfter; // refilled from the calculation
    rows[0] = "Sensor      │  300  │ 700 °F at   50 PSIG │  720 PSIG at 212 °F ";
    EXPECT_TRUE(same_rows(shown(tp_override_dialog), tp_screen(rows)));
}

// The two dialogs keep their entries in separate tables, so both can be enabled at once and each
// must keep its own value.
TEST_F(OverrideDialogsTest, EnteredSupportLengthsAndFlowConstantStayWhileOn) {
    calc_block.struct_recs[0].x = 2.5f;
    calc_block.K = 0.7f;
    clear_and_type(io, 3, "Yes");
    io.keys({Enter});
    // One Enter has moved from the Enabled field to the first length, field 2. Leaving it formats
    // 3.25 to the full six columns, hence the "3.2500" expected below, while the untouched second
    // length keeps its " 0.000".
    clear_and_type(io, 6, "3.25");
    accept_from(io, 2, kDimOverrideFields);
    EXPECT_EQ(dim_override_dialog(), 1);

    // The shifted Enter is consumed before the dialog starts, so that dim_override_dialog finds
    // Shift set and opens the flow constant. The keys queued afterwards carry no Shift.
    io.key(Enter, 0x01);
    read_key();
    clear_and_type(io, 3, "Yes");
    io.keys({Enter});
    clear_and_type(io, 6, "0.65");
    accept_from(io, 2, kKOverrideFields);
    EXPECT_EQ(dim_override_dialog(), 1);

    // Values that differ clearly from the entries, so that a refill from the calculation could not
    // pass unnoticed.
    calc_block.struct_recs[0].x = 9;
    calc_block.K = 0.1f;
    std::vector<std::string> dim = dim_screen("3.2500", " 0.000");
    dim[5] = "  ║           Override Enabled : Yes                                         ║█";
    EXPECT_TRUE(same_rows(shown(dim_override_dialog), dim));
    std::vector<std::string> k = k_screen("0.6500");
    k[6] = "                        ║   Override Enabled : Yes     ║█";
    // Here both Shift bits are set; the other tests use 0x01 and 0x02 alone, and each of these
    // states opens the flow constant.
    EXPECT_TRUE(same_rows(shown(dim_override_dialog, 0x03), k));
}

// Edit, Override Sensor Dimensions chosen with Shift+Enter: the flow constant.
// A liquid's DP is (Q / C)^2 with C proportional to K, so an entered K scales
// every DP by (K / entered K)^2.
TEST_F(OverrideDialogsTest, ShiftOnTheMenuOpensTheFlowConstantAndItsKScalesTheDps) {
    flow_test::Entry e;
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    flow_test::enter(e, io);
    calc_flow();
    // Saved by value before the override, because the second calc_flow overwrites both K and the
    // DPs in calc_block.
    const float K = calc_block.K;
    const float hw[3] = {calc_block.hw[0], calc_block.hw[1], calc_block.hw[2]};
    // Without a computed K the comparison below would mean little: a K of 0 would make every
    // expected DP 0, with a tolerance of 0.
    ASSERT_GT(K, 0.5f);

    // Right moves to the Edit menu, Enter opens it and five Downs reach its sixth item, the same
    // command as dispatch_command(1, 5). The keys for the menu and for the dialog are all queued
    // before menu_pass runs, which then works through both.
    io.keys({Right, Enter, Down, Down, Down, Down, Down});
    io.key(Enter, 0x02); // left Shift held
    clear_and_type(io, 3, "Yes");
    io.keys({Enter});
    clear_and_type(io, 6, "0.65");
    accept_from(io, 2, kKOverrideFields);
    menu_pass();
    EXPECT_EQ(k_override_table[1].sel, 0);

    calc_flow();
    // Exact equality holds because the entered text is the decimal 0.65 and ends up as the float
    // nearest to it.
    EXPECT_EQ(calc_block.K, 0.65f);
    for (int i = 0; i < 3; ++i) {
        // A smaller K gives a larger DP: a computed K of 0.7 would give (0.7 / 0.65)^2 = 1.16
        // times the old value. The arithmetic is in double so that rounding stays far below the
        // relative tolerance of 1e-5.
        double want = hw[i] * (double(K) / 0.65) * (double(K) / 0.65);
        EXPECT_NEAR(calc_block.hw[i], want, want * 1e-5) << "column " << i;
    }
}

TEST_F(OverrideDialogsTest, WithoutShiftTheMenuOpensTheSupportLengths) {
    io.keys({Right, Enter, Down, Down, Down, Down, Down, Enter});
    io.keys({Esc});
    menu_pass();
    // The last frame is the one at the Esc, with the dialog still open. Its title stands on screen
    // row 4, one row above where the flow constant dialog has its own, so this row alone tells the
    // two apart.
    EXPECT_EQ(frame_text(io, io.key_frames().size() - 1).at(3),
              "                           Override Sensor Dimensions");
}

namespace {

// The ratings of a model at a user's maximum of degF and psig (maximum column).
void rate(const char* model, float degF, float psig) {
    // Sets up just what calc_ratings needs, without entering a whole flow case. The temperature
    // and pressure are stored as absolute values: 300 degF becomes 760 and 200 psig becomes
    // 214.73. An enabled rating override takes part in the result, so calling this again after the
    // dialog shows its effect.
    std::strcpy(FC_EDITBASE[fc::Model].data, model_config(model).c_str());
    calc_block.NT = 1;
    calc_block.NP = 144;
    calc_block.Tfa[0] = degF + 460;
    calc_block.Pfa[0] = psig + 14.73f;
    calc_ratings();
}

} // namespace

// Metric: the dialog shows degC and kPa rounded to whole numbers; accepted as
// they are and enabled, the ratings come back in degF and psig within that
// rounding (0.5 degC = 0.9 degF, 0.5 kPa = 0.073 psi).
TEST_F(OverrideDialogsTest, MetricRatingsAcceptedUnchangedRateAsTheComputedOnes) {
    for (auto [degF, psig] : {std::pair{300.f, 200.f}, std::pair{660.f, 520.f}}) {
        SCOPED_TRACE(degF);
        // The override accepted in the first pass would otherwise still be on and would shape the
        // "computed" ratings of the second. The units are set after the reset so that it cannot
        // undo them.
        reset_program_state();
        base_units = 1;
        rate("QA01-10-H-R2", degF, psig);
        // A full copy, since the second rate call writes its results into the same calc_block.
        const CalcBlock computed = calc_block;

        clear_and_type(io, 3, "Yes");
        accept_from(io, 1, kTpOverrideFields);
        ASSERT_EQ(tp_override_dialog(), 1);
        rate("QA01-10-H-R2", degF, psig);

        EXPECT_EQ(calc_block.rating_flags, computed.rating_flags);
        EXPECT_EQ(calc_block.temp_limiter, computed.temp_limiter);
        EXPECT_EQ(calc_block.pres_limiter, computed.pres_limiter);
        for (int c = 0; c < 3; ++c) {
            const rating_rec& got = calc_block.ratings[c];
            const rating_rec& want = computed.ratings[c];
            // The class is a choice from a list and is not rounded, so it has to match exactly, as
            // do the flags and limiters above.
            EXPECT_EQ(got.ansi_class, want.ansi_class) << "component " << c;
            // The pairs are sorted by unit, not by rating: ult_pres_temp is the temperature that
            // goes with the ultimate pressure, and ult_temp_pres the pressure that goes with the
            // ultimate temperature.
            for (auto [g, w] : {std::pair{got.max_temp_user, want.max_temp_user},
                                {got.ult_temp, want.ult_temp},
                                {got.ult_pres_temp, want.ult_pres_temp}})
                EXPECT_NEAR(g, w, 0.9) << "component " << c;
            for (auto [g, w] : {std::pair{got.max_pres_user, want.max_pres_user},
                                {got.ult_pres, want.ult_pres},
                                {got.ult_temp_pres, want.ult_temp_pres}})
                EXPECT_NEAR(g, w, 0.073) << "component " << c;
        }
    }
}

// An entered 200 degC and 1000 kPa are 392 degF and 145.0 psig to the ratings.
TEST_F(OverrideDialogsTest, MetricEntriesAreRatedInDegFAndPsig) {
    // Fills the table directly, without the dialog, to test the conversion alone: 200 x 1.8 + 32 =
    // 392 and 1000 / 6.895 = 145.03.
    base_units = 1;
    tp_override_table[1].sel = 0;
    std::strcpy(tp_override_table[3].data, "200");
    std::strcpy(tp_override_table[5].data, "1000");
    EXPECT_NEAR(tp_override_temp(3), 392.0, 1e-9);
    EXPECT_NEAR(tp_override_pres(5), 145.032, 1e-3);
    // Converting an empty field as if it were 0 degC would give 32, which would look like a real
    // limit.
    EXPECT_EQ(tp_override_temp(6), 0.0); // empty: no value in any unit
    // The table holds plain text without a unit, so base_units at the time of reading decides what
    // the same "200" and "1000" mean.
    base_units = 0;
    EXPECT_EQ(tp_override_temp(3), 200.0);
    EXPECT_EQ(tp_override_pres(5), 1000.0);
}
// The summary's restriction rows follow the entered sensor ratings. Without
// the override a class 300 flange at 300 degF allows 560 psig (published
// flange rating table) and the sensor limits both rows.
TEST_F(OverrideDialogsTest, EnabledRatingsChangeTheSummaryRestrictions) {
    rate("QA01-10-H-R2", 300, 200);
    // The summary waits for a key, so the Esc that closes it has to be queued before the call.
    // Nothing has been read before in this test, hence frame 0 in the check below.
    io.keys({Esc});
    show_quick_calc();
    EXPECT_EQ(frame_text(io, 0).at(16), "   ║ ║Max Pres│  560 PSIG at 300 °F│  720 PSIG at 100 °F│ Sensor           ║║█");

    clear_and_type(io, 3, "Yes");
    // Two Enters go from the Enabled field past the class to field 3. The next pair passes the
    // pressure in field 4 and reaches the maximum pressure in field 5, where accept_from starts.
    io.keys({Enter, Enter});
    clear_and_type(io, 3, "250"); // the sensor's maximum temperature at the user's pressure
    io.keys({Enter, Enter});
    clear_and_type(io, 4, "150"); // and its maximum pressure at the user's temperature
    accept_from(io, 5, kTpOverrideFields);
    ASSERT_EQ(tp_override_dialog(), 1);
    // Accepting the dialog only stores the entries; the ratings that the summary shows change when
    // they are calculated again.
    rate("QA01-10-H-R2", 300, 200);
    io.keys({Esc});
    std::size_t summary = io.key_frames().size();
    show_quick_calc();
    std::vector<std::string> rows = frame_text(io, summary);
    // The first column follows the entered 250 and 150, both below the operating 300 degF and 200
    // psig. The ultimate column keeps the calculated values, because those fields were accepted as
    // prefilled.
    EXPECT_EQ(rows.at(15), "   ║ ║Max Temp│ 250 °F at  200 PSIG│ 800 °F at  415 PSIG│ Sensor           ║║█");
    EXPECT_EQ(rows.at(16), "   ║ ║Max Pres│  150 PSIG at 300 °F│  720 PSIG at 100 °F│ Sensor           ║║█");
    EXPECT_EQ(calc_block.rating_flags, 3); // 300 degF and 200 psig exceed them
}

// The prefill alone is no change of the application; an accepted entry is.
TEST_F(OverrideDialogsTest, OnlyAnAcceptedEntryMarksTheApplicationChanged) {
    set_ratings();
    calc_block.K = 0.7f;
    // These calls matter for their side effect, the filling of the tables from calc_block; the
    // returned screens are not needed.
    shown(tp_override_dialog);
    shown(dim_override_dialog);
    EXPECT_EQ(app_changed, 0);

    io.key(Enter, 0x01);
    read_key();
    clear_and_type(io, 3, "Yes");
    // Only the Enabled field is edited, and the prefilled K is accepted as it stands. That is
    // already enough to count as a change.
    accept_from(io, 1, kKOverrideFields);
    EXPECT_EQ(dim_override_dialog(), 1);
    EXPECT_EQ(app_changed, 1);
}

// Water in a 6 in schedule 40 pipe with a QA01 size 10 sensor: the summary's
// maximum flow with the support length of the model (2.663 in) and with 4.0 in
// entered; values from tests/data/struct_cases.py ("summary QA01 70 degF" and
// "summary QA01 ODS 4.0"), shown to their printed digits.
TEST_F(OverrideDialogsTest, EnteredSupportLengthsChangeTheMaximumFlow) {
    const flow_test::Entry e = flow_test::qa01_water_70f();
    flow_test::enter(e, io);
    flow_test::type_text(fc::Wall, "0.280");
    model_config(e.model);
    // The frame count is taken just before the command, so the index names the summary's own
    // screen whatever was read earlier. The command recalculates by itself: between the two uses
    // below only the dialog runs, and yet the row changes.
    auto max_flow_row = [&] {
        io.keys({Esc});
        std::size_t summary = io.key_frames().size();
        dispatch_command(2, 0); // Flow Calc, Quick Calc
        return frame_text(io, summary).at(18);
    };
    EXPECT_NE(max_flow_row().find("║ Max Flow Rate :  1404640 lbm/hr (341.186 in H2O) "),
              std::string::npos);

    clear_and_type(io, 3, "Yes");
    io.keys({Enter});
    clear_and_type(io, 6, "4.0");
    accept_from(io, 2, kDimOverrideFields);
    // The last key read was the plain Esc that closed the summary, so no Shift is set and the
    // command opens the support lengths.
    dispatch_command(1, 5); // Edit, Override Sensor Dimensions
    // The longer support length lowers the maximum flow to 1318182 / 1404640 = 0.9384 of the old
    // one. The DP goes with the square of the flow, 0.9384^2 = 0.8807, which agrees with 300.477 /
    // 341.186.
    EXPECT_NE(max_flow_row().find("║ Max Flow Rate :  1318182 lbm/hr (300.477 in H2O) "),
              std::string::npos);
}
