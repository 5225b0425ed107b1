#pragma once
// The trailer of the application file: inputs the fixed 3351-byte layout has
// no room for, in a versioned layout of their own after it. A file whose
// application sets none of them has no trailer and is byte for byte the file
// of before. Layout (offsets from the trailer's first byte, little-endian):
//   0  4  "QTXT"
//   4  2  version
//   6  2  n, the bytes of the fields (from offset 8 up to the check)
//   8  n  the fields of that version, in the order of their table
//   8+n 4 CRC-32 of bytes 0 to 8+n-1
// A later version only appends fields; a reader takes every version up to its
// own (the fields an older one lacks take New's values) and refuses a newer one.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint16_t kTrailerVersion = 2;
inline constexpr std::size_t kTrailerMaxSize = 1024; // room for the versions to come

// Bytes of a whole trailer of a version from 1 to kTrailerVersion, else 0.
std::size_t trailer_size(std::uint16_t version);

// True when any input the trailer holds differs from New's value, so that the
// file must carry a trailer.
bool trailer_wanted();

// Writes a trailer of the current version; returns its size (0 when out is
// too small, which the sizes above rule out).
std::size_t trailer_encode(std::span<std::byte> out);

// The message that refuses the bytes after the fixed layout, or null when they
// are empty or one whole trailer of a known version.
const char* trailer_problem(std::span<const std::byte> rest);

// Takes the trailer's inputs into the tables: first New's values of every one,
// then those the trailer holds. Only after trailer_problem gave null.
void trailer_read(std::span<const std::byte> rest);

inline constexpr const char* kTrailerDamaged =
    "File damaged: its added inputs are cut short or corrupt - unable to read";
inline constexpr const char* kTrailerNewer =
    "File written by a newer version of this program - unable to read";
