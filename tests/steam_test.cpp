// Steam properties against published steam tables and the IFC-67 check values.
//
// Sources named in the rows:
//   ASME-sat-T  ASME Steam Tables (1967), saturation table by temperature
//   ASME-sat-P  ASME Steam Tables (1967), saturation table by pressure
//   ASME-sh     ASME Steam Tables (1967), superheated steam table
//   ASME-crit   ASME Steam Tables (1967), IFC-67 critical point 705.47 °F, 3208.2 psia, 0.05078 ft³/lb
//   check       IFC-67 check values of the coefficient data (section 6), 10 significant digits
//   example     the system's own worked examples of the steam routines
// The 1967 tables are printed from IFC-67 to 4 or 5 digits; their tolerances are
// their printed precision with room for rounding, the check values' 1e-9.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/steam.h"

namespace {

constexpr double kPc = 3208.234758592228; // psia, IFC-67 critical pressure
constexpr double kTc = 1165.14;           // °R, IFC-67 critical temperature
constexpr double kVc = 0.05077852889545364; // ft³/lb, IFC-67 critical volume

// °F of a reduced temperature θ, psia of a reduced pressure β, ft³/lb of a reduced volume χ.
double from_theta(double th) { return th * kTc - 459.67; }

::testing::AssertionResult near_rel(double actual, double expected, double rel) {
    if (std::fabs(actual - expected) <= rel * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected
                                         << " within " << rel << " relative";
}

// --- Saturation line -------------------------------------------------------

struct SatByT {
    double T;   // °F
    double P;   // psia
    double v;   // ft³/lb, saturated vapour
    const char* source;
};

constexpr double kSatPTol = 1e-4; // relative, 5-digit table pressures
constexpr double kSatVTol = 1e-3; // relative, 4-digit table volumes

const std::vector<SatByT> sat_by_temperature = {
    {32.0, 0.08859, 3304.7, "ASME-sat-T"},
    {50.0, 0.17796, 1704.8, "ASME-sat-T"},
    {100.0, 0.9492, 350.4, "ASME-sat-T"},
    {200.0, 11.526, 33.64, "ASME-sat-T"},
    {212.0, 14.696, 26.80, "ASME-sat-T; example"},
    {300.0, 67.005, 6.4658, "ASME-sat-T"},
    {400.0, 247.26, 1.863, "ASME-sat-T"},
    {500.0, 680.86, 0.6749, "ASME-sat-T"},
    {700.0, 3094.3, 0.0752, "ASME-sat-T"},
    {705.47, 3208.2, 0.05078, "ASME-crit"},
};

TEST(SteamSaturation, TemperatureGivenMatchesTables) {
    for (const SatByT& row : sat_by_temperature) {
        SCOPED_TRACE(std::to_string(row.T) + " °F, " + row.source);
        double P = 0, T = row.T;
        const double v = steam_volume(P, T, true);
        EXPECT_TRUE(near_rel(P, row.P, kSatPTol));
        EXPECT_TRUE(near_rel(v, row.v, kSatVTol));
        EXPECT_EQ(T, row.T);
    }
}

struct SatByP {
    double P;     // psia
    double T;     // °F
    double T_tol; // °F
    double v;     // ft³/lb
    const char* source;
};

const std::vector<SatByP> sat_by_pressure = {
    {1.0, 101.74, 0.01, 333.6, "ASME-sat-P"},
    {14.696, 212.00, 0.01, 26.80, "ASME-sat-P"},
    {100.0, 327.8, 0.05, 4.431, "example (327.8 °F); ASME-sat-P (4.431)"},
    {500.0, 467.01, 0.01, 0.9276, "ASME-sat-P"},
    {1000.0, 544.58, 0.01, 0.4460, "ASME-sat-P"},
    {2000.0, 635.80, 0.01, 0.1883, "ASME-sat-P"},
    {3000.0, 695.33, 0.01, 0.0850, "ASME-sat-P"},
    {3200.0, 705.08, 0.01, 0.05663, "ASME-sat-P"},
    {3208.25, 705.47, 0.0, kVc, "example (705.47 °F); at the critical point, its volume"},
};

TEST(SteamSaturation, PressureGivenMatchesTables) {
    for (const SatByP& row : sat_by_pressure) {
        SCOPED_TRACE(std::to_string(row.P) + " psia, " + row.source);
        double P = row.P, T = 0;
        const double v = steam_volume(P, T, true);
        EXPECT_NEAR(T, row.T, row.T_tol);
        EXPECT_TRUE(near_rel(v, row.v, kSatVTol));
        EXPECT_EQ(P, row.P);
    }
}

TEST(SteamSaturation, CheckValues) {
    double d = 0;
    EXPECT_TRUE(near_rel(sat_pressure(300.0, &d), 67.00507525, 1e-9)); // check
    EXPECT_TRUE(near_rel(d, 1.004082581, 1e-9));                       // check
    EXPECT_TRUE(near_rel(sat_pressure(650.0, &d), 2208.441152, 1e-9)); // check
    EXPECT_TRUE(near_rel(d, 15.28056014, 1e-9));                       // check
    EXPECT_TRUE(near_rel(sat_temperature(500.0), 467.0091141, 1e-9));  // check
    EXPECT_TRUE(near_rel(boundary_pressure(750.0), 3482.447322, 1e-9)); // check
    EXPECT_DOUBLE_EQ(sat_pressure(705.47), kPc); // the K-function ends at the critical pressure
}

// The analytic dP/dT against a central difference of the pressure itself.
TEST(SteamSaturation, DerivativeMatchesDifferenceQuotient) {
    for (double T : {32.0, 150.0, 400.0, 662.0, 705.0}) {
        SCOPED_TRACE(T);
        double d = 0;
        sat_pressure(T, &d);
        const double h = 1e-3; // °F
        const double diff = (sat_pressure(T + h) - sat_pressure(T - h)) / (2 * h);
        EXPECT_TRUE(near_rel(d, diff, 1e-6));
    }
}

// The saturation temperature inverts the K-function to its own 1e-8 tolerance,
// from the pressure at 25 °F to the critical pressure.
TEST(SteamSaturation, TemperatureInvertsPressure) {
    for (double P = sat_pressure(25.0); P < kPc; P *= 1.05) {
        SCOPED_TRACE(P);
        const double T = sat_temperature(P);
        ASSERT_GT(T, 0.0);
        EXPECT_TRUE(near_rel(sat_pressure(T), P, 2e-8));
    }
}

// --- Superheated steam and sub-region 3 --------------------------------------

struct State {
    double P; // psia
    double T; // °F
    double v; // ft³/lb
    double tol; // relative
    const char* source;
};

const std::vector<State> superheated = {
    // low pressure
    {1.0, 200.0, 392.5, 1e-3, "ASME-sh"},
    {1.0, 300.0, 452.3, 1e-3, "ASME-sh"},
    {50.0, 350.0, 9.424475325, 1e-9, "check (region2_volume)"},
    // medium pressure
    {100.0, 500.0, 5.588, 1e-3, "ASME-sh"},
    {100.0, 1000.0, 8.655, 1e-3, "ASME-sh"},
    {500.0, 700.0, 1.3040, 1e-3, "ASME-sh"},
    {1000.0, 1000.0, 0.8295, 1e-3, "ASME-sh"},
    // high pressure, sub-region 2
    {6500.0, 900.0, 0.06549118612, 1e-9, "check (region2_volume, B9 term large)"},
    // sub-region 3 near the critical point
    {3600.0, 730.0, 0.06908669297, 1e-9, "check (sub-region 3 volume)"},
};

TEST(SteamSuperheated, MatchesTablesAndCheckValues) {
    for (const State& row : superheated) {
        SCOPED_TRACE(std::to_string(row.P) + " psia, " + std::to_string(row.T) + " °F, " +
                     row.source);
        double P = row.P, T = row.T;
        EXPECT_TRUE(near_rel(steam_volume(P, T, false), row.v, row.tol));
    }
}

TEST(SteamRegion3, CheckValues) {
    EXPECT_TRUE(near_rel(region3_pressure(0.07, 750.0), 3916.912530, 1e-9)); // check
    EXPECT_TRUE(near_rel(region3_pressure(0.03, 700.0), 3637.695916, 1e-9)); // check, D-terms on
    EXPECT_TRUE(near_rel(region3_pressure(1.2 * kVc, from_theta(1.02)) / kPc, 1.133513707, 1e-9));
    EXPECT_TRUE(near_rel(region2_volume(0.5 * kPc, from_theta(0.9)) / kVc, 4.438699701, 1e-9));
    // Saturated vapour at 690 °F lies in sub-region 3 at the K-function pressure.
    double P = 0, T = 690.0;
    EXPECT_TRUE(near_rel(steam_volume(P, T, true), 0.09458748019, 1e-9)); // check
    // At the critical point (coefficient data, section 5).
    EXPECT_TRUE(near_rel(region3_pressure(kVc, 705.47) / kPc, 1.0000000004, 1e-9));
}

// Checks that region3_volume found a volume within its bounds that gives P,
// on the mechanically stable branch (pressure falling as volume grows).
void expect_inverts(double P, double T) {
    SCOPED_TRACE(std::to_string(P) + " psia, " + std::to_string(T) + " °F");
    const double v = region3_volume(P, T);
    ASSERT_GT(v, 0.0) << "did not converge";
    EXPECT_GE(v, 0.0207 * (1 - 1e-12));
    EXPECT_LE(v, 0.143);
    EXPECT_TRUE(near_rel(region3_pressure(v, T), P, 1e-10));
    EXPECT_LT(region3_pressure(v * (1 + 1e-6), T), region3_pressure(v * (1 - 1e-6), T));
}

// Near the critical point the isotherms are nearly flat; every supercritical
// state of sub-region 3 converges (3300 psia at 706 °F, 3700 psia at 710 °F among them).
TEST(SteamRegion3, ConvergesOnSupercriticalGrid) {
    for (double T = 705.5; T <= 750.0; T += 0.5)
        for (double P = 3210.0; P <= 5000.0; P += 10.0) expect_inverts(P, T);
}

// Below the critical temperature, between the sub-region boundary and the
// saturation line, the vapour volume is found (never a liquid-side root).
TEST(SteamRegion3, ConvergesOnVapourSideBelowCritical) {
    for (double T = 662.5; T < 705.47; T += 2.5) {
        const double P_low = boundary_pressure(T), P_high = sat_pressure(T);
        for (int i = 1; i <= 20; ++i) {
            const double P = P_low + (P_high - P_low) * i / 20.0;
            expect_inverts(P, T);
            EXPECT_GT(region3_volume(P, T), kVc);
        }
    }
}

// --- Region boundaries --------------------------------------------------------

// Saturated vapour just either side of 662 °F comes from sub-regions 2 and 3;
// the two equations meet there (IFC-67 consistency at its boundaries, 0.05 %).
TEST(SteamBoundaries, SaturatedEitherSideOf662F) {
    double P1 = 0, T1 = 661.99, P2 = 0, T2 = 662.01;
    const double below = steam_volume(P1, T1, true);
    const double above = steam_volume(P2, T2, true);
    EXPECT_TRUE(near_rel(above, below, 5e-4));
    const double P = sat_pressure(662.0);
    EXPECT_TRUE(near_rel(region3_volume(P, 662.0), region2_volume(P, 662.0), 5e-4));
    EXPECT_TRUE(near_rel(P, 2398.217, 1e-6)); // coefficient data: K meets L at 2398.217 psia
    EXPECT_TRUE(near_rel(boundary_pressure(662.0), 2398.217, 1e-6));
}

// Superheated steam just either side of the sub-region 2/3 boundary pressure.
TEST(SteamBoundaries, EitherSideOfBoundaryPressure) {
    for (double T : {700.0, 750.0, 900.0}) {
        SCOPED_TRACE(T);
        double P1 = boundary_pressure(T) - 0.01, T1 = T;
        double P2 = boundary_pressure(T) + 0.01, T2 = T;
        EXPECT_TRUE(near_rel(steam_volume(P2, T2, false), steam_volume(P1, T1, false), 1e-3));
    }
}

// Around 705.47 °F: the saturation line reaches the critical point from both
// sides, and above 705.5 °F superheated steam is no longer tested for liquid.
TEST(SteamBoundaries, EitherSideOfCriticalPoint) {
    EXPECT_TRUE(near_rel(sat_pressure(705.46), 3208.2, 1e-4)); // ASME-crit
    EXPECT_TRUE(near_rel(sat_pressure(705.48), 3208.2, 1e-4)); // ASME-crit
    EXPECT_NEAR(sat_temperature(3208.2), 705.47, 0.01);         // ASME-crit
    EXPECT_EQ(sat_temperature(3208.3), 705.47);
    double P = 3210, T = 705.49;
    EXPECT_EQ(steam_volume(P, T, false), STEAM_LIQUID.code);
    P = 3210, T = 705.51;
    const double v = steam_volume(P, T, false);
    ASSERT_GT(v, 0.0);
    EXPECT_TRUE(near_rel(region3_pressure(v, 705.51), 3210, 1e-10));
}

// In the last hundredth of a degree below the critical point the sub-region 3
// isotherm no longer reaches the saturation pressure on the vapour side; every
// saturated state there still has a vapour volume, the critical one at the end.
TEST(SteamBoundaries, SaturatedUpToTheCriticalPoint) {
    for (int step = 0; step <= 700; ++step) {
        double P = 0, T = 705.40 + step * 0.0001;
        const double v = steam_volume(P, T, true);
        ASSERT_GE(v, kVc) << T << " °F";
    }
    struct Row {
        double P, T; // psia, °F; 0 = not given
    } rows[] = {{0, 705.4685}, {0, 705.469}, {0, 705.4699},
                {3208.205, 0}, {3208.215, 0}, {3208.23, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.P) + " psia, " + std::to_string(r.T) + " °F");
        double P = r.P, T = r.T;
        const double v = steam_volume(P, T, true);
        EXPECT_TRUE(near_rel(v, 0.05078, kSatVTol)); // ASME-crit
        EXPECT_TRUE(near_rel(P, 3208.2, 1e-4));      // ASME-crit
        EXPECT_NEAR(T, 705.47, 0.01);                 // ASME-crit
    }
}

// --- Result codes ------------------------------------------------------------

struct CodeCase {
    double P, T; // psia, °F (0 = not given)
    bool saturated;
    int code;
    const char* what;
};

TEST(SteamCodes, InputsGiveCodes) {
    const std::vector<CodeCase> cases = {
        {0, 0, true, -1, "both empty (example)"},
        {0, 0, false, -1, "both empty, superheated"},
        {16001, 500, false, -2, "pressure above 16000 psia"},
        {100, 1700, false, -2, "1700 °F (example)"},
        {-1, 300, false, -2, "negative pressure"},
        {100, -1, false, -2, "negative temperature"},
        {0.01, 20, false, -2, "superheated below 25 °F"},
        {20, 212, true, -3, "212 °F with 20 psia (example)"},
        {66, 300, true, -3, "1.5 % below the saturation pressure"},
        {100, 300, false, -4, "300 °F and 100 psia (example)"},
        {3100, 700, false, -4, "above 3094.3 psia at 700 °F"},
        {3300, 0, true, -5, "saturated at 3300 psia (example)"},
        {0, 20, true, -5, "saturated at 20 °F"},
        {0, 705.6, true, -5, "saturated above 705.5 °F"},
        {3300, 705, true, -5, "both given, pressure beyond the saturated range"},
        {0.05, 0, true, -5, "below the pressure at 25 °F"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        double P = c.P, T = c.T;
        EXPECT_EQ(steam_volume(P, T, c.saturated), c.code);
    }
}

TEST(SteamCodes, ForcedNonConvergenceGivesMinusSix) {
    struct Case {
        double P, T;
        bool saturated;
        const char* what;
    };
    const std::vector<Case> cases = {
        {3600, 730, false, "sub-region 3, superheated"},
        {0, 690, true, "sub-region 3, saturated"},
        {3300, 706, false, "sub-region 3, just above the critical temperature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double P = c.P, T = c.T;
        EXPECT_EQ(steam_volume(P, T, c.saturated, 1), STEAM_NO_CONVERGENCE.code);
    }
    EXPECT_EQ(region3_volume(3600, 730, 1), STEAM_NO_CONVERGENCE.code);
    EXPECT_EQ(sat_temperature(500, 1), STEAM_NO_CONVERGENCE.code);
    // No volume within the bounds gives 30000 psia at 706 °F: a true failure.
    EXPECT_EQ(region3_volume(30000, 706), STEAM_NO_CONVERGENCE.code);
}

TEST(SteamCodes, EachCodeHasItsMessage) {
    const std::vector<std::pair<int, std::string>> messages = {
        {-1, "   Temperature and Pressure not given   "},
        {-2, "   Temperature and/or Pressure out of calculation range  "},
        {-3, "   Temperature/Pressure point not on saturation line   "},
        {-4, "   Temperature/Pressure point in liquid phase   "},
        {-5, "   Temperature and/or Pressure out of saturated calculation range  "},
        {-6, "   Failed to converge  "},
    };
    for (const auto& [code, text] : messages) {
        SCOPED_TRACE(code);
        ASSERT_NE(steam_message(code), nullptr);
        EXPECT_EQ(steam_message(code), text);
    }
    EXPECT_EQ(steam_message(0), nullptr);
    EXPECT_EQ(steam_message(-9), nullptr);
}

// --- A column in the entry screen's units ------------------------------------

constexpr double kPsfPerPsi = 144.0;                             // lbf/ft² per psi
constexpr double kPsfPerKPa = 1000.0 / (4.4482216152605 / 0.09290304); // lbf/ft² per kPa
constexpr double kAtmPsf = 14.696 * 144.0;                        // lbf/ft², 14.696 psia
constexpr double kKgm3PerLbft3 = 0.45359237 / 0.028316846592;   // kg/m³ per lb/ft³

SteamUnits us_units(bool gauge, bool relative) {
    return {kPsfPerPsi, gauge, kAtmPsf, relative, false, 1.0};
}
SteamUnits metric_units(bool gauge, bool relative) {
    return {kPsfPerKPa, gauge, kAtmPsf, relative, true, 1.0 / kKgm3PerLbft3};
}

struct ColumnCase {
    SteamColumn in; // as typed, 0 = empty
    SteamUnits units;
    SteamColumn out; // expected
    double P_tol, T_tol, rho_tol; // absolute in the units shown, density relative
    const char* source;
};

TEST(SteamColumnUnits, SaturatedInUnitsShown) {
    const std::vector<ColumnCase> cases = {
        {{0, 212, 0}, us_units(false, true), {14.696, 212, 0.0373}, 0.001, 1e-9, 2e-3,
         "example: 212 °F gives 14.696 psia, 0.0373 lb/ft³"},
        {{0, 671.67, 0}, us_units(false, false), {14.696, 671.67, 0.0373}, 0.001, 1e-9, 2e-3,
         "example, in °R"},
        {{85.304, 0, 0}, us_units(true, true), {85.304, 327.8, 1 / 4.431}, 1e-9, 0.05, 1e-3,
         "example: 100 psia gives 327.8 °F; here as 85.304 psig; ASME-sat-P volume"},
        {{0, 100, 0}, metric_units(false, true), {101.3, 100, 1 / 1.673}, 0.05, 1e-9, 1e-3,
         "example: 100 °C gives 101.3 kPa; ASME SI saturation table 1.673 m³/kg"},
        {{0, 373.15, 0}, metric_units(true, false), {0, 373.15, 1 / 1.673}, 0.05, 1e-9, 1e-3,
         "the same state in K and gauge: atmospheric pressure reads 0 kPa"},
        {{14.696, -10, 0}, us_units(false, true), {14.696, 212, 0.0373}, 1e-9, 0.01, 2e-3,
         "a negative temperature counts as not given"},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.source);
        SteamColumn out{};
        ASSERT_EQ(steam_column(c.in, true, c.units, out), 1);
        EXPECT_NEAR(out.pressure, c.out.pressure, c.P_tol);
        EXPECT_NEAR(out.temperature, c.out.temperature, c.T_tol);
        EXPECT_TRUE(near_rel(out.density, c.out.density, c.rho_tol));
    }
}

TEST(SteamColumnUnits, ErrorLeavesValuesAndGivesCode) {
    SteamColumn out{1, 2, 3};
    EXPECT_EQ(steam_column({20, 212, 0}, true, us_units(false, true), out), -3);
    EXPECT_EQ(steam_column({0, 0, 0}, true, us_units(false, true), out), -1);
    EXPECT_EQ(steam_column({3600, 730, 0}, false, us_units(false, true), out, 1), -6);
    EXPECT_EQ(out.pressure, 1);
    EXPECT_EQ(out.temperature, 2);
    EXPECT_EQ(out.density, 3);
}

} // namespace
