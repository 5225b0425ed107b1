#pragma once
// Whole-file reads for the three files; their writes go through
// platform::write_file_atomic, which never destroys the previous file.

#include <cstddef>
#include <optional>
#include <span>

// Reads up to buffer.size() bytes of a regular file. Nothing when the file
// cannot be opened or is not a regular file; otherwise the count read. A file
// longer than the buffer reads as the buffer's size.
std::optional<std::size_t> read_file_bytes(const char* path, std::span<std::byte> buffer);

// True when something exists at path.
bool file_exists(const char* path);
