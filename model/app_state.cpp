/*
 * Holds the application's state bytes and returns the entry fields and application tables to New's
 * defaults. compute_env derives the fluid environment from the field texts and base_units, so it
 * has to run again after either changes; reset_app_fields ends with it. The default selections and
 * the unit systems must be in place before that reset, which reads them.
 */
#include "model/app_state.h"

#include <cstring>
#include <initializer_list>

#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "model/pick_lists.h"

std::uint8_t pipe_units = 0;
std::uint8_t base_units = 0;
std::uint8_t c_env[4] = {};
std::uint8_t p_env[4] = {};
std::uint8_t app_changed = 0;
char app_file_name[kAppFileNameSize] = {};
std::uint16_t app_version[2] = {};

namespace {

int index_in_own_list(int n) { return list_index(FC_EDITBASE[n].data, FC_EDITBASE[n].menuptr); }

std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

// Empties fields first..last (1-based) of a dialog table.
template <std::size_t N>
void clear_texts(EditField (&table)[N], int first, int last) {
    for (int n = first; n <= last; ++n) std::memset(table[n].data, 0, sizeof table[n].data);
}

} // namespace

void compute_env() {
    int fluid = list_index(FC_EDITBASE[fc::FluidType].data, fluid_type_list);
    int i = index_in_own_list(fc::Calculate);
    int q = 0, goal = 0;
    if (fluid == 2) {
        goal = list_index(FC_EDITBASE[fc::Calculate].data, steam_goal_list);
    } else {
        // Outside steam, entries 0 to 2 are the three flow kinds with goal 0 and the next three
        // repeat them with goal 1: entry 4 gives q 1, goal 1. Steam leaves q at 0, mass flow.
        q = i <= 2 ? i : i - 3;
        goal = i > 2 ? 1 : 0;
    }
    int d = index_in_own_list(fc::DensityUnit);
    int o = base_units == 1 ? 1 : 0;
    // The list starts with one mass density in US units and two in Metric, and these all count as
    // 0. Metric entry 3 gives 3 - 1 = 2, while US entry 3 stays 3.
    int dens = d < 1 + o ? 0 : d - o;
    c_env[kEnvFluid] = u8(fluid);
    c_env[kEnvQ] = u8(q);
    c_env[kEnvGoal] = u8(goal);
    c_env[kEnvDens] = u8(dens);
}

void reset_app_fields() {
    // New has read the defaults file just before (the default selections and units).
    for (int n = 0; n <= fc::DensityUnit; ++n) {
        ScreenField& f = FC_EDITBASE[n];
        std::memset(f.data, 0, sizeof f.data);
        // The default belongs to the list the field has now, so the lists must already suit the
        // unit systems. A field without a list keeps its sel.
        if (f.menuptr) f.sel = u8(default_sel_get(f.menuptr));
    }
    for (int n = fc::Compress; n <= fc::BaseCompress; ++n) std::strcpy(FC_EDITBASE[n].data, "1.000");
    std::strcpy(FC_EDITBASE[fc::CpCv].data, "1.300");

    clear_texts(supp_info_table, 1, 10);
    clear_texts(tp_override_table, 1, 31);
    clear_texts(dim_override_table, 1, 3);
    clear_texts(k_override_table, 1, 2);
    clear_transmitter_inputs();
    tp_override_table[1].sel = 1;
    dim_override_table[1].sel = 1;
    k_override_table[1].sel = 1;
    clear_fluid_props();

    // Comes after the loop above, which gives fields the default of their list; the fluid's
    // default is taken from the menu defaults table instead.
    FC_EDITBASE[fc::FluidType].sel = menu_defaults_table[1].sel;
    compute_env();
}

void name_units_in_use() {
    for (int n : {fc::FlowUnit, fc::PresUnit, fc::PresKind, fc::TempUnit, fc::DPUnit, fc::DensityUnit}) {
        ScreenField& f = FC_EDITBASE[n];
        // A text already present is left alone, even if it differs from the selection. A field
        // without a list has no entry to take a name from.
        if (f.data[0] != '\0' || !f.menuptr) continue;
        // The calculation reads a selection beyond the list as its first entry.
        const int sel = f.sel < list_count(f.menuptr) ? f.sel : 0;
        std::strncpy(f.data, f.menuptr[sel], sizeof f.data - 1);
    }
}

// Touches the state bytes only; the entry fields and dialog tables keep their contents.
void reset_app_state() {
    pipe_units = base_units = 0;
    std::memset(c_env, 0, sizeof c_env);
    std::memset(p_env, 0, sizeof p_env);
    app_changed = 0;
    std::memset(app_file_name, 0, sizeof app_file_name);
    app_version[0] = app_version[1] = 0;
}
