/*
 * Keeps one default index for each pick list named in table_lists, found by the list's address and
 * not by its contents. reset_default_sel ties the table entries to their lists and zeroes the
 * indices; default_sel_get and default_sel_set find nothing until it has run.
 */
#include "model/default_sel.h"

#include <array>

#include "model/pick_lists.h"
#include "model/units.h"

DefaultSel default_sel_table[kDefaultSelCount];

namespace {

// The position ties a stored index to its list, so moving a line would give the indices in
// existing defaults files to other lists.
std::array<PickList, kDefaultSelCount> table_lists() {
    return {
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
}

DefaultSel* find(PickList list) {
    for (DefaultSel& d : default_sel_table)
        if (list && d.list == list) return &d;
    return nullptr;
}

} // namespace

int default_sel_get(PickList list) {
    const DefaultSel* d = find(list);
    return d ? d->sel : 0;
}

void default_sel_set(PickList list, int sel) {
    if (DefaultSel* d = find(list)) d->sel = static_cast<std::uint8_t>(sel);
}

void reset_default_sel() {
    auto lists = table_lists();
    for (int i = 0; i < kDefaultSelCount; ++i) default_sel_table[i] = {lists[i], 0};
}

namespace {
// The initialiser runs the reset at program start; until then the table is zeroed and find returns
// null.
[[maybe_unused]] const bool g_defaults_ready = (reset_default_sel(), true);
}
