#include "model/dialog_tables.h"

#include <array>
#include <cstring>

#include "model/pick_lists.h"
#include "platform/cp437.h"

using namespace cp437::literals;

const char* const maker_name_line = "Kormo Instruments, Inc.";
const char* const maker_street_line = "4120 Millrace Parkway";
const char* const maker_town_line = "Bellwood, IL 60104";
const char* const maker_phone_line = "Phone (708) 555-0142";
const char* const maker_fax_line = "Fax   (708) 555-0143";

namespace {

EditField text_field(int row, int col, int width, const char* text) {
    EditField f{};
    f.row = static_cast<std::uint8_t>(row);
    f.col = static_cast<std::uint8_t>(col);
    f.width = static_cast<std::uint8_t>(width);
    std::strncpy(f.data, text, sizeof f.data - 1);
    return f;
}

EditField pick_field(int row, int col, int width, PickList list, int sel) {
    EditField f = text_field(row, col, width, list[sel]);
    f.menuptr = list;
    f.sel = static_cast<std::uint8_t>(sel);
    return f;
}

// Setup tables keep their built-in contents here; reset copies them back.
std::array<EditField, 18> monitor_builtin() {
    return {{
        text_field(4, 10, 60, "Setup Monitor Parameters"),
        pick_field(6, 32, 10, monitor_type_list, 2),
        pick_field(8, 32, 7, colour_list, 3),
        pick_field(8, 44, 7, colour_list, 0),
        pick_field(8, 55, 3, yes_no_list, 1),
        pick_field(8, 62, 3, yes_no_list, 1),
        pick_field(9, 32, 7, colour_list, 7),
        pick_field(9, 44, 7, colour_list, 1),
        pick_field(9, 55, 3, yes_no_list, 0),
        pick_field(9, 62, 3, yes_no_list, 1),
        pick_field(10, 32, 7, colour_list, 3),
        pick_field(10, 55, 3, yes_no_list, 0),
        pick_field(10, 62, 3, yes_no_list, 1),
        // "Magenta" is entry 5; the selection 6 is what the table has always
        // held, and it becomes 5 the first time the field is left.
        [] {
            EditField f = pick_field(11, 32, 7, colour_list, 5);
            f.sel = 6;
            return f;
        }(),
        pick_field(11, 55, 3, yes_no_list, 1),
        pick_field(11, 62, 3, yes_no_list, 1),
        text_field(12, 30, 8, "OK"),
        text_field(12, 45, 8, "CANCEL"),
    }};
}

std::array<EditField, 7> rep_info_builtin() {
    return {{
        text_field(5, 23, 38, "Update Rep Information"),
        text_field(9, 35, 25, maker_name_line),
        text_field(10, 35, 25, maker_street_line),
        text_field(11, 35, 25, maker_town_line),
        text_field(12, 35, 25, ""),
        text_field(14, 32, 8, "OK"),
        text_field(14, 47, 8, "CANCEL"),
    }};
}

} // namespace

EditField monitor_table[18];
EditField rep_info_table[7];

const char* const monitor_labels[] = {
    "Monitor Type   :",
    "                 Foreground  Background  Bold  Blink",
    "Main Screen    :",
    "Menus          :",
    "Input data     :",
    "Calculated data:",
    "                 ┌──────┐       ┌──────┐"_cp,
    "                 │  OK  │       │CANCEL│"_cp,
    "                 └──────┘       └──────┘"_cp,
    nullptr,
};

const char* const rep_info_labels[] = {
    "Input new Rep address...",
    " ",
    "LINE 1:",
    "LINE 2:",
    "LINE 3:",
    "LINE 4:",
    " ",
    "      ┌──────┐       ┌──────┐"_cp,
    "      │  OK  │       │CANCEL│"_cp,
    "      └──────┘       └──────┘"_cp,
    nullptr,
};

void reset_dialog_tables() {
    auto m = monitor_builtin();
    std::copy(m.begin(), m.end(), monitor_table);
    auto r = rep_info_builtin();
    std::copy(r.begin(), r.end(), rep_info_table);
}

// The tables hold their built-in contents from the start of the run.
namespace {
[[maybe_unused]] const bool g_tables_ready = (reset_dialog_tables(), true);
}
