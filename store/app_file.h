#pragma once
// The application file: one flow application in a fixed binary layout, and
// the two previous layouts, recognised by their length and translated.

#include <cstddef>
#include <cstdint>
#include <span>

#include "store/app_trailer.h"

// Lengths of the current layout and of previous versions 1 and 2.
inline constexpr std::size_t kAppFileSize = 3351;
inline constexpr std::size_t kAppFilePrev1Size = 3792;
inline constexpr std::size_t kAppFilePrev2Size = 3858;
// The current layout with the longest trailer this program writes or reads.
inline constexpr std::size_t kAppFileMaxSize = kAppFileSize + kTrailerMaxSize;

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
// The whole file: the current layout, and the trailer when the application
// sets any input it holds. Returns the file's size.
std::size_t app_file_bytes(std::span<std::byte, kAppFileMaxSize> out);
// True for the size of a file of any layout this program reads: the current
// one with or without a trailer of each version, and the two previous ones.
bool app_file_size_known(std::uint64_t size);
// Reads the bytes of a whole file (current layout with its trailer if any, or
// a previous version by its length): 1 read, -1 rejected with its message and
// nothing changed (an unknown layout, or a trailer cut short, damaged or of a
// newer version). Safe on any bytes.
int app_file_load(std::span<const std::byte> bytes);
