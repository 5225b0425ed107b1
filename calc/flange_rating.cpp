/*
 * Looks up ratings by temperature, rounding up to a listed row without interpolating.
 */
#include "calc/flange_rating.h"

// Ascending in temperature.
const std::array<FlangeRatingRow, kFlangeRows> flange_rating_table{{
    {100, {275, 720, 1440}, 18800},
    {200, {240, 620, 1240}, 16200},
    {300, {215, 560, 1120}, 14600},
    {400, {195, 515, 1030}, 13400},
    {500, {170, 480, 955}, 12500},
    {600, {140, 450, 905}, 11800},
    {650, {125, 445, 890}, 11600},
    {700, {110, 430, 865}, 11300},
    {750, {95, 425, 845}, 11200},
    {800, {80, 415, 830}, 11000},
}};

const FlangeRatingRow& flange_row_for(double T) {
    // Relies on the ascending order: 450 stops at the 500 row.
    for (const FlangeRatingRow& row : flange_rating_table)
        if (row.temp >= T) return row;
    // A NaN T fails every comparison and also ends here.
    return flange_rating_table.back();
}
