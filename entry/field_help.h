#pragma once
// The lines a help box shows about the field being edited: its name, its own
// keys and what it accepts (the choices of a pick field, the unit of a number).

#include <vector>

#include "model/edit_field.h"
#include "screen/key_help.h"

// Field n of the Fluid & Flow screen, as the application stands now.
std::vector<HelpLine> entry_field_help(int n);
// Field c of a dialog table whose OK record is n.
std::vector<HelpLine> dialog_field_help(const EditField* table, int c, int n);
