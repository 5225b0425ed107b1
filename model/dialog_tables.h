#pragma once
// The dialog tables: record 0 the header, then the fields, then OK and CANCEL.
// Each has a label list of the static lines drawn inside its box. The field
// count n of a table (what the form engine is given) is its OK record's index.

#include "model/edit_field.h"

inline constexpr int kBaseCondFields = 12, kUnitsFields = 3, kMenuDefaultsFields = 6,
                     kDefaultUnitsFields = 22, kRepInfoFields = 5, kSuppInfoFields = 11,
                     kMonitorFields = 16, kPrinterFields = 6, kTpOverrideFields = 32,
                     kDimOverrideFields = 4, kKOverrideFields = 3, kTransmitterFields = 5,
                     kFluidPropsFields = 6;

extern EditField base_cond_table[kBaseCondFields + 2];
extern const char* const base_cond_labels[];
extern EditField units_table[kUnitsFields + 2];
extern const char* const units_labels[];
extern EditField menu_defaults_table[kMenuDefaultsFields + 2];
extern const char* const menu_defaults_labels[];
extern EditField default_units_table[kDefaultUnitsFields + 2];
extern const char* const default_units_labels[];
extern EditField rep_info_table[kRepInfoFields + 2];
extern const char* const rep_info_labels[];
extern EditField supp_info_table[kSuppInfoFields + 2];
extern const char* const supp_info_labels[];
extern EditField monitor_table[kMonitorFields + 2];
extern const char* const monitor_labels[];
// setup_display with the settings of monitor_table.
void setup_display();
extern EditField printer_table[kPrinterFields + 2];
extern const char* const printer_labels[];
// Fields of printer_table.
namespace printer_field {
inline constexpr int Extended = 2, Setup = 3, Port = 4, FormFeed = 5;
}
extern EditField tp_override_table[kTpOverrideFields + 2];
extern const char* const tp_override_labels[];
extern EditField dim_override_table[kDimOverrideFields + 2];
extern const char* const dim_override_labels[];
extern EditField k_override_table[kKOverrideFields + 2];
extern const char* const k_override_labels[];
// The transmitter and accuracy inputs; an empty field is not given.
extern EditField transmitter_table[kTransmitterFields + 2];
extern const char* const transmitter_labels[];
// New's values of the transmitter inputs: every field empty.
void clear_transmitter_inputs();
// Where the DP unit's text goes in label 0 (characters from 0).
inline constexpr int kTransmitterUnitAt = 35;
// Steam tables and viscosities: the fields are named in model/fluid_props.h.
extern EditField fluid_props_table[kFluidPropsFields + 2];
extern const char* const fluid_props_labels[];

// The maker's lines of the splash screen, also the initial rep information.
extern const char* const maker_name_line;
extern const char* const maker_street_line;
extern const char* const maker_town_line;
extern const char* const maker_phone_line;
extern const char* const maker_fax_line;

// Puts every dialog table back to its built-in contents.
void reset_dialog_tables();
