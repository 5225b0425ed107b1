// IAPWS-IF97 against the verification tables of its release, IAPWS R7-97(2012),
// and against an independent implementation over the program's range; the
// IAPWS 2008 viscosity against its release's check values; Sutherland's law
// for air against values worked by hand.
//
// Sources named in the rows:
//   R7-97 T5, T15, T33, T35, T36, T42, B23   the release's tables 5 (region 1), 15
//       (region 2), 33 (region 3), 35 and 36 (region 4), 42 (region 5) and the 2/3
//       boundary check of its section 4, printed to 9 significant digits
//   R12-08 T4   IAPWS R12-08, table 4 (μ2 = 1), printed to 6 decimals in μPa·s
//   hand        worked step by step below, 6 significant digits
//   iapws       tests/data/if97_reference.csv, from Debian's python3-iapws (see
//               tests/data/if97_reference.py), compared to 1e-9 relative

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/if97.h"
#include "calc/steam.h"
#include "calc/viscosity.h"

namespace {

::testing::AssertionResult near_rel(double actual, double expected, double rel) {
    if (std::fabs(actual - expected) <= rel * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected
                                         << " within " << rel << " relative";
}

// Nine printed digits: half a unit of the ninth is at most 5e-9 of the value.
constexpr double kPrinted = 5e-9;

// One row of a verification table: the state and its six printed properties.
struct TableRow {
    double T, p_or_rho;              // K; MPa (regions 1, 2, 5) or kg/m³ (region 3)
    double v_or_p, h, u, s, cp, w;   // m³/kg or MPa, kJ/kg, kJ/kg, kJ/(kg·K), kJ/(kg·K), m/s
    const char* source;
};

void expect_row(const if97::State& st, const TableRow& r, bool region3) {
    SCOPED_TRACE(std::string(r.source) + " T=" + std::to_string(r.T));
    EXPECT_TRUE(near_rel(region3 ? st.p : st.v, r.v_or_p, kPrinted));
    EXPECT_TRUE(near_rel(st.h, r.h, kPrinted));
    EXPECT_TRUE(near_rel(st.u, r.u, kPrinted));
    EXPECT_TRUE(near_rel(st.s, r.s, kPrinted));
    EXPECT_TRUE(near_rel(st.cp, r.cp, kPrinted));
    EXPECT_TRUE(near_rel(st.w, r.w, kPrinted));
}

// Regions 1, 2 and 5 (Gibbs free energy in p and T): tables 5, 15 and 42.
TEST(If97, RegionsInPressureAndTemperatureMatchTables5And15And42) {
    using Region = if97::State (*)(double, double);
    const std::pair<Region, TableRow> rows[] = {
        {if97::region1, {300, 3, 0.100215168e-2, 0.115331273e3, 0.112324818e3, 0.392294792,
                         0.417301218e1, 0.150773921e4, "R7-97 T5"}},
        {if97::region1, {300, 80, 0.971180894e-3, 0.184142828e3, 0.106448356e3, 0.368563852,
                         0.401008987e1, 0.163469054e4, "R7-97 T5"}},
        {if97::region1, {500, 3, 0.120241800e-2, 0.975542239e3, 0.971934985e3, 0.258041912e1,
                         0.465580682e1, 0.124071337e4, "R7-97 T5"}},
        {if97::region2, {300, 0.0035, 0.394913866e2, 0.254991145e4, 0.241169160e4, 0.852238967e1,
                         0.191300162e1, 0.427920172e3, "R7-97 T15"}},
        {if97::region2, {700, 0.0035, 0.923015898e2, 0.333568375e4, 0.301262819e4, 0.101749996e2,
                         0.208141274e1, 0.644289068e3, "R7-97 T15"}},
        {if97::region2, {700, 30, 0.542946619e-2, 0.263149474e4, 0.246861076e4, 0.517540298e1,
                         0.103505092e2, 0.480386523e3, "R7-97 T15"}},
        {if97::region5, {1500, 0.5, 0.138455090e1, 0.521976855e4, 0.452749310e4, 0.965408875e1,
                         0.261609445e1, 0.917068690e3, "R7-97 T42"}},
        {if97::region5, {1500, 30, 0.230761299e-1, 0.516723514e4, 0.447495124e4, 0.772970133e1,
                         0.272724317e1, 0.928548002e3, "R7-97 T42"}},
        {if97::region5, {2000, 30, 0.311385219e-1, 0.657122604e4, 0.563707038e4, 0.853640523e1,
                         0.288569882e1, 0.106736948e4, "R7-97 T42"}},
    };
    for (const auto& [region, r] : rows) expect_row(region(r.p_or_rho, r.T), r, false);
}

TEST(If97, Region3MatchesTable33AndInvertsToItsDensities) {
    const TableRow rows[] = {
        {650, 500, 0.255837018e2, 0.186343019e4, 0.181226279e4, 0.405427273e1, 0.138935717e2,
         0.502005554e3, "R7-97 T33"},
        {650, 200, 0.222930643e2, 0.237512401e4, 0.226365868e4, 0.485438792e1, 0.446579342e2,
         0.383444594e3, "R7-97 T33"},
        {750, 500, 0.783095639e2, 0.225868845e4, 0.210206932e4, 0.446971906e1, 0.634165359e1,
         0.760696041e3, "R7-97 T33"},
    };
    for (const TableRow& r : rows) {
        expect_row(if97::region3(r.p_or_rho, r.T), r, true);
        // Back from the exact pressure of the equation to the table's density.
        const double p = if97::region3(r.p_or_rho, r.T).p;
        const auto branch = r.p_or_rho < if97::kRhoc ? if97::Branch::Vapour : if97::Branch::Liquid;
        EXPECT_TRUE(near_rel(if97::region3_density(p, r.T, branch), r.p_or_rho, 1e-12));
    }
}

TEST(If97, SaturationLineMatchesTables35And36AndTheBoundary) {
    struct Pair {
        double in, out;
        double (*f)(double);
        const char* source;
    };
    const Pair rows[] = {
        {300, 0.353658941e-2, if97::psat, "R7-97 T35"},
        {500, 0.263889776e1, if97::psat, "R7-97 T35"},
        {600, 0.123443146e2, if97::psat, "R7-97 T35"},
        {0.1, 0.372755919e3, if97::tsat, "R7-97 T36"},
        {1, 0.453035632e3, if97::tsat, "R7-97 T36"},
        {10, 0.584149488e3, if97::tsat, "R7-97 T36"},
        {0.62315e3, 0.165291643e2, if97::b23_pressure, "R7-97 B23"},
        {0.165291643e2, 0.62315e3, if97::b23_temperature, "R7-97 B23"},
    };
    for (const Pair& r : rows) {
        SCOPED_TRACE(std::string(r.source) + " at " + std::to_string(r.in));
        EXPECT_TRUE(near_rel(r.f(r.in), r.out, kPrinted));
    }
}

TEST(If97, RegionsOfPointsEitherSideOfEachBoundary) {
    struct Case {
        double p, T;
        int region;
    };
    const double ps = if97::psat(500.0);
    const double pb = if97::b23_pressure(700.0);
    const Case cases[] = {
        {ps * 1.000001, 500, 1}, {ps * 0.999999, 500, 2},     {20, 623.15, 1},
        {20, 623.16, 3},         {pb * 1.000001, 700, 3},     {pb * 0.999999, 700, 2},
        {50, 1073.15, 2},        {50, 1073.16, 5},            {50.001, 1073.16, 0},
        {100, 500, 1},           {100.001, 500, 0},           {1, 273.149, 0},
        {1, 2273.15, 5},         {1, 2273.16, 0},             {0, 500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(if97::region_of(c.p, c.T), c.region) << c.p << " MPa " << c.T << " K";
}

// Every point of the independent table, in the program's own units.
TEST(If97, SteamAndWaterAgreeWithTheIndependentTable) {
    std::ifstream in(std::string(QTX_TEST_DATA) + "/if97_reference.csv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::getline(in, line); // the column names
    int count = 0;
    double worst = 0;
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string kind, P_text, T_text, v_text;
        std::getline(cells, kind, ',');
        std::getline(cells, P_text, ',');
        std::getline(cells, T_text, ',');
        std::getline(cells, v_text, ',');
        double P = std::stod(P_text), T = std::stod(T_text);
        const double expected = std::stod(v_text);
        const double v = kind == "liquid" ? water_volume(P, T)
                                          : steam_volume_if97(P, T, kind != "steam");
        ASSERT_GT(v, 0) << line;
        worst = std::fmax(worst, std::fabs(v / expected - 1));
        EXPECT_TRUE(near_rel(v, expected, 1e-9)) << line;
        ++count;
    }
    EXPECT_GT(count, 1000);
    RecordProperty("worst_relative_difference", std::to_string(worst));
}

// The codes of the steam routine by IAPWS-IF97, and those of liquid water.
TEST(If97, CodesOfPointsTheFormulationDoesNotGive) {
    struct Case {
        double P, T; // psia, °F (0 = not given)
        bool saturated;
        int code;
    };
    const Case steam[] = {
        {0, 0, true, -1},          {100, 1700, false, -2},    {16001, 800, false, -2},
        {20, 212, true, -3},       {100, 300, false, -4},     {3300, 0, true, -5},
        {0, 705.2, true, -5},      {0, 30, true, -7},         {0.05, 0, true, -7},
        {14600, 800, false, -7},   {8000, 1550, false, -7},   {5, 30, false, -7},
        {7000, 1550, false, 1},    {14500, 800, false, 1},    {0, 32.1, true, 1},
    };
    for (const Case& c : steam) {
        double P = c.P, T = c.T;
        const double v = steam_volume_if97(P, T, c.saturated);
        EXPECT_EQ(v > 0 ? 1 : static_cast<int>(v), c.code) << c.P << " psia " << c.T << " °F";
        if (c.code < 0) {
            EXPECT_NE(steam_message(c.code), nullptr);
        }
    }
    const Case water[] = {
        {0, 70, false, -1},     {100, 0, false, -1},    {20000, 70, false, -2},
        {100, 30, false, -7},   {14600, 70, false, -7}, {100, 400, false, -8},
        {5000, 720, false, -8}, {3000, 700, false, -8}, {100, 70, false, 1},
        {3200, 700, false, 1},
    };
    for (const Case& c : water) {
        const double v = water_volume(c.P, c.T);
        EXPECT_EQ(v > 0 ? 1 : static_cast<int>(v), c.code) << c.P << " psia " << c.T << " °F";
    }
    EXPECT_STREQ(steam_message(-8), "   Temperature/Pressure point in steam phase   ");
}

TEST(If97, SaturatedSteamWritesBackTheMissingValue) {
    double P = 0, T = 212; // psia, °F
    EXPECT_TRUE(near_rel(steam_volume_if97(P, T, true), 26.80, 1e-3)); // steam tables
    EXPECT_TRUE(near_rel(P, 14.709, 1e-4)); // 101.418 kPa, R7-97 psat at 373.15 K
    P = 100, T = 0;
    EXPECT_GT(steam_volume_if97(P, T, true), 0);
    EXPECT_TRUE(near_rel(T, 327.82, 1e-4));
}

TEST(Viscosity, WaterMatchesTheReleaseTable4) {
    struct Row {
        double T, rho, mu; // K, kg/m³, μPa·s
    };
    const Row rows[] = {
        {298.15, 998, 889.735100},   {298.15, 1200, 1437.649467}, {373.15, 1000, 307.883622},
        {433.15, 1, 14.538324},      {433.15, 1000, 217.685358},  {873.15, 1, 32.619287},
        {873.15, 100, 35.802262},    {873.15, 600, 77.430195},    {1173.15, 1, 44.217245},
        {1173.15, 100, 47.640433},   {1173.15, 400, 64.154608},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(water_viscosity(r.rho, r.T) * 1e6, r.mu, 5e-7) // half the 6th decimal
            << "R12-08 T4 " << r.T << " K " << r.rho << " kg/m³";
}

// μ = 1.716e-5 (T/273.15)^1.5 (273.15 + 110.4)/(T + 110.4), by hand:
//   293.15 K: 1.0732198^1.5 = 1.1118133, 383.55/403.55 = 0.9504398 → 1.81332e-5
//   373.15 K: 1.3660992^1.5 = 1.5967001, 383.55/483.55 = 0.7931961 → 2.17331e-5
//   1000 K:   3.6609921^1.5 = 7.0048477, 383.55/1110.4 = 0.3454161 → 4.15200e-5
TEST(Viscosity, AirBySutherlandMatchesHandWorkedValues) {
    const double rows[][2] = {
        {273.15, 1.71600e-5}, {293.15, 1.81332e-5}, {373.15, 2.17331e-5}, {1000.0, 4.15200e-5}};
    for (const auto& r : rows) EXPECT_TRUE(near_rel(air_viscosity(r[0]), r[1], 5e-6)) << r[0];
}

} // namespace
