/*
 * Supplies the starting contents of five dialog tables and the label lists drawn with them.
 * Builders return complete arrays, and reset_app_dialog_tables copies them into the globals as one
 * step of reset_dialog_tables. That first happens during static initialization, so the tables must
 * stay plain data that needs no initializer of its own; one that ran later would wipe the
 * contents. A field's position, its label line and its record index are kept by hand in separate
 * places, and a new field has to change them together with the count in the header.
 */
#include "model/dialog_fields.h"
#include "model/dialog_tables.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"

using namespace cp437::literals;
using namespace dialog_fields;

// The tables of the application and of the defaults: base conditions, unit
// systems, supplemental information, menu defaults and default units.

EditField base_cond_table[kBaseCondFields + 2];
EditField units_table[kUnitsFields + 2];
EditField supp_info_table[kSuppInfoFields + 2];
EditField menu_defaults_table[kMenuDefaultsFields + 2];
EditField default_units_table[kDefaultUnitsFields + 2];

namespace {

// A number is followed by the record that picks its unit, and both name the same unit list: record
// 3 takes the factors of pres_units_us, record 4 its names. The temperature has no factors, as a
// factor alone cannot turn °F into °C. Six-wide numbers start at column 44 and seven-wide ones at
// 43, so they all end at column 49.
std::array<EditField, kBaseCondFields + 2> base_cond_builtin() {
    return {{
        text_field(5, 20, 40, "Base"),
        number_field(9, 44, 6, "60.000"),
        pick_field(9, 52, 2, temp_units_us.names, "°F"_cp),
        number_field(10, 44, 6, "14.730", &pres_units_us),
        pick_field(10, 52, 7, pres_units_us.names, "PSI"),
        number_field(11, 44, 6, "14.730", &pres_units_us),
        pick_field(11, 52, 7, pres_units_us.names, "PSI"),
        number_field(12, 43, 7, "62.3663", &base_density_units_us),
        pick_field(12, 52, 8, base_density_units_us.names, "lbm/ft^3"),
        number_field(13, 43, 7, "0.07649", &base_density_units_us),
        pick_field(13, 52, 8, base_density_units_us.names, "lbm/ft^3"),
        number_field(14, 43, 7, "0.99949"),
        text_field(15, 30, 8, "OK"),
        text_field(15, 45, 8, "CANCEL"),
    }};
}

// Selection 0 is "US" in us_metric_list, so both choices start as US.
std::array<EditField, kUnitsFields + 2> units_builtin() {
    return {{
        text_field(9, 28, 32, "Units"),
        chosen_field(11, 43, 6, us_metric_list, 0),
        chosen_field(12, 43, 6, us_metric_list, 0),
        text_field(14, 34, 8, "OK"),
        text_field(14, 48, 8, "CANCEL"),
    }};
}

// Records 1 to 5 are free text, and records 6 and 8 are numbers whose units are picked in 7 and 9.
// Record 10 picks gauge or absolute for the pressure; it has row 17 to itself, which is why the
// label list has a blank line there.
std::array<EditField, kSuppInfoFields + 2> supp_info_builtin() {
    return {{
        text_field(5, 15, 50, "Supplemental Flow Calc Info"),
        text_field(9, 35, 25, ""),
        text_field(10, 35, 25, ""),
        text_field(11, 35, 25, ""),
        text_field(12, 35, 25, ""),
        text_field(13, 35, 25, ""),
        number_field(15, 46, 4, ""),
        pick_field(15, 55, 2, temp_units_us.names, ""),
        number_field(16, 46, 5, "", &pres_units_us),
        pick_field(16, 55, 7, pres_units_us.names, ""),
        pick_field(17, 55, 8, pres_kind_list, ""),
        text_field(18, 30, 8, "OK"),
        text_field(18, 45, 8, "CANCEL"),
    }};
}

// The three goal fields each use the list of their own fluid, so a selection index means different
// things in them: 1 is "DP from Act Vol flow" for liquid and gas but "Mass flow from DP" for
// steam.
std::array<EditField, kMenuDefaultsFields + 2> menu_defaults_builtin() {
    return {{
        text_field(5, 13, 54, "General Menu Defaults"),
        pick_field(9, 36, 8, fluid_type_list, ""),
        pick_field(11, 36, 30, liquid_goal_list, ""),
        pick_field(12, 36, 30, gas_goal_list, ""),
        pick_field(13, 36, 30, steam_goal_list, ""),
        pick_field(15, 40, 3, yes_no_list, ""),
        text_field(17, 29, 8, "OK"),
        text_field(17, 44, 8, "CANCEL"),
    }};
}

// Fields go row by row, US before metric. Up to the pressure row the US field has the odd index,
// as in 1 and 2 for the schedule. The pressure kind is an extra third field, record 13, so from
// temperature on the US field has the even index: 14 and 15, then 16 and 17. Code that steps
// through in pairs must allow for that.
std::array<EditField, kDefaultUnitsFields + 2> default_units_builtin() {
    constexpr int us = 39, metric = 50;
    return {{
        text_field(5, 15, 52, "Default Units"),
        pick_field(9, us, 7, schedule_list_us, ""),
        pick_field(9, metric, 7, schedule_list_metric, ""),
        pick_field(10, us, 7, liq_flow_units_us.names, ""),
        pick_field(10, metric, 7, liq_flow_units_metric.names, ""),
        pick_field(11, us, 7, std_gas_flow_units_us.names, ""),
        pick_field(11, metric, 7, std_gas_flow_units_metric.names, ""),
        pick_field(12, us, 7, act_gas_flow_units_us.names, ""),
        pick_field(12, metric, 7, act_gas_flow_units_metric.names, ""),
        pick_field(13, us, 7, mass_flow_units_us.names, ""),
        pick_field(13, metric, 7, mass_flow_units_metric.names, ""),
        pick_field(14, us, 7, pres_units_us.names, ""),
        pick_field(14, metric, 7, pres_units_metric.names, ""),
        pick_field(14, 59, 8, pres_kind_list, ""),
        pick_field(15, us, 2, temp_units_us.names, ""),
        pick_field(15, metric, 2, temp_units_metric.names, ""),
        pick_field(16, us, 10, liq_density_units_us.names, ""),
        pick_field(16, metric, 10, liq_density_units_metric.names, ""),
        pick_field(17, us, 10, gas_density_units_us.names, ""),
        pick_field(17, metric, 10, gas_density_units_metric.names, ""),
        pick_field(18, us, 8, base_density_units_us.names, ""),
        pick_field(18, metric, 8, base_density_units_metric.names, ""),
        text_field(19, 32, 8, "OK"),
        text_field(19, 47, 8, "CANCEL"),
    }};
}

} // namespace

// The text after the gap in the last data line stands where other rows have their unit field:
// character 29 falls on column 20 + 3 + 29 = 52. The gap before it leaves columns 43 to 49 free
// for the number.
const char* const base_cond_labels[] = {
    "Input new base conditions:",
    " ",
    "Base Temperature  :",
    "Base Pressure     :",
    "Atmospheric Pres  :",
    "H2O Density @ Base:",
    "Air Desity @ Base :",
    "Air Comp @ Base   :          Zb(air)",
    "       ┌──────┐       ┌──────┐"_cp,
    "       │  OK  │       │CANCEL│"_cp,
    "       └──────┘       └──────┘"_cp,
    nullptr,
};
// The gap in the first two lines covers columns 40 to 49, and the six-wide fields at column 43 fit
// inside it. Longer wording on either side would run into the field.
const char* const units_labels[] = {
    "Pipe Size          (US/Metric)",
    "Base Units         (US/Metric)",
    " ",
    "   ┌──────┐      ┌──────┐"_cp,
    "   │  OK  │      │CANCEL│"_cp,
    "   └──────┘      └──────┘"_cp,
    nullptr,
};
const char* const supp_info_labels[] = {
    "Input Supplemental Information...",
    " ",
    "Customer       :",
    "Customer PO    :",
    "Tag Information:",
    "Serial Number  :",
    "Processed by   :",
    " ",
    "Max Piping Design Temp   :",
    "Max Piping Design Pres   :",
    " ",
    "            ┌──────┐       ┌──────┐"_cp,
    "            │  OK  │       │CANCEL│"_cp,
    "            └──────┘       └──────┘"_cp,
    nullptr,
};
// Blank lines are " " and not nullptr, because the first nullptr ends the list. Each one holds a
// screen row: without the one after the fluid type, the goal labels would sit one row above their
// fields.
const char* const menu_defaults_labels[] = {
    "Input new defaults......",
    " ",
    "Default Fluid Type:",
    " ",
    "For liquid, calc  :",
    "For gas, calc     :",
    "For steam, calc   :",
    " ",
    "API 2530/AGA 3 for Qv?",
    " ",
    "             ┌──────┐       ┌──────┐"_cp,
    "             │  OK  │       │CANCEL│"_cp,
    "             └──────┘       └──────┘"_cp,
    nullptr,
};
const char* const default_units_labels[] = {
    "Input new default units:",
    "                       US       Metric",
    "Pipe Schedule      :",
    "Liquid Volume Flow :",
    "Std Gas Volume Flow:",
    "Act Gas Volume Flow:",
    "Mass Flow          :",
    "Pressure           :",
    "Temperature        :",
    "Liquid Density     :",
    "Gas Density        :",
    "Steam Density      :",
    "              ┌──────┐       ┌──────┐"_cp,
    "              │  OK  │       │CANCEL│"_cp,
    "              └──────┘       └──────┘"_cp,
    nullptr,
};

// The tables do not depend on each other, so the order of the copies is free. Each builder and its
// table take their size from the same constant.
void reset_app_dialog_tables() {
    copy_table(base_cond_builtin(), base_cond_table);
    copy_table(units_builtin(), units_table);
    copy_table(supp_info_builtin(), supp_info_table);
    copy_table(menu_defaults_builtin(), menu_defaults_table);
    copy_table(default_units_builtin(), default_units_table);
}
