#pragma once
// Printing the report buffer, and saving it as a print file.

#include <array>
#include <string>
#include <string_view>

inline constexpr int kSetupBytesMax = 32;

// The printer set-up bytes of a Setup text (code page 437): characters as they
// are, except that a backslash and the three characters after it become one
// byte, the decimal number they start with. NUL after the last byte. Reads
// nothing past the text, which may end anywhere, also inside an escape.
std::array<char, kSetupBytesMax> parse_setup_string(std::string_view text);

// The name of the print file for a name: "qtx.lst" for none (untitled), otherwise
// the name with ".lst" in place of its extension, or appended where it has none.
std::string print_file_name(std::string_view name);

// Saves the report buffer as a print file named after name (see print_file_name),
// plain characters first when Extended Characters? is No. The name is a path as
// the system spells it (UTF-8), as Open and Save make it of a program text.
// True when it was written.
bool write_print_file(const char* name);
// The bytes write_print_file saves, for a program that writes them itself.
std::string print_file_text();

// Where a sheet went ("Printed on NAME", "Written to NAME"), on the message
// line for two seconds, so that no sheet goes somewhere silently.
void show_print_outcome(std::string text);

// Prints the report buffer through the command processor, on the port of the
// printer set-up; a failure of the print service shows its reason.
void print_buffer();

// Converts the 4800 cells of a report buffer in place, for printers without the
// frame characters of code page 437. A "1/2" near the end of a line is cut at
// the line's end, and a "²" on the first line has no line above to raise.
void plain_characters(char* buffer);

// The report buffer in plain characters when the printer set-up says No to
// extended characters, so the preview shows what will be printed.
void plain_for_printer();
