/*
 * Adapts the entry screen to the current fluid, goal, flow quantity and density kind. Each refresh
 * function calls compute_env, reads its choices from c_env, and then changes unit lists,
 * conversion factors and enabled flags in FC_EDITBASE and redraws the fields concerned. At its end
 * it copies just its own item to p_env, so a change in another item is not marked as handled.
 */
#include "entry/rearrange.h"

#include "entry/caution.h"
#include "entry/entry_layout.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "screen/screen.h"

namespace {

constexpr int kLiquid = 0, kGas = 1;

// Gives count neighbouring fields the same factor table; the callers use it for the three columns
// of a quantity.
void set_factors(int first, int count, const UnitList& list) {
    for (int n = first; n < first + count; ++n) FC_EDITBASE[n].convptr = list.factors;
}

// Enables or disables field n and draws it in input_attr or dimmed.
void enable(int n, bool on) {
    FC_EDITBASE[n].enabled = on ? 1 : 0;
    draw_entry_field(n, on ? input_attr : dimmed_attr());
}

// A field given its list and default entry, drawn.
void show_field_list(int n, PickList list) {
    set_field_list(n, list);
    draw_entry_field(n, input_attr);
}

} // namespace

void refresh_fluid() {
    compute_env();
    int fluid = c_env[kEnvFluid];
    // The liquid lists are the starting point. Gas replaces them, and a fluid that is neither
    // liquid nor gas gets the steam lists.
    PickList names = liquid_name_list;
    PickList goals = liquid_goal_list;
    const UnitList* dens = &by_units(base_units, liq_density_units_us, liq_density_units_metric);
    if (fluid == kGas) {
        names = gas_name_list;
        goals = gas_goal_list;
        dens = &by_units(base_units, gas_density_units_us, gas_density_units_metric);
    } else if (fluid != kLiquid) {
        names = steam_name_list;
        goals = steam_goal_list;
        dens = &by_units(base_units, base_density_units_us, base_density_units_metric);
    }
    show_field_list(fc::DensityUnit, dens->names);
    show_field_list(fc::Calculate, goals);
    // The factors come from the same UnitList as the names shown above, so names and factors
    // change together.
    set_factors(fc::Density, 3, *dens);

    // Any fluid name may be typed, so the list only offers names; none is chosen.
    ScreenField& name = FC_EDITBASE[fc::FluidName];
    // Set directly instead of through show_field_list, which would put a default entry into the
    // field. The old name is cleared in the data and on the screen, since it may not suit the new
    // fluid.
    name.menuptr = names;
    name.sel = 0;
    name.data[0] = '\0';
    clear_chars(name.row, name.col, 1, name.width);

    bool cp_cv = fluid != kLiquid;
    enable(fc::CpCv, cp_cv);
    paint_entry_label(fc::CpCv, cp_cv ? main_attr : dimmed_attr());
    p_env[kEnvFluid] = c_env[kEnvFluid];
}

void refresh_goal() {
    compute_env();
    bool from_flow = c_env[kEnvGoal] == 0;
    // Goal 0 makes the three flow fields the input and the three DP fields the result; another
    // goal swaps the rows. The result row is disabled and drawn in calc_attr.
    int entered = from_flow ? fc::Flow : fc::DP;
    int result = from_flow ? fc::DP : fc::Flow;
    for (int i = 0; i < 3; ++i) {
        FC_EDITBASE[entered + i].enabled = 1;
        draw_entry_field(entered + i, input_attr);
        FC_EDITBASE[result + i].enabled = 0;
        draw_entry_field(result + i, calc_attr);
    }
    p_env[kEnvGoal] = c_env[kEnvGoal];
}

void refresh_quantity() {
    compute_env();
    int fluid = c_env[kEnvFluid];
    int q = c_env[kEnvQ];
    const UnitList* names = &by_units(base_units, mass_flow_units_us, mass_flow_units_metric);
    const UnitList* factors = names;
    if (q != 0 && fluid == kGas) {
        // For gas, quantity 1 takes names and factors from the actual flow list. A higher quantity
        // shows the standard flow names but keeps the actual flow factors.
        factors = &by_units(base_units, act_gas_flow_units_us, act_gas_flow_units_metric);
        names = q == 1 ? factors
                       : &by_units(base_units, std_gas_flow_units_us, std_gas_flow_units_metric);
    } else if (q != 0) {
        names = factors = &by_units(base_units, liq_flow_units_us, liq_flow_units_metric);
    }
    show_field_list(fc::FlowUnit, names->names);
    set_factors(fc::Flow, 3, *factors);
    if (fluid == kLiquid && q == 2) caution_box(liquid_std_flow_caution);
    p_env[kEnvQ] = c_env[kEnvQ];
}

void refresh_density() {
    compute_env();
    int q = c_env[kEnvQ];
    int dens = c_env[kEnvDens];
    // The two base fields are not enabled together. With quantity 2, kinds 0 and 1 open the base
    // density, and kinds 2 and 4 the base compressibility; kind 3 opens the latter for whatever
    // quantity is set.
    enable(fc::BaseDensity, q == 2 && dens <= 1);
    enable(fc::BaseCompress, dens == 3 || (q == 2 && (dens == 2 || dens == 4)));
    bool compress = dens >= 2;
    for (int n = fc::Compress; n < fc::Compress + 3; ++n) enable(n, compress);
    paint_entry_label(fc::Compress, compress ? main_attr : dimmed_attr());
    if (c_env[kEnvFluid] == kGas && dens == 1) caution_box(gas_sg_flow_caution);
    if (c_env[kEnvFluid] == kGas && dens == 3) caution_box(gas_sg_real_caution);
    p_env[kEnvDens] = c_env[kEnvDens];
}
