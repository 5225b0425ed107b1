#pragma once
// Start-up, the menu loop and the end of the program.

#include <cstdint>

#include "filesel/file_dialog.h"   // program_dir, data_dir
#include "screen/program_end.h" // quit_program

void startup();
[[noreturn]] void menu_loop();

// One pass of the menu loop: a command chosen from the bar and carried out.
void menu_pass();
// Carries out the command of a title and an item.
void dispatch_command(int title, int item);
