#include "model/dialog_change.h"

#include <cstring>

#include "model/app_state.h"

namespace {
// A text field is read within its bounds even if a file left it unterminated.
std::string text_of(const EditField& f) { return std::string(f.data, strnlen(f.data, sizeof f.data)); }
} // namespace

DialogValues::DialogValues(const EditField* table, int n) {
    for (int f = 1; f < n; ++f) values_.push_back(text_of(table[f]));
}

bool DialogValues::changed(const EditField* table) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (values_[i] != text_of(table[i + 1])) return true;
    }
    return false;
}

bool note_dialog_change(bool accepted, const DialogValues& before, const EditField* table) {
    if (accepted && before.changed(table)) app_changed = 1;
    return accepted;
}
