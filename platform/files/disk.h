#pragma once
// The disk services the file dialog relies on: the current directory, changing
// it, reading a directory's names with their kind and size, and the places the
// dialog offers as drives. Paths handed in and out are the system's own
// (UTF-8) text; names read from a directory come as code page 437.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DirEntry {
    std::string name; // code page 437
    bool directory = false;
    bool regular = false; // a plain file (symbolic links followed)
    std::uint64_t size = 0;
};

// The current directory, or "" when it cannot be told.
std::string current_dir();
bool change_dir(const std::string& path);

// Every entry of the current directory but "." whose name code page 437 can
// spell, in no particular order; empty when it cannot be read.
std::vector<DirEntry> read_current_dir();

// A program text (code page 437) as the system's path text and back. A name
// the code page cannot spell has no program text.
std::string os_text(std::string_view cp_text);
std::optional<std::string> program_text(std::string_view os);
// For showing only: characters without a code page 437 form become "?".
std::string shown_text(std::string_view os);

struct DriveRoot {
    std::string label; // code page 437, as the drive list shows it
    std::string path;  // the system's path
};

// "/", the home directory as "~", then the file systems mounted under /media
// and /mnt that can be entered.
std::vector<DriveRoot> drive_roots();
std::string home_dir();

// Tests: the home directory and mount points to offer instead of the machine's.
void set_drive_roots_for_test(std::string home, std::vector<std::string> mounts);
void clear_drive_roots_for_test();

} // namespace platform
