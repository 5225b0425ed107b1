/*
 * Holds the live sensor component table and the built-in entries that reset_sensor_config copies
 * over it.
 */
#include "model/sensor_config.h"

#include "model/model_lists.h"

SensorComponent sensor_config_table[kSensorComponents];

namespace {
constexpr SensorComponent kBuiltin[kSensorComponents] = {
    {"Model", model_list, 9, 0},
    {"Sensor", sensor_size_list, 14, 0},
    {"Orientation", orientation_list, 17, 0},
    {"Head Style", head_list_2, 19, 0},
    {"Access Valve", access_valve_list_5, 23, 0},
    {"Flange", flange_list_6, 23, 0},
};
} // namespace

void reset_sensor_config() {
    for (int i = 0; i < kSensorComponents; ++i) sensor_config_table[i] = kBuiltin[i];
}

namespace {
// Runs the reset during static initialisation; before it the table is zeroed, with null lists.
[[maybe_unused]] const bool g_config_ready = (reset_sensor_config(), true);
}
