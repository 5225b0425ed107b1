#pragma once
// The pressure-temperature ratings of the ANSI flange classes, with the
// allowable stress of the sensor material at each temperature.

#include <array>

struct FlangeRatingRow {
    float temp;     // degF
    float pres[3];  // psig, rated pressure of class 150, 300 and 600
    float stress;   // psi, allowable stress of the sensor material
};

inline constexpr int kFlangeRows = 10;
extern const std::array<FlangeRatingRow, kFlangeRows> flange_rating_table;

// The first row whose temperature is at least T (degF); above the table the last row.
const FlangeRatingRow& flange_row_for(double T);
