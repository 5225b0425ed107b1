#pragma once
// The dialog tables: record 0 the header, then the fields, then OK and CANCEL.
// Each has a label list of the static lines drawn inside its box.

#include "model/edit_field.h"

extern EditField monitor_table[18];
extern const char* const monitor_labels[];
extern EditField rep_info_table[7];
extern const char* const rep_info_labels[];

// The maker's lines of the splash screen, also the initial rep information.
extern const char* const maker_name_line;
extern const char* const maker_street_line;
extern const char* const maker_town_line;
extern const char* const maker_phone_line;
extern const char* const maker_fax_line;

// Puts every dialog table back to its built-in contents.
void reset_dialog_tables();
