#pragma once
// The "File Menu" dialog: the file name field, the path line and the file,
// directory and drive lists, with the directories it leaves the program in.

#include <cstdint>
#include <optional>
#include <string>

#include "filesel/file_lists.h"

// The directory the program started in, where its own files live, and the one
// an application file's name was last confirmed in; both the system's own
// path text, as long as a path may be.
extern std::string program_dir;
extern std::string data_dir;

// Asks for an application file, the field starting with the text given ("*.*"
// when empty). Returns the confirmed name (no directory; code page 437) with
// data_dir set to its directory, or nothing when cancelled. On every return
// the current directory is program_dir again and the screen is as before.
std::optional<std::string> file_dialog(const std::string& initial);

struct ListChoice {
    int chosen = -1;     // the index chosen with Enter, -1 for none
    std::uint8_t key = 0; // the scan code of the key that ended the choice
};

// Lets the user pick an entry of the list shown from (top, col) in rows rows
// of width columns.
ListChoice list_select(const FileList& list, int top, int col, int rows, int width,
                       std::uint8_t attr);

// Blanks the path line and writes the current directory there.
void show_path();
