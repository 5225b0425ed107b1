#pragma once
// The three conversions every number of the application goes through: field
// text to number, number back into a field of a given width, and the sensor
// size out of the Model text.

// The texts format_value writes for no value (0) and for one beyond its field.
inline constexpr const char* kNoValueText = "N/A";
inline constexpr const char* kBeyondFieldText = "RNG";

// What the screens put on the message line when format_value gives "RNG".
inline constexpr const char* kRangeMessage = "Error : Value exceeds anticpated range...";

// The number at the start of a field text (after blanks), 0 when there is none:
// "", "N/A", "RNG" read as 0 and "12.5 psi" as 12.5. Only decimal numbers count.
double field_value(const char* text);
// The same, with end set past the number's last character (to text when there
// is none): a cell is a number when the number is all of it.
double field_value(const char* text, const char*& end);

// Writes value into text so that it fits width characters; text holds at least
// width + 1 characters. 0 becomes "N/A"; a value that cannot be shown (too long,
// NaN or infinite) becomes "RNG". False when it became "RNG": the range error,
// which a screen shows as kRangeMessage and a file or sheet merely carries.
bool format_value(float value, char* text, int width);

// 0, 1 or 2 for sensor sizes 05, 10 and 15 from a Model text such as "QA01-10-H";
// anything else (-1 when there is no second token) means no sensor size.
int sensor_size_from_model(const char* model_text);
// Whether the Model text has a sensor size at all (its second token begins with
// a digit), known or not.
bool model_names_a_size(const char* model_text);

// The sensor size of the application: sensor_size_from_model of the Model field
// (FC_EDITBASE field 0).
int sensor_size_index();
