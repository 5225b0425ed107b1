#pragma once
// The defaults file qtx.dfl in the program directory: unit systems, default
// selections, base conditions and the texts of the Defaults dialogs.

#include <cstddef>
#include <span>

inline constexpr std::size_t kDefaultsFileSize = 1315;
inline constexpr std::size_t kDefaultsPrevSize = 1557; // the previous version
inline constexpr const char* kDefaultsFileName = "qtx.dfl";

// 1 written, 0 not (the old file, if any, is unchanged).
int defaults_write();
// 1 read (a previous version is converted and written again in the current
// layout); 0 no file, or a file rejected with its message.
int defaults_read();

void defaults_encode(std::span<std::byte, kDefaultsFileSize> out);
// The bytes of a whole file: 1 read, 2 a previous version read (to be written
// again), 0 rejected with its message. Safe on any bytes.
int defaults_load(std::span<const std::byte> bytes);
