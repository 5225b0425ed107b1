/*
 * Holds the menu texts and runs the choice of a command from them. menu_bar moves a highlight
 * along the titles, opens the pull-down of the current one and hands back two indexes, which
 * dispatch_command and the command functions switch on. The position outlives the call, so the bar
 * comes back on the title last used.
 */
#include "shell/menu_bar.h"

#include "screen/key_help.h"
#include "screen/popups.h"
#include "screen/screen.h"

// Text, column and width on row 1. The fifth entry has no items below and is only a label: it
// fills columns 53 to 62, and show_file_name writes from column 65.
const MenuTitle menu_titles[5] = {
    {"File", 3, 4}, {"Edit", 9, 4}, {"Flow Calc", 15, 9}, {"Options", 26, 7}, {"File Name:", 53, 10},
};

const char* const menu_help[kTitleCount] = {
    "File commands",
    "Edit flow and base conditions, fluid properties, rep and customer info",
    "Run quick or detailed TUBIXON application checks",
    "Change Setup information and defaults",
};

namespace {

// An item's position is its command number in file_command, and the help texts run in the same
// order. The null ends the list, as pick_list is given no count.
const char* const file_items[] = {"New", "Open", "Save", "Save as", "Close", "Exit", nullptr};
const char* const file_help[] = {
    "Enter new data",
    "Open previsously save file",
    "Save the existing file with current file name",
    "Save the existing file with another name",
    "Close the current file",
    "Leave this program",
};
const char* const edit_items[] = {
    "Fluid & Flow",      "Base Conditions",   "Rep Info", "Supplemental Info",
    "Override Max T&P ", "Override Sensor Dimensions", "Transmitter & Accuracy",
    "Fluid Properties", nullptr,
};
const char* const edit_help[] = {
    "Enter fluid and flow data",
    "Change the base conditions",
    "Change representative name and address",
    "Enter customer information, serial number, PO, etc.",
    "Override max temperature and pressure values",
    "Override sensor dimensions for structural calculation",
    "Enter the transmitter range and the accuracies of the flow",
    "Choose the steam tables and enter the viscosity of each column",
};
// calc_command tests these positions by number, such as 5 for Export and 6 for Measurement, so a
// new item in between shifts its cases.
const char* const calc_items[] = {"Quick Calc", "Detail Flow", "Structural",
                                  "Preview",    "Print",       "Export",     "Measurement",
                                  nullptr};
const char* const calc_help[] = {
    "Pop-up a summary of the flow calculation",
    "View the details of the DP and flow rate calculation",
    "View the details of the structural calculation",
    "Preview the printout of the flow calc",
    "Print the flow calc",
    "Write flow calc data to ASCII file",
    "View velocity, Reynolds, Mach, transmitter span, turndown and accuracy",
};
const char* const options_items[] = {"US/Metric", "Defaults", "Display", "Printers", nullptr};
const char* const options_help[] = {
    "Specify US or Metric Units as default",
    "Specify Default Values",
    "Set display configuration options",
    "Set printer configuration options",
};

bool g_keep_message_line = false;

void highlight(int title, bool on, bool help = true) {
    const MenuTitle& t = menu_titles[title];
    // Only the colours change, the title's characters stay. A menu_attr of 0x1F, for example,
    // highlights as 0x71.
    paint_attr(1, t.col, 1, t.width, on ? reverse_attr(menu_attr) : menu_attr);
    if (on && help) status_line(menu_help[title]);
}

} // namespace

const char* const* const menu_items[kTitleCount] = {file_items, edit_items, calc_items,
                                                    options_items};
const char* const* const menu_item_help[kTitleCount] = {file_help, edit_help, calc_help,
                                                        options_help};
int menu_pos = 0;

void draw_menu_titles() {
    for (const MenuTitle& t : menu_titles) put_text(t.text, 1, t.col, menu_attr);
}

// Holds for the next entry into menu_bar only; export_command calls it after writing its outcome
// on the message line.
void keep_message_line() { g_keep_message_line = true; }

// Returns only once an item is chosen, and writes title and item only then.
void menu_bar(int* title, int* item) {
    set_cursor_shape(kCursorHidden);
    // A kept message stays until a move shows a help line again.
    highlight(menu_pos, true, !g_keep_message_line);
    g_keep_message_line = false;
    for (;;) {
        switch (scan_of(read_key_in(KeyPlace::MenuBar))) {
        case scan::Left:
            if (menu_pos > 0) {
                // The old title is restored before the index moves. At either end the key does
                // nothing; there is no wrapping.
                highlight(menu_pos, false);
                highlight(--menu_pos, true);
            }
            break;
        case scan::Right:
            if (menu_pos < kTitleCount - 1) {
                highlight(menu_pos, false);
                highlight(++menu_pos, true);
            }
            break;
        case scan::Enter:
        case scan::F2:
        case scan::Down: {
            int chosen = pick_list(2, menu_titles[menu_pos].col, menu_items[menu_pos],
                                   menu_item_help[menu_pos], 0, menu_attr, KeyPlace::PullDown);
            // Esc in the pull-down gives -1 and leaves the bar on the same title; 0 is a real
            // choice, the first item.
            if (chosen >= 0) {
                *title = menu_pos;
                *item = chosen;
                return;
            }
            break;
        }
        default:
            break;
        }
    }
}
