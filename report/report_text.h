#pragma once
// Writing text and numbers into the report buffer at a line and column (both
// from 0). Nothing is written past the end of a line, so a long field text is
// cut at column 79 instead of running into the next line.

#include <cstddef>
#include <string>
#include <vector>

// The text without its terminating NUL.
void report_put(int line, int col, const char* text);
// At most width characters of the text: a field's text in a cell narrower
// than the field.
void report_put_cut(int line, int col, const char* text, int width);
// value by format_value in width characters; a value that is no number shows as "N/A".
void report_put_value(int line, int col, float value, int width);
// Lines 2 to 4 of a report's heading: tag, model number and serial number at
// column 15, customer, customer PO and the file name at column 56.
void report_put_application();
// Lines of at most room characters, broken at blanks where there are any.
std::vector<std::string> wrapped(std::string rest, std::size_t room);
// Fills lines first .. first + count - 1 with NUL.
void report_clear(int first, int count);
