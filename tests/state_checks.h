#pragma once
// Checks of the program-wide state that hold whatever the program was given:
// the key storm runs them at every key read, the fuzz targets after each input.

#include <string>

// Empty when every check holds; otherwise what is wrong, with its place:
// - every field text of the entry screen and the dialog tables ends inside
//   its buffer (a computed value may be wider than its field: the override
//   dialogs show out-of-range ratings and flow constants in full);
// and, with typed set, what holds for anything typed (a file may hold any
// bytes and numbers such as 1e999 in its texts, and they are shown and read
// as they are):
// - no value of the calculation block is nan or infinite;
// - the screen holds only bytes the program writes (printable ones, 0 for a
//   cleared cell, the TABs of the Close message, the arrows of the viewer's
//   help line).
std::string program_state_fault(bool typed = true);
