/*
 * Points the entry, base condition and supplementary fields at the lists and factors of the
 * current unit systems. apply_unit_systems settles pipe_units and base_units first, since the
 * steps after it read them, then resets the base conditions and the entry fields' units. Those
 * resets overwrite texts, so base conditions and unit texts to be kept from a file have to be put
 * in after it runs.
 */
#include "model/apply_units.h"

#include <cstring>

#include "model/app_state.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"

namespace {

void set_text(char* data, std::size_t size, const char* text) {
    // Clearing first and copying at most size - 1 characters keeps the text terminated, with no
    // old bytes behind it.
    std::memset(data, 0, size);
    std::strncpy(data, text, size - 1);
}

// A base condition unit field on the first entry of its list, and its value field.
void set_base(int unit_field, const UnitList& list, int value_field, const char* value) {
    EditField& unit = base_cond_table[unit_field];
    unit.menuptr = list.names;
    unit.sel = 0;
    set_text(unit.data, sizeof unit.data, list.names[0]);
    EditField& v = base_cond_table[value_field];
    set_text(v.data, sizeof v.data, value);
    v.convptr = list.factors;
}

} // namespace

void set_field_list(int n, PickList list) {
    ScreenField& f = FC_EDITBASE[n];
    int sel = default_sel_get(list);
    // A stored default beyond the list (a damaged defaults file) takes the first entry.
    if (sel >= list_count(list)) sel = 0;
    f.menuptr = list;
    f.sel = static_cast<std::uint8_t>(sel);
    set_text(f.data, sizeof f.data, list[sel]);
}

// Each value goes with the first unit of its list, which set_base selects, so reordering a unit
// list would change what these numbers mean.
void apply_base_units(int units) {
    bool metric = units == 1;
    const UnitList& temp = by_units(units, temp_units_us, temp_units_metric);
    const UnitList& pres = by_units(units, pres_units_us, pres_units_metric);
    const UnitList& dens = by_units(units, base_density_units_us, base_density_units_metric);
    set_base(2, temp, 1, metric ? "15.6" : "60.00");
    set_base(4, pres, 3, metric ? "101.32" : "14.73");
    set_base(6, pres, 5, metric ? "101.32" : "14.73");
    set_base(8, dens, 7, metric ? "1.00000" : "62.3663");
    set_base(10, dens, 9, metric ? "0.00122" : "0.07649");
}

UnitChange apply_unit_systems(bool from_file) {
    UnitChange change;
    if (!from_file && pipe_units != units_table[1].sel) {
        pipe_units = units_table[1].sel;
        change.pipe = true;
    }
    // Outside the test above because a loaded pipe_units needs its list too; the field's text is
    // not touched.
    FC_EDITBASE[fc::Schedule].menuptr = pipe_units == 1 ? schedule_list_metric : schedule_list_us;

    if (!from_file) {
        // Leaving here keeps typed base conditions and chosen units when the base system is the
        // same as before.
        if (base_units == units_table[2].sel) return change;
        base_units = units_table[2].sel;
    }
    change.base = true;
    apply_base_units(base_units);

    const UnitList& temp = by_units(base_units, temp_units_us, temp_units_metric);
    const UnitList& pres = by_units(base_units, pres_units_us, pres_units_metric);
    const UnitList& dp = by_units(base_units, dp_units_us, dp_units_metric);
    set_field_list(fc::TempUnit, temp.names);
    set_field_list(fc::PresUnit, pres.names);
    for (int n = fc::Pres; n < fc::Pres + 3; ++n) FC_EDITBASE[n].convptr = pres.factors;
    set_field_list(fc::DPUnit, dp.names);
    for (int n = fc::DP; n < fc::DP + 3; ++n) FC_EDITBASE[n].convptr = dp.factors;

    // Only lists and factors are replaced here; the texts and selections of these fields stay.
    supp_info_table[7].menuptr = temp.names;
    supp_info_table[9].menuptr = pres.names;
    supp_info_table[8].convptr = pres.factors;
    return change;
}
