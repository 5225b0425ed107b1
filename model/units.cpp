/*
 * Pairs the unit names offered in the pick lists with factors that turn an entered value into the
 * reference unit. Names and factors sit in parallel arrays joined by a UnitList, so entry i of one
 * belongs to entry i of the other. The lists point at the live half of each Factors table, which
 * can be written through them, and reset_unit_factors copies the built-in half back. The tables
 * and lists are constant initialised, so static initialisers elsewhere can already use them.
 */
#include "model/units.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

using namespace cp437::literals;

namespace {

// The built-in factors and the live copy the fields point at; constant
// initialised, so every table holds valid factors from the start of the run.
template <std::size_t N>
struct Factors {
    std::array<float, N> builtin;
    // The lists hold the address of this array, so it is changed in place and its table must live
    // as long as they do.
    float live[N];
    // N is written out at each table: too few values still compile and leave zeros at the end,
    // which would turn entries into 0. Give an added name its own factor and raise N.
    constexpr Factors(std::array<float, N> values) : builtin(values), live{} {
        for (std::size_t i = 0; i < N; ++i) live[i] = values[i];
    }
    void reset() { std::copy(builtin.begin(), builtin.end(), live); }
};

// lbf/ft^2 per unit
constinit Factors<4> pres_us{{144.0f, 5.1929f, 70.7262f, 2116.22f}};
constinit Factors<5> pres_metric{{20.8854f, 2088.54f, 2048.16f, 2.7845f, 0.20445f}};
constinit Factors<2> dp_us{{5.1929f, 70.7262f}};
// The order differs from the pressure lists: KPa is entry 2 here but entry 0 in pres_metric, so an
// index must not be carried from one to the other.
constinit Factors<3> dp_metric{{0.20445f, 2.7845f, 20.8854f}};
// ft^3/s per unit
constinit Factors<8> liq_flow_us{
    {0.002228f, 3.713e-5f, 1.547e-6f, 0.01666667f, 1.0f, 0.00155961f, 6.49836e-5f, 0.002676f}};
// An entry of 10 L/S is 10 x 0.0353154 = 0.353154 ft^3/s.
constinit Factors<6> liq_flow_metric{
    {0.0353154f, 0.00058859f, 9.80983e-6f, 0.588574f, 0.00980957f, 0.000408732f}};
constinit Factors<3> act_gas_us{{0.01666667f, 0.00027778f, 1.157e-5f}};
constinit Factors<6> act_gas_metric{
    {0.0353154f, 0.00058859f, 9.80983e-6f, 0.588574f, 0.00980957f, 0.000408732f}};
// lbm/s per unit
constinit Factors<3> mass_us{{0.00027778f, 0.01666667f, 1.0f}};
constinit Factors<3> mass_metric{{0.0006125f, 0.03675f, 2.205f}};
// lbm/ft^3 per unit; "S.G. @flow" carries the reference fluid's density, the
// other S.G. kinds and the molecular weight carry 1.
constinit Factors<2> liq_density_us{{1.0f, 62.3663f}};
constinit Factors<3> liq_density_metric{{62.43f, 0.06243f, 62.43f}};
// "S.G. @flow" is entry 1 here and entry 2 in the metric table, so code that replaces its factor
// must pick the index by unit system.
constinit Factors<5> gas_density_us{{1.0f, 0.0764f, 1.0f, 1.0f, 1.0f}};
constinit Factors<6> gas_density_metric{{62.43f, 0.06243f, 0.07651f, 1.0f, 1.0f, 1.0f}};
constinit Factors<1> base_density_us{{1.0f}};
constinit Factors<2> base_density_metric{{62.43f, 0.06243f}};

const char* const pres_us_names[] = {"PSI", "in H2O", "in Hg", "ATM", nullptr};
const char* const pres_metric_names[] = {"KPa", "BAR", "kg/cm^2", "mm Hg", "mm H20", nullptr};
const char* const dp_us_names[] = {"in H2O", "in Hg", nullptr};
const char* const dp_metric_names[] = {"mm H2O", "mm Hg", "KPa", nullptr};
const char* const liq_flow_us_names[] = {"GPM", "GPH", "GPD", "CFM",
                                         "CFS", "BPH", "BPD", "IGPM", nullptr};
const char* const liq_flow_metric_names[] = {"L/S",   "L/M",   "L/H",
                                             "M^3/M", "M^3/H", "M^3/D", nullptr};
const char* const act_gas_us_names[] = {"ACFM", "ACFH", "ACFD", nullptr};
const char* const act_gas_metric_names[] = {"AL/S",   "AL/M",   "AL/H",
                                            "AM^3/M", "AM^3/H", "AM^3/D", nullptr};
const char* const std_gas_us_names[] = {"SCFM", "SCFH", "SCFD", nullptr};
const char* const std_gas_metric_names[] = {"NL/S",   "NL/M",   "NL/H",
                                            "NM^3/M", "NM^3/H", "NM^3/D", nullptr};
const char* const mass_us_names[] = {"lbm/hr", "lbm/min", "lbm/sec", nullptr};
const char* const mass_metric_names[] = {"kg/hr", "kg/min", "kg/sec", nullptr};
const char* const liq_density_us_names[] = {"lbm/ft^3", "S.G. @flow", nullptr};
const char* const liq_density_metric_names[] = {"gm/cm^3", "kg/m^3", "S.G. @flow", nullptr};
const char* const gas_density_us_names[] = {"lbm/ft^3",  "S.G. @flow", "S.G. ideal",
                                            "S.G. real", "Mol Weight", nullptr};
const char* const gas_density_metric_names[] = {"gm/cm^3",    "kg/m^3",    "S.G. @flow",
                                                "S.G. ideal", "S.G. real", "Mol Weight",
                                                nullptr};
const char* const base_density_us_names[] = {"lbm/ft^3", nullptr};
const char* const base_density_metric_names[] = {"gm/cm^3", "kg/m^3", nullptr};
const char* const temp_us_names[] = {"°F"_cp, "°R"_cp, nullptr};
const char* const temp_metric_names[] = {"°C"_cp, "K", nullptr};

} // namespace

constinit const UnitList pres_units_us{pres_us_names, pres_us.live};
constinit const UnitList pres_units_metric{pres_metric_names, pres_metric.live};
constinit const UnitList dp_units_us{dp_us_names, dp_us.live};
constinit const UnitList dp_units_metric{dp_metric_names, dp_metric.live};
constinit const UnitList liq_flow_units_us{liq_flow_us_names, liq_flow_us.live};
constinit const UnitList liq_flow_units_metric{liq_flow_metric_names, liq_flow_metric.live};
constinit const UnitList act_gas_flow_units_us{act_gas_us_names, act_gas_us.live};
constinit const UnitList act_gas_flow_units_metric{act_gas_metric_names, act_gas_metric.live};
// A change through either this list or the actual-flow list shows in both, and resetting
// act_gas_us covers the two. The names must therefore keep the order minute, hour, day.
constinit const UnitList std_gas_flow_units_us{std_gas_us_names, act_gas_us.live};
constinit const UnitList std_gas_flow_units_metric{std_gas_metric_names, act_gas_metric.live};
constinit const UnitList mass_flow_units_us{mass_us_names, mass_us.live};
constinit const UnitList mass_flow_units_metric{mass_metric_names, mass_metric.live};
constinit const UnitList liq_density_units_us{liq_density_us_names, liq_density_us.live};
constinit const UnitList liq_density_units_metric{liq_density_metric_names, liq_density_metric.live};
constinit const UnitList gas_density_units_us{gas_density_us_names, gas_density_us.live};
constinit const UnitList gas_density_units_metric{gas_density_metric_names, gas_density_metric.live};
constinit const UnitList base_density_units_us{base_density_us_names, base_density_us.live};
constinit const UnitList base_density_units_metric{base_density_metric_names, base_density_metric.live};
// No factors, because going from a relative to an absolute scale needs an offset that a
// multiplication cannot give: 20 °C is 293.15 K. Test the pointer before indexing it.
constinit const UnitList temp_units_us{temp_us_names, nullptr};
constinit const UnitList temp_units_metric{temp_metric_names, nullptr};

// Copies in place, so pointers already taken from the lists stay valid. A density written to an
// "S.G. @flow" entry is lost here, going back to 62.3663 for US liquids, and has to be set again
// afterwards. A new Factors table needs its own line.
void reset_unit_factors() {
    pres_us.reset();
    pres_metric.reset();
    dp_us.reset();
    dp_metric.reset();
    liq_flow_us.reset();
    liq_flow_metric.reset();
    act_gas_us.reset();
    act_gas_metric.reset();
    mass_us.reset();
    mass_metric.reset();
    liq_density_us.reset();
    liq_density_metric.reset();
    gas_density_us.reset();
    gas_density_metric.reset();
    base_density_us.reset();
    base_density_metric.reset();
}
