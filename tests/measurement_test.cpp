/*
 * Checks the pipe velocity, Reynolds and Mach numbers, transmitter figures, uncertainty and
 * warnings of a flow measurement, first as numbers and then as users see them. An application is
 * entered into the program's global tables, calc_flow and, where stress or resonance matters, the
 * structural and ratings steps fill the calculation block, and the measurement is then read from
 * there, so that order matters. measure takes the transmitter inputs and viscosities as arguments,
 * while application_measurement takes them from the dialog tables. One steam line is carried
 * through the report, the CSV row, the dialog and the flow curve, so the same figures must turn up
 * in each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "calc/calc_block.h"
#include "calc/measurement.h"
#include "entry/flow_fields.h"
#include "model/dialog_tables.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using flow_test::Entry;

namespace {

// Expected figures from tests/data/measure_cases.py, worked out by hand from
// each row's own flow, density, ID, pressure and Cp/Cv with physical constants
// (not the program's unit factors), printed to 6 digits. Relative tolerance:
// float storage and the program's four- and five-digit unit factors.
constexpr double kRelTol = 2e-4;

// The tolerance scales with the expected figure: 2.2708 may be off by about 0.00045. An expected 0
// would leave no tolerance at all, so zeros are compared with EXPECT_EQ instead.
void expect_near_rel(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * kRelTol) << what;
}

// The ASSERT leaves this helper and not the calling test: a figure of the wrong kind gives one
// failure, its number is not compared, and the caller goes on to its next figure.
void expect_figure(const Figure& f, double expected, const std::string& what) {
    ASSERT_EQ(f.kind, FigureKind::value) << what;
    expect_near_rel(f.v, expected, what);
}

// The zeros are markers, not expected numbers: a 0 in Re makes the test ask for kind not_given,
// and a 0 in Ma for kind none.
struct ColumnCase {
    double V;  // ft/s
    double Re; // 0: no viscosity given
    double Ma; // 0: a liquid
};

// The three columns run maximum, nominal, minimum, the order in which Entry holds its flows and
// Measurement its columns.
struct AppCase {
    const char* name; // as in measure_cases.py
    Entry entry;
    ColumnViscosity mu;
    ColumnCase columns[3];
};

// kDpFromStd goes into Entry::goal; kDpFromAct and kSgIdeal are the first and third arguments of
// us_gas.
constexpr int kSgIdeal = 2, kDpFromAct = 1, kDpFromStd = 2;

// The expected velocities are in ft/s even for metric input. At the maximum, 45000 / 998 / 3600 =
// 0.012525 m^3/s through a 154.1 mm bore of 0.018651 m^2 gives 0.67156 m/s, which is 2.2033 ft/s.
Entry metric_water() {
    Entry e;
    e.units = 1;
    e.model = "QA01-05";
    e.id = "154.1";
    e.flow = {"45000", "30000", "15000"}; // kg/hr
    e.dens_unit = 1;                      // kg/m^3
    e.density = {"998", "998", "998"};
    e.pres = {"300", "300", "300"};
    e.temp = {"20", "20", "20"};
    return e;
}

// Turns the standard metric gas entry round: the flows are given and the differential pressures
// are to be found, so the DP texts must be emptied along with the change of goal.
Entry metric_gas() {
    Entry e = flow_test::metric_gas_std();
    e.goal = kDpFromStd;
    e.flow = {"3000", "2000", "1000"}; // NM^3/H
    e.dp = {"", "", ""};
    return e;
}

// An empty viscosity goes with a Re of 0 in all three columns, as for steam and metric gas. In the
// US gas row the velocities fall 3:2:1 with the flows, but Reynolds falls faster, from 3.41e6 to
// 476364, because bore and viscosity stay the same while the density differs from column to
// column. The steam row has one speed of sound: 69.929 / 0.0422804 and 13.9858 / 0.00845608 both
// give about 1654 ft/s.
std::vector<AppCase> cases() {
    const flow_test::Texts sg{"0.65", "0.65", "0.65"};
    return {
        {"US water", flow_test::liquid_water(), {{1.12, 1.12, 1.12}},
         {{2.2708, 93987.6, 0}, {1.1354, 46993.8, 0}, {0.567701, 23496.9, 0}}},
        {"US gas", flow_test::us_gas(kDpFromAct, 0, kSgIdeal, {"1500", "1000", "500"}, sg),
         {{0.011, 0.011, 0.011}},
         {{71.9611, 3.4114e+06, 0.0524392},
          {47.9741, 1.63433e+06, 0.0355109},
          {23.987, 476364, 0.0180481}}},
        {"US steam", flow_test::steam_400f(), {},
         {{69.929, 0, 0.0422804}, {41.9574, 0, 0.0253682}, {13.9858, 0, 0.00845608}}},
        {"Metric water", metric_water(), {{1.0, 1.0, 1.0}},
         {{2.20328, 103280, 0}, {1.46885, 68853.5, 0}, {0.734426, 34426.8, 0}}},
        {"Metric gas", metric_gas(), {},
         {{14.4932, 0, 0.0107676}, {9.66212, 0, 0.00717842}, {4.83106, 0, 0.00358921}}},
    };
}

// Adds nothing to ProgramTest but a suite name of its own and a base for the command tests further
// down.
class MeasurementTest : public ProgramTest {};

// Every case goes through the same globals, so each one has to be entered and calculated before
// measure is called. The transmitter inputs are left empty here to show which figures do without
// them.
TEST_F(MeasurementTest, VelocityReynoldsAndMachMatchTheHandWorkedRows) {
    for (const AppCase& c : cases()) {
        flow_test::enter(c.entry, io);
        calc_flow();
        const Measurement m = measure({}, c.mu);
        for (int i = 0; i < 3; ++i) {
            const std::string what = std::string(c.name) + ", column " + std::to_string(i);
            const MeasureColumn& col = m.columns[i];
            expect_figure(col.velocity, c.columns[i].V, what + " velocity");
            if (c.columns[i].Re > 0)
                expect_figure(col.reynolds, c.columns[i].Re, what + " Reynolds");
            else
                EXPECT_EQ(col.reynolds.kind, FigureKind::not_given) << what;
            // A liquid's missing Mach number is kind none, meaning it does not apply; not_given is
            // kept for figures that lack an input. The report words the two differently.
            if (c.columns[i].Ma > 0)
                expect_figure(col.mach, c.columns[i].Ma, what + " Mach");
            else
                EXPECT_EQ(col.mach.kind, FigureKind::none) << what << " (a liquid has no Mach)";
            // Without transmitter inputs every figure that needs them is not given.
            EXPECT_EQ(col.dp_pct_of_range.kind, FigureKind::not_given) << what;
            EXPECT_EQ(col.flow_pct_of_full_scale.kind, FigureKind::not_given) << what;
            EXPECT_EQ(col.uncertainty.kind, FigureKind::not_given) << what;
        }
        // Full-scale flow needs the transmitter range, which is absent here. Turndown is the ratio
        // of maximum to minimum flow and so has a value without any transmitter input.
        EXPECT_EQ(m.full_scale_flow.kind, FigureKind::not_given) << c.name;
        EXPECT_EQ(m.turndown_flow.kind, FigureKind::value) << c.name;
    }
}

// The inputs stand in the order DP range, DP accuracy, K uncertainty, density uncertainty. The
// arrays are in percent and run maximum, nominal, minimum.
struct TransmitterCase {
    const char* name;
    Entry entry;
    TransmitterInputs in;
    double pct_range[3], pct_full_scale[3], uncertainty[3];
    double full_scale, turndown_flow, turndown_dp;
    bool over_range;
};

// Water at the maximum: the DP is 86.8418 % of range and its square root gives 93.1889 % of full
// scale, so full scale is 100000 / 0.931889 = 107309 lbm/hr. The uncertainty there is sqrt(1.0^2 +
// (0.11515/2)^2 + (0.5/2)^2) = 1.03238. Water's DP turndown is the flow turndown squared, 4 and
// 16; the gas has 3 and about 21.5 because its density changes between columns. The gas DP of
// 14.82 on a range of 10 is over range.
TEST_F(MeasurementTest, TransmitterFiguresMatchTheHandWorkedRows) {
    const flow_test::Texts sg{"0.65", "0.65", "0.65"};
    const TransmitterCase rows[] = {
        {"US water", flow_test::liquid_water(), {2.0, 0.1, 1.0, 0.5},
         {86.8418, 21.7105, 5.42762}, {93.1889, 46.5945, 23.2972}, {1.03238, 1.05619, 1.38244},
         107309, 4, 16, false},
        {"US gas", flow_test::us_gas(kDpFromAct, 0, kSgIdeal, {"1500", "1000", "500"}, sg),
         {10.0, 0.075, 1.5, 1.0},
         {148.219, 47.3186, 6.89421}, {121.745, 68.7885, 26.2568}, {1.58134, 1.58312, 1.67208},
         1232.24, 3, 14.82193 / 0.6894211, true},
    };
    for (const TransmitterCase& c : rows) {
        flow_test::enter(c.entry, io);
        calc_flow();
        // The viscosity is left empty because none of the figures compared here depends on it.
        const Measurement m = measure(c.in, {});
        for (int i = 0; i < 3; ++i) {
            const std::string what = std::string(c.name) + ", column " + std::to_string(i);
            expect_figure(m.columns[i].dp_pct_of_range, c.pct_range[i], what + " % of range");
            expect_figure(m.columns[i].flow_pct_of_full_scale, c.pct_full_scale[i],
                          what + " % of full scale");
            expect_figure(m.columns[i].uncertainty, c.uncertainty[i], what + " uncertainty");
        }
        expect_figure(m.full_scale_flow, c.full_scale, std::string(c.name) + " full scale");
        expect_figure(m.turndown_flow, c.turndown_flow, std::string(c.name) + " turndown");
        expect_figure(m.turndown_dp, c.turndown_dp, std::string(c.name) + " DP turndown");
        EXPECT_EQ(m.dp_over_range, c.over_range) << c.name;
    }
}

// The second argument is the operating DP in the unit of the range. The DP term needs both range
// and accuracy, and the DP and density terms count half because flow goes with the square root of
// each.
TEST_F(MeasurementTest, InputsNotGivenAreLeftOutOfTheUncertainty) {
    // K alone: the flow is as uncertain as K; DP accuracy without a range counts for nothing.
    EXPECT_DOUBLE_EQ(*flow_uncertainty({std::nullopt, 0.1, 1.2, std::nullopt}, 5), 1.2);
    // DP alone: 0.25 % of a 100 range at 25 is 1 % of the DP, half of it in the flow.
    EXPECT_DOUBLE_EQ(*flow_uncertainty({100.0, 0.25, std::nullopt, std::nullopt}, 25), 0.5);
    // 3-4-5: U_K 3, U_rho 8 (4 in the flow).
    EXPECT_DOUBLE_EQ(*flow_uncertainty({std::nullopt, std::nullopt, 3.0, 8.0}, 1), 5.0);
    // With no usable input the result is an empty optional and not 0, which would read as a
    // perfect measurement.
    EXPECT_FALSE(flow_uncertainty({}, 10));
    // A range without an accuracy is half a pair, like the accuracy without a range above, and
    // adds no term.
    EXPECT_FALSE(flow_uncertainty({100.0, std::nullopt, std::nullopt, std::nullopt}, 10));
}

// Rows 1 to 4 of the table are DP range, DP accuracy, K uncertainty and density uncertainty.
// Leading blanks are skipped, and an empty text, N/A and 0 each come out as an empty optional.
TEST_F(MeasurementTest, EmptyOrZeroDialogFieldsAreNotGiven) {
    std::strcpy(transmitter_table[1].data, "  150");
    std::strcpy(transmitter_table[2].data, "");
    std::strcpy(transmitter_table[3].data, "N/A");
    std::strcpy(transmitter_table[4].data, "0");
    const TransmitterInputs in = transmitter_inputs();
    EXPECT_EQ(in.dp_range, 150.0);
    EXPECT_FALSE(in.dp_accuracy);
    EXPECT_FALSE(in.k_uncertainty);
    EXPECT_FALSE(in.density_uncertainty);
}

TEST_F(MeasurementTest, FormulasAtHandWorkedPoints) {
    // 1 ft pipe, 10 lbm/s of 62.4 lbm/ft^3: 10 / (62.4 pi / 4) = 0.204045 ft/s.
    expect_near_rel(pipe_velocity(10, 62.4, flow_area(1)), 0.204045, "velocity");
    // A divisor of zero gives 0 in these formulas instead of infinity; the Mach, Reynolds and
    // turndown lines below hold to the same rule.
    EXPECT_EQ(pipe_velocity(10, 0, 1), 0);
    // Air at 14.696 psia and 0.0765 lbm/ft^3, k 1.4: sqrt(1.4 32.174 2116.2 / 0.0765) = 1116.4 ft/s.
    expect_near_rel(sound_speed(1.4, 14.696 * 144, 0.0765), 1116.38, "speed of sound");
    EXPECT_EQ(mach_number(100, 0), 0);
    EXPECT_DOUBLE_EQ(reynolds_number(62.4, 10, 0.5, 0), 0); // no viscosity, no number
    EXPECT_DOUBLE_EQ(dp_pct_of_range(25, 100), 25);
    // Flow goes with the square root of DP, so a quarter of the range is half of full scale.
    EXPECT_DOUBLE_EQ(flow_pct_of_full_scale(25, 100), 50);
    // 500 x sqrt(100 / 25) = 1000, with the last two arguments at 1.
    EXPECT_DOUBLE_EQ(full_scale_flow(500, 25, 100, 1, 1), 1000);
    EXPECT_DOUBLE_EQ(turndown(400, 100), 4);
    EXPECT_EQ(turndown(400, 0), 0);
}

// A qr of 0 stands for no resonant flow found and a range of 0 for no range given; neither may
// raise a warning.
struct WarningCase {
    const char* name;
    double q_lo, q_hi, qr;
    double hw_max, range;
    bool resonance, over_range;
};

// The bounds differ: a resonant flow exactly at the minimum flow counts as inside, while a DP
// exactly at the range is not yet over it. The allowable flow follows the DP rule, so 400 against
// 400 passes.
TEST_F(MeasurementTest, WarningsTable) {
    const WarningCase rows[] = {
        {"resonance below the range", 100, 400, 80, 50, 100, false, false},
        {"resonance at the minimum flow", 100, 400, 100, 50, 100, true, false},
        {"resonance inside the range", 100, 400, 250, 50, 100, true, false},
        {"resonance above the range", 100, 400, 401, 50, 100, false, false},
        {"no resonant flow found", 100, 400, 0, 50, 100, false, false},
        {"DP over the range", 100, 400, 500, 120, 100, false, true},
        {"DP at the range", 100, 400, 500, 100, 100, false, false},
        {"no range given", 100, 400, 500, 120, 0, false, false},
    };
    for (const WarningCase& c : rows) {
        EXPECT_EQ(resonance_in_range(c.q_lo, c.q_hi, c.qr), c.resonance) << c.name;
        EXPECT_EQ(dp_over_range(c.hw_max, c.range), c.over_range) << c.name;
    }
    EXPECT_TRUE(flow_over_allowable(500, 400));
    EXPECT_FALSE(flow_over_allowable(400, 400));
    EXPECT_FALSE(flow_over_allowable(500, 0)); // no allowable flow found: no limit
}

// The structural analysis is not run, so Qr is written straight into the first structural record.
// calc_flow must still run first, because it supplies the operating flows that Qr is compared
// with.
TEST_F(MeasurementTest, ResonanceBetweenTheOperatingFlowsOfTheApplication) {
    flow_test::enter(flow_test::liquid_water(), io); // 100000 to 25000 lbm/hr
    calc_flow();
    for (auto [qr, inside] : {std::pair{20000.0f, false}, {60000.0f, true}, {120000.0f, false}}) {
        calc_block.struct_recs[0].Qr = qr;
        EXPECT_EQ(measure({}, {}).resonance_inside, inside) << qr;
    }
}

} // namespace

#include "calc/ratings.h"
#include "calc/structural.h"
#include "report/measurement_report.h"
#include "screen/report_view.h"
#include "shell/shell.h"
#include "tests/report_lines.h"

using namespace platform::keys;

namespace {

// The steam line of the README's example index with a size 10 sensor: its
// resonant flow lies between the minimum and maximum flows.
Entry steam_line() {
    // The resonant flow of 29543.80 lbm/hr falls between the flows of 10000 and 50000, so the
    // resonance warning appears in every test that runs all the steps on this line.
    Entry e = flow_test::steam_400f();
    e.model = "QA01-10-H-T2";
    return e;
}

// calc_flow alone does not supply the resonant flow; that comes from the structural analysis.
// Tests that look for the resonance warning therefore need all of these steps after the
// application is entered.
void quick_calc_steps() {
    calc_flow();
    calc_structural();
    calc_ratings();
}

// Compares the whole report, all 32 rows. At the maximum, 9.42791 of 50 in H2O is 18.9 % of range,
// and its square root is 43.4 % of full scale. At the minimum the DP is 0.75 % of range, so an
// accuracy of 0.1 % of span becomes 13.27 % of the DP; half of that joined with K's 1.0 % gives
// 6.71 %. The density row is left empty and has to read as not given.
TEST_F(MeasurementTest, ReportOfTheSteamLine) {
    flow_test::enter(steam_line(), io);
    std::strcpy(transmitter_table[1].data, "50");
    std::strcpy(transmitter_table[2].data, "0.1");
    std::strcpy(transmitter_table[3].data, "1.0");
    quick_calc_steps();
    ASSERT_EQ(build_measurement_report(), 32);
    EXPECT_TRUE(report_matches(0, {
        "Measurement",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "Tag Info     │                            Customer    │",
        "Model Number │ QA01-10-H-T2               Customer PO │",
        "Serial Number│                            File Name   │",
        "",
        "  ╔════════════════════════════╤══════════╤══════════╤══════════╤══════════╗",
        "  ║Figure                      │ Maximum  │ Nominal  │ Minimum  │  Units   ║",
        "  ╟────────────────────────────┼──────────┼──────────┼──────────┼──────────╢",
        "  ║Flow rate                   │   50000  │   30000  │   10000  │lbm/hr    ║",
        "  ║Differential pressure       │ 9.42791  │ 3.39284  │ 0.37692  │in H2O    ║",
        "  ║Velocity in the pipe        │   69.93  │   41.96  │   13.99  │ft/s      ║",
        "  ║Reynolds number (pipe ID)   │not given │not given │not given │          ║",
        "  ║Mach number                 │  0.0423  │  0.0254  │  0.0085  │          ║",
        "  ║DP, % of transmitter range  │    18.9  │     6.8  │     0.8  │   %      ║",
        "  ║Flow, % of full scale       │    43.4  │    26.0  │     8.7  │   %      ║",
        "  ║Flow uncertainty (95 %)     │    1.03  │    1.24  │    6.71  │   %      ║",
        "  ╚════════════════════════════╧══════════╧══════════╧══════════╧══════════╝",
        "",
        "  Transmitter range  : 50 in H2O            Full-scale flow  : 115007.6 lbm/hr",
        "  DP accuracy        : 0.1 % of span        Turndown, flow   : 5.00 : 1",
        "  K uncertainty      : 1.0 %                Turndown, DP     : 25.01 : 1",
        "  Density uncertainty: not given",
        "",
        "  Flow uncertainty = sqrt(U_K^2 + (U_DP/2)^2 + (U_dens/2)^2),",
        "  U_DP = accuracy x range / DP; independent 95 % uncertainties (ISO 5168,",
        "  the GUM); an input not given is left out.",
        "",
        "  Warnings:",
        "  - Resonant flow 29543.80 lbm/hr lies inside the operating range: stress at",
        "    resonance 223 psi, allowable 13400 psi",
        "  - Low DP may affect accuracy.  Consult factory.",
    }));
}

TEST_F(MeasurementTest, WarningsOnceEachInOrder) {
    flow_test::enter(steam_line(), io);
    std::strcpy(transmitter_table[1].data, "5"); // below the maximum DP of 9.4 in H2O
    quick_calc_steps();
    // Set after the calculation steps so that they cannot replace it. The maximum flow of 50000 is
    // now over the allowable 40000.
    calc_block.struct_recs[0].Qmax = 40000; // below the maximum flow
    const std::vector<std::string> w = measurement_warnings(application_measurement());
    // Stops the test before the indexing below if a warning is missing or appears twice.
    ASSERT_EQ(w.size(), 4u);
    // rfind from position 0 matches only at the start of the text, so this checks the beginning
    // and leaves the stress figures after it open.
    EXPECT_EQ(w[0].rfind("Resonant flow 29543.80 lbm/hr lies inside the operating range", 0), 0u);
    EXPECT_EQ(w[1], kDpOverRangeWarning);
    EXPECT_EQ(w[2], kFlowOverAllowableWarning);
    EXPECT_EQ(w[3], "Low DP may affect accuracy.  Consult factory.");
}

// The names come in the order of the TransmitterInputs fields and are the same words the index
// uses as column names.
TEST_F(MeasurementTest, NothingGivenIsNamed) {
    EXPECT_EQ(inputs_not_given({}), (std::vector<std::string>{"dp_range", "dp_accuracy",
                                                              "k_uncertainty", "density_uncertainty"}));
    EXPECT_EQ(inputs_not_given({1.0, 2.0, 3.0, std::nullopt}),
              std::vector<std::string>{"density_uncertainty"});
}

// Velocity shows two decimals, Reynolds none and Mach four. With four decimals 0.00002 would read
// 0.0000, and 4.2e12 written out takes 13 characters where a report column has 10, so both fall
// back to the summary's number format.
TEST_F(MeasurementTest, FiguresAsTheReportShowsThem) {
    EXPECT_EQ(figure_text({FigureKind::value, 69.929}, FigureStyle::velocity), "69.93");
    EXPECT_EQ(figure_text({FigureKind::value, 3411400.4}, FigureStyle::reynolds), "3411400");
    EXPECT_EQ(figure_text({FigureKind::value, 0.0524392}, FigureStyle::mach), "0.0524");
    EXPECT_EQ(figure_text({FigureKind::not_given, 0}, FigureStyle::mach), "not given");
    EXPECT_EQ(figure_text({}, FigureStyle::percent), "N/A");
    // Too long or too small for its decimals: as the summary shows a number.
    EXPECT_EQ(figure_text({FigureKind::value, 4.2e12}, FigureStyle::reynolds), "4.2E+012");
    EXPECT_EQ(figure_text({FigureKind::value, 0.00002}, FigureStyle::mach), "0.000020");
    // Set last because it is a global that changes how the figures are shown. The figure itself
    // stays in ft/s and is converted for display: 69.929 x 0.3048 = 21.31 m/s.
    base_units = 1;
    EXPECT_EQ(figure_text({FigureKind::value, 69.929}, FigureStyle::velocity), "21.31");
}

class MeasurementCommandTest : public MeasurementTest {
protected:
    // The base fixture is set up first, then the program is started, since these tests go through
    // dispatch_command as the menu does.
    void SetUp() override {
        MeasurementTest::SetUp();
        startup();
    }
};

// The keys are queued beforehand because the dialog reads them inside dispatch_command. Enter
// moves from the range to the accuracy, and three Downs pass K and density and reach OK.
TEST_F(MeasurementCommandTest, TheDialogNamesTheDpUnitAndKeepsWhatIsTyped) {
    flow_test::enter(steam_line(), io);
    io.type("50");
    io.keys({Enter});
    io.type("0.1");
    io.keys({Down, Down, Down, Enter}); // K and density uncertainty left empty; OK
    app_changed = 0;
    // A unit field New left empty: the dialog names the unit the calculation takes.
    std::memset(FC_EDITBASE[fc::DPUnit].data, 0, sizeof FC_EDITBASE[fc::DPUnit].data);
    dispatch_command(1, 6);
    // Keys left over would mean that the dialog closed early or that its fields are not in the
    // order the script expects.
    EXPECT_EQ(io.keys_left(), 0u);
    // The first key frame is the screen before anything was typed, so the field between the colon
    // and the unit is still blank.
    EXPECT_NE(platform::frame_row(io.key_frames().front(), 7).find("DP range (upper value) :          in H2O"),
              std::string::npos)
        << platform::frame_row(io.key_frames().front(), 7);
    EXPECT_STREQ(transmitter_table[1].data, "50");
    EXPECT_STREQ(transmitter_table[2].data, "0.1");
    EXPECT_STREQ(transmitter_table[3].data, "");
    // Cleared before the command, so the flag shows that the dialog itself marked the application
    // as changed.
    EXPECT_EQ(app_changed, 1);
    EXPECT_EQ(inputs_not_given(transmitter_inputs()),
              (std::vector<std::string>{"k_uncertainty", "density_uncertainty"}));
}

TEST_F(MeasurementCommandTest, FlowCalcMeasurementRunsTheQuickCalcStepsFirst) {
    flow_test::enter(steam_line(), io);
    io.keys({Esc}); // the viewer
    // Zeroed so that a resonant flow above 0 afterwards proves the command ran the structural
    // analysis; the test itself runs no calculation.
    calc_block.struct_recs[0].Qr = 0;
    dispatch_command(2, 6);
    EXPECT_EQ(report_line(0), "Measurement");
    EXPECT_TRUE(calc_block.struct_recs[0].Qr > 0); // the structural analysis ran
}

} // namespace

#include "interchange/app_columns.h"
#include "interchange/app_row.h"

namespace {

// An unknown column gives a text that fails the comparison and names the cause, where indexing
// with the negative result would read outside the row.
std::string row_cell(const std::vector<std::string>& row, const char* column) {
    const int c = app_column_index(column);
    return c >= 0 ? row[static_cast<std::size_t>(c)] : std::string("(no column)");
}

// The row's cells say what the report says, in the same words.
TEST_F(MeasurementTest, TheRowHoldsTheFiguresAsTheReportShowsThem) {
    flow_test::enter(steam_line(), io);
    std::strcpy(transmitter_table[1].data, "50");
    std::strcpy(transmitter_table[2].data, "0.1");
    std::strcpy(transmitter_table[3].data, "1.0");
    quick_calc_steps();
    const std::vector<std::string> row = app_csv_row("steam.app", {});
    // An input that was not given is an empty cell here, where the report prints not given; a
    // calculated figure that lacks an input, such as reynolds_nom, keeps the report's words.
    const std::pair<const char*, const char*> cells[] = {
        {"dp_range", "50"},           {"dp_accuracy", "0.1"},
        {"k_uncertainty", "1.0"},     {"density_uncertainty", ""},
        {"velocity_max", "69.93"},    {"velocity_min", "13.99"},
        {"reynolds_nom", "not given"}, {"mach_max", "0.0423"},
        {"dp_pct_of_range_max", "18.9"}, {"flow_pct_of_full_scale_min", "8.7"},
        {"full_scale_flow", "115007.6"}, {"turndown_flow", "5.00"},
        {"turndown_dp", "25.01"},     {"flow_uncertainty_min", "6.71"},
    };
    for (auto [column, text] : cells) EXPECT_EQ(row_cell(row, column), text) << column;
    // The cell carries the warning unbroken, while the report wraps it over two rows. It is
    // searched for and not compared whole, because the low DP warning applies to this line too.
    EXPECT_NE(row_cell(row, "warnings").find("Resonant flow 29543.80 lbm/hr lies inside the operating range: "
                                             "stress at resonance 223 psi, allowable 13400 psi"),
              std::string::npos);
}

// header_columns turns the header names into column numbers, and app_from_row matches the cells to
// them by position.
TEST_F(MeasurementTest, AnIndexRowTypesTheInputsAndRefusesAWord) {
    std::vector<int> columns;
    std::string why;
    ASSERT_TRUE(header_columns({"model", "dp_range", "k_uncertainty"}, columns, why)) << why;
    CellError error;
    ASSERT_TRUE(app_from_row(columns, {"QA01-10-H-T2", "150", "0.9"}, error)) << error.reason;
    EXPECT_STREQ(transmitter_table[1].data, "150");
    EXPECT_STREQ(transmitter_table[3].data, "0.9");
    // A word in a number column makes the whole row fail, and the error names the column so that
    // the user can find the cell.
    EXPECT_FALSE(app_from_row(columns, {"QA01-10-H-T2", "a lot", ""}, error));
    EXPECT_EQ(error.column, "dp_range");
}

} // namespace

#include "model/fluid_props.h"

namespace {

// The viscosities come from the table here, not from an argument. The nominal one is left empty
// and is not filled in from its neighbours, so that column has no Reynolds number. The other two
// repeat the figures of the US water case.
TEST_F(MeasurementTest, ReynoldsTakesTheViscosityOfFluidProperties) {
    flow_test::enter(flow_test::liquid_water(), io);
    std::strcpy(fluid_props_table[fp::ViscosityMax].data, "1.12");
    std::strcpy(fluid_props_table[fp::ViscosityMin].data, "1.12");
    calc_flow();
    const Measurement m = application_measurement();
    expect_figure(m.columns[0].reynolds, 93987.6, "maximum");
    EXPECT_EQ(m.columns[1].reynolds.kind, FigureKind::not_given);
    expect_figure(m.columns[2].reynolds, 23496.9, "minimum");
}

} // namespace

#include "report/flow_curve.h"

namespace {

TEST_F(MeasurementTest, TheCurveMarksTheTransmitterRangeWithNoLabelOnIt) {
    flow_test::enter(steam_line(), io);
    quick_calc_steps();
    const platform::Box plot{100, 100, 400, 300};
    EXPECT_FALSE(lay_out_curve(flow_curve(), plot).range_line); // not given: no line
    std::strcpy(transmitter_table[1].data, "50");
    // Taken again after the range is typed, because the curve data carries the range as it stood
    // when flow_curve was called.
    const CurveData d = flow_curve();
    EXPECT_EQ(d.range_dp, 50);
    const CurveLayout l = lay_out_curve(d, plot);
    ASSERT_TRUE(l.range_line);
    // Log axis: 50 in H2O lies where its logarithm puts it between the axis ends.
    const double at = plot.bottom() - plot.h * std::log(50 / l.dp.lo) / std::log(l.dp.hi / l.dp.lo);
    // Screen y grows downward, hence the height is taken off the bottom edge. A DP at the
    // geometric mean of the axis ends would lie halfway up the plot.
    EXPECT_NEAR(l.range_y, at, 0.01);
    // The comparisons are strict: a label may touch the line with its edge, but the line may not
    // run through it.
    for (const Label& label : l.labels)
        EXPECT_FALSE(label.box.y < l.range_y && l.range_y < label.box.bottom()) << label.lines.front();
    const CurvePage page = flow_curve_page("FT-103", "QA01-10-H-T2", "steam.app", {});
    bool listed = false;
    // One row must hold all three parts: the name at its start, the same full-scale flow as in the
    // report, and the range with its note on the dashed line.
    for (const std::string& row : page.table)
        listed |= row.find("Full scale") == 0 && row.find("115007.6 lbm/hr") != std::string::npos &&
                  row.find("50.0000 in H2O  (transmitter range, dashed)") != std::string::npos;
    EXPECT_TRUE(listed);
}

} // namespace
