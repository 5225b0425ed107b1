/*
 * Supplies the starting contents and labels of the three override dialogs. In each, record 1 is
 * the Yes/No field that enables the override, and it starts at "No" with the value fields blank.
 * reset_override_dialog_tables copies the built arrays into the globals; reset_dialog_tables calls
 * it last, first during static initialization and again on each later reset. The label lists
 * contain drawn frames, so the field columns have to match the cells in them.
 */
#include "model/dialog_fields.h"
#include "model/dialog_tables.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"

using namespace cp437::literals;
using namespace dialog_fields;

// The override tables: ratings, support lengths and the flow constant.

EditField tp_override_table[kTpOverrideFields + 2];
EditField dim_override_table[kDimOverrideFields + 2];
EditField k_override_table[kKOverrideFields + 2];

namespace {

// Filled by a running index because six rows share one layout. Each row takes five records from 2
// on: row 9 has 2 to 6, row 10 has 7 to 11, and the ultimate ratings begin at row 16 with record
// 17. The last row ends at 31, which puts OK at 32, equal to kTpOverrideFields. Another row needs
// the constant raised by five, or the writes run past the array.
std::array<EditField, kTpOverrideFields + 2> tp_override_builtin() {
    std::array<EditField, kTpOverrideFields + 2> t{};
    t[0] = text_field(3, 3, 74, "Maximum Temp and Press Ratings");
    // Selection 1 is "No", since yes_no_list begins with "Yes".
    t[1] = chosen_field(5, 27, 3, yes_no_list, 1);
    // Sensor, head and access valve at user conditions, then the same ultimate.
    constexpr int rows[] = {9, 10, 11, 16, 17, 18};
    int n = 2;
    for (int row : rows) {
        // The four numbers form two pairs around the "at" of the label line: a maximum temperature
        // at a pressure, then a maximum pressure at a temperature. The kind of value therefore
        // goes temperature, pressure, pressure, temperature, and a reader of the table must not
        // assume it alternates.
        t[n++] = pick_field(row, 24, 3, ansi_class_list, "");
        t[n++] = number_field(row, 31, 3, ""); // temperature
        t[n++] = number_field(row, 41, 4, ""); // pressure
        t[n++] = number_field(row, 53, 4, ""); // pressure
        t[n++] = number_field(row, 66, 3, ""); // temperature
    }
    t[n++] = text_field(20, 29, 8, "OK");
    t[n++] = text_field(20, 44, 8, "CANCEL");
    return t;
}

// The value cell of the drawn table covers columns 51 to 58, so a six-wide field at column 52
// leaves a blank on either side and the frame is not overwritten.
std::array<EditField, kDimOverrideFields + 2> dim_override_builtin() {
    return {{
        text_field(4, 3, 74, "Override Sensor Dimensions"),
        chosen_field(6, 34, 3, yes_no_list, 1),
        number_field(12, 52, 6, ""), // ODS, in
        number_field(13, 52, 6, ""), // ODT, in
        text_field(15, 29, 8, "OK"),
        text_field(15, 44, 8, "CANCEL"),
    }};
}

std::array<EditField, kKOverrideFields + 2> k_override_builtin() {
    return {{
        text_field(5, 25, 30, "Override Flow Constant (K)"),
        chosen_field(7, 48, 3, yes_no_list, 1),
        number_field(9, 48, 6, ""),
        text_field(11, 30, 8, "OK"),
        text_field(11, 45, 8, "CANCEL"),
    }};
}

} // namespace

const char* const tp_override_labels[] = {
    "  Override Enabled :",
    "  ╔════════════╤═══════╤═════════════════════╤═════════════════════╗"_cp,
    "  ║Component   │ANSI Eq│Max Temp at User Cond│Max Pres at User Cond║"_cp,
    "  ╠════════════╪═══════╪═════════════════════╪═════════════════════╣"_cp,
    "  ║Sensor      │       │        at           │           at        ║"_cp,
    "  ║Head        │       │        at           │           at        ║"_cp,
    "  ║Access Valve│       │        at           │           at        ║"_cp,
    "  ╚════════════╧═══════╧═════════════════════╧═════════════════════╝"_cp,
    "  ╔════════════╤═══════╤═════════════════════╤═════════════════════╗"_cp,
    "  ║Component   │ANSI Eq│  Ultimate Max Temp  │  Ultimate Max Pres  ║"_cp,
    "  ╠════════════╪═══════╪═════════════════════╪═════════════════════╣"_cp,
    "  ║Sensor      │       │        at           │           at        ║"_cp,
    "  ║Head        │       │        at           │           at        ║"_cp,
    "  ║Access Valve│       │        at           │           at        ║"_cp,
    "  ╚════════════╧═══════╧═════════════════════╧═════════════════════╝"_cp,
    "                       ┌──────┐       ┌──────┐"_cp,
    "                       │  OK  │       │CANCEL│"_cp,
    "                       └──────┘       └──────┘"_cp,
    nullptr,
};
const char* const dim_override_labels[] = {
    "         Override Enabled :",
    " ",
    "                       Override Support Lengths",
    "          ╔════╤════════════════════════════╤════════╤══════╗"_cp,
    "          ║Dim │Description                 │ value  │ units║"_cp,
    "          ╠════╪════════════════════════════╪════════╪══════╣"_cp,
    "          ║ODS │OD to support point         │        │ in   ║"_cp,
    "          ║ODT │OD to opposite support point│        │ in   ║"_cp,
    "          ╚════╧════════════════════════════╧════════╧══════╝"_cp,
    "                       ┌──────┐       ┌──────┐"_cp,
    "                       │  OK  │       │CANCEL│"_cp,
    "                       └──────┘       └──────┘"_cp,
    nullptr,
};
const char* const k_override_labels[] = {
    " Override Enabled :",
    " ",
    " Flow Constant (K):",
    " ",
    "  ┌──────┐       ┌──────┐"_cp,
    "  │  OK  │       │CANCEL│"_cp,
    "  └──────┘       └──────┘"_cp,
    nullptr,
};

// Also turns the overrides off again, because the enabling fields return to "No".
void reset_override_dialog_tables() {
    copy_table(tp_override_builtin(), tp_override_table);
    copy_table(dim_override_builtin(), dim_override_table);
    copy_table(k_override_builtin(), k_override_table);
}
