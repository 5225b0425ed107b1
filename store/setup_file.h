#pragma once
// The setup file qtx.ini in the program directory: display colours, printer
// set-up and the representative's address.

#include <cstddef>
#include <span>

inline constexpr std::size_t kSetupFileSize = 792;
inline constexpr std::size_t kSetupOlderSize = 726; // older headers: three printer fields
inline constexpr std::size_t kSetupPrevSize = 968;  // the previous version
inline constexpr const char* kSetupFileName = "qtx.ini";

// 1 written, 0 not (the old file, if any, is unchanged).
int setup_write();
// 1 read (a previous version is converted and written again); 0 no file, or
// a file rejected with its message.
int setup_read();

void setup_encode(std::span<std::byte, kSetupFileSize> out);
// The bytes of a whole file: 1 read, 2 a previous version read (to be written
// again), 0 rejected with its message. Safe on any bytes.
int setup_load(std::span<const std::byte> bytes);
