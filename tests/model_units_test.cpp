/*
 * Checks how a choice of US or Metric units spreads through the entry screen, the base conditions
 * and the pick lists, and how the unit lists turn typed values into reference units. The fixture
 * tests put a choice into units_table, or straight into pipe_units and base_units, call
 * apply_units, then read back field texts, list pointers and screen cells. The UnitFactors tests
 * need no screen and work on the lists' factor arrays alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "model/app_state.h"
#include "model/default_sel.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace cp437::literals;

namespace {

class UnitsTest : public ProgramTest {
protected:
    // The override replaces the base SetUp, so that one has to be called by hand, and before the
    // display and the new application are built on top of it.
    void SetUp() override {
        ProgramTest::SetUp();
        setup_display();
        app_new();
    }
    // Only sets the selections, 0 for US and 1 for Metric; nothing changes until
    // apply_units(false) reads them. Pipe and base units are independent choices.
    static void choose_units(int pipe, int base) {
        units_table[1].sel = static_cast<std::uint8_t>(pipe);
        units_table[2].sel = static_cast<std::uint8_t>(base);
    }
    // Returning a std::string makes EXPECT_EQ compare characters; two char pointers would be
    // compared by address.
    static std::string text(int n) { return FC_EDITBASE[n].data; }
    static std::string base(int n) { return base_cond_table[n].data; }
};

TEST_F(UnitsTest, BaseUnitsToMetricAndBack) {
    std::strcpy(FC_EDITBASE[fc::Pres].data, "100");
    std::strcpy(base_cond_table[11].data, "0.99900");

    choose_units(0, 1);
    apply_units(false);
    EXPECT_EQ(base_units, 1);
    EXPECT_EQ(pipe_units, 0);
    // The Metric column is not the US column converted: 14.73 PSI times 6.895 would give about
    // 101.56 KPa, yet 101.32 is expected. The switch loads a set of default texts, and the way
    // back must load the US set again.
    struct Base {
        int field;
        const char* us;
        const char* metric;
    } rows[] = {
        {1, "60.00", "15.6"},      {2, "°F"_cp, "°C"_cp},       {3, "14.73", "101.32"},
        {4, "PSI", "KPa"},         {5, "14.73", "101.32"},      {6, "PSI", "KPa"},
        {7, "62.3663", "1.00000"}, {8, "lbm/ft^3", "gm/cm^3"}, {9, "0.07649", "0.00122"},
        {10, "lbm/ft^3", "gm/cm^3"},
    };
    for (const Base& r : rows) EXPECT_EQ(base(r.field), r.metric) << "base field " << r.field;
    // The air compressibility is not a unit matter.
    EXPECT_EQ(base(11), "0.99900");
    // The entry screen's unit fields show the Metric defaults; the typed pressure
    // stays as typed and now reads as 100 KPa.
    EXPECT_EQ(text(fc::PresUnit), "KPa");
    EXPECT_EQ(text(fc::TempUnit), "°C"_cp);
    EXPECT_EQ(text(fc::DPUnit), "mm H2O");
    EXPECT_EQ(text(fc::FlowUnit), "kg/hr");
    EXPECT_EQ(text(fc::DensityUnit), "gm/cm^3");
    EXPECT_EQ(text(fc::Pres), "100");
    // The text stays 100 but its worth follows the selection of the unit field, which indexes the
    // factors: about 20.8854 for KPa gives 2088.54 here, and 144 for PSI gives 14400 after the
    // return to US.
    EXPECT_FLOAT_EQ(100 * FC_EDITBASE[fc::Pres].convptr[FC_EDITBASE[fc::PresUnit].sel], 2088.54f);
    EXPECT_EQ(supp_info_table[7].menuptr, temp_units_metric.names);
    EXPECT_EQ(supp_info_table[9].menuptr, pres_units_metric.names);

    choose_units(0, 0);
    apply_units(false);
    EXPECT_EQ(base_units, 0);
    for (const Base& r : rows) EXPECT_EQ(base(r.field), r.us) << "base field " << r.field;
    // Text and selection are separate members, so a unit row that reads PSI again must also have
    // its index back at the first entry.
    for (int unit : {2, 4, 6, 8, 10}) EXPECT_EQ(base_cond_table[unit].sel, 0);
    EXPECT_EQ(text(fc::PresUnit), "PSI");
    EXPECT_EQ(text(fc::TempUnit), "°F"_cp);
    EXPECT_EQ(text(fc::DPUnit), "in H2O");
    EXPECT_EQ(text(fc::Pres), "100");
    EXPECT_FLOAT_EQ(100 * FC_EDITBASE[fc::Pres].convptr[FC_EDITBASE[fc::PresUnit].sel], 14400.0f);
}

TEST_F(UnitsTest, DialogLeftUnchangedTouchesNothing) {
    std::strcpy(FC_EDITBASE[fc::Pres].data, "100");
    std::strcpy(base_cond_table[1].data, "70.000");
    // The snapshots are taken after the two texts are typed. 70.000 is not the default base
    // temperature, so a reset of the base conditions would show up as a difference.
    const auto screen = platform::video_memory();
    ScreenField fields[kFcFields];
    std::memcpy(fields, FC_EDITBASE, sizeof fields);
    EditField base_before[kBaseCondFields + 2];
    std::memcpy(base_before, base_cond_table, sizeof base_before);

    choose_units(0, 0);
    apply_units(false);
    EXPECT_EQ(platform::video_memory(), screen);
    EXPECT_EQ(std::memcmp(fields, FC_EDITBASE, sizeof fields), 0);
    EXPECT_EQ(std::memcmp(base_before, base_cond_table, sizeof base_before), 0);
}

TEST_F(UnitsTest, PipeUnitsAloneSwapTheScheduleListButKeepItsText) {
    std::strcpy(FC_EDITBASE[fc::Schedule].data, "SCH 40");
    choose_units(1, 0);
    apply_units(false);
    EXPECT_EQ(pipe_units, 1);
    EXPECT_EQ(base_units, 0);
    EXPECT_EQ(FC_EDITBASE[fc::Schedule].menuptr, schedule_list_metric);
    EXPECT_EQ(text(fc::Schedule), "SCH 40");
    EXPECT_EQ(base(1), "60.000"); // base conditions untouched
    EXPECT_EQ(screen_span(3, 51, 52), "mm");
    EXPECT_EQ(screen_span(5, 70, 71), "mm");
    // Width is not a duct's, so its label area, unit included, stays dimmed.
    EXPECT_EQ(platform::cell(5, 70).attr, dimmed_attr());
    EXPECT_EQ(platform::cell(3, 51).attr, main_attr);
}

TEST_F(UnitsTest, LoadedUnitSystemsApplyWhateverTheDialogHolds) {
    // A file has just set both systems; the dialog table still says US.
    pipe_units = 1;
    base_units = 1;
    // With true the two globals count and the selections in units_table do not.
    apply_units(true);
    EXPECT_EQ(FC_EDITBASE[fc::Schedule].menuptr, schedule_list_metric);
    EXPECT_EQ(text(fc::PresUnit), "KPa");
    EXPECT_EQ(base(3), "101.32");
    EXPECT_EQ(pipe_units, 1);
    EXPECT_EQ(base_units, 1);

    // Applied again with nothing changed, it still resets the base conditions.
    std::strcpy(base_cond_table[3].data, "99.00");
    apply_units(true);
    EXPECT_EQ(base(3), "101.32");
}

TEST_F(UnitsTest, UnitFieldsTakeTheirDefaultEntry) {
    // Defaults are kept per list, under the address of its names array. Entry 1 of the metric
    // pressures is BAR and entry 2 of the metric DP units is KPa.
    default_sel_set(pres_units_metric.names, 1);
    default_sel_set(dp_units_metric.names, 2);
    choose_units(0, 1);
    apply_units(false);
    EXPECT_EQ(text(fc::PresUnit), "BAR");
    EXPECT_EQ(FC_EDITBASE[fc::PresUnit].sel, 1);
    EXPECT_EQ(text(fc::DPUnit), "KPa");
    // Base conditions always take the first entry.
    EXPECT_EQ(base(4), "KPa");
}

TEST_F(UnitsTest, ADefaultBeyondItsListTakesTheFirstEntry) {
    // Index 9 lies past the end of the list; used as it is, it would read a name outside the
    // array. Both the text and the selection must fall back to entry 0.
    default_sel_set(dp_units_us.names, 9);
    set_field_list(fc::DPUnit, dp_units_us.names);
    EXPECT_EQ(text(fc::DPUnit), "in H2O");
    EXPECT_EQ(FC_EDITBASE[fc::DPUnit].sel, 0);
}

TEST(UnitFactors, ConvertToTheReferenceUnits) {
    struct Case {
        const UnitList* list;
        int index;
        double value, reference, rel;
        const char* what;
    } cases[] = {
        // 60 SCFM is 1 ft^3/s at standard conditions, by the ACFM factor.
        {&std_gas_flow_units_us, 0, 60, 1.0, 1e-6, "60 SCFM"},
        {&act_gas_flow_units_us, 1, 3600, 1.0, 1e-4, "3600 ACFH"},
        {&mass_flow_units_us, 0, 3600, 1.0, 1e-4, "3600 lbm/hr"},
        {&mass_flow_units_metric, 2, 1, 2.205, 1e-6, "1 kg/sec"},
        {&pres_units_us, 0, 1, 144, 1e-7, "1 PSI"},
        {&pres_units_metric, 0, 101.32, 2116.1, 1e-3, "101.32 KPa ~ 1 ATM"},
        {&liq_flow_units_us, 0, 448.83, 1.0, 1e-3, "448.83 GPM ~ 1 CFS"},
        {&liq_density_units_us, 1, 1, 62.3663, 1e-6, "S.G. 1 of water"},
        {&liq_density_units_metric, 1, 1000, 62.43, 1e-6, "1000 kg/m^3"},
    };
    // The tolerance is relative: 1e-3 lets 101.32 KPa miss 2116.1 by about 2.1, while 1 PSI must
    // meet 144 within 0.0000144.
    for (const Case& c : cases)
        EXPECT_NEAR(c.value * c.list->factors[c.index], c.reference, c.reference * c.rel) << c.what;
    // Degrees F and C differ by an offset as well as a scale, so a factor alone could not convert
    // them. The next check compares addresses: both metric gas flow lists share one array, and a
    // change through either shows in both.
    EXPECT_EQ(temp_units_us.factors, nullptr);
    EXPECT_EQ(std_gas_flow_units_metric.factors, act_gas_flow_units_metric.factors);
}

TEST(UnitFactors, ResetRestoresTheReferenceDensities) {
    // The factors are writable global data, so the reset also keeps these altered densities from
    // reaching later tests.
    gas_density_units_us.factors[1] = 0.0752f;
    liq_density_units_metric.factors[2] = 62.0f;
    reset_unit_factors();
    EXPECT_EQ(gas_density_units_us.factors[1], 0.0764f);
    EXPECT_EQ(liq_density_units_metric.factors[2], 62.43f);
}

} // namespace
