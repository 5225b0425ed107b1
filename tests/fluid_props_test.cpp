// Edit > Fluid Properties, F4 by IAPWS-IF97 on the Fluid & Flow screen, F4 for
// a viscosity in the dialog, and what the reports say of the steam tables.
//
// Expected values: the IAPWS-IF97 densities from Debian's python3-iapws
// (region 1 and 2 at the column's absolute pressure, the base atmosphere being
// 14.73 psia), the R12-08 viscosity of water from the same library's
// _Viscosity (μ2 = 1), the Sutherland viscosity of air worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/column_viscosity.h"
#include "calc/flow.h"
#include "calc/numfield.h"
#include "entry/field_help.h"
#include "entry/flow_fields.h"
#include "entry/fluid_flow_screen.h"
#include "entry/steam_fill.h"
#include "entry/fluid_props_dialog.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted.h"
#include "report/detail_flow.h"
#include "report/flow_sheet.h"
#include "screen/report_view.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/report_lines.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

namespace {

class FluidPropsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        startup();
    }
    void choose_if97() {
        fluid_props_table[fp::Tables].sel = 1;
        std::strcpy(fluid_props_table[fp::Tables].data, "IAPWS-IF97");
    }
    static double text_value(const char* text) { return field_value(text); }
};

TEST_F(FluidPropsTest, TheDialogAsItOpensAfterNew) {
    io.keys({}); // the keys run out with the dialog on the screen
    EXPECT_THROW(dispatch_command(1, 7), platform::ScriptExhausted);
    // Rows 5 to 18, columns 20 to 61: the box and its title bar.
    const std::vector<std::string> golden = {
        "             Fluid Properties",
        "╔════════════════════════════════════════╗",
        "║  Fluid properties of this application: ║",
        "║                                        ║",
        "║  Steam Tables       : IFC-67           ║",
        "║                                        ║",
        "║  Viscosity, maximum :          cP      ║",
        "║  Viscosity, nominal :                  ║",
        "║  Viscosity, minimum :                  ║",
        "║                                        ║",
        "║         ┌──────┐       ┌──────┐        ║",
        "║         │  OK  │       │CANCEL│        ║",
        "║         └──────┘       └──────┘        ║",
        "╚════════════════════════════════════════╝",
    };
    for (int r = 5; r <= 18; ++r) {
        std::string got = screen_span(r, 20, 61);
        while (!got.empty() && got.back() == ' ') got.pop_back();
        EXPECT_EQ(got, golden[static_cast<std::size_t>(r - 5)]) << "row " << r;
    }
}

// The new item comes after every existing one, so those keep their places.
TEST_F(FluidPropsTest, TheEditMenuEndsWithFluidProperties) {
    int count = 0;
    while (menu_items[1][count]) ++count;
    ASSERT_EQ(count, 8);
    EXPECT_STREQ(menu_items[1][0], "Fluid & Flow");
    EXPECT_STREQ(menu_items[1][6], "Transmitter & Accuracy");
    EXPECT_STREQ(menu_items[1][7], "Fluid Properties");
    EXPECT_STREQ(menu_item_help[1][7], "Choose the steam tables and enter the viscosity of each column");
    int title = -1, item = -1;
    menu_pos = 1;
    io.keys({Enter, Down, Down, Down, Down, Down, Down, Down, Enter});
    menu_bar(&title, &item);
    EXPECT_EQ(title, 1);
    EXPECT_EQ(item, 7);
}

TEST_F(FluidPropsTest, F1ThereShowsTheDialogsKeysAndTheViscosityKey) {
    io.keys({Down, F1});
    EXPECT_THROW(dispatch_command(1, 7), platform::ScriptExhausted);
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += platform::screen_row(r) + "\n";
    EXPECT_NE(screen.find("Keys: "), std::string::npos) << screen;
    EXPECT_NE(screen.find("compute this column's viscosity"), std::string::npos) << screen;
}

TEST_F(FluidPropsTest, ChoosingIf97IsAChangeOfTheApplication) {
    app_changed = 0;
    io.keys({F2, Down, Enter}); // the steam tables' list: IAPWS-IF97
    io.keys({Down, Down, Down, Down, Down, Enter});
    EXPECT_EQ(fluid_props_dialog(), 1);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(app_steam_tables(), SteamTables::IF97);
    EXPECT_STREQ(fluid_props_table[fp::Tables].data, "IAPWS-IF97");
    EXPECT_EQ(app_changed, 1);
}

TEST_F(FluidPropsTest, EscKeepsIfc67) {
    io.keys({F2, Down, Enter, Esc});
    EXPECT_EQ(fluid_props_dialog(), 0);
    EXPECT_EQ(app_steam_tables(), SteamTables::IFC67);
}

// F4 on each viscosity field: water at 70 °F and 62.30 lbm/ft³ (997.950 kg/m³,
// 294.261 K): 0.974934 cP (python3-iapws _Viscosity).
TEST_F(FluidPropsTest, F4FillsTheViscosityOfWaterInEachColumn) {
    flow_test::Entry e = flow_test::qa01_water_70f();
    e.density = {"62.30", "62.30", "62.30"};
    flow_test::enter(e, io);
    flow_test::type_text(fc::FluidName, "water "); // without regard to case and blanks
    io.keys({Down, F4, Down, Down, F4, Down, F4, Down, Enter}); // the unit between max and nom
    EXPECT_EQ(fluid_props_dialog(), 1);
    EXPECT_EQ(io.keys_left(), 0u);
    for (int c = 0; c < 3; ++c) {
        const double cP = text_value(fluid_props_table[fp::viscosity_field(c)].data);
        EXPECT_NEAR(cP, 0.974934, 5e-4) << c; // the field's digits
        EXPECT_NEAR(column_viscosity(c), cP * 1e-3, 1e-12);
    }
}

// Air at −40 °F (233.15 K): (233.15/273.15)^1.5 = 0.7885901, 383.55/343.55 =
// 1.1164314, 1.716e-5 × 0.8804107 = 1.51078e-5 Pa·s = 0.0151078 cP.
TEST_F(FluidPropsTest, F4OnAirAndTheMessagesOfOtherFluids) {
    flow_test::Entry air = flow_test::us_gas(0, 0, 0, {"1000", "800", "500"}, {"0.1", "0.1", "0.1"});
    air.temp = {"-40", "-40", "-40"};
    flow_test::enter(air, io);
    flow_test::type_text(fc::FluidName, "Air");
    double cP = 0;
    ASSERT_EQ(computed_viscosity(0, cP), 1);
    EXPECT_NEAR(cP, 0.0151078, 5e-8);
    flow_test::type_text(fc::Temp + 1, "");
    EXPECT_EQ(computed_viscosity(1, cP), VISCOSITY_NO_TEMPERATURE.code);
    flow_test::type_text(fc::FluidName, "Natural Gas");
    EXPECT_EQ(computed_viscosity(0, cP), VISCOSITY_NOT_KNOWN.code);

    flow_test::enter(flow_test::steam_400f(), io);
    flow_test::type_text(fc::Density + 2, "");
    EXPECT_EQ(computed_viscosity(2, cP), VISCOSITY_NOT_GIVEN.code);
    // In the dialog the message box is shown and the field stays empty.
    io.keys({Down, Down, Down, Down, F4, Enter, Esc});
    EXPECT_EQ(fluid_props_dialog(), 0);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_STREQ(fluid_props_table[fp::ViscosityMin].data, "");
}

// Steam at 150 psig and 400 °F, 164.73 psia: 0.343090 lbm/ft³ by IAPWS-IF97
// (python3-iapws region 2), where IFC-67 gives 0.3432 (the steam tests).
TEST_F(FluidPropsTest, F4FillsSteamByTheChosenTables) {
    flow_test::Entry e = flow_test::steam_400f();
    e.density = {"", "", ""};
    flow_test::enter(e, io);
    flow_test::type_text(fc::FluidName, "Superheated");
    choose_if97();
    for (int c = 0; c < 3; ++c) steam_fill_density(c);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(text_value(FC_EDITBASE[fc::Density + c].data), 0.343090, 5e-5) << c;
}

// Water at 100 psig and 70 °F, 114.73 psia: 62.3209 lbm/ft³ (python3-iapws
// region 1) with either steam tables; at 300 °F and 10 psig it is steam.
TEST_F(FluidPropsTest, F4FillsLiquidWaterAndSaysWhenItIsSteam) {
    flow_test::Entry e = flow_test::qa01_water_70f();
    e.density = {"", "", ""};
    flow_test::enter(e, io);
    flow_test::type_text(fc::FluidName, "Water");
    steam_fill_density(0);
    EXPECT_NEAR(text_value(FC_EDITBASE[fc::Density].data), 62.3209, 5e-4);
    EXPECT_STREQ(FC_EDITBASE[fc::Pres].data, "100"); // as typed
    flow_test::type_text(fc::Pres + 1, "10");
    flow_test::type_text(fc::Temp + 1, "300");
    io.keys({Enter});
    steam_fill_density(1);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find("point in steam phase"),
              std::string::npos);
    EXPECT_STREQ(FC_EDITBASE[fc::Density + 1].data, "");
    // Another liquid is no steam and no water.
    flow_test::type_text(fc::FluidName, "Sea Water");
    io.keys({Enter});
    steam_fill_density(2);
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find("Steam is not selected"),
              std::string::npos);
}

TEST_F(FluidPropsTest, F1OnADensityFieldOfWaterNamesItsF4) {
    flow_test::enter(flow_test::qa01_water_70f(), io);
    auto has_f4 = [] {
        for (const HelpLine& l : entry_field_help(fc::Density + 1))
            if (l.keys == "F4") return true;
        return false;
    };
    EXPECT_FALSE(has_f4()); // a liquid without the name
    flow_test::type_text(fc::FluidName, "Water");
    EXPECT_TRUE(has_f4());
}

TEST_F(FluidPropsTest, ReportsNameIf97OnlyWhenChosen) {
    flow_test::enter(flow_test::steam_400f(), io);
    calc_flow();
    build_flow_sheet();
    const std::string ifc67_line = report_line(9 + 32);
    EXPECT_EQ(ifc67_line.find("IAPWS"), std::string::npos);
    for (int l = 56; l < kReportLines; ++l) EXPECT_EQ(report_line(l).find("IAPWS"), std::string::npos);
    choose_if97();
    build_flow_sheet();
    EXPECT_EQ(ifc67_line, "║ δf │Flowing density              │ 0.3627   │ 0.3627   │ 0.3627   │lbm/ft^3  ║");
    EXPECT_EQ(report_line(9 + 32),
              "║ δf │Flowing density (IAPWS-IF97) │ 0.3627   │ 0.3627   │ 0.3627   │lbm/ft^3  ║");
    bool noted = false;
    for (int l = 56; l < kReportLines; ++l) noted |= report_line(l).find(kIf97Note) != std::string::npos;
    EXPECT_TRUE(noted);
}

} // namespace
