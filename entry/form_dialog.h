#pragma once
// The engine of every dialog: a boxed form over a dialog table.

#include "model/edit_field.h"

// Edits fields 1 to n-1 of the table; record n is OK, n+1 CANCEL.
// Returns 1 when the dialog ended on OK, 0 when it was cancelled.
int form_dialog(const char* const* labels, EditField* table, int n);

// Looks the text up in the list without regard to case; -1 when it is not there.
int pick_index_nocase(const char* text, PickList list);
