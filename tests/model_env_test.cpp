/*
 * Checks how compute_env turns the texts of three application fields into the indices in c_env,
 * and how default_sel_table remembers a selection for each pick list. The first test writes fields
 * and the unit system, runs compute_env and reads four results; the other two check the order of
 * the table and its access through default_sel_get and default_sel_set. In both areas a miss reads
 * as 0: a text that is not in its list counts as the first entry, and a list that is not in the
 * table has selection 0.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/app_state.h"
#include "model/default_sel.h"
#include "model/fc_editbase.h"
#include "model/model_lists.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "tests/support.h"

namespace {

using EnvTest = ProgramTest;

// A null list keeps the one the field already has, as for the fluid type. The selection index is
// left alone, so the results below come from the text. strcpy does not check the length: text and
// terminator must fit the field.
void set_field(int n, PickList list, const char* text) {
    if (list) FC_EDITBASE[n].menuptr = list;
    std::strcpy(FC_EDITBASE[n].data, text);
}

TEST_F(EnvTest, FluidQuantityGoalAndDensityFromTheTexts) {
    struct Case {
        const char* fluid;
        PickList goals;
        const char* goal;
        PickList densities;
        const char* density;
        int units;
        int fluid_i, q, goal_i, dens;
    } cases[] = {
        // Empty texts count as entry 0 of their lists: liquid, mass flow, DP, density.
        {"", liquid_goal_list, "", liq_density_units_us.names, "", 0, 0, 0, 0, 0},
        {"Liquid", liquid_goal_list, "DP from Std Vol flow", liq_density_units_us.names,
         "S.G. @flow", 0, 0, 2, 0, 1},
        {"Gas", gas_goal_list, "Act Vol flow from DP", gas_density_units_us.names, "S.G. ideal", 0,
         1, 1, 1, 2},
        {"Gas", gas_goal_list, "Std Vol flow from DP", gas_density_units_us.names, "Mol Weight", 0,
         1, 2, 1, 4},
        {"Gas", gas_goal_list, "Mass flow from DP", gas_density_units_us.names, "S.G. real", 0, 1,
         0, 1, 3},
        {"Steam", steam_goal_list, "Mass flow from DP", base_density_units_us.names, "lbm/ft^3", 0,
         2, 0, 1, 0},
        // Steam never has a volume flow; a goal text from another list is entry 0.
        {"Steam", steam_goal_list, "Std Vol flow from DP", base_density_units_us.names, "", 0, 2, 0,
         0, 0},
        // The lookup is exact: other spellings are not in the list.
        {"gas", gas_goal_list, "dp from act vol flow", gas_density_units_us.names, "s.g. ideal", 0,
         0, 0, 0, 0},
        // Metric density lists have two mass-density units before the S.G. kinds.
        {"Gas", gas_goal_list, "", gas_density_units_metric.names, "gm/cm^3", 1, 1, 0, 0, 0},
        {"Gas", gas_goal_list, "", gas_density_units_metric.names, "kg/m^3", 1, 1, 0, 0, 0},
        {"Gas", gas_goal_list, "", gas_density_units_metric.names, "S.G. @flow", 1, 1, 0, 0, 1},
        {"Gas", gas_goal_list, "", gas_density_units_metric.names, "S.G. real", 1, 1, 0, 0, 3},
        {"Gas", gas_goal_list, "", gas_density_units_metric.names, "Mol Weight", 1, 1, 0, 0, 4},
        {"Liquid", liquid_goal_list, "", liq_density_units_metric.names, "kg/m^3", 1, 0, 0, 0, 0},
        {"Liquid", liquid_goal_list, "", liq_density_units_metric.names, "S.G. @flow", 1, 0, 0, 0,
         1},
    };
    // One goal text yields two results: kEnvQ is 0 for mass, 1 for actual and 2 for standard
    // volume flow, and kEnvGoal is 0 when DP is wanted and 1 when flow is. "Std Vol flow from DP"
    // thus gives 2 and 1. The density index must not depend on the unit system, so with metric gas
    // units both mass densities give 0 and "S.G. @flow", third in its list, gives 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fluid) + " / " + c.goal + " / " + c.density);
        // The unit system and all three fields are written again for each case, so no case depends
        // on the one before. They must be set before compute_env, which fills c_env from them.
        base_units = static_cast<std::uint8_t>(c.units);
        set_field(fc::FluidType, nullptr, c.fluid);
        set_field(fc::Calculate, c.goals, c.goal);
        set_field(fc::DensityUnit, c.densities, c.density);
        compute_env();
        EXPECT_EQ(c_env[kEnvFluid], c.fluid_i);
        EXPECT_EQ(c_env[kEnvQ], c.q);
        EXPECT_EQ(c_env[kEnvGoal], c.goal_i);
        EXPECT_EQ(c_env[kEnvDens], c.dens);
    }
}

TEST_F(EnvTest, DefaultSelectionsKeepTheirFileOrder) {
    // The defaults file stores the 28 indices in exactly this order.
    const PickList order[] = {
        schedule_list_us,
        schedule_list_metric,
        fluid_type_list,
        gas_goal_list,
        liquid_goal_list,
        steam_goal_list,
        yes_no_list,
        mass_flow_units_us.names,
        std_gas_flow_units_us.names,
        act_gas_flow_units_us.names,
        liq_flow_units_us.names,
        pres_units_us.names,
        mass_flow_units_metric.names,
        std_gas_flow_units_metric.names,
        act_gas_flow_units_metric.names,
        liq_flow_units_metric.names,
        pres_units_metric.names,
        pres_kind_list,
        temp_units_us.names,
        temp_units_metric.names,
        gas_density_units_us.names,
        base_density_units_us.names,
        liq_density_units_us.names,
        dp_units_us.names,
        gas_density_units_metric.names,
        base_density_units_metric.names,
        liq_density_units_metric.names,
        dp_units_metric.names,
    };
    // Adding a list to the table without adding it here stops the build, so a change of the file
    // layout cannot go unnoticed.
    static_assert(std::size(order) == kDefaultSelCount);
    for (int i = 0; i < kDefaultSelCount; ++i) {
        // Compares addresses, not texts: two lists with equal entries are still different lists.
        EXPECT_EQ(default_sel_table[i].list, order[i]) << "entry " << i;
        EXPECT_EQ(default_sel_table[i].sel, 0) << "entry " << i;
    }
}

// The address of a list is the key, so pass the same array that the table holds and not a copy
// with the same texts.
TEST_F(EnvTest, DefaultSelectionOfListsInAndOutOfTheTable) {
    default_sel_set(gas_goal_list, 4);
    default_sel_set(pres_units_metric.names, 2);
    EXPECT_EQ(default_sel_get(gas_goal_list), 4);
    // The liquid goals have the same texts but defaults of their own.
    EXPECT_EQ(default_sel_get(liquid_goal_list), 0);
    EXPECT_EQ(default_sel_get(pres_units_metric.names), 2);
    // Entry 16 is the metric pressure list in the order checked above, so the store went to the
    // right record.
    EXPECT_EQ(default_sel_table[16].sel, 2);

    // Lists without an entry read as 0 and ignore a store.
    default_sel_set(model_list, 3);
    default_sel_set(liquid_name_list, 2);
    EXPECT_EQ(default_sel_get(model_list), 0);
    EXPECT_EQ(default_sel_get(liquid_name_list), 0);
    EXPECT_EQ(default_sel_get(nullptr), 0);
    // The stores for lists without an entry must not have landed in some other record.
    for (const DefaultSel& d : default_sel_table)
        if (d.list != gas_goal_list && d.list != pres_units_metric.names) {
            EXPECT_EQ(d.sel, 0);
        }
}

} // namespace
