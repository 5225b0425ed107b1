/*
 * Drives the summary window that show_quick_calc draws over the entry screen and compares it,
 * character by character and in places by attribute, with expected screens. A test types an entry,
 * fills the shared calc_block through calc_flow and set_limits or through a menu command, queues
 * the keystrokes and then opens the window. The scripted console keeps a copy of the screen for
 * each key the program reads, so a message box and the summary beneath it can be examined after
 * both have closed. Limits have to be planted after the calculation and before the window opens,
 * and the queue must hold one key for each box that waits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/flow_fields.h"
#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "model/fc_editbase.h"
#include "report/quick_calc.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;
using namespace platform::keys;

namespace {

// Ratings and structural limits as the mechanical checks would leave them
// (degF, psig; flows and DPs in the units of the entry screen).
void set_limits(std::uint8_t flags, float Qmax, float hmax, float Qr, float hwr) {
    // A reference, so these writes land in the global block that show_quick_calc reads; nothing is
    // handed to it as an argument.
    CalcBlock& cb = calc_block;
    // Filled by position. From this record the temperature row takes 650 degF at 150 psig for the
    // user's maximum and 850 degF at 285 psig for the ultimate one, that is values five, four,
    // seven and ten.
    cb.ratings[1] = {0, 0, 100.0f, 150.0f, 650.0f, 1440.0f, 850.0f, 100.0f, 1480.0f, 285.0f};
    // The pressure row comes from this record: 740 psig at 100 degF, then 750 psig at 100 degF,
    // which are values six, three, nine and eight. The other numbers differ from record 1, so
    // reading the wrong record or field shows up in the expected text.
    cb.ratings[2] = {0, 0, 100.0f, 150.0f, 700.0f, 740.0f, 900.0f, 100.0f, 750.0f, 500.0f};
    // The limiter is both the index of the rating record to print and the choice of name in the
    // Limiting Factor column.
    cb.temp_limiter = 1; // Instrument Head
    cb.pres_limiter = 2; // Access Valve
    // Bit 0x01 makes the temperature row blink and 0x02 the pressure row.
    cb.rating_flags = flags;
    // Printed as given next to the user's own unit labels, without conversion, unlike the ratings,
    // which are held in degF and psig and converted for display.
    cb.struct_recs[0].Qmax = Qmax;
    cb.struct_recs[0].hmax = hmax;
    cb.struct_recs[0].Qr = Qr;
    cb.struct_recs[0].hwr = hwr;
    // A zero here is enough to print N/A for both the flow and the DP of the insert/retract row.
    cb.struct_recs[1].Qmax = 0; // no insert/retract limit
}

// Gives flows of 100000, 50000 and 25000 lbm/hr. Halving the flow quarters the DP, so the three
// results are 1.73684, 0.43421 and 0.10855 in H2O.
Entry liquid_entry() { return flow_test::liquid_water(); }

// Attribute letters: W window (menu colour), R reversed, X blinking, S shadow,
// M main screen.
constexpr std::uint8_t kWindow = 0x1F;
// Paired by position with kAttrs: the letter at index i stands for the attribute at index i, so
// both lists must keep the same order and length.
const std::string kLetters = "WRXSM";
// 0x9F is the window colour 0x1F with the blink bit 0x80 added.
const std::vector<unsigned> kAttrs = {0x1F, 0x71, 0x9F, 0x08, 0x07};

} // namespace

// Fixture that fixes the window colour and lets a test look back at earlier screens. Showing a
// stored frame overwrites live screen memory, so checks on the screen left after the window closes
// must come first.
class QuickCalcTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Set after the base set-up, so that the attribute comparisons can count on 0x1F whatever
        // colour the program starts with.
        menu_attr = kWindow;
    }
    // Puts the screen as it was presented at the k-th key read back into screen memory.
    void show_key_frame(std::size_t k) { platform::video_memory() = io.key_frames().at(k); }
};

TEST_F(QuickCalcTest, LiquidSummaryWithExceedMarksAndLowDp) {
    enter(liquid_entry(), io);
    calc_flow();
    set_limits(0x01, 90000, 1.4f, 60000, 0.62f); // maximum flow 100000 exceeds 90000
    // Taken before the window opens, to prove below that closing it puts back every character and
    // attribute it covered.
    platform::ScreenMemory before = platform::video_memory();
    // Enter dismisses the low-DP message and Esc closes the summary.
    io.keys({Enter, Esc});
    show_quick_calc();
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(platform::video_memory(), before);

    // The nominal DP 0.43421 in H2O is below 1.0 in H2O: the message comes first.
    show_key_frame(0);
    // The limits and the warning line are already in place around the message box, so the summary
    // is fully drawn before the message waits for its key.
    EXPECT_TRUE(screen_matches({
        "",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ M─────────────────────── QUICK CALC RESULTS (SUMMARY) ─────────────────────  ║",
        "║  ╔════════════════════════════════════════════════════════════════════════╗  ║",
        "║  ║  Model : QA01-05-H                                                     ║█ ║",
        "╠══║  ╔════╤═════════════════╤══════════╤══════════╤══════════╤══════════╗  ║█═╣",
        "║ F║  ║Term│Description      │ Maximum  │ Nominal  │ Minimum  │  Units   ║  ║█ ║",
        "║ F║  ╟────┼─────────────────┼──────────┼──────────┼──────────┼──────────╢  ║█ ║",
        "╠══║  ║ qm │Mass Flow Rate   │ 100000   │ 50000    │ 25000    │ lbm/hr   ║  ║█═╣",
        "║ F║  ║ hw │Di╔══════════════════════════════════════════════════╗ H2O   ║  ║█ ║",
        "║  ║  ╚════╧══║  Low DP may affect accuracy.  Consult factory.   ║█══════╝  ║█ ║",
        "║  ║ Restricti║                                                  ║█         ║█ ║",
        "║  ║ ╔════════║                     ┌──────┐                     ║█════════╗║█ ║",
        "║  ║ ║  Term  ║                     │  OK  │                     ║█ Factor ║║█ ║",
        "╠══║ ╟────────║                     └──────┘                     ║█────────╢║█═╣",
        "║ F║ ║Max Temp╚══════════════════════════════════════════════════╝█t Head  ║║█ ║",
        "║  ║ ║Max Pres│████████████████████████████████████████████████████lve     ║║█ ║",
        "║  ║ ╚════════╧════════════════════╧════════════════════╧══════════════════╝║█ ║",
        "╟──║ Max Flow Rate : 90000.00 lbm/hr (1.40000 in H2O)             ┌──────┐  ║█─╢",
        "║  ║ Resonant Flow : 60000.00 lbm/hr (0.62000 in H2O)             │  OK  │  ║█ ║",
        "╠══║ Max ins/retrct: N/A      lbm/hr (N/A     in H2O)             └──────┘  ║█═╣",
        "║  ║ Application exceeds allowable values                                   ║█ ║",
        "║  ╚════════════════════════════════════════════════════════════════════════╝█ ║",
        "╚═══██████████████████████████████████████████████████████████████████████████═╝",
        "",
    }));

    // The second key read happens after the message has closed; the DP row and the restriction
    // rows it covered must be whole again.
    show_key_frame(1);
    EXPECT_TRUE(screen_matches({
        "",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ M─────────────────────── QUICK CALC RESULTS (SUMMARY) ─────────────────────  ║",
        "║  ╔════════════════════════════════════════════════════════════════════════╗  ║",
        "║  ║  Model : QA01-05-H                                                     ║█ ║",
        "╠══║  ╔════╤═════════════════╤══════════╤══════════╤══════════╤══════════╗  ║█═╣",
        "║ F║  ║Term│Description      │ Maximum  │ Nominal  │ Minimum  │  Units   ║  ║█ ║",
        "║ F║  ╟────┼─────────────────┼──────────┼──────────┼──────────┼──────────╢  ║█ ║",
        "╠══║  ║ qm │Mass Flow Rate   │ 100000   │ 50000    │ 25000    │ lbm/hr   ║  ║█═╣",
        "║ F║  ║ hw │Diff Pressure    │ 1.73684  │ 0.43421  │ 0.10855  │ in H2O   ║  ║█ ║",
        "║  ║  ╚════╧═════════════════╧══════════╧══════════╧══════════╧══════════╝  ║█ ║",
        "║  ║ Restrictions:                                                          ║█ ║",
        "║  ║ ╔════════╤════════════════════╤════════════════════╤══════════════════╗║█ ║",
        "║  ║ ║  Term  │ at User's Maximum  │  Ultimate Maximum  │  Limiting Factor ║║█ ║",
        "╠══║ ╟────────┼────────────────────┼────────────────────┼──────────────────╢║█═╣",
        "║ F║ ║Max Temp│ 650 °F at  150 PSIG│ 850 °F at  285 PSIG│ Instrument Head  ║║█ ║",
        "║  ║ ║Max Pres│  740 PSIG at 100 °F│  750 PSIG at 100 °F│ Access Valve     ║║█ ║",
        "║  ║ ╚════════╧════════════════════╧════════════════════╧══════════════════╝║█ ║",
        "╟──║ Max Flow Rate : 90000.00 lbm/hr (1.40000 in H2O)             ┌──────┐  ║█─╢",
        "║  ║ Resonant Flow : 60000.00 lbm/hr (0.62000 in H2O)             │  OK  │  ║█ ║",
        "╠══║ Max ins/retrct: N/A      lbm/hr (N/A     in H2O)             └──────┘  ║█═╣",
        "║  ║ Application exceeds allowable values                                   ║█ ║",
        "║  ╚════════════════════════════════════════════════════════════════════════╝█ ║",
        "╚═══██████████████████████████████████████████████████████████████████████████═╝",
        "",
    }));
    // Rows 3 to 24 only; the entry screen around the window is not the summary's.
    std::vector<std::string> attrs(25, std::string(80, '?'));
    // The X cells are the maximum flow and its DP (100000 is over 90000), the user's maximum
    // temperature (flag 0x01) and the warning line. The pressure row stays steady because bit 0x02
    // is clear.
    const std::vector<std::string> window = {
        "MMMRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRMMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWMMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWXXXXXXXXWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWXXXXXXXXWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWXXXXXXXXXXXXXXXXXXXWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWRRRRRRRRWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWRRRRRRRRWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWRRRRRRRRWWWSMM",
        "MMMWWXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSMM",
        "MMMMSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSMM",
    };
    // Index 2 is screen row 3, so the 22 strings fill rows 3 to 24.
    std::copy(window.begin(), window.end(), attrs.begin() + 2);
    // Rows outside the window: whatever the entry screen has, read from the screen.
    for (int r : {1, 2, 25}) {
        // Builds the expected row from the screen itself, so what the entry screen shows there
        // cannot fail the comparison. An attribute that is not in kAttrs leaves a '?'.
        std::string row;
        for (int c = 1; c <= 80; ++c) {
            unsigned a = platform::cell(r, c).attr;
            char letter = '?';
            for (std::size_t i = 0; i < kAttrs.size(); ++i)
                if (kAttrs[i] == a) letter = kLetters[i];
            row += letter;
        }
        // Screen rows count from 1, the vector from 0.
        attrs[static_cast<std::size_t>(r - 1)] = row;
    }
    EXPECT_TRUE(attrs_match(attrs, kLetters, kAttrs));
}

// The gas threshold of 0.1 in H2O is about 2.54 mm H2O, so both 1.2 and 0.8 are low, yet a single
// message is expected. The N/A minimum takes no part.
TEST_F(QuickCalcTest, MetricGasSummaryShowsMetricRestrictionsAndOneLowDpMessage) {
    Entry e = flow_test::metric_gas_std();
    enter(e, io);
    calc_flow();
    // Both flag bits are set here, so the temperature and pressure rows blink together. The
    // pressure row checks the conversion too: 740 psig x 6.895 = 5102 kPa, and 100 degF rounds to
    // 38 degC.
    set_limits(0x03, 1000, 9.5f, 40000, 1.25f); // maximum flow 1134.099 exceeds 1000
    // 212 degF at 50 psig shows as 100 degC at 345 kPa (50 x 6.895 = 344.75).
    calc_block.ratings[1].max_temp_user = 212;
    // These two overrides must follow set_limits, which assigns the whole record and would put 650
    // and 150 back.
    calc_block.ratings[1].user_pres = 50;
    // The second Enter closes the summary, as Esc does in the other tests.
    io.keys({Enter, Enter});
    show_quick_calc();
    EXPECT_EQ(io.keys_left(), 0u);
    ASSERT_EQ(io.key_frames().size(), 2u); // the message once, then the summary
    EXPECT_NE(platform::frame_row(io.key_frames()[0], 11).find(kLowDpMessage), std::string::npos);

    show_key_frame(1);
    EXPECT_TRUE(screen_matches({
        "",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ M─────────────────────── QUICK CALC RESULTS (SUMMARY) ─────────────────────  ║",
        "║  ╔════════════════════════════════════════════════════════════════════════╗  ║",
        "║  ║  Model : QA01-10                                                       ║█ ║",
        "╠══║  ╔════╤═════════════════╤══════════╤══════════╤══════════╤══════════╗  ║█═╣",
        "║ F║  ║Term│Description      │ Maximum  │ Nominal  │ Minimum  │  Units   ║  ║█ ║",
        "║ F║  ╟────┼─────────────────┼──────────┼──────────┼──────────┼──────────╢  ║█ ║",
        "╠══║  ║ Qv │Std Vol Flow Rate│ 1134.099 │ 925.9888 │ N/A      │ NM^3/H   ║  ║█═╣",
        "║ F║  ║ hw │Diff Pressure    │ 1.2      │ 0.8      │   N/A    │ mm H2O   ║  ║█ ║",
        "║  ║  ╚════╧═════════════════╧══════════╧══════════╧══════════╧══════════╝  ║█ ║",
        "║  ║ Restrictions:                                                          ║█ ║",
        "║  ║ ╔════════╤════════════════════╤════════════════════╤══════════════════╗║█ ║",
        "║  ║ ║  Term  │ at User's Maximum  │  Ultimate Maximum  │  Limiting Factor ║║█ ║",
        "╠══║ ╟────────┼────────────────────┼────────────────────┼──────────────────╢║█═╣",
        "║ F║ ║Max Temp│ 100 °C at  345  kPa│ 454 °C at 1965  kPa│ Instrument Head  ║║█ ║",
        "║  ║ ║Max Pres│ 5102  kPa at  38 °C│ 5171  kPa at  38 °C│ Access Valve     ║║█ ║",
        "║  ║ ╚════════╧════════════════════╧════════════════════╧══════════════════╝║█ ║",
        "╟──║ Max Flow Rate : 1000.000 NM^3/H (9.50000 mm H2O)             ┌──────┐  ║█─╢",
        "║  ║ Resonant Flow : 40000.00 NM^3/H (1.25000 mm H2O)             │  OK  │  ║█ ║",
        "╠══║ Max ins/retrct: N/A      NM^3/H (N/A     mm H2O)             └──────┘  ║█═╣",
        "║  ║ Application exceeds allowable values                                   ║█ ║",
        "║  ╚════════════════════════════════════════════════════════════════════════╝█ ║",
        "╚═══██████████████████████████████████████████████████████████████████████████═╝",
        "",
    }));
    // Both rating bits and the flow exceeded: three regions and the one warning line
    // blink, nothing else in the window.
    auto blinks = [](int row, int col) {
        // The regions are the Maximum column of the flow and DP rows, the user's maximum in the
        // two rating rows, and the 36 characters of the warning text.
        return (row == 9 || row == 10) ? col >= 32 && col <= 39
               : (row == 16 || row == 17) ? col >= 17 && col <= 35
               : row == 22 && col >= 6 && col <= 41;
    };
    for (int row = 3; row <= 24; ++row)
        for (int col = 4; col <= 78; ++col) {
            // A blinking cell must match exactly, window colour included. Elsewhere the blink bit
            // alone is tested, since the title, button and shadow have colours of their own.
            unsigned attr = platform::cell(row, col).attr;
            if (blinks(row, col))
                EXPECT_EQ(attr, 0x9Fu) << row << ", " << col;
            else
                EXPECT_EQ(attr & 0x80u, 0u) << row << ", " << col;
        }
}

TEST_F(QuickCalcTest, LowDpMessageOnlyBelowTheThresholdOfTheFluid) {
    // Thresholds: liquid 1.0, gas 0.1, steam 1.5 in H2O; Metric DP in mm H2O,
    // 1.0 in H2O = 5.1929 / 0.20445 = 25.399 mm H2O.
    struct Row {
        // Units 0 take the DP in in H2O and 1 in mm H2O; fluids 0, 1 and 2 are liquid, gas and
        // steam. In the metric rows 25.3 / 25.399 = 0.996 in H2O warns and 25.5 / 25.399 = 1.004
        // does not.
        int units, fluid;
        flow_test::Texts dp;
        bool message;
    } rows[] = {
        {0, 0, {"1.2", "0.9", ""}, true},
        {0, 0, {"1.0", "1.0", "1.0"}, false},
        {0, 0, {"", "", ""}, false}, // empty fields read as 0 and never warn
        {0, 1, {"0.2", "0.11", "N/A"}, false},
        {0, 1, {"0.05", "0.01", "0.01"}, true}, // all low: one message
        // Steam: 7.7894 / 5.1929 = 1.50002 in H2O.
        {0, 2, {"1.4999", "2", "2"}, true},
        {0, 2, {"1.5001", "2", "2"}, false},
        {1, 0, {"30", "25.3", "30"}, true},
        {1, 0, {"30", "25.5", "30"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.dp[0]) + " " + r.dp[1] + " " + r.dp[2]);
        reset_program_state();
        Entry e;
        e.units = r.units;
        e.fluid = r.fluid;
        enter(e, io);
        // Needed because calc_flow is not run here: without the factor the typed DPs could not be
        // compared with thresholds in in H2O. Skipping the calculation also keeps the typed texts
        // from being replaced.
        ASSERT_EQ(gather_inputs(), 1); // the DP unit factor
        for (int i = 0; i < 3; ++i) flow_test::type_text(fc::DP + i, r.dp[i]);
        // Remembers where this case's frames begin, so that the lookup below does not depend on
        // how many were recorded earlier.
        std::size_t first = io.key_frames().size();
        // A message takes one key more. If it were missing, or shown twice, the number of queued
        // keys would no longer fit.
        if (r.message) io.key(Enter);
        io.key(Enter);
        show_quick_calc();
        EXPECT_EQ(io.keys_left(), 0u);
        // The first frame of this case holds either the message, whose text falls on row 11, or
        // the bare summary.
        std::string row11 = platform::frame_row(io.key_frames().at(first), 11);
        EXPECT_EQ(row11.find(kLowDpMessage) != std::string::npos, r.message);
    }
}

// No calc_flow call comes first: the menu command has to calculate by itself, write the DPs to the
// entry fields and then open the summary.
TEST_F(QuickCalcTest, QuickCalcCommandCalculatesWritesBackAndShows) {
    enter(liquid_entry(), io);
    io.keys({Enter, Esc}); // the low-DP message, then the summary
    dispatch_command(2, 0);
    EXPECT_EQ(io.keys_left(), 0u);
    // The DPs are in the entry screen, in the calculated-data colour.
    EXPECT_EQ(screen_span(14, 24, 30), "1.73684");
    // Read from the live screen, since the window has closed and the entry screen is visible
    // again.
    EXPECT_EQ(screen_span(14, 35, 41), "0.43421");
    EXPECT_EQ(screen_span(14, 46, 52), "0.10855");
    EXPECT_EQ(platform::cell(14, 24).attr, calc_attr);
    // The last key was read by the summary, so the last frame must carry its title on row 3.
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 3).find("QUICK CALC RESULTS"),
              std::string::npos);
}

// The DP field has no calculated value before the command, so finding 1.73684 there shows that the
// item ran the flow calculation.
TEST_F(QuickCalcTest, OtherFlowCalcCommandsCalculateFirst) {
    for (int item : {1, 2, 3, 4}) {
        reset_program_state();
        enter(liquid_entry(), io);
        if (item >= 1 && item <= 3) io.key(Esc); // leaves the report viewer
        dispatch_command(2, item);
        // Looks at the field's text buffer, which holds the result whatever the command has left
        // on the screen.
        EXPECT_STREQ(FC_EDITBASE[fc::DP].data, "1.73684") << item;
    }
}

TEST_F(QuickCalcTest, ALimitBeyondItsColumnShowsRngAndTheRangeMessage) {
    enter(liquid_entry(), io);
    calc_flow();
    // The flag byte is 0, but the flow of 100000 is still above 90000; the range failure concerns
    // the resonant DP alone.
    set_limits(0, 90000, 1.4f, 60000, -1e9f); // a resonant DP no column of 7 can hold
    io.keys({Enter, Esc}); // the low-DP message, then the summary
    show_quick_calc();
    show_key_frame(io.key_frames().size() - 1);
    // The DP column of this row starts at column 39, just after the opening bracket.
    EXPECT_EQ(screen_span(20, 39, 41), "RNG");
    // The end column is inclusive: a text of n characters from column 4 ends at 3 + n. Row 25 lies
    // below the window, which ends at row 24.
    EXPECT_EQ(screen_span(25, 4, 3 + static_cast<int>(std::strlen(kRangeMessage))), kRangeMessage);
}

// Works from planted ratings with no entry typed, so the flow and DP fields stay empty and no
// low-DP message gets in the way.
TEST_F(QuickCalcTest, MetricRestrictionsStayInsideTheirColumns) {
    // A pressure may take five characters and a temperature four, up to the unit
    // label; a longer one shows "RNG".
    struct Case {
        // Held in psig whatever the display units; the limit is five digits of kPa, so 99999 still
        // fits and 100005 gives RNG.
        float psig;  // every pressure of the two rating records
        // Four digits of degC fill the space before the unit label, hence 1000°C without a gap;
        // 55538 is too long.
        float degF;  // every temperature
        const char* temp_row;
        const char* pres_row;
    } cases[] = {
        // 1450.33 psig x 6.895 = 10000.03 kPa; 212 degF = 100 degC.
        {1450.33f, 212.0f, "║Max Temp│ 100 °C at 10000 kPa│ 100 °C at 10000 kPa│ Instrument Head  ║",
         "║Max Pres│ 10000 kPa at 100 °C│ 10000 kPa at 100 °C│ Access Valve     ║"},
        // 14503.12 psig = 99999.01 kPa; 1832 degF = 1000 degC.
        {14503.12f, 1832.0f, "║Max Temp│ 1000°C at 99999 kPa│ 1000°C at 99999 kPa│ Instrument Head  ║",
         "║Max Pres│ 99999 kPa at 1000°C│ 99999 kPa at 1000°C│ Access Valve     ║"},
        // 14504 psig = 100005 kPa; 1e5 degF = 55538 degC.
        {14504.0f, 1e5f, "║Max Temp│ RNG °C at  RNG  kPa│ RNG °C at  RNG  kPa│ Instrument Head  ║",
         "║Max Pres│  RNG  kPa at RNG °C│  RNG  kPa at RNG °C│ Access Valve     ║"},
        // Far beyond any rating: nothing crosses the rules or the frame.
        {1e30f, -1e30f, "║Max Temp│ RNG °C at  RNG  kPa│ RNG °C at  RNG  kPa│ Instrument Head  ║",
         "║Max Pres│  RNG  kPa at RNG °C│  RNG  kPa at RNG °C│ Access Valve     ║"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psig);
        reset_program_state();
        menu_attr = kWindow;
        // Selects the metric choice directly, as no entry does it here; apply_units has to follow
        // before the rows are drawn in degC and kPa.
        units_table[1].sel = units_table[2].sel = 1;
        apply_units(false);
        // Called for its limiter choices, 1 for temperature and 2 for pressure; the ratings it
        // writes are replaced just below, so it cannot come after them.
        set_limits(0, 0, 0, 0, 0);
        for (int k : {1, 2})
            calc_block.ratings[k] = {0, 0, c.degF, c.psig, c.degF, c.psig, c.degF, c.degF, c.psig, c.psig};
        // One key is enough, because the summary is the only box that waits.
        io.keys({Enter});
        show_quick_calc();
        show_key_frame(io.key_frames().size() - 1);
        // Columns 6 to 76 span the restrictions table from rule to rule, so a value that pushed a
        // divider aside would fail here.
        EXPECT_EQ(screen_span(16, 6, 76), c.temp_row);
        EXPECT_EQ(screen_span(17, 6, 76), c.pres_row);
        // Column 77 is the window's own right border, the first cell an overlong row would
        // overwrite.
        EXPECT_EQ(screen_span(16, 77, 77), "║");
    }
}
