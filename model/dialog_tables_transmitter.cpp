#include <cstring>

#include "model/dialog_fields.h"
#include "model/dialog_tables.h"
#include "platform/cp437.h"

using namespace cp437::literals;
using namespace dialog_fields;

// The transmitter's calibrated range and the accuracies the flow uncertainty
// is combined from. Every field starts empty: not given.

EditField transmitter_table[kTransmitterFields + 2];

namespace {

std::array<EditField, kTransmitterFields + 2> transmitter_builtin() {
    return {{
        text_field(5, 17, 44, "Transmitter & Accuracy"),
        // Numbers kept as typed: the report shows what was given.
        text_field(7, 46, 8, ""),  // DP unit, upper range value
        text_field(8, 46, 6, ""),  // % of calibrated span
        text_field(9, 46, 6, ""),  // %, 95 %
        text_field(10, 46, 6, ""), // %, 95 %
        text_field(13, 30, 8, "OK"),
        text_field(13, 45, 8, "CANCEL"),
    }};
}

} // namespace

const char* const transmitter_labels[] = {
    " DP range (upper value) :",
    " DP accuracy (% span)   :",
    " K uncertainty (%)      :",
    " Density uncertainty (%):",
    " An empty field is not given.",
    " ",
    "          ┌──────┐       ┌──────┐"_cp,
    "          │  OK  │       │CANCEL│"_cp,
    "          └──────┘       └──────┘"_cp,
    nullptr,
};

void reset_transmitter_table() { copy_table(transmitter_builtin(), transmitter_table); }

void clear_transmitter_inputs() {
    for (int n = 1; n < kTransmitterFields; ++n)
        std::memset(transmitter_table[n].data, 0, sizeof transmitter_table[n].data);
}
