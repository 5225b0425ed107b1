/*
 * Holds the fluid properties dialog's contents and answers questions about the application's fluid
 * from what the dialogs contain. The chosen steam tables live only as the sel of one record in
 * fluid_props_table, while the fluid type and name are read from FC_EDITBASE at each call, so
 * answers follow edits at once.
 */
#include "model/fluid_props.h"

#include <strings.h>

#include <array>
#include <cstring>
#include <string>

#include "model/app_state.h"
#include "model/dialog_fields.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/text.h"

using namespace cp437::literals;
using namespace dialog_fields;

// Entry order must match the SteamTables values, since sel is read as 0 for IFC67 and 1 for IF97.
const char* const steam_tables_list[] = {"IFC-67", "IAPWS-IF97", nullptr};
const char* const viscosity_unit_list[] = {"cP", "mPa·s"_cp, nullptr};

EditField fluid_props_table[kFluidPropsFields + 2];

namespace {

std::array<EditField, kFluidPropsFields + 2> fluid_props_builtin() {
    return {{
        text_field(5, 20, 40, "Fluid Properties"),
        chosen_field(9, 44, 10, steam_tables_list, 0),
        number_field(11, 44, 7, ""),
        chosen_field(11, 53, 5, viscosity_unit_list, 0),
        number_field(12, 44, 7, ""),
        number_field(13, 44, 7, ""),
        text_field(15, 30, 8, "OK"),
        text_field(15, 45, 8, "CANCEL"),
    }};
}

} // namespace

const char* const fluid_props_labels[] = {
    "Fluid properties of this application:",
    " ",
    "Steam Tables       :",
    " ",
    "Viscosity, maximum :",
    "Viscosity, nominal :",
    "Viscosity, minimum :",
    " ",
    "       ┌──────┐       ┌──────┐"_cp,
    "       │  OK  │       │CANCEL│"_cp,
    "       └──────┘       └──────┘"_cp,
    nullptr,
};

void reset_fluid_props_table() { copy_table(fluid_props_builtin(), fluid_props_table); }

// A sel other than 1 counts as IFC-67.
SteamTables app_steam_tables() {
    return fluid_props_table[fp::Tables].sel == 1 ? SteamTables::IF97 : SteamTables::IFC67;
}

bool steam_by_if97() {
    return FC_EDITBASE[fc::FluidType].sel == 2 && app_steam_tables() == SteamTables::IF97;
}

const char* steam_tables_name(SteamTables tables) {
    return steam_tables_list[tables == SteamTables::IF97 ? 1 : 0];
}

// Text and sel are set together because a pick field keeps its choice in both; positions and lists
// stay as they are.
void clear_fluid_props() {
    EditField& tables = fluid_props_table[fp::Tables];
    std::strcpy(tables.data, steam_tables_list[0]);
    tables.sel = 0;
    // Columns 0, 1 and 2 map to fields 2, 4 and 5, stepping over the unit in field 3.
    for (int c = 0; c < 3; ++c)
        std::memset(fluid_props_table[fp::viscosity_field(c)].data, 0,
                    sizeof fluid_props_table[0].data);
    EditField& unit = fluid_props_table[fp::ViscosityUnit];
    unit.sel = base_units == 1 ? 1 : 0;
    std::strcpy(unit.data, viscosity_unit_list[unit.sel]);
}

bool fluid_named(const char* name) {
    const std::string text(platform::trimmed(FC_EDITBASE[fc::FluidName].data));
    return strcasecmp(text.c_str(), name) == 0;
}

bool liquid_water() { return FC_EDITBASE[fc::FluidType].sel == 0 && fluid_named("Water"); }
