// The Edit and Options commands.

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "entry/fluid_flow_screen.h"
#include "entry/fluid_props_dialog.h"
#include "entry/form_dialog.h"
#include "entry/override_dialogs.h"
#include "entry/transmitter_dialog.h"
#include "model/app_state.h"
#include "model/dialog_change.h"
#include "model/apply_units.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "screen/insert_mode.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"

namespace {

constexpr const char* kDefaultsWritten = "Defaults written to file";
constexpr const char* kChangesWritten = "Changes written to file";
constexpr const char* kNotSaved = "File error, changes not saved";

// After a dialog of the setup or defaults file was accepted: the file written
// and the outcome shown. A failed write keeps the accepted values for the run.
void report_write(int written, const char* done) {
    message_box(written ? done : kNotSaved, kMsgOkOnly);
}

// A dialog whose values the application file keeps: a change accepted there
// is a change Exit and New ask about.
void edit_kept_dialog(const char* const* labels, EditField* table, int n) {
    DialogValues before(table, n);
    note_dialog_change(form_dialog(labels, table, n) != 0, before, table);
}

} // namespace

void edit_command(int item) {
    switch (item) {
    case 0:
        fluid_flow_screen();
        app_changed = 1;
        break;
    case 1: edit_kept_dialog(base_cond_labels, base_cond_table, kBaseCondFields); break;
    case 2:
        if (form_dialog(rep_info_labels, rep_info_table, kRepInfoFields))
            report_write(setup_write(), kDefaultsWritten);
        break;
    case 3: edit_kept_dialog(supp_info_labels, supp_info_table, kSuppInfoFields); break;
    case 4: tp_override_dialog(); break;
    case 5: dim_override_dialog(); break;
    case 6: transmitter_dialog(); break;
    case 7: fluid_props_dialog(); break;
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
    report_write(defaults_write(), kDefaultsWritten);
}

void display_command() {
    if (!form_dialog(monitor_labels, monitor_table, kMonitorFields)) return;
    report_write(setup_write(), kChangesWritten);
    setup_display();
    redraw_entry_screen();
    paint_attr(25, 1, 1, 80, menu_attr);
    show_file_name();
    draw_insert_indicator();
}

// The unit systems and the base conditions they reset are kept in the
// application file: a change of either is a change of the application.
void units_command() {
    DialogValues before(units_table, kUnitsFields);
    const std::uint8_t pipe = pipe_units, base = base_units;
    const bool accepted = form_dialog(units_labels, units_table, kUnitsFields) != 0;
    apply_units(false);
    note_dialog_change(accepted, before, units_table);
    if (pipe_units != pipe || base_units != base) app_changed = 1;
}

} // namespace

void options_command(int item) {
    switch (item) {
    case 0: units_command(); break;
    case 1: defaults_command(); break;
    case 2: display_command(); break;
    case 3:
        if (form_dialog(printer_labels, printer_table, kPrinterFields))
            report_write(setup_write(), kChangesWritten);
        break;
    default: break;
    }
}
