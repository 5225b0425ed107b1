#pragma once
// The default entry of each list that has one. The order of the table is the
// order the defaults file stores the indices in.

#include <cstdint>

#include "model/edit_field.h"

struct DefaultSel {
    PickList list;
    std::uint8_t sel;
};

inline constexpr int kDefaultSelCount = 28;
extern DefaultSel default_sel_table[kDefaultSelCount];

// The default index of the list; 0 for a list that has no entry here.
int default_sel_get(PickList list);
// Stores the default index of the list; a list that has no entry here is ignored.
void default_sel_set(PickList list, int sel);

void reset_default_sel();
