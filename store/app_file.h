#pragma once
// The application file: one flow application in a fixed binary layout, and
// the two previous layouts, recognised by their length and translated.

#include <cstddef>
#include <span>

// Lengths of the current layout and of previous versions 1 and 2.
inline constexpr std::size_t kAppFileSize = 3351;
inline constexpr std::size_t kAppFilePrev1Size = 3792;
inline constexpr std::size_t kAppFilePrev2Size = 3858;

// Writes the current application to path.
// 1 written; 0 the user declined to overwrite ("    File exists; Overwrite it?    " is
// asked only when no_ask is 0 and the file exists); -1 the file could not be
// written, with no message of its own (the old file, if any, is unchanged).
int app_file_write(const char* path, int no_ask);

// Reads an application file into the tables.
// 1 read; 0 the file could not be opened (the caller shows "   File not found.   ");
// -1 found but rejected, after this has shown the incompatibility message; nothing changed.
// After 1 the caller redraws the entry screen and recomputes the fluid environment.
int app_file_read(const char* path);

// The bytes of the current application in the current layout.
void app_file_encode(std::span<std::byte, kAppFileSize> out);
// Reads the bytes of a whole file (current layout, or a previous version by
// its length): 1 read, -1 rejected with its message. Safe on any bytes.
int app_file_load(std::span<const std::byte> bytes);
