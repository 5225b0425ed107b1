#pragma once
// The pick lists of the dialogs and the entry screen (unit lists are in units.h).

#include "model/edit_field.h"

extern const char* const us_metric_list[];
extern const char* const yes_no_list[];
extern const char* const monitor_type_list[];
extern const char* const colour_list[];
extern const char* const printer_list[];

// Number of entries before the terminating null.
int list_count(PickList list);
