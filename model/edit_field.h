#pragma once
// The two record kinds that hold every entered value as text.

#include <cstdint>

// A null-terminated array of entry texts; a field with one accepts only those.
using PickList = const char* const*;

struct EditField {
    std::uint8_t row;   // in the header record: top row of the dialog box
    std::uint8_t col;   // in the header record: left column of the box
    std::uint8_t width; // in the header record: inner width of the box
    char data[33];      // in the header record: the dialog title
    PickList menuptr;
    PickList helpptr;
    std::uint8_t sel; // pick field: chosen entry; number field: 1 = re-format on leaving
    std::uint8_t spare;
    const float* convptr; // factors of the unit list that qualifies this number
};

struct ScreenField {
    std::uint8_t label_row, label_col, label_width;
    std::uint8_t spare1;
    const char* label;
    std::uint8_t row, col, width;
    char data[36];
    std::uint8_t enabled; // 1 = the cursor stops here and it shows in input_attr
    PickList menuptr;
    PickList helpptr;
    std::uint8_t sel;
    std::uint8_t spare2;
    const float* convptr;
};
