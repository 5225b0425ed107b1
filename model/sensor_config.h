#pragma once
// The sensor configuration: one entry per component of the model number, with
// the list its code comes from and the index chosen.

#include <cstdint>

#include "model/edit_field.h"

struct SensorComponent {
    char name[16];     // title of the component's pick list
    PickList list;     // null: the component does not exist for this model, and ends the table
    std::uint8_t col;  // left column of its pick pop-up
    std::uint8_t sel;  // index of the chosen entry
};

inline constexpr int kSensorComponents = 6;
// 0 model, 1 sensor size, 2 orientation, 3 head style, 4 access valve or flange style, 5 flange.
extern SensorComponent sensor_config_table[kSensorComponents];

void reset_sensor_config();
