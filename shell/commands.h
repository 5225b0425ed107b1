#pragma once
// The commands of the File, Edit and Options menus, by item.

#include <string>

void file_command(int item);
void edit_command(int item);
void options_command(int item);
// Flow Calc > Export: the steps of Print, then NAME.csv (qtx.csv untitled) in the
// application's directory; "Written to NAME.csv" on the message line.
void export_command();

// Asks for an application file with the file dialog: 1 with the full path
// (the system's own path text) in path, 0 when no file was chosen.
int choose_file(std::string& path);

// Writes app_file_name on row 1 from column 65, cut to its 15 columns.
void show_file_name();
