#pragma once
// The pick lists of the dialogs and the entry screen (unit lists are in units.h,
// sensor code lists in model_lists.h).

#include "model/edit_field.h"

extern const char* const us_metric_list[];
extern const char* const yes_no_list[];
extern const char* const monitor_type_list[];
extern const char* const colour_list[];
extern const char* const printer_list[];
extern const char* const ansi_class_list[];

extern const char* const fluid_type_list[];  // 0 liquid, 1 gas, 2 steam
// Index 0..2: DP from mass, actual and standard volume flow; 3..5 the reverse.
extern const char* const liquid_goal_list[];
extern const char* const gas_goal_list[];
extern const char* const steam_goal_list[];
extern const char* const liquid_name_list[];
extern const char* const gas_name_list[];
extern const char* const steam_name_list[];

extern const char* const pres_kind_list[];       // "Gauge", "Absolute"
extern const char* const schedule_list_us[];     // "DUCT" is entry 4
extern const char* const schedule_list_metric[]; // "DUCT" is entry 3

// Number of entries before the terminating null.
int list_count(PickList list);
// Index of the entry equal to the text (exact comparison), 0 when none is.
int list_index(const char* text, PickList list);
