// The entered ratings that replace the computed ones.

#include <cstring>

#include "calc/numfield.h"
#include "calc/ratings.h"
#include "model/dialog_tables.h"
#include "model/pick_lists.h"

bool tp_override_enabled() { return tp_override_table[1].sel == 0; } // "Yes"

// The override values are taken as entered, in degF and psig.
double tp_override_temp(int field) { return field_value(tp_override_table[field].data); }
double tp_override_pres(int field) { return field_value(tp_override_table[field].data); }

std::uint8_t tp_override_class(int field) {
    const EditField& f = tp_override_table[field];
    // The dialog's prefill writes the class text without choosing from the list.
    for (int i = 0; ansi_class_list[i]; ++i)
        if (std::strcmp(f.data, ansi_class_list[i]) == 0) return static_cast<std::uint8_t>(i);
    return f.sel <= kNoRating ? f.sel : kNoRating;
}
