// The Edit and Options commands.

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "entry/fluid_flow_screen.h"
#include "entry/form_dialog.h"
#include "entry/override_dialogs.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "screen/insert_mode.h"
#include "screen/screen.h"
#include "shell/commands.h"

// Rep Info, Defaults, Display and Printers write their files once the program
// has its setup and defaults files; until then the accepted values last for the run.

void edit_command(int item) {
    switch (item) {
    case 0:
        fluid_flow_screen();
        app_changed = 1;
        break;
    case 1: form_dialog(base_cond_labels, base_cond_table, kBaseCondFields); break;
    case 2: form_dialog(rep_info_labels, rep_info_table, kRepInfoFields); break;
    case 3: form_dialog(supp_info_labels, supp_info_table, kSuppInfoFields); break;
    case 4: tp_override_dialog(); break;
    case 5: dim_override_dialog(); break;
    default: break;
    }
}

namespace {

void defaults_command() {
    if (!form_dialog(units_labels, units_table, kUnitsFields)) return;
    apply_units(false);
    if (!form_dialog(base_cond_labels, base_cond_table, kBaseCondFields)) return;
    if (!form_dialog(menu_defaults_labels, menu_defaults_table, kMenuDefaultsFields)) return;
    if (!form_dialog(default_units_labels, default_units_table, kDefaultUnitsFields)) return;
    for (int f = 1; f <= 5; ++f) default_sel_set(menu_defaults_table[f].menuptr, menu_defaults_table[f].sel);
    for (int f = 1; f <= 21; ++f)
        default_sel_set(default_units_table[f].menuptr, default_units_table[f].sel);
}

void display_command() {
    if (!form_dialog(monitor_labels, monitor_table, kMonitorFields)) return;
    setup_display();
    redraw_entry_screen();
    paint_attr(25, 1, 1, 80, menu_attr);
    put_text(app_file_name, 1, 65, menu_attr);
    draw_insert_indicator();
}

} // namespace

void options_command(int item) {
    switch (item) {
    case 0:
        form_dialog(units_labels, units_table, kUnitsFields);
        apply_units(false);
        break;
    case 1: defaults_command(); break;
    case 2: display_command(); break;
    case 3: form_dialog(printer_labels, printer_table, kPrinterFields); break;
    default: break;
    }
}
