#pragma once
// Writing text and numbers into the report buffer at a line and column (both
// from 0). Nothing is written past the end of a line, so a long field text is
// cut at column 79 instead of running into the next line.

// The text without its terminating NUL.
void report_put(int line, int col, const char* text);
// At most width characters of the text: a field's text in a cell narrower
// than the field.
void report_put_cut(int line, int col, const char* text, int width);
// value by format_value in width characters; a value that is no number shows as "N/A".
void report_put_value(int line, int col, float value, int width);
// Fills lines first .. first + count - 1 with NUL.
void report_clear(int first, int count);
