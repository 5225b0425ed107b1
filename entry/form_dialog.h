#pragma once
// The engine of every dialog: a boxed form over a dialog table.

#include "model/edit_field.h"

// What a key does on field c of a dialog's table; it redraws what it changes.
using FieldAction = void (*)(EditField* table, int c);

// Edits fields 1 to n-1 of the table; record n is OK, n+1 CANCEL. F4 on a
// field runs f4 when the dialog has one (and is ignored otherwise).
// Returns 1 when the dialog ended on OK, 0 when it was cancelled.
int form_dialog(const char* const* labels, EditField* table, int n, FieldAction f4 = nullptr);

// Looks the text up in the list without regard to case; -1 when it is not there.
int pick_index_nocase(const char* text, PickList list);
