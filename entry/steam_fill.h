#pragma once
// F4 in a density field: the steam density of that column from its pressure
// and temperature (and, for saturated steam, the one of them that is missing)
// by the application's steam tables; for a liquid named "Water", the density
// of liquid water by IAPWS-IF97.

#include "calc/steam.h"

void steam_fill_density(int column); // 0 maximum, 1 nominal, 2 minimum

// The column's state as F4 finds it, nothing shown or written: the result of
// steam_column (water_column for liquid water), out holding it when above 0.
int steam_state(int column, SteamColumn& out);
