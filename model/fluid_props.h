#pragma once
// The fluid properties of an application that its 1967-era layout has no room
// for: the steam tables it is sized with, and the viscosity of each column.
// Their fields are those of fluid_props_table (model/dialog_tables.h).

#include <cstdint>

#include "model/edit_field.h"

// The formulation of an application's steam: the 1967 one of every stored
// file (and of New), or IAPWS-IF97.
enum class SteamTables : std::uint8_t { IFC67 = 0, IF97 = 1 };

namespace fp {
// Fields of fluid_props_table: the viscosity unit stands beside the maximum.
inline constexpr int Tables = 1, ViscosityMax = 2, ViscosityUnit = 3, ViscosityNom = 4,
                     ViscosityMin = 5;
// The viscosity field of column c (0 maximum, 1 nominal, 2 minimum).
inline constexpr int viscosity_field(int c) { return c == 0 ? ViscosityMax : ViscosityMax + 1 + c; }
} // namespace fp

extern const char* const steam_tables_list[];   // "IFC-67", "IAPWS-IF97"
extern const char* const viscosity_unit_list[]; // "cP", "mPa·s": the same size

// The steam tables the application has chosen.
SteamTables app_steam_tables();
// Its fluid is steam and its steam tables IAPWS-IF97: the reports say so.
bool steam_by_if97();
// Its name as the list shows it.
const char* steam_tables_name(SteamTables tables);

// What New gives: IFC-67, no viscosity, the unit of the base unit system.
void clear_fluid_props();

// The fluid name of the Fluid & Flow screen is name, compared without regard
// to case and trailing blanks.
bool fluid_named(const char* name);
// A liquid named "Water": its density comes from IAPWS-IF97 region 1 (or 3).
bool liquid_water();
