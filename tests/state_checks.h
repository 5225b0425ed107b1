#pragma once
// Checks of the program-wide state that hold whatever the program was given:
// the key storm runs them at every key read, the fuzz targets after each input.

#include <string>

// Empty when every check holds; otherwise what is wrong, with its place:
// - every field text of the entry screen and the dialog tables ends inside
//   its buffer;
// - no value of the calculation block is nan or infinite;
// and what typing alone can reach (a file may hold any bytes in its texts, of
// any length up to the buffer, and the screen shows them):
// - with typed set, every field text is no longer than its field, and the
//   screen holds only bytes the program writes (printable ones, 0 for a
//   cleared cell, the TABs of the Close message, the arrows of the viewer's
//   help line).
std::string program_state_fault(bool typed = true);
