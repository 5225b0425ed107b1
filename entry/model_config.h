#pragma once
// The sensor model number: split, checked code by code against the lists that
// fit the choices before it, completed from titled pick lists.

#include <string>

#include "model/edit_field.h"

// Reads the typed model number (any case; separators blank, "-", "." or ","),
// asks for every code that is missing or not valid, leaves the chosen indices
// in sensor_config_table and returns the canonical number (at most 24 characters,
// codes joined by "-"). unmatched, when given, gets the first component whose
// code had to be asked for (missing or not valid), or -1 when none had.
std::string model_config(const char* text, int* unmatched = nullptr);

// A pick list with a title line above a separator. Returns the chosen index, or
// on Esc the index that was current on entry. help may be null.
int titled_pick_list(int row, int col, PickList list, PickList help, int current,
                     const char* title);
