#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "entry/model_config.h"
#include "model/fc_editbase.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using flow_test::Entry;
using namespace platform::keys;

namespace {

// Water in a 6 in schedule 40 pipe (6.065 in ID, 0.28 in wall), lbm/hr.
Entry water(const char* model, const char* psig, const char* degF) {
    Entry e;
    e.model = model;
    e.id = "6.065";
    e.flow = {"200000", "150000", "80000"};
    e.density = {"62.3", "62.3", "62.3"};
    e.pres = {psig, psig, psig};
    e.temp = {degF, degF, degF};
    return e;
}

} // namespace

class QuickCalcLimitsTest : public ProgramTest {
protected:
    void enter(const Entry& e) {
        flow_test::enter(e, io);
        flow_test::type_text(fc::Wall, "0.280");
        model_config(e.model);
    }
    void quick_calc() {
        io.keys({Esc});
        dispatch_command(2, 0);
        EXPECT_EQ(io.keys_left(), 0u);
        platform::video_memory() = io.key_frames().back();
    }
};

// The summary as the menu loop shows it after the flow calculation, the
// structural analysis and the ratings. Ratings worked out by hand from the
// flange rating table and the valve formulas; flow limits from
// tests/data/struct_cases.py ("summary ..." cases), shown to their printed digits.
TEST_F(QuickCalcLimitsTest, SummariesWithoutAndWithAnAccessValve) {
    // Rows common to every case; the rows of a case replace 5, 16, 17 and 19 to 22.
    const std::vector<std::string> frame = {
        "",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ M─────────────────────── QUICK CALC RESULTS (SUMMARY) ─────────────────────  ║",
        "║  ╔════════════════════════════════════════════════════════════════════════╗  ║",
        "",
        "╠══║  ╔════╤═════════════════╤══════════╤══════════╤══════════╤══════════╗  ║█═╣",
        "║ F║  ║Term│Description      │ Maximum  │ Nominal  │ Minimum  │  Units   ║  ║█ ║",
        "║ F║  ╟────┼─────────────────┼──────────┼──────────┼──────────┼──────────╢  ║█ ║",
        "╠══║  ║ qm │Mass Flow Rate   │ 200000   │ 150000   │ 80000    │ lbm/hr   ║  ║█═╣",
        "║ F║  ║ hw │Diff Pressure    │ 6.91704  │ 3.89083  │ 1.10673  │ in H2O   ║  ║█ ║",
        "║  ║  ╚════╧═════════════════╧══════════╧══════════╧══════════╧══════════╝  ║█ ║",
        "║  ║ Restrictions:                                                          ║█ ║",
        "║  ║ ╔════════╤════════════════════╤════════════════════╤══════════════════╗║█ ║",
        "║  ║ ║  Term  │ at User's Maximum  │  Ultimate Maximum  │  Limiting Factor ║║█ ║",
        "╠══║ ╟────────┼────────────────────┼────────────────────┼──────────────────╢║█═╣",
        "",
        "",
        "║  ║ ╚════════╧════════════════════╧════════════════════╧══════════════════╝║█ ║",
        "",
        "",
        "",
        "",
        "║  ╚════════════════════════════════════════════════════════════════════════╝█ ║",
        "╚═══██████████████████████████████████████████████████████████████████████████═╝",
        "",
    };
    const std::string no_warning =
        "║  ║                                                                        ║█ ║";
    const std::string warning =
        "║  ║ Application exceeds allowable values                                   ║█ ║";
    struct Row {
        Entry entry;
        std::vector<std::string> rows; // 5, 16, 17, 19, 20, 21
        bool temp_blinks, pres_blinks;
    } rows[] = {
        // Class 300 sensor, integral valve head, no valve, 70 degF and 100 psig
        // (69.67 degF: 460 + 70 - 459.67). The head's 450 degF limits; rated at
        // the 500 degF row of the sensor's class 300, 480 psig.
        {water("QA01-10-H-T2", "100", "70"),
         {"║  ║  Model : QA01-10-H-T2                                                  ║█ ║",
          "║ F║ ║Max Temp│ 450 °F at  100 PSIG│ 450 °F at  480 PSIG│ Instrument Head  ║║█ ║",
          "║  ║ ║Max Pres│  720 PSIG at  70 °F│  720 PSIG at 100 °F│ Sensor           ║║█ ║",
          "╟──║ Max Flow Rate :  1404640 lbm/hr (341.186 in H2O)             ┌──────┐  ║█─╢",
          "║  ║ Resonant Flow :  3685703 lbm/hr (2349.10 in H2O)             │  OK  │  ║█ ║",
          "╠══║ Max ins/retrct: N/A      lbm/hr (N/A     in H2O)             └──────┘  ║█═╣"},
         false, false},
        // 800 psig exceeds the sensor's 720; it is first rated 800 psig or less at
        // 100 degF, and takes the head's lower ultimate 450 degF (480 psig).
        {water("QA01-10-H-T2", "800", "70"),
         {"║  ║  Model : QA01-10-H-T2                                                  ║█ ║",
          "║ F║ ║Max Temp│ 100 °F at  800 PSIG│ 450 °F at  480 PSIG│ Sensor           ║║█ ║",
          "║  ║ ║Max Pres│  720 PSIG at  70 °F│  720 PSIG at 100 °F│ Sensor           ║║█ ║",
          "╟──║ Max Flow Rate :  1404640 lbm/hr (341.186 in H2O)             ┌──────┐  ║█─╢",
          "║  ║ Resonant Flow :  3685703 lbm/hr (2349.10 in H2O)             │  OK  │  ║█ ║",
          "╠══║ Max ins/retrct: N/A      lbm/hr (N/A     in H2O)             └──────┘  ║█═╣"},
         false, true},
        // Brass ball valve: 400 degF and 400 psig up to 100 psig and 100 degF.
        {water("QH01-10-H-T2-B5B", "100", "70"),
         {"║  ║  Model : QH01-10-H-T2-B5B                                              ║█ ║",
          "║ F║ ║Max Temp│ 400 °F at  100 PSIG│ 400 °F at  100 PSIG│ Access Valve     ║║█ ║",
          "║  ║ ║Max Pres│  400 PSIG at  70 °F│  400 PSIG at 100 °F│ Access Valve     ║║█ ║",
          "╟──║ Max Flow Rate :  1720126 lbm/hr (511.660 in H2O)             ┌──────┐  ║█─╢",
          "║  ║ Resonant Flow :  1779778 lbm/hr (547.763 in H2O)             │  OK  │  ║█ ║",
          "╠══║ Max ins/retrct: 728183.2 lbm/hr (91.6943 in H2O)             └──────┘  ║█═╣"},
         false, false},
        // 150 degF, 450 psig: the valve allows 100 degF at 400 psig or more and
        // 500 - 149.67 = 350 psig; both exceeded. 16200 psi at the 200 degF row.
        {water("QH01-10-H-T2-B5B", "450", "150"),
         {"║  ║  Model : QH01-10-H-T2-B5B                                              ║█ ║",
          "║ F║ ║Max Temp│ 100 °F at  450 PSIG│ 400 °F at  100 PSIG│ Access Valve     ║║█ ║",
          "║  ║ ║Max Pres│  350 PSIG at 150 °F│  400 PSIG at 100 °F│ Access Valve     ║║█ ║",
          "╟──║ Max Flow Rate :  1596757 lbm/hr (440.898 in H2O)             ┌──────┐  ║█─╢",
          "║  ║ Resonant Flow :  1779778 lbm/hr (547.763 in H2O)             │  OK  │  ║█ ║",
          "╠══║ Max ins/retrct: 608689.6 lbm/hr (64.0697 in H2O)             └──────┘  ║█═╣"},
         true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rows[0]);
        reset_program_state();
        enter(r.entry);
        quick_calc();
        std::vector<std::string> golden = frame;
        const int at[] = {5, 16, 17, 19, 20, 21};
        for (int i = 0; i < 6; ++i) golden[static_cast<std::size_t>(at[i] - 1)] = r.rows[i];
        golden[21] = r.temp_blinks || r.pres_blinks ? warning : no_warning;
        EXPECT_TRUE(screen_matches(golden));
        // Only the exceeded rows of the restrictions and the warning line blink.
        for (int row = 3; row <= 24; ++row)
            for (int col = 4; col <= 78; ++col) {
                bool want = (row == 16 && r.temp_blinks && col >= 17 && col <= 35) ||
                            (row == 17 && r.pres_blinks && col >= 17 && col <= 35) ||
                            (row == 22 && (r.temp_blinks || r.pres_blinks) && col >= 6 &&
                             col <= 41);
                EXPECT_EQ((platform::cell(row, col).attr & 0x80) != 0, want) << row << ", " << col;
            }
    }
}

TEST_F(QuickCalcLimitsTest, FlowCalcCommandsRunTheirSteps) {
    struct Row {
        int item;
        bool structural, ratings;
    } rows[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, true, true},
                {4, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        reset_program_state();
        enter(water("QA01-10-H-T2", "100", "70"));
        calc_block.struct_recs[0].l = -1;
        calc_block.ratings[0].ult_temp = -1;
        io.keys({Esc, Esc}); // whatever report the command shows
        dispatch_command(2, r.item);
        EXPECT_EQ(calc_block.struct_recs[0].l != -1, r.structural);
        EXPECT_EQ(calc_block.ratings[0].ult_temp != -1, r.ratings);
    }
}

TEST_F(QuickCalcLimitsTest, NoSupportLengthShowsNoFlowLimit) {
    // QA01 has no support length for a size 15 sensor: a message, then a summary
    // whose flow limits are "N/A" and whose maximum flow is not marked.
    enter(water("QA01-10-H-T2", "100", "70"));
    flow_test::type_text(fc::Model, "QA01-15-H-T3");
    calc_block.struct_recs[0].Qmax = 1000; // an earlier run's limit
    io.keys({Enter, Esc});
    dispatch_command(2, 0);
    EXPECT_EQ(io.keys_left(), 0u);
    ASSERT_EQ(io.key_frames().size(), 2u);
    EXPECT_NE(platform::frame_row(io.key_frames()[0], 11).find(
                  "No support length for this model and size, aborting structural calc."),
              std::string::npos);
    platform::video_memory() = io.key_frames().back();
    EXPECT_EQ(screen_span(19, 6, 53), "Max Flow Rate : N/A      lbm/hr (N/A     in H2O)");
    EXPECT_EQ(screen_span(20, 6, 53), "Resonant Flow : N/A      lbm/hr (N/A     in H2O)");
    EXPECT_EQ(platform::cell(9, 32).attr & 0x80, 0);
    EXPECT_EQ(screen_span(22, 6, 41), std::string(36, ' '));
}
