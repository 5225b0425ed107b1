#pragma once
// The Fluid & Flow table: the 37 fields of the entry screen. Other subsystems
// refer to its fields by number; in each group of three the columns are
// maximum, nominal and minimum flow conditions.

#include "model/edit_field.h"

inline constexpr int kFcFields = 37;
extern ScreenField FC_EDITBASE[kFcFields];

// Field numbers that carry a meaning of their own.
namespace fc {
inline constexpr int Model = 0, PipeSize = 1, Schedule = 2, ID = 3, Wall = 4, Width = 5,
                     FluidType = 6, FluidName = 7, Calculate = 8, Spare = 9, Flow = 10,
                     FlowUnit = 13, Pres = 14, PresUnit = 17, PresKind = 18, Temp = 19,
                     TempUnit = 22, DP = 23, DPUnit = 26, Density = 27, BaseDensity = 30,
                     DensityUnit = 31, Compress = 32, BaseCompress = 35, CpCv = 36;
}

// Puts the table back to its built-in contents.
void reset_fc_editbase();
