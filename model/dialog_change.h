#pragma once
// Whether an accepted dialog changed a value the application file keeps, so
// that Exit and New ask before such a change is lost.

#include <string>
#include <vector>

#include "model/edit_field.h"

// The texts of fields 1 to n - 1 of a dialog table as they were before the
// dialog. A pick field's selection follows its text, and passing over a field
// may put the selection in step with it, so the texts alone tell a change.
class DialogValues {
public:
    DialogValues(const EditField* table, int n);
    // True when a text of the table now differs from the copy.
    bool changed(const EditField* table) const;

private:
    std::vector<std::string> values_;
};

// Sets app_changed when the dialog was accepted with a value changed since
// the copy was taken; returns accepted.
bool note_dialog_change(bool accepted, const DialogValues& before, const EditField* table);
