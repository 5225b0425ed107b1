#pragma once
// The pressure-temperature ratings of the sensor, the instrument head and the
// access valve at the user's maximum conditions, and the components that limit
// the temperature and the pressure. Everything in degF and psig.

#include <cstdint>

// Indices of calc_block.ratings.
inline constexpr int kSensorRating = 0, kHeadRating = 1, kValveRating = 2;
// ansi_class values beyond the three flange classes 0..2.
inline constexpr std::uint8_t kOwnRating = 3; // "---"
inline constexpr std::uint8_t kNoRating = 4;  // "N/A"
// Exceed mask of a component, and the bits of rating_flags.
inline constexpr std::uint8_t kTempExceeded = 0x01, kPresExceeded = 0x02;

// The whole step: user conditions, the three components, the limiters.
void calc_ratings();

// Fill one record each and return its exceed mask.
std::uint8_t rate_sensor();
std::uint8_t rate_head();
std::uint8_t rate_valve();

// Fills the record of component from flange_rating_table for class code 0, 1
// or 2; codes 10 and 11 are classes 0 and 1 limited to 350 degF.
void rate_by_class(int code, int component);

// A rating (degF, psig) in the units shown with base_units: degC and kPa
// (gauge) with Metric. The dialogs and reports show them so.
double shown_rating_temp(double degF);
double shown_rating_pres(double psig);

// The rating override (tp_override_table field 1 "Yes").
bool tp_override_enabled();
// A number of tp_override_table as the ratings use it: a temperature field in
// degF, a pressure field in psig, converted from degC and kPa with Metric base
// units (the units the dialog shows). Empty fields read as 0.
double tp_override_temp(int field);
double tp_override_pres(int field);
// The class of a class field of tp_override_table (0..4): the entry of
// ansi_class_list its text names, else its sel.
std::uint8_t tp_override_class(int field);
