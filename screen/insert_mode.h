#pragma once
// The editing mode of the whole run, shown on row 25 from column 75.

#include <cstdint>

extern std::uint8_t insert_mode; // 0 = insert, 1 = overwrite

void toggle_insert();
void draw_insert_indicator();
