#pragma once
// Fields the program would derive from others that an application holds with
// other values: an exported row edited by hand keeps them from the old values
// (the bore of a 6 in pipe under an 8 in pipe size, the density of an older
// steam pressure). The application is sized with the values it holds; these
// say where they disagree.

#include <string>
#include <vector>

// One text (UTF-8) for each: an ID or wall of a US listed schedule that is not
// the table's for the pipe size, a steam density more than 0.5 % off the F4
// density at its column's pressure and temperature. Nothing is shown or changed.
std::vector<std::string> derived_cell_notes();
