#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/app_screen.h"
#include "calc/numfield.h"
#include "entry/rearrange.h"
#include "entry/steam_fill.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

// F4 in a density field of a steam application.
class SteamFillTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setup_display();
        app_new();
    }
    void make_steam(const char* name, bool metric = false) {
        if (metric) {
            units_table[2].sel = 1;
            apply_units(false);
        }
        set(fc::FluidType, "Steam");
        FC_EDITBASE[fc::FluidType].sel = 2;
        refresh_fluid();
        refresh_quantity();
        refresh_goal();
        refresh_density();
        set(fc::FluidName, name);
    }
    static void set(int n, const char* text) { std::strcpy(FC_EDITBASE[n].data, text); }
    static void absolute() { FC_EDITBASE[fc::PresKind].sel = 1; }
    static double value(int n) { return field_value(FC_EDITBASE[n].data); }
    std::string message_at_last_key() const {
        return platform::frame_row(io.key_frames().back(), 11);
    }
};

// Saturation values from the ASME Steam Tables (1967), saturation table;
// the IFC-67 equations reproduce them to the tables' printed digits.
TEST_F(SteamFillTest, SaturatedGivenOnlyATemperature) {
    make_steam("Saturated");
    absolute();
    set(fc::Temp + 1, "212");
    steam_fill_density(1);
    EXPECT_NEAR(value(fc::Pres + 1), 14.696, 0.002);         // psia
    EXPECT_NEAR(value(fc::Density + 1), 1 / 26.80, 0.00002);  // lbm/ft³, v = 26.80 ft³/lb
    EXPECT_EQ(std::string(FC_EDITBASE[fc::Density + 1].data).substr(0, 6), "0.0373"); // 7 columns
    EXPECT_EQ(platform::cell(17, 35).attr, input_attr);
    EXPECT_STREQ(FC_EDITBASE[fc::Density].data, ""); // other columns untouched
}

TEST_F(SteamFillTest, SaturatedGivenOnlyAGaugePressure) {
    make_steam("sat");
    set(fc::Pres, "85.27"); // + 14.73 psi atmosphere = 100 psia
    steam_fill_density(0);
    EXPECT_NEAR(value(fc::Temp), 327.81, 0.05);              // °F
    EXPECT_NEAR(value(fc::Density), 1 / 4.432, 0.0008);      // lbm/ft³, v = 4.432 ft³/lb
    EXPECT_NEAR(value(fc::Pres), 85.27, 0.0005);             // written back as gauge
}

TEST_F(SteamFillTest, SaturatedGivenBoth) {
    make_steam("Saturated");
    absolute();
    set(fc::Pres + 2, "14.696");
    set(fc::Temp + 2, "212");
    steam_fill_density(2);
    EXPECT_NEAR(value(fc::Density + 2), 1 / 26.80, 0.00002);
    EXPECT_NEAR(value(fc::Temp + 2), 212.0, 0.01);
}

TEST_F(SteamFillTest, SuperheatedSteam) {
    // ASME Steam Tables (1967), superheated table: 100 psia, 500 °F: v = 5.587 ft³/lb.
    make_steam("Superheated");
    absolute();
    set(fc::Pres, "100");
    set(fc::Temp, "500");
    steam_fill_density(0);
    EXPECT_NEAR(value(fc::Density), 1 / 5.587, 0.0003);
}

TEST_F(SteamFillTest, MetricSaturatedAt100C) {
    // 100 °C on the saturation line: 101.3 kPa; v = 1.673 m³/kg (ASME 1967, SI).
    make_steam("Saturated", true);
    absolute();
    set(fc::DensityUnit, "kg/m^3");
    FC_EDITBASE[fc::DensityUnit].sel = 1;
    set(fc::Temp, "100");
    steam_fill_density(0);
    EXPECT_STREQ(FC_EDITBASE[fc::PresUnit].data, "KPa");
    EXPECT_NEAR(value(fc::Pres), 101.3, 0.1);             // kPa
    EXPECT_NEAR(value(fc::Density), 1 / 1.673, 0.001);     // kg/m³
    EXPECT_NEAR(value(fc::Temp), 100.0, 0.01);             // °C
}

TEST_F(SteamFillTest, ErrorsShowTheirMessageAndChangeNoField) {
    struct Case {
        const char* fluid;
        const char* name;
        const char* pressure;
        const char* temperature;
        const char* message;
    } cases[] = {
        {"Liquid", "Water", "100", "300", "   Steam is not selected as fluid type   "},
        {"Steam", "Saturated", "", "", "   Temperature and Pressure not given   "},
        {"Steam", "Superheated", "100", "300", "   Temperature/Pressure point in liquid phase   "},
        {"Steam", "Saturated", "100", "212", "   Temperature/Pressure point not on saturation line   "},
        {"Steam", "Superheated", "100", "2000", "   Temperature and/or Pressure out of calculation range  "},
    };
    for (const Case& c : cases) {
        reset_program_state();
        setup_display();
        app_new();
        if (std::strcmp(c.fluid, "Steam") == 0) make_steam(c.name);
        absolute();
        set(fc::Pres, c.pressure);
        set(fc::Temp, c.temperature);
        set(fc::Density, "1.234");
        io.keys({Enter});
        steam_fill_density(0);
        EXPECT_NE(message_at_last_key().find(c.message), std::string::npos) << c.message;
        EXPECT_STREQ(FC_EDITBASE[fc::Pres].data, c.pressure) << c.message;
        EXPECT_STREQ(FC_EDITBASE[fc::Temp].data, c.temperature) << c.message;
        EXPECT_STREQ(FC_EDITBASE[fc::Density].data, "1.234") << c.message;
    }
}

// Gauge pressures add the atmosphere converted into the pressure unit shown;
// °R and K are absolute. Saturation values: ASME Steam Tables (1967): 100 psia,
// 327.81 °F, v = 4.432 ft³/lb; SI edition: 200 kPa, 120.23 °C, v = 0.8856 m³/kg.
TEST_F(SteamFillTest, GaugePressureAndAbsoluteTemperatureUnits) {
    struct Case {
        bool metric;
        const char* pres_unit;
        int pres_sel;
        const char* temp_unit;
        const char* atmosphere; // in the first unit of its list: PSI or KPa
        const char* gauge;      // the pressure typed
        double temperature;     // written back, °R or K
        double density;         // lbm/ft³ or kg/m³
        double density_tol;
    } cases[] = {
        // 173.611 in Hg gauge + 14.73 psi = 100.0 psia.
        {false, "in Hg", 2, "°R", "14.73", "173.611", 327.81 + 459.67, 1 / 4.432, 0.0008},
        // 1 bar gauge + 100 kPa = 200 kPa.
        {true, "BAR", 1, "K", "100", "1", 120.23 + 273.15, 1 / 0.8856, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pres_unit);
        reset_program_state();
        setup_display();
        app_new();
        make_steam("Saturated", c.metric);
        if (c.metric) {
            set(fc::DensityUnit, "kg/m^3");
            FC_EDITBASE[fc::DensityUnit].sel = 1;
        }
        set(fc::PresUnit, c.pres_unit);
        FC_EDITBASE[fc::PresUnit].sel = static_cast<std::uint8_t>(c.pres_sel);
        set(fc::TempUnit, cp437::from_utf8(c.temp_unit).c_str());
        FC_EDITBASE[fc::TempUnit].sel = 1;
        std::strcpy(base_cond_table[5].data, c.atmosphere);
        base_cond_table[6].sel = 0;
        set(fc::Pres, c.gauge);
        steam_fill_density(0);
        EXPECT_NEAR(value(fc::Temp), c.temperature, 0.06);
        EXPECT_NEAR(value(fc::Density), c.density, c.density_tol);
        EXPECT_NEAR(value(fc::Pres), field_value(c.gauge), 0.001); // written back as gauge
    }
}

} // namespace
