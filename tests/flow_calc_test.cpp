/*
 * Checks the flow calculation from typed text to shown result. A test fills an Entry, enter()
 * types it into the program's fields, calc_flow() runs on them, and the outcome is read from
 * calc_block and from the texts in FC_EDITBASE. Both are global, so tests that calculate more than
 * once call reset_program_state() between independent entries, while the repeated-run test leaves
 * it out on purpose. The first fixture covers numbers that must come out, the second what a run
 * reports and leaves alone when an input is missing, unusable or extreme. Keys for an expected
 * message box are queued before calc_flow(), which reads them while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entry/flow_fields.h"
#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "model/fc_editbase.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;
using flow_test::Texts;
using flow_test::us_gas;

namespace {

// Expected values come from tests/data/flow_cases.py, which solves each case in
// the internal units (ft, lbf/ft^2, lbm/ft^3, degR, ft^3/s, lbm/s) from the
// flow equations, independently of the program; printed to 7 digits.
// Relative tolerance: single precision storage and float unit factors.
constexpr double kRelTol = 2e-5;

// One worked calculation: what is typed and what must come out. b and K are single numbers because
// they belong to pipe and sensor, while result has one number for each of the three flow columns.
struct Case {
    const char* name; // as in flow_cases.py
    Entry entry;
    double b, K;
    double result[3]; // DP (DP from flow) or flow (flow from DP), in the field's unit
};

// Goal entries of the liquid and gas lists.
constexpr int kDpFromMass = 0, kDpFromAct = 1, kDpFromStd = 2, kMassFromDp = 3,
              kActFromDp = 4, kStdFromDp = 5;
// Gas density units, US list.
constexpr int kGasLbm = 0, kSgIdeal = 2, kSgReal = 3, kMolWeight = 4;

// Goals 3 to 5 start from a DP, so values goes into e.dp for them and into e.flow for the others.
// Fluid and unit system keep the defaults of Entry; a Metric case sets e.units afterwards.
Entry liquid(const char* model, const char* id, int goal, int flow_unit, int dens_unit,
             Texts values, Texts density) {
    Entry e;
    e.model = model;
    e.id = id;
    e.goal = goal;
    e.flow_unit = flow_unit;
    e.dens_unit = dens_unit;
    (goal >= 3 ? e.dp : e.flow) = values;
    e.density = density;
    return e;
}

// Builds the table anew at each call. The first case has to stay first, because the K override
// case further down copies it through c.front().
std::vector<Case> cases() {
    std::vector<Case> c;
    {
        // The flow halves from column to column, so the DP falls to a quarter each time: 1.736836,
        // 0.4342091, 0.1085523. The differing pressures must leave no trace in a liquid.
        Entry e = liquid("QA01-05", "6", kDpFromMass, 0, 0, {"100000", "50000", "25000"},
                         {"62.3", "62.3", "62.3"});
        e.pres = {"100", "50", "0"};
        c.push_back({"liquid DP from mass flow", e, 0.07130148, 0.7440031,
                     {1.736836, 0.4342091, 0.1085523}});
    }
    // The third column changes density as well as flow: 0.8702313 * (120 / 250)^2 * 0.98 =
    // 0.1964912, so a density taken from the wrong column would show.
    c.push_back({"liquid DP from actual volume flow",
                 liquid("QA01-10", "7.981", kDpFromAct, 0, 1, {"500", "250", "120"},
                        {"1.0", "1.0", "0.98"}),
                 0.09795386, 0.7425026, {3.480925, 0.8702313, 0.1964912}});
    // The flow goes with the square root of DP: 100 against 25 gives 4132.578 / 2066.289 = 2, and
    // 100 against 4 gives 5.
    c.push_back({"liquid actual volume flow from DP",
                 liquid("QA01-15", "10.02", kActFromDp, 0, 0, {"100", "25", "4"},
                        {"62.0", "62.0", "62.0"}),
                 0.1325339, 0.7242632, {4132.578, 2066.289, 826.5156}});
    const Texts sg{"0.65", "0.65", "0.65"};
    c.push_back({"gas S.G. ideal DP from mass flow",
                 us_gas(kDpFromMass, 0, kSgIdeal, {"20000", "10000", "5000"}, sg), 0.09795386,
                 0.7425026, {2.635086, 0.9166551, 0.3931048}});
    c.push_back({"gas S.G. ideal DP from actual volume flow",
                 us_gas(kDpFromAct, 0, kSgIdeal, {"1500", "1000", "500"}, sg), 0.09795386,
                 0.7425026, {14.82193, 4.731864, 0.6894211}});
    c.push_back({"gas S.G. ideal DP from standard volume flow",
                 us_gas(kDpFromStd, 0, kSgIdeal, {"20000", "10000", "5000"}, sg), 0.09795386,
                 0.7425026, {23.48041, 8.163432, 3.500392}});
    c.push_back({"gas S.G. ideal mass flow from DP",
                 us_gas(kMassFromDp, 0, kSgIdeal, {"100", "50", "10"}, sg), 0.09795386,
                 0.7425026, {122882.8, 73715.04, 25201.68}});
    c.push_back({"gas S.G. ideal actual volume flow from DP",
                 us_gas(kActFromDp, 0, kSgIdeal, {"100", "50", "10"}, sg), 0.09795386,
                 0.7425026, {3887.228, 3244.943, 1903.05}});
    c.push_back({"gas S.G. ideal standard volume flow from DP",
                 us_gas(kStdFromDp, 1, kSgIdeal, {"100", "50", "10"}, sg), 0.09795386,
                 0.7425026, {2471311, 1482492, 506834}});
    {
        Entry e = us_gas(kDpFromMass, 0, kSgReal, {"20000", "10000", "5000"}, sg);
        e.zb = "0.998";
        c.push_back({"gas S.G. real DP from mass flow", e, 0.09795386, 0.7425026,
                     {2.639021, 0.9180239, 0.3936917}});
    }
    {
        // Here zb lowers the DP, from 14.82193 in the ideal case to 14.79979, while in the mass
        // flow case above it raises it from 2.635086 to 2.639021. Density multiplies the DP of a
        // given volume flow but divides that of a given mass flow, so the pair catches a
        // correction applied the wrong way round.
        Entry e = us_gas(kDpFromAct, 0, kSgReal, {"1500", "1000", "500"}, sg);
        e.zb = "0.998";
        c.push_back({"gas S.G. real DP from actual volume flow", e, 0.09795386, 0.7425026,
                     {14.79979, 4.7248, 0.6883921}});
    }
    {
        Entry e = us_gas(kStdFromDp, 0, kSgReal, {"100", "50", "10"}, sg);
        e.zb = "0.998";
        c.push_back({"gas S.G. real standard volume flow from DP", e, 0.09795386, 0.7425026,
                     {41137.16, 24677.4, 8436.702}});
    }
    const Texts mol_weight{"18.8", "18.8", "18.8"};
    {
        Entry e = us_gas(kStdFromDp, 0, kMolWeight, {"100", "50", "10"}, mol_weight);
        e.zb = "0.998";
        c.push_back({"gas molecular weight standard volume flow from DP", e, 0.09795386,
                     0.7425026, {41134.51, 24675.81, 8436.159}});
    }
    // 18.8 over the molar mass of air, about 28.96, is about 0.649, so these flows lie just under
    // those of the ideal case with S.G. 0.65: 122800.9 against 122882.8.
    c.push_back({"gas molecular weight mass flow from DP",
                 us_gas(kMassFromDp, 0, kMolWeight, {"100", "50", "10"}, mol_weight),
                 0.09795386, 0.7425026, {122800.9, 73665.89, 25184.88}});
    {
        // A density typed at flowing conditions does not tell the density at base conditions, so a
        // standard volume flow needs base_density as well.
        Entry e = us_gas(kStdFromDp, 0, kGasLbm, {"100", "50", "10"}, {"0.55", "0.40", "0.25"});
        e.base_density = "0.0497";
        c.push_back({"gas density standard volume flow from DP", e, 0.09795386, 0.7425026,
                     {42103.35, 25408.63, 8994.553}});
    }
    c.push_back({"gas density DP from mass flow",
                 us_gas(kDpFromMass, 0, kGasLbm, {"20000", "10000", "5000"},
                        {"0.55", "0.40", "0.25"}),
                 0.09795386, 0.7425026, {2.524252, 0.8676516, 0.3470539}});
    // Steam numbers its goals differently from liquid and gas: 1 is already flow from DP, so the
    // kMassFromDp constant does not apply here. The DPs of the first two columns stand at 2.7786,
    // just above (50000 / 30000)^2 = 2.7778, because steam also expands across the sensor.
    for (int goal : {0, 1}) {
        Entry e;
        e.model = "QA01-15";
        e.id = "10.02";
        e.fluid = 2;
        e.goal = goal; // steam: DP from mass flow, mass flow from DP
        (goal == 1 ? e.dp : e.flow) =
            goal == 1 ? Texts{"100", "40", "5"} : Texts{"50000", "30000", "10000"};
        e.pres = {"150", "150", "150"};
        e.temp = {"400", "400", "400"};
        e.density = {"0.3627", "0.3627", "0.3627"};
        if (goal == 0)
            c.push_back({"steam density DP from mass flow", e, 0.1325339, 0.7242632,
                         {10.12347, 3.643379, 0.4047605}});
        else
            c.push_back({"steam density mass flow from DP", e, 0.1325339, 0.7242632,
                         {156826.9, 99321.08, 35143.15}});
    }
    {
        // 202.7 mm is 7.9803 in, a little less than the 7.981 in of the US cases, which is why b
        // is 0.09796227 here and not 0.09795386.
        Entry e;
        e.units = 1;
        e.model = "QA01-10";
        e.id = "202.7";
        e.fluid = 1;
        e.goal = kDpFromMass;
        e.dens_unit = 3; // "S.G. ideal" in the Metric gas list
        e.flow = {"9000", "4500", "2250"};
        e.pres = {"1000", "700", "300"};
        e.temp = {"40", "30", "15"};
        e.z = {"0.98", "0.985", "0.99"};
        e.density = sg;
        c.push_back({"metric gas S.G. ideal DP from mass flow", e, 0.09796227, 0.7424992,
                     {68.46695, 22.88805, 10.91497}});
    }
    {
        Entry e;
        e.units = 1;
        e.model = "QA01-10";
        e.id = "202.7";
        e.fluid = 1;
        e.goal = kStdFromDp;
        e.flow_unit = 4; // "NM^3/H"
        e.dens_unit = 3; // "S.G. ideal"
        // The DPs are not in falling order, so each column has to be worked from its own input:
        // 1134.099 / 925.9887 = sqrt(1.2 / 0.8) = 1.2247, and the third result lies between the
        // two.
        e.dp = {"1.2", "0.8", "1"};
        e.pres = {"500", "500", "500"};
        e.temp = {"20", "20", "20"};
        e.density = sg;
        c.push_back({"metric gas S.G. ideal standard volume flow from DP", e, 0.09796227,
                     0.7424992, {1134.099, 925.9887, 1035.286}});
    }
    {
        Entry e = liquid("QA01-05", "152.4", kDpFromAct, 4, 2, {"100", "50", "25"},
                         {"0.85", "0.85", "0.85"}); // M^3/H, S.G. @flow
        e.units = 1;
        c.push_back({"metric liquid DP from actual volume flow", e, 0.07130148, 0.7440031,
                     {181.8779, 45.46947, 11.36737}});
    }
    {
        // In a duct b is the sensor size over the width, 0.614 / 12 = 0.05116666. Treating the 12
        // in as a round diameter would give 4 * 0.614 / (pi * 12) = 0.0651 instead.
        Entry e = liquid("QA01-10", "12", kDpFromMass, 0, 0, {"200000", "100000", "50000"},
                         {"62.3", "62.3", "62.3"});
        e.width = "12";
        c.push_back({"square duct liquid DP from mass flow", e, 0.05116666, 0.7604657,
                     {0.2563706, 0.06409264, 0.01602316}});
    }
    {
        // The first case again with K forced to 0.65. b stays as computed, and the DP grows with
        // the inverse square of K: 1.736836 * (0.7440031 / 0.65)^2 = 2.275526. The emptied
        // pressures must make no difference to a liquid.
        Entry e = c.front().entry;
        e.pres = {"", "", ""};
        e.k_override = "0.65";
        c.push_back({"K override liquid DP from mass flow", e, 0.07130148, 0.65,
                     {2.275526, 0.5688814, 0.1422204}});
    }
    {
        // The DP is the same in each column and only the pressure differs. Four times the absolute
        // pressure is four times the density and so twice the mass flow, 19725.02 against
        // 9862.183; the small rest comes from the expansion factor.
        Entry e = us_gas(kMassFromDp, 0, kSgIdeal, {"1", "1", "1"}, sg);
        e.pres = {"100", "400", "25"};
        e.pres_kind = 1; // "Absolute"
        e.temp = {"60", "60", "60"};
        e.z = {"1", "1", "1"};
        c.push_back({"gas S.G. ideal mass flow from DP, three pressures", e, 0.09795386,
                     0.7425026, {9862.183, 19725.02, 4930.435}});
    }
    return c;
}

// The number in a result field, to the precision its text shows.
::testing::AssertionResult field_shows(int n, double expected) {
    const char* text = FC_EDITBASE[n].data;
    const char* point = std::strchr(text, '.');
    // Counts the characters after the point; a text without a point counts as whole numbers and
    // gets the widest allowance.
    int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
    double got = field_value(text);
    // Half a unit of the last digit shown, with 1% to spare for binary rounding, plus the
    // calculation's own tolerance. For "1.73684" against 1.736836 that is 0.00000505 + 0.0000347,
    // about 0.00004, and the difference is 0.000004.
    double allowed = 0.5 * std::pow(10.0, -decimals) * 1.01 + kRelTol * std::fabs(expected);
    // A NaN fails here, since every comparison with it is false.
    if (std::fabs(got - expected) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "field " << n << " shows \"" << text << "\", expected " << expected;
}

// The tolerance is relative to want, so a want of 0 is met only by an exact 0.
bool close(double got, double want, double rel = kRelTol) {
    return std::fabs(got - want) <= rel * std::fabs(want);
}

} // namespace

class FlowCalcTest : public ProgramTest {};

// Each result is checked twice, as the number in calc_block and as the text the user sees, so an
// error in formatting or in the choice of field shows even where the calculation is right.
TEST_F(FlowCalcTest, ResultsMatchTheIndependentlyWorkedCases) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        reset_program_state();
        enter(c.entry, io);
        calc_flow();
        // No key is queued beyond those enter() uses, so a box waiting for one would run the
        // script dry and throw instead of hanging the test.
        EXPECT_EQ(io.keys_left(), 0u); // no message box
        EXPECT_NEAR(calc_block.b, c.b, kRelTol * c.b);
        EXPECT_NEAR(calc_block.K, c.K, kRelTol * c.K);
        // This flag covers liquid, gas and steam alike, although their goal lists differ, and
        // tells which side was computed: Q when it is 1, otherwise hw.
        bool from_dp = c_env[kEnvGoal] == 1;
        for (int i = 0; i < 3; ++i) {
            double got = from_dp ? calc_block.Q[i] : calc_block.hw[i];
            EXPECT_NEAR(got, c.result[i], kRelTol * c.result[i]) << "column " << i;
            // The three columns of a quantity are neighbours in FC_EDITBASE, so adding i to the
            // first field number reaches column i.
            EXPECT_TRUE(field_shows((from_dp ? fc::Flow : fc::DP) + i, c.result[i]));
        }
    }
}

TEST_F(FlowCalcTest, SizeFiveSensorInASixInchPipe) {
    // b = 4*6*0.336/(3.14159*36) = 0.071301; K by hand from the sensor constants:
    // (1 - 0.575015*0.071301) / sqrt(1 + 0.71922*0.959001^2) = 0.744003.
    struct Row {
        // The two rows describe the same pipe, 152.4 mm being 6 in, so b and K must agree whatever
        // unit the diameter is typed in.
        int pipe_units;
        const char* id;
    } rows[] = {{0, "6"}, {1, "152.4"}};
    for (const Row& r : rows) {
        reset_program_state();
        Entry e;
        e.units = r.pipe_units;
        e.id = r.id;
        e.flow = {"1000", "", ""};
        e.density = {"62.3", "", ""};
        enter(e, io);
        calc_flow();
        EXPECT_NEAR(calc_block.b, 0.071301, 1e-6) << r.id;
        EXPECT_NEAR(calc_block.K, 0.744003, 1e-6) << r.id;
    }
}

TEST_F(FlowCalcTest, LiquidDpGoesWithTheSquareOfTheFlowAndNotWithPressure) {
    Entry e;
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    e.pres = {"100", "50", "0"};
    enter(e, io);
    calc_flow();
    // Halving the flow gives a DP ratio of exactly 4 in theory; 4e-6 leaves room for single
    // precision rounding only, so even a slight influence of the differing pressures would fail.
    EXPECT_NEAR(calc_block.hw[0] / calc_block.hw[1], 4.0, 4e-6);
    EXPECT_NEAR(calc_block.hw[1] / calc_block.hw[2], 4.0, 4e-6);
}

TEST_F(FlowCalcTest, GasFlowFromDpFollowsTheSquareRootOfPressure) {
    // At 1 in H2O the expansion factor differs from 1 by less than 3e-4, so
    // 400 psia gives twice and 25 psia half the flow at 100 psia (actual
    // volume: the reverse).
    struct Row {
        int goal;
        // Density follows pressure, and mass flow follows the root of density: sqrt(400 / 100) = 2
        // and sqrt(25 / 100) = 0.5. Actual volume is mass over density, 2 / 4 = 0.5 and 0.5 / 0.25
        // = 2.
        double at_400, at_25; // flow relative to 100 psia
    } rows[] = {{kMassFromDp, 2.0, 0.5}, {kStdFromDp, 2.0, 0.5}, {kActFromDp, 0.5, 2.0}};
    for (const Row& r : rows) {
        reset_program_state();
        Entry e = us_gas(r.goal, 0, kSgIdeal, {"1", "1", "1"}, {"0.65", "0.65", "0.65"});
        e.pres = {"100", "400", "25"};
        e.pres_kind = 1;
        e.temp = {"60", "60", "60"};
        // Temperature and compressibility are held equal over the columns, so that pressure alone
        // makes the difference.
        e.z = {"1", "1", "1"};
        enter(e, io);
        calc_flow();
        EXPECT_TRUE(close(calc_block.Q[1] / calc_block.Q[0], r.at_400, 5e-4)) << r.goal;
        EXPECT_TRUE(close(calc_block.Q[2] / calc_block.Q[0], r.at_25, 5e-4)) << r.goal;
    }
}

TEST_F(FlowCalcTest, TheKOverrideReplacesComputedAndDuctCorrectedK) {
    // A null width leaves the pipe round, while "20" makes it a 12 x 20 in duct, where K would
    // otherwise be corrected. The cast gives both list elements one type, without which the loop
    // does not compile.
    for (const char* width : {static_cast<const char*>(nullptr), "20"}) {
        reset_program_state();
        Entry e;
        e.id = "12";
        e.width = width;
        e.k_override = "0.6125";
        e.flow = {"1000", "", ""};
        e.density = {"62.3", "", ""};
        enter(e, io);
        calc_flow();
        // Exact equality is meant: the typed value has to arrive with no factor applied, not even
        // one close to 1.
        EXPECT_EQ(calc_block.K, 0.6125f);
    }
}

TEST_F(FlowCalcTest, RepeatedRunsInADuctGiveTheSameResults) {
    // A 12 x 20 in duct; the first run has a readable sensor size, the later ones a
    // model text without one, so b and K are those of the first run, corrected once.
    Entry liquid_duct = liquid("QA01-10", "12", kDpFromMass, 0, 0, {"200000", "100000", "50000"},
                               {"62.3", "62.3", "62.3"});
    Entry gas_duct = us_gas(kMassFromDp, 0, kSgIdeal, {"1", "0.5", "0.2"}, {"0.6", "0.6", "0.6"});
    Entry steam_duct;
    steam_duct.model = "QA01-10";
    steam_duct.fluid = 2;
    steam_duct.flow = {"50000", "30000", "10000"};
    steam_duct.pres = {"150", "150", "150"};
    steam_duct.temp = {"400", "400", "400"};
    steam_duct.density = {"0.3627", "0.3627", "0.3627"};
    // The rows hold pointers because the loop writes the duct dimensions into the entries
    // themselves.
    const std::pair<const char*, Entry*> rows[] = {
        {"liquid", &liquid_duct}, {"gas", &gas_duct}, {"steam", &steam_duct}};
    for (auto [what, entry] : rows) {
        SCOPED_TRACE(what);
        reset_program_state();
        entry->id = "12";
        entry->width = "20";
        enter(*entry, io);
        calc_flow();
        // A copy of the whole block, since the later runs write to the same global.
        const CalcBlock first = calc_block;
        // With a K of zero the comparisons below could hold without proving anything.
        ASSERT_GT(first.K, 0.0f);
        // Only the model text changes and the state is not reset, so the later runs have just the
        // b and K left in calc_block to work from.
        flow_test::type_text(fc::Model, "QA01");
        for (int run = 2; run <= 5; ++run) {
            calc_flow();
            // Compared exactly: a duct correction applied to an already corrected K would shrink
            // or grow it further with every run.
            EXPECT_EQ(calc_block.K, first.K) << "run " << run;
            EXPECT_EQ(calc_block.b, first.b) << "run " << run;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(calc_block.C[i], first.C[i]) << "run " << run << " column " << i;
                EXPECT_EQ(calc_block.Q[i], first.Q[i]) << "run " << run << " column " << i;
                EXPECT_EQ(calc_block.hw[i], first.hw[i]) << "run " << run << " column " << i;
            }
        }
    }
}

// Flow and density keep the defaults of Entry, as the diameters depend on neither. Deq must be a
// plain copy of D here; working it out through an area and a root could already differ in the last
// bit.
TEST_F(FlowCalcTest, RoundPipeHasDeqEqualToD) {
    Entry e;
    e.id = "7.981";
    enter(e, io);
    calc_flow();
    EXPECT_EQ(calc_block.Deq, calc_block.D);
    EXPECT_EQ(calc_block.D, 7.981f);
}

// Failure paths: what is reported, and what is left as it was.
class FlowCalcFailureTest : public ProgramTest {
protected:
    // A complete entry that calculates without a message. Each test spoils or replaces one part of
    // it, so what follows can be put down to that part.
    Entry liquid_case() {
        Entry e;
        e.flow = {"100000", "50000", "25000"};
        e.density = {"62.3", "62.3", "62.3"};
        return e;
    }
    // The message box shown while the calculation ran, as on the screen.
    bool message_shown(const char* text) {
        // key_frames() holds the screen as it was at each key read, so a box can still be found
        // after it has closed. The search goes row by row, hence text must stand on one row.
        for (const platform::ScreenMemory& frame : io.key_frames())
            for (int row = 1; row <= platform::kRows; ++row)
                if (platform::frame_row(frame, row).find(text) != std::string::npos) return true;
        return false;
    }
};

// An empty, a zero and a negative diameter have to be treated alike.
TEST_F(FlowCalcFailureTest, ZeroIdStopsBeforeAnythingIsComputed) {
    for (const char* id : {"", "0", "-6"}) {
        reset_program_state();
        Entry e = liquid_case();
        e.id = id;
        e.dp = {"1.5", "", ""};
        enter(e, io);
        // Set after enter() and before the run, as a mark that any calculation of K would
        // overwrite.
        calc_block.K = 0.7f; // from an earlier calculation
        io.key(platform::keys::Enter);
        calc_flow();
        EXPECT_TRUE(message_shown(kIdMessage)) << id;
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(calc_block.K, 0.7f);
        // The text must still be as typed. A run that goes through formats its fields again, as
        // with 3.5 becoming "3.50000" in a later test, so "1.5" shows that nothing was written
        // back.
        EXPECT_STREQ(FC_EDITBASE[fc::DP].data, "1.5");
    }
}

TEST_F(FlowCalcFailureTest, DuctWithoutWidthStopsAndClearsD) {
    for (const char* width : {"", "0", "-3"}) {
        reset_program_state();
        Entry e = liquid_case();
        e.id = "12";
        e.width = width;
        e.dp = {"1.5", "", ""};
        enter(e, io);
        io.key(platform::keys::Enter);
        calc_flow();
        EXPECT_TRUE(message_shown(kDuctWidthMessage)) << width;
        EXPECT_EQ(io.keys_left(), 0u);
        // The diameter itself was valid, 12, but must not stay behind as D when the duct has no
        // usable width.
        EXPECT_EQ(calc_block.D, 0.0f);
        EXPECT_STREQ(FC_EDITBASE[fc::DP].data, "1.5");
    }
}

TEST_F(FlowCalcFailureTest, SpanToWidthOfFourWarnsAndStillCorrects) {
    // 10 in by 40 in either way round: ratio 4. K factor 0.8657758 from
    // flow_cases.py (friction factors of the duct and the round pipe).
    struct Row {
        // id is the side the sensor spans and width the side across it, so swapping them changes b
        // from 0.614 / 40 = 0.01535 to 0.614 / 10 = 0.0614, while the duct's shape and with it the
        // correction factor stay the same.
        const char* id;
        const char* width;
        double b;
    } rows[] = {{"10", "40", 0.614 / 40}, {"40", "10", 0.614 / 10}};
    for (const Row& r : rows) {
        reset_program_state();
        Entry e = liquid_case();
        e.model = "QA01-10";
        e.id = r.id;
        e.width = r.width;
        enter(e, io);
        io.key(platform::keys::Enter);
        calc_flow();
        EXPECT_TRUE(message_shown(kSpanWidthMessage)) << r.id;
        EXPECT_EQ(io.keys_left(), 0u);
        // b of a duct is d / width across the span: 4 D d / (pi Deq^2), Deq^2 = 4 W D / pi.
        EXPECT_NEAR(calc_block.b, r.b, 1e-5 * r.b);
        // K of this sensor before the duct correction. For b = 0.01535, open is 0.98799 and K
        // 0.77489, which the factor 0.8657758 brings down to about 0.6709.
        double open = 1 - 0.782527 * r.b;
        double K = open / std::sqrt(1 + 0.64094 * open * open);
        EXPECT_NEAR(calc_block.K, K * 0.8657758, 2e-5) << r.id;
    }
}

TEST_F(FlowCalcFailureTest, ColumnWithoutDensityIsLeftAsRead) {
    // DP from flow: the minimum column keeps its DP as it was read (formatted again).
    Entry e = liquid_case();
    // Only the third column lacks its density; the other two must be calculated as usual.
    e.density = {"62.3", "62.3", ""};
    e.dp = {"", "", "3.5"};
    enter(e, io);
    calc_flow();
    EXPECT_NEAR(calc_block.hw[0], 1.736836, 2e-5 * 1.736836);
    // Exact, because 3.5 has to pass through as an input and not be computed.
    EXPECT_EQ(calc_block.hw[2], 3.5f);
    EXPECT_STREQ(FC_EDITBASE[fc::DP + 2].data, "3.50000");

    // Flow from DP: the column's flow stays, its DP field says it could not be used.
    reset_program_state();
    Entry g = liquid_case();
    g.goal = kMassFromDp;
    g.flow = {"", "", "777"};
    // The third DP is usable in itself, so the missing density alone keeps that column from being
    // calculated.
    g.dp = {"4", "2", "1"};
    g.density = {"62.3", "62.3", ""};
    enter(g, io);
    calc_flow();
    EXPECT_GT(calc_block.Q[0], 0.0f);
    EXPECT_EQ(calc_block.Q[2], 777.0f);
    EXPECT_STREQ(FC_EDITBASE[fc::Flow + 2].data, "777.0000");
    // The mark replaces the DP the user typed, while the old flow of 777 stays in the flow field.
    EXPECT_STREQ(FC_EDITBASE[fc::DP + 2].data, kNoResultText);
}

TEST_F(FlowCalcFailureTest, EmptyDpGivesNoResultText) {
    // Liquid and gas both have to handle an empty DP in this way, so the same check runs for each.
    for (int fluid : {0, 1}) {
        reset_program_state();
        Entry e = fluid == 0 ? liquid_case() : us_gas(kMassFromDp, 0, kSgIdeal, {}, {"0.65", "0.65", "0.65"});
        e.goal = kMassFromDp;
        e.flow = {"", "", ""};
        // Set last, since it replaces the empty values passed to us_gas(). Two columns stay valid
        // to show that one empty DP does not take the others with it.
        e.dp = {"10", "5", ""};
        enter(e, io);
        calc_flow();
        EXPECT_STRNE(FC_EDITBASE[fc::Flow].data, "N/A") << fluid;
        EXPECT_STREQ(FC_EDITBASE[fc::Flow + 2].data, "N/A") << fluid;
        EXPECT_STREQ(FC_EDITBASE[fc::DP + 2].data, "  N/A  ") << fluid;
    }
}

// Whatever is typed, no field shows "nan" or "inf" and every result is a number.
TEST_F(FlowCalcFailureTest, HostileInputsGiveNumbersOrNA) {
    struct Row {
        const char* what;
        Entry entry;
    };
    std::vector<Row> rows;
    auto gas = [](int goal, Texts values) {
        return us_gas(goal, 0, kSgIdeal, values, {"0.65", "0.65", "0.65"});
    };
    {
        Entry e = liquid_case();
        // 1e-40 is below the smallest normal single precision number, about 1.2e-38, so dividing
        // by it can overflow.
        e.density = {"-62.3", "62.3", "1e-40"};
        rows.push_back({"negative and vanishing density", e});
    }
    {
        Entry e = liquid_case();
        e.goal = kMassFromDp;
        // A negative DP has no real square root, and 1e38 is close enough to the single precision
        // limit of about 3.4e38 that a small factor carries it over.
        e.dp = {"-4", "1e38", "4"};
        rows.push_back({"negative and huge DP", e});
    }
    {
        Entry e = gas(kMassFromDp, {"10", "10", "10"});
        e.pres_kind = 1;
        e.pres = {"0", "-20", "100"};
        rows.push_back({"gas at zero and negative absolute pressure", e});
    }
    {
        Entry e = gas(kDpFromAct, {"1000", "1000", "1000"});
        // -459.67 degF is absolute zero, so density from p / (z T) would divide by zero; the
        // second column has a zero z as well, and the third a valid temperature with a negative z.
        e.temp = {"-459.67", "-600", "60"};
        e.z = {"1", "0", "-1"};
        rows.push_back({"gas at absolute zero, zero and negative compressibility", e});
    }
    {
        Entry e = gas(kDpFromMass, {"20000", "1e9", "5000"});
        e.cp_cv = "0";
        rows.push_back({"gas with Cp/Cv 0", e});
    }
    {
        Entry e = gas(kMassFromDp, {"100000", "50", "10"}); // DP far above the pressure
        rows.push_back({"expansion factor below zero", e});
    }
    {
        Entry e = gas(kStdFromDp, {"100", "50", "10"});
        e.pres = {"", "", ""};
        e.pres_kind = 1;
        rows.push_back({"standard volume flow without pressure", e});
    }
    {
        Entry e = liquid_case();
        // The sides stand at 1e34 to 1. That still fits single precision, but its square does not.
        e.id = "0.0001";
        e.width = "1e30";
        rows.push_back({"duct far too thin", e});
    }
    {
        Entry e = liquid_case();
        e.model = "QA01-15";
        // Going by the 10.02 in case, b would be 0.1325339 * 10.02 / 0.5 = 2.66, more than the
        // whole area of the pipe.
        e.id = "0.5";
        rows.push_back({"sensor wider than the pipe", e});
    }
    {
        Entry e = liquid_case();
        // 1e39 fits a double but not a float, so it is lost when stored in single precision, not
        // when read.
        e.id = "1e39";
        e.flow = {"1e39", "1e30", "5"};
        e.density = {"62.3", "1e39", "62.3"};
        rows.push_back({"numbers beyond single precision", e});
    }
    {
        Entry e = gas(kActFromDp, {"1e999", "1e-300", "10"});
        e.units = 1;
        e.id = "3e38";
        e.width = "1e-38";
        rows.push_back({"a duct of extreme proportions", e});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reset_program_state();
        enter(r.entry, io);
        // Queued for every row whether or not a box appears, so keys may be left over and the
        // count is not checked here.
        for (int k = 0; k < 4; ++k) io.key(platform::keys::Enter); // any message box
        calc_flow();
        // Goes through all entry fields, inputs included, because a run writes those back too.
        for (int n = 0; n < kFcFields; ++n) {
            std::string text = FC_EDITBASE[n].data;
            for (const char* bad : {"nan", "NAN", "inf", "INF"})
                EXPECT_EQ(text.find(bad), std::string::npos) << "field " << n << ": " << text;
        }
        const CalcBlock& cb = calc_block;
        // Results only: an input beyond single precision is kept as read.
        for (float v : {cb.b, cb.K, cb.N}) EXPECT_TRUE(std::isfinite(v));
        // Picks the computed side only, since the other holds what was typed, and 1e39 as a float
        // is already infinite.
        bool from_dp = c_env[kEnvGoal] == 1;
        for (int i = 0; i < 3; ++i)
            for (float v : {from_dp ? cb.Q[i] : cb.hw[i], cb.C[i], cb.Yv[i]})
                EXPECT_TRUE(std::isfinite(v)) << "column " << i;
    }
}
