#pragma once
// The three lists of the file dialog, read from the disk whenever they are
// needed, and the way a typed text moves the dialog to a directory.

#include <string>
#include <vector>

inline constexpr int kListMax = 299;

struct ListEntry {
    std::string label; // what the list shows (code page 437)
    std::string text;  // what choosing it puts in the file name field
};
using FileList = std::vector<ListEntry>;

// "/", the home directory as "~", then the file systems mounted under /media and /mnt.
FileList list_drives();
// The directories of the current one, "." and ".." included and other hidden
// ones left out, sorted by name_compare; at most kListMax, the first in that order.
FileList list_dirs();
// The plain files of the current directory of an application file's size
// (app_file_size_known: any layout, with or without a trailer) whose
// names match the pattern, sorted and limited as list_dirs. A pattern without
// "*" is first replaced by "*.*" where it is held.
FileList list_files(std::string& pattern);

// Orders names without regard to case (then by their bytes, so the order is total).
bool name_compare(const std::string& a, const std::string& b);
// "*.*" and "*" match every name; any other pattern is a case-sensitive glob.
bool name_matches(const std::string& pattern, const std::string& name);

// Applies the drive ("~" for the home directory) and directory of the text and
// leaves only its name part in it ("*.*" when the text named a directory).
// Returns 0, -1 (directory not found; the text is cut back to its directory
// part) or -2 (the home directory cannot be entered; the text is unchanged).
int change_path(std::string& p);
