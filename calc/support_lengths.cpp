// Where the sensor is supported: the length from the pipe's outside to the
// support point (ODS), and to the opposite support (ODT), in inches.

#include <array>

#include "calc/calc_block.h"
#include "calc/finite.h"
#include "calc/numfield.h"
#include "calc/sensor_choice.h"
#include "calc/structural.h"
#include "model/dialog_tables.h"

namespace {

using BySize = std::array<float, 3>; // in, sensor sizes 05, 10, 15; 0 = none

// QH01 to QH03 by access valve: brass ball, carbon and stainless steel ball,
// carbon and stainless steel gate.
constexpr std::array<BySize, 5> kThreadedHotTap{{
    {5.179f, 6.618f, 7.643f},
    {5.779f, 7.018f, 8.343f},
    {5.579f, 7.118f, 8.343f},
    {6.079f, 7.118f, 9.343f},
    {5.579f, 7.118f, 8.043f},
}};
// QH04 by access valve: ball valves (0-3), gate valves 150#/300# (4-7), 600# (8, 9).
constexpr std::array<BySize, 3> kFlangedHotTap{{
    {9.125f, 11.125f, 11.75f},
    {10.875f, 12.375f, 13.5f},
    {13.125f, 14.685f, 16.88f},
}};
// QF01, QF02 by flange class 150#, 300#, 600#.
constexpr std::array<BySize, 3> kFlanged{{
    {3.5f, 4.0f, 4.25f},
    {3.75f, 4.25f, 4.5f},
    {4.0f, 4.564f, 4.875f},
}};
constexpr BySize kRegular{2.18f, 2.663f, 0};     // QA01, QA02: no size 15
constexpr BySize kSpringLock{0, 2.761f, 3.807f}; // QA03: no size 05

// The support length, 0 when the tables have none.
float support_length(SensorModel m, int size, int choice) {
    if (size < 0 || size > 2) return 0;
    auto s = static_cast<std::size_t>(size);
    switch (m) {
    case QA01:
    case QA02: return kRegular[s];
    case QA03: return kSpringLock[s];
    case QH01:
    case QH02:
    case QH03:
        return choice >= 0 && choice < 5 ? kThreadedHotTap[static_cast<std::size_t>(choice)][s]
                                         : 0;
    case QH04:
        return choice >= 0 && choice < 10
                   ? kFlangedHotTap[choice < 4 ? 0 : choice < 8 ? 1 : 2][s]
                   : 0;
    case QF01:
    case QF02: return choice >= 0 && choice < 6 ? kFlanged[static_cast<std::size_t>(choice / 2)][s] : 0;
    }
    return 0;
}

float opposite_support(SensorModel m, int size) {
    if (m == QF02) return size == 2 ? 0.563f : 0.438f;
    if (m == QA02) return 0.05f;
    return 0;
}

} // namespace

bool dim_override_enabled() { return dim_override_table[1].sel == 0; } // "Yes"

double dim_override_length(int field) { return field_value(dim_override_table[field].data); }

bool support_lengths(struct_rec& rec) {
    if (dim_override_enabled()) {
        rec.x = finite_result(dim_override_length(2));
        rec.y = finite_result(dim_override_length(3));
        return true;
    }
    SensorModel m = sensor_model();
    int size = sensor_size_index();
    float x = support_length(m, size, valve_or_flange_choice());
    if (x == 0) return false;
    rec.x = x;
    rec.y = opposite_support(m, size);
    return true;
}
