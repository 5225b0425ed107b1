#pragma once
// The printer file "templst.lst". The program and its commands call it by that
// name, but it lives as a private temporary file (mode 0600) outside the working
// directory, so a file or link of that name there is never overwritten or followed.

#include <cstdio>
#include <string>

namespace platform {

inline constexpr const char* kPrinterFileName = "templst.lst";

// Creates a new printer file (a previous one is removed first), or with append
// opens the existing one at its end. Null when that fails.
std::FILE* open_printer_file(bool append);
// Where the printer file is now; empty when there is none.
const std::string& printer_file_path();
// The printer file's bytes; false when there is none or it cannot be read.
bool read_printer_file(std::string& bytes);
// Removes the printer file; nothing when there is none.
void remove_printer_file();
// The same, for the handlers of the signals that end the process: a print cut
// short leaves no printer file. Async-signal-safe (it only unlinks).
void discard_printer_file() noexcept;

} // namespace platform
