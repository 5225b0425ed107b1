/*
 * Checks how gather_inputs() turns entry-screen text and pick-list choices into the absolute
 * pressures and temperatures, conversion factors and pipe size held in calc_block. Each case fills
 * the global dialog tables through enter(), calls gather_inputs(), then reads the results back
 * from globals. Because that state is shared, a test that runs several cases calls
 * reset_program_state() before entering the next one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "calc/calc_block.h"
#include "calc/flow_inputs.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/units.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;

// Supplies io, the scripted backend that enter() needs for queueing a key when a caution box will
// appear.
class FlowInputsTest : public ProgramTest {};

TEST_F(FlowInputsTest, PressuresAreMadeAbsoluteInTheirOwnUnit) {
    // Atmosphere 14.73 psi at base. in H2O: 14.73 * 144 / 5.1929 = 408.4654.
    struct Row {
        int units, pres_unit, pres_kind;
        const char* entered;
        // With PSI gauge, 100 becomes 100 + 14.73 = 114.73; with BAR, the 101.32 KPa atmosphere is
        // first converted to 1.0132 bar, so 1 becomes 2.0132.
        double Pfa; // flowing pressure unit, absolute
        double NP;  // lbf/ft^2 per unit
    } rows[] = {
        {0, 0, 0, "0", 14.73, 144},          // PSI, gauge
        {0, 0, 0, "100", 114.73, 144},
        {0, 1, 0, "0", 408.4654, 5.1929},   // in H2O, gauge
        {0, 0, 1, "100", 100, 144},          // absolute as entered
        {1, 0, 0, "0", 101.32, 20.8854},     // KPa with the Metric atmosphere 101.32 KPa
        {1, 1, 0, "1", 1 + 101.32 * 20.8854 / 2088.54, 2088.54}, // BAR
    };
    for (const Row& r : rows) {
        reset_program_state();
        Entry e;
        e.units = r.units;
        e.pres_unit = r.pres_unit;
        e.pres_kind = r.pres_kind;
        e.pres = {r.entered, r.entered, r.entered};
        enter(e, io);
        // Flow and density stay empty here, and the call must still return 1. ASSERT ends the test
        // at once, so stale calc_block values are not compared.
        ASSERT_EQ(gather_inputs(), 1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(calc_block.Pfa[i], r.Pfa, 1e-6 * r.Pfa);
        EXPECT_FLOAT_EQ(calc_block.NP, static_cast<float>(r.NP));
    }
}

TEST_F(FlowInputsTest, TemperaturesAreMadeAbsolute) {
    struct Row {
        int units, temp_unit;
        const char* entered;
        // Relative scales pass through unchanged, while 60 degF gains 459.67 and 15 degC gains
        // 273.15.
        double Tfa; // degR or K
        float NT;   // degR per unit
    } rows[] = {
        {0, 0, "60", 519.67, 1.0f},   // degF
        {0, 1, "520", 520, 1.0f},     // degR as entered
        {1, 0, "15", 288.15, 1.8f},   // degC to K
        {1, 1, "300", 300, 1.8f},     // K as entered
    };
    for (const Row& r : rows) {
        reset_program_state();
        Entry e;
        e.units = r.units;
        e.temp_unit = r.temp_unit;
        e.temp = {r.entered, r.entered, r.entered};
        enter(e, io);
        ASSERT_EQ(gather_inputs(), 1);
        EXPECT_NEAR(calc_block.Tfa[1], r.Tfa, 1e-6 * r.Tfa) << r.entered;
        EXPECT_EQ(calc_block.NT, r.NT);
        // The base temperature factor follows the unit system, so it equals NT in every row.
        EXPECT_EQ(calc_block.NTb, r.NT);
    }
}

TEST_F(FlowInputsTest, BaseConditionsAndPipeFactors) {
    Entry e;
    enter(e, io);
    ASSERT_EQ(gather_inputs(), 1);
    EXPECT_NEAR(calc_block.Tba, 519.67, 1e-4); // 60 degF
    EXPECT_EQ(calc_block.Pba, 14.73f);
    EXPECT_EQ(calc_block.Pa, 14.73f);
    EXPECT_EQ(calc_block.NPb, 144.0f);
    EXPECT_EQ(calc_block.ND, 0.08333333f); // ft per in

    // enter() leaves e unchanged, so the same entry can be run again with only the unit system
    // switched.
    reset_program_state();
    e.units = 1;
    enter(e, io);
    ASSERT_EQ(gather_inputs(), 1);
    EXPECT_NEAR(calc_block.Tba, 288.75, 1e-4); // 15.6 degC
    EXPECT_EQ(calc_block.NPb, 20.8854f);       // KPa
    EXPECT_EQ(calc_block.ND, 0.00328084f);     // ft per mm
}

TEST_F(FlowInputsTest, SpecificGravityAtFlowFollowsTheBaseConditions) {
    struct Row {
        int units;
        const char* water;
        int water_unit; // base density list: Metric 0 gm/cm^3, 1 kg/m^3
        const char* air;
        int air_unit;
        float liquid, gas; // lbm/ft^3 per S.G.
    } rows[] = {
        {0, "62.3663", 0, "0.07649", 0, 62.3663f, 0.07649f},
        {0, "62.0", 0, "0.075", 0, 62.0f, 0.075f},
        {1, "1.00000", 0, "0.00122", 0, 62.43f, 0.00122f * 62.43f},
        {1, "1000", 1, "1.225", 1, 62.43f, 1.225f * 0.06243f},
    };
    for (const Row& r : rows) {
        reset_program_state();
        Entry e;
        e.units = r.units;
        enter(e, io);
        // Set after enter(), which starts a new application and applies Metric units, so that
        // those steps cannot replace these values.
        std::strcpy(base_cond_table[7].data, r.water);
        base_cond_table[8].sel = static_cast<std::uint8_t>(r.water_unit);
        std::strcpy(base_cond_table[9].data, r.air);
        base_cond_table[10].sel = static_cast<std::uint8_t>(r.air_unit);
        ASSERT_EQ(gather_inputs(), 1);
        const UnitList& liq = by_units(r.units, liq_density_units_us, liq_density_units_metric);
        const UnitList& gas = by_units(r.units, gas_density_units_us, gas_density_units_metric);
        // The S.G. entry sits one place later in the Metric lists. Its factor is the base density
        // in lbm/ft^3: 1.225 kg/m^3 of air gives 1.225 * 0.06243 = 0.07648.
        int sg = r.units == 1 ? 2 : 1; // "S.G. @flow"
        EXPECT_FLOAT_EQ(liq.factors[sg], r.liquid) << r.water;
        EXPECT_FLOAT_EQ(gas.factors[sg], r.gas) << r.air;
    }
}

TEST_F(FlowInputsTest, DuctHasTheDiameterOfItsArea) {
    // 12 in by 12 in: sqrt(4 * 144 / 3.14159) = 13.54056 in.
    Entry e;
    e.id = "12";
    // A non-null width makes enter() pick the "DUCT" schedule, and id then serves as the other
    // side. D keeps that side; only Deq carries the equivalent diameter.
    e.width = "12";
    enter(e, io);
    ASSERT_EQ(gather_inputs(), 1);
    EXPECT_EQ(calc_block.D, 12.0f);
    EXPECT_NEAR(calc_block.Deq, 13.54056, 1e-5);
    EXPECT_TRUE(pipe_is_duct());
}
