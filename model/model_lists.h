#pragma once
// The sensor code lists: each entry is the code, blanks and the 0xDD bar, then
// a description. The code is the entry's first token.

#include "model/edit_field.h"

extern const char* const model_list[];
extern const char* const sensor_size_list[];   // 05, 10, 15
extern const char* const sensor_size_list_a[]; // 05, 10
extern const char* const sensor_size_list_b[]; // 10, 15
extern const char* const orientation_list[];
extern const char* const head_list_1[];
extern const char* const head_list_2[];
extern const char* const head_list_3[];
extern const char* const access_valve_list_3[];
extern const char* const access_valve_list_5[];
extern const char* const access_valve_list_8[];
extern const char* const flanged_valve_list_3[];
extern const char* const flanged_valve_list_5[];
extern const char* const flanged_valve_list_8[];
extern const char* const flange_list_4[];
extern const char* const flange_list_6[];
extern const char* const flange_list_8[];
