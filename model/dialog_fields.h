#pragma once
// Builders for the records of the dialog tables (used by the table sources only).

#include <algorithm>
#include <array>
#include <cstring>

#include "model/edit_field.h"
#include "model/units.h"

namespace dialog_fields {

inline EditField text_field(int row, int col, int width, const char* text) {
    EditField f{};
    f.row = static_cast<std::uint8_t>(row);
    f.col = static_cast<std::uint8_t>(col);
    f.width = static_cast<std::uint8_t>(width);
    std::strncpy(f.data, text, sizeof f.data - 1);
    return f;
}

// A number re-formatted when it is left, scaled by the factors when it is read.
inline EditField number_field(int row, int col, int width, const char* text,
                              const UnitList* factors = nullptr) {
    EditField f = text_field(row, col, width, text);
    f.sel = 1;
    f.convptr = factors ? factors->factors : nullptr;
    return f;
}

inline EditField pick_field(int row, int col, int width, PickList list, const char* text,
                            int sel = 0) {
    EditField f = text_field(row, col, width, text);
    f.menuptr = list;
    f.sel = static_cast<std::uint8_t>(sel);
    return f;
}

// A pick field showing entry sel of its list.
inline EditField chosen_field(int row, int col, int width, PickList list, int sel) {
    return pick_field(row, col, width, list, list[sel], sel);
}

template <std::size_t N>
void copy_table(const std::array<EditField, N>& from, EditField (&to)[N]) {
    std::copy(from.begin(), from.end(), to);
}

} // namespace dialog_fields
