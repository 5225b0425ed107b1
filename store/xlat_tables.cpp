/*
 * Translates between the program's pick lists and factor arrays, the row numbers that application
 * files store for them, and the values that two previous versions stored instead. Two fixed tables
 * hold the pairs, and the lookups scan them from the first row. Saving goes from pointer to row,
 * and loading goes from row or previous value back to pointer. A failed lookup gives kNoRow or
 * null, so callers must be ready for both.
 */
#include "store/xlat_tables.h"

#include "model/model_lists.h"
#include "model/pick_lists.h"
#include "model/units.h"

namespace {

// A row's position is the number stored in files, so reordering or inserting rows would make
// existing files refer to other lists. A new list belongs at the end, with kListXlatRows raised to
// match.
std::array<ListXlat, kListXlatRows> build_lists() {
    return {{
        {gas_goal_list, {0x3902, 0x396A}},
        {liquid_goal_list, {0x38EE, 0x3956}},
        {steam_goal_list, {0x38FC, 0x3964}},
        {gas_name_list, {0x3920, 0x3988}},
        {liquid_name_list, {0x3918, 0x3980}},
        {steam_name_list, {0x3928, 0x3990}},
        {mass_flow_units_us.names, {0x38C6, 0x392E}},
        {std_gas_flow_units_us.names, {0x3876, 0x38DE}},
        {act_gas_flow_units_us.names, {0x387E, 0x38E6}},
        {liq_flow_units_us.names, {0x3824, 0x388C}},
        {mass_flow_units_metric.names, {0x38DA, 0x3942}},
        {std_gas_flow_units_metric.names, {0x3892, 0x38FA}},
        {act_gas_flow_units_metric.names, {0x38A0, 0x3908}},
        {liq_flow_units_metric.names, {0x3850, 0x38B8}},
        {gas_density_units_us.names, {0x3774, 0x37DC}},
        {base_density_units_us.names, {0x375E, 0x37C6}},
        {liq_density_units_us.names, {0x373C, 0x37A4}},
        {gas_density_units_metric.names, {0x3794, 0x37FC}},
        {base_density_units_metric.names, {0x3766, 0x37CE}},
        {liq_density_units_metric.names, {0x374A, 0x37B2}},
        {sensor_size_list, {0x35CC, 0x3634}},
        {sensor_size_list_a, {0x35D4, 0x363C}},
        {sensor_size_list_b, {0x35DA, 0x3642}},
        {head_list_1, {0x35E6, 0x364E}},
        {head_list_2, {0x35EE, 0x3656}},
        {head_list_3, {0x35FA, 0x3662}},
        {access_valve_list_3, {0x3606, 0x366E}},
        {access_valve_list_5, {0x3612, 0x367A}},
        {access_valve_list_8, {0x361E, 0x3686}},
        {flanged_valve_list_3, {0x362A, 0x3692}},
        {flanged_valve_list_5, {0x3640, 0x36A8}},
        {flanged_valve_list_8, {0x3656, 0x36BE}},
        {flange_list_4, {0x366C, 0x36D4}},
        {flange_list_6, {0x367A, 0x36DD}},
        {flange_list_8, {0x3688, 0x36F0}},
    }};
}

// Positions here are stored too and must stay as they are. The standard gas flows have no row of
// their own, since they share the actual gas flow factors.
std::array<FactorXlat, kFactorXlatRows> build_factors() {
    return {{
        {mass_flow_units_us.factors, {0x38CE, 0x3936}},
        {act_gas_flow_units_us.factors, {0x3886, 0x38EE}},
        {liq_flow_units_us.factors, {0x3834, 0x389C}},
        {mass_flow_units_metric.factors, {0x38E2, 0x394A}},
        {act_gas_flow_units_metric.factors, {0x38AE, 0x3916}},
        {liq_flow_units_metric.factors, {0x385E, 0x38C6}},
        {gas_density_units_us.factors, {0x3780, 0x37E8}},
        {base_density_units_us.factors, {0x3762, 0x37CA}},
        {liq_density_units_us.factors, {0x3742, 0x37AA}},
        {gas_density_units_metric.factors, {0x37A2, 0x380A}},
        {base_density_units_metric.factors, {0x376C, 0x37D4}},
        {liq_density_units_metric.factors, {0x3752, 0x37BA}},
    }};
}

// Guards the index version - 1 into previous, which has two elements: version 0 would read before
// it and version 3 past it.
bool valid_version(int version) { return version == 1 || version == 2; }

} // namespace

const std::array<ListXlat, kListXlatRows>& list_xlat_table() {
    // Built on the first call and then kept, so the reference returned stays valid until the
    // program ends.
    static const std::array<ListXlat, kListXlatRows> table = build_lists();
    return table;
}

const std::array<FactorXlat, kFactorXlatRows>& factor_xlat_table() {
    static const std::array<FactorXlat, kFactorXlatRows> table = build_factors();
    return table;
}

// Matches the pointer, not the texts, so a copy of a list with the same entries is not found. A
// null list gives kNoRow. The narrowing is harmless while the row count stays below 0xFF, which is
// reserved for kNoRow.
std::uint8_t list_row(PickList list) {
    const auto& t = list_xlat_table();
    for (int i = 0; i < kListXlatRows; ++i)
        if (list && t[i].list == list) return static_cast<std::uint8_t>(i);
    return kNoRow;
}

std::uint8_t factor_row(const float* factors) {
    const auto& t = factor_xlat_table();
    for (int i = 0; i < kFactorXlatRows; ++i)
        if (factors && t[i].factors == factors) return static_cast<std::uint8_t>(i);
    return kNoRow;
}

// The range check also covers kNoRow: 255 is beyond the last row, 34, so a list saved as being in
// no row comes back as null.
PickList list_of_row(int row) {
    return row >= 0 && row < kListXlatRows ? list_xlat_table()[row].list : nullptr;
}

const float* factors_of_row(int row) {
    return row >= 0 && row < kFactorXlatRows ? factor_xlat_table()[row].factors : nullptr;
}

// The version must be the right one, because the same number can occur in both columns: 0x3656 is
// flanged_valve_list_8 in version 1 but head_list_2 in version 2.
PickList list_of_previous(int version, std::uint32_t value) {
    if (!valid_version(version)) return nullptr;
    for (const ListXlat& r : list_xlat_table())
        if (r.previous[version - 1] == value) return r.list;
    return nullptr;
}

// Lists and factor arrays are searched apart, as their values overlap as well: 0x38C6 is a list in
// version 1 and a factor array in version 2.
const float* factors_of_previous(int version, std::uint32_t value) {
    if (!valid_version(version)) return nullptr;
    for (const FactorXlat& r : factor_xlat_table())
        if (r.previous[version - 1] == value) return r.factors;
    return nullptr;
}

// Goes through the unit lists themselves rather than the row tables, because only a UnitList ties
// names to factors. Goal, fluid name, sensor and valve lists match none of them and give null.
const float* factors_of_unit_list(PickList list) {
    static const UnitList* const lists[] = {
        &mass_flow_units_us,       &std_gas_flow_units_us,     &act_gas_flow_units_us,
        &liq_flow_units_us,        &mass_flow_units_metric,    &std_gas_flow_units_metric,
        &act_gas_flow_units_metric, &liq_flow_units_metric,    &gas_density_units_us,
        &base_density_units_us,    &liq_density_units_us,      &gas_density_units_metric,
        &base_density_units_metric, &liq_density_units_metric,
    };
    for (const UnitList* u : lists)
        if (list && u->names == list) return u->factors;
    return nullptr;
}
