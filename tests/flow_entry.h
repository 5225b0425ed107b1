#pragma once
// Entering an application the way a user would: New, then the choices of the
// pick fields (each followed by the rearranging the entry screen does) and the
// typed texts of the number fields.

#include <array>
#include <cstring>

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "entry/rearrange.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/scripted/scripted.h"

namespace flow_test {

using Texts = std::array<const char*, 3>;

struct Entry {
    const char* model = "QA01-05";
    const char* id = "6";
    const char* width = nullptr; // set: the schedule is "DUCT"
    int units = 0;               // pipe and base units: 0 US, 1 Metric
    // Entries of the fields' pick lists.
    int fluid = 0; // 0 liquid, 1 gas, 2 steam
    int goal = 0;  // in the fluid's goal list
    int flow_unit = 0, pres_unit = 0, pres_kind = 0, temp_unit = 0, dp_unit = 0, dens_unit = 0;
    Texts flow{"", "", ""};
    Texts dp{"", "", ""};
    Texts pres{"", "", ""};
    Texts temp{"", "", ""};
    Texts density{"", "", ""};
    Texts z{"1.000", "1.000", "1.000"};
    const char* base_density = "";
    const char* zb = "1.000";
    const char* cp_cv = "1.300";
    const char* k_override = nullptr; // set: the flow constant override is enabled
};

inline void type_text(int n, const char* text) {
    std::memset(FC_EDITBASE[n].data, 0, sizeof FC_EDITBASE[n].data);
    std::strncpy(FC_EDITBASE[n].data, text, sizeof FC_EDITBASE[n].data - 1);
}

inline void choose(int n, int entry) {
    FC_EDITBASE[n].sel = static_cast<std::uint8_t>(entry);
    type_text(n, FC_EDITBASE[n].menuptr[entry]);
}

inline void enter(const Entry& e, platform::ScriptedBackend& io) {
    app_new();
    if (e.units == 1) {
        units_table[1].sel = units_table[2].sel = 1;
        std::strcpy(units_table[1].data, "Metric");
        std::strcpy(units_table[2].data, "Metric");
        apply_units(false);
    }
    choose(fc::FluidType, e.fluid);
    refresh_fluid();
    choose(fc::Calculate, e.goal);
    refresh_goal();
    refresh_quantity();
    choose(fc::FlowUnit, e.flow_unit);
    choose(fc::DensityUnit, e.dens_unit);
    compute_env();
    // Gas with "S.G. @flow" or "S.G. real" shows a caution box: one key closes it.
    if (c_env[kEnvFluid] == 1 && (c_env[kEnvDens] == 1 || c_env[kEnvDens] == 3))
        io.key(platform::keys::Enter);
    refresh_density();
    choose(fc::PresUnit, e.pres_unit);
    choose(fc::PresKind, e.pres_kind);
    choose(fc::TempUnit, e.temp_unit);
    choose(fc::DPUnit, e.dp_unit);
    if (e.width) {
        choose(fc::Schedule, pipe_units == 1 ? 3 : 4); // "DUCT"
        refresh_duct();
        type_text(fc::Width, e.width);
    }
    type_text(fc::Model, e.model);
    type_text(fc::ID, e.id);
    for (int i = 0; i < 3; ++i) {
        type_text(fc::Flow + i, e.flow[i]);
        type_text(fc::DP + i, e.dp[i]);
        type_text(fc::Pres + i, e.pres[i]);
        type_text(fc::Temp + i, e.temp[i]);
        type_text(fc::Density + i, e.density[i]);
        type_text(fc::Compress + i, e.z[i]);
    }
    type_text(fc::BaseDensity, e.base_density);
    type_text(fc::BaseCompress, e.zb);
    type_text(fc::CpCv, e.cp_cv);
    if (e.k_override) {
        k_override_table[1].sel = 0;
        std::strcpy(k_override_table[1].data, "Yes");
        std::strcpy(k_override_table[2].data, e.k_override);
    }
}

// A gas in a 8 in schedule 40 pipe with a size 10 sensor, as in flow_cases.py.
inline Entry us_gas(int goal, int flow_unit, int dens_unit, Texts values, Texts density) {
    Entry e;
    e.model = "QA01-10";
    e.id = "7.981";
    e.fluid = 1;
    e.goal = goal;
    e.flow_unit = flow_unit;
    e.dens_unit = dens_unit;
    (goal >= 3 ? e.dp : e.flow) = values;
    e.pres = {"150", "100", "50"};
    e.temp = {"100", "80", "60"};
    e.z = {"0.98", "0.985", "0.99"};
    e.density = density;
    return e;
}

// Water in a 6 in pipe with a size 5 sensor, 100000, 50000 and 25000 lbm/hr.
inline Entry liquid_water() {
    Entry e;
    e.model = "QA01-05-H";
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    e.pres = {"100", "50", "0"};
    e.temp = {"60", "60", "60"};
    return e;
}

// Water at 100 psig and 70 degF in 6.065 in pipe with a size 10 sensor: the
// application of the structural cases "summary QA01 70 degF".
inline Entry qa01_water_70f() {
    Entry e;
    e.model = "QA01-10-H-T2";
    e.id = "6.065";
    e.flow = {"200000", "150000", "80000"};
    e.density = {"62.3", "62.3", "62.3"};
    e.pres = {"100", "100", "100"};
    e.temp = {"70", "70", "70"};
    return e;
}

// Water at 450 psig and 150 degF in 6.065 in pipe with a hot-tap model: K = 0.72973
// and 6.91704 in H2O at 200000 lbm/hr, as worked out for the hot-tap sheet.
inline Entry hot_tap_water() {
    Entry e = liquid_water();
    e.model = "QH01-10-H-T2-B5B";
    e.id = "6.065";
    e.flow = {"700000", "150000", "80000"};
    e.pres = {"450", "450", "450"};
    e.temp = {"150", "150", "150"};
    return e;
}

// Superheated steam at 150 psig and 400 degF, 0.3627 lbm/ft^3, in a 10.02 in pipe
// with a size 15 sensor, 50000, 30000 and 10000 lbm/hr, as in flow_cases.py.
inline Entry steam_400f() {
    Entry e;
    e.model = "QA01-15";
    e.id = "10.02";
    e.fluid = 2;
    e.flow = {"50000", "30000", "10000"};
    e.pres = {"150", "150", "150"};
    e.temp = {"400", "400", "400"};
    e.density = {"0.3627", "0.3627", "0.3627"};
    return e;
}

// The water of liquid_water() in a 12 x 12 in duct with a size 10 sensor.
inline Entry duct_water() {
    Entry e = liquid_water();
    e.model = "QA01-10";
    e.id = "12";
    e.width = "12";
    return e;
}

// Metric gas, standard volume flow in NM^3/H from 1.2 and 0.8 mm H2O (the minimum
// left empty), S.G. ideal 0.65 at 500 kPa and 20 degC, in a 202.7 mm pipe.
inline Entry metric_gas_std() {
    Entry e;
    e.units = 1;
    e.model = "QA01-10";
    e.id = "202.7";
    e.fluid = 1;
    e.goal = 5;      // "Std Vol flow from DP"
    e.flow_unit = 4; // "NM^3/H"
    e.dens_unit = 3; // "S.G. ideal"
    e.dp = {"1.2", "0.8", ""};
    e.pres = {"500", "500", "500"};
    e.temp = {"20", "20", "20"};
    e.density = {"0.65", "0.65", "0.65"};
    return e;
}

} // namespace flow_test
