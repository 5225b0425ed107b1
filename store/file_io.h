#pragma once
// Whole-file reads and writes for the three files. A write never destroys
// the previous file: the bytes go to a temporary file in the same directory,
// which is flushed to the disk and then renamed over the old name.

#include <cstddef>
#include <optional>
#include <span>

// Reads up to buffer.size() bytes of a regular file. Nothing when the file
// cannot be opened or is not a regular file; otherwise the count read. A file
// longer than the buffer reads as the buffer's size.
std::optional<std::size_t> read_file_bytes(const char* path, std::span<std::byte> buffer);

// True when the whole file was written and renamed into place; false leaves
// whatever was at path untouched and no temporary file behind.
bool write_file_atomic(const char* path, std::span<const std::byte> bytes);

// True when something exists at path.
bool file_exists(const char* path);
