/*
 * Holds the monitor, printer and rep information tables with the label texts of their dialogs, and
 * fills the dialog tables with their built-in contents. The builders make fresh arrays, which
 * reset_dialog_tables copies over the live tables before it calls the reset functions of the other
 * table sources. This happens once during static initialization; a later call discards whatever
 * was edited or loaded since. The monitor selections reach the screen through setup_display.
 */
#include "model/dialog_tables.h"

#include "model/dialog_fields.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"
#include "screen/screen.h"

using namespace cp437::literals;
using namespace dialog_fields;

// The setup tables: monitor, printer and rep information.

const char* const maker_name_line = "Kormo Instruments, Inc.";
const char* const maker_street_line = "4120 Millrace Parkway";
const char* const maker_town_line = "Bellwood, IL 60104";
const char* const maker_phone_line = "Phone (708) 555-0142";
const char* const maker_fax_line = "Fax   (708) 555-0143";

// In these three tables slot 0 is the title, the settings start at 1, and OK and CANCEL take the
// last two slots.
EditField monitor_table[kMonitorFields + 2];
EditField printer_table[kPrinterFields + 2];
EditField rep_info_table[kRepInfoFields + 2];

namespace {

std::array<EditField, kMonitorFields + 2> monitor_builtin() {
    // The order fixes the field numbers: 1 is the monitor type, 2 to 5 the main screen, 6 to 9 the
    // menus, 10 to 12 input data and 13 to 15 calculated data. The last two groups have no
    // background, hence three values each. setup_display passes the selections on by these
    // numbers, so a field put in between shifts the ones after it.
    return {{
        text_field(4, 10, 60, "Setup Monitor Parameters"),
        chosen_field(6, 32, 10, monitor_type_list, 2),
        chosen_field(8, 32, 7, colour_list, 3),
        chosen_field(8, 44, 7, colour_list, 0),
        chosen_field(8, 55, 3, yes_no_list, 1),
        chosen_field(8, 62, 3, yes_no_list, 1),
        chosen_field(9, 32, 7, colour_list, 7),
        chosen_field(9, 44, 7, colour_list, 1),
        chosen_field(9, 55, 3, yes_no_list, 0),
        chosen_field(9, 62, 3, yes_no_list, 1),
        chosen_field(10, 32, 7, colour_list, 3),
        chosen_field(10, 55, 3, yes_no_list, 0),
        chosen_field(10, 62, 3, yes_no_list, 1),
        // "Magenta" is entry 5; the selection 6 is what the table has always
        // held, and it becomes 5 the first time the field is left.
        pick_field(11, 32, 7, colour_list, "Magenta", 6),
        chosen_field(11, 55, 3, yes_no_list, 1),
        chosen_field(11, 62, 3, yes_no_list, 1),
        text_field(12, 30, 8, "OK"),
        text_field(12, 45, 8, "CANCEL"),
    }};
}

std::array<EditField, kPrinterFields + 2> printer_builtin() {
    // chosen_field takes the text from the list, so its index must lie within the list; pick_field
    // stores text and index as given, and the two have to be kept in agreement by hand.
    return {{
        text_field(5, 13, 48, "Setup Printer Parameters"),
        chosen_field(8, 27, 31, printer_list, 0),
        chosen_field(10, 40, 3, yes_no_list, 0),
        text_field(12, 25, 31, "\\027E"), // backslash and three digits stand for one byte
        text_field(14, 24, 31, "LPT1:"),
        pick_field(16, 29, 3, yes_no_list, "No", 0),
        text_field(18, 27, 8, "OK"),
        text_field(18, 42, 8, "CANCEL"),
    }};
}

std::array<EditField, kRepInfoFields + 2> rep_info_builtin() {
    // Slots 1 to 4 are the four address lines. text_field copies the characters, so editing the
    // table leaves the maker constants unchanged.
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

// The null pointer marks the end and has to stay last. _cp turns the box characters into code page
// 437, where each takes one byte, so the columns still line up.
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

// A row left blank is written as " "; a null pointer there would end the list early.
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

const char* const printer_labels[] = {
    " ",
    "Printer:",
    " ",
    "Extended Characters?",
    " ",
    "Setup:",
    " ",
    "Port:",
    " ",
    "Form Feed?",
    " ",
    "           ┌──────┐       ┌──────┐"_cp,
    "           │  OK  │       │CANCEL│"_cp,
    "           └──────┘       └──────┘"_cp,
    nullptr,
};

void setup_display() {
    MonitorChoice choice = {};
    // Hands over selections, not texts, under the same numbers as the table; choice[0] stays 0
    // because slot 0 is the title. With the built-in table, choice[13] is therefore 6 although the
    // field shows "Magenta".
    for (int k = 1; k < kMonitorFields; ++k) choice[k] = monitor_table[k].sel;
    setup_display(choice);
}

void reset_app_dialog_tables();      // dialog_tables_app.cpp
void reset_override_dialog_tables(); // dialog_tables_override.cpp
void reset_transmitter_table();      // dialog_tables_transmitter.cpp
void reset_fluid_props_table();      // fluid_props.cpp

// Whole records are copied, so positions, list pointers and selections return along with the
// texts. The arrays themselves stay where they are, and pointers to them remain valid.
void reset_dialog_tables() {
    copy_table(monitor_builtin(), monitor_table);
    copy_table(printer_builtin(), printer_table);
    copy_table(rep_info_builtin(), rep_info_table);
    reset_app_dialog_tables();
    reset_override_dialog_tables();
    reset_transmitter_table();
    reset_fluid_props_table();
}

// The tables hold their built-in contents from the start of the run.
namespace {
// The comma expression runs the reset while the statics of this source are initialized. The
// language fixes no order between sources, so a static initializer elsewhere cannot count on
// filled tables, and the pick lists that chosen_field reads must be ready by then.
[[maybe_unused]] const bool g_tables_ready = (reset_dialog_tables(), true);
}
