#pragma once
// F4 in a density field: the steam density of that column from its pressure
// and temperature (and, for saturated steam, the one of them that is missing)
// by the application's steam tables; for a liquid named "Water", the density
// of liquid water by IAPWS-IF97.
void steam_fill_density(int column); // 0 maximum, 1 nominal, 2 minimum
