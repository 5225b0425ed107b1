/*
 * Hands the fluid property table to the generic form, with an F4 action that computes one column's
 * viscosity and writes it into the table and onto the screen. The form edits the table in place,
 * so the old values are captured before it runs.
 */
#include "entry/fluid_props_dialog.h"

#include "calc/column_viscosity.h"
#include "calc/numfield.h"
#include "entry/form_dialog.h"
#include "model/dialog_change.h"
#include "model/dialog_tables.h"
#include "model/fluid_props.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace {

// F4 on a viscosity field: that column's viscosity, or the reason there is none.
void fill_viscosity(EditField* table, int c) {
    for (int column = 0; column < 3; ++column) {
        // On a field that is no column's viscosity nothing matches, and F4 does nothing.
        if (fp::viscosity_field(column) != c) continue;
        double value = 0; // cP or mPa·s
        const int r = computed_viscosity(column, value);
        if (r != 1) {
            // A result without a message ends F4 silently, the field keeping its text.
            if (const char* message = viscosity_message(r)) message_box(message, kMsgOkOnly);
            return;
        }
        EditField& f = table[c];
        if (!format_value(static_cast<float>(value), f.data, f.width)) status_line(kRangeMessage);
        clear_chars(f.row, f.col, 1, f.width);
        put_text(f.data, f.row, f.col, menu_attr);
    }
}

} // namespace

int fluid_props_dialog() {
    DialogValues before(fluid_props_table, kFluidPropsFields);
    const int accepted =
        form_dialog(fluid_props_labels, fluid_props_table, kFluidPropsFields, fill_viscosity);
    note_dialog_change(accepted != 0, before, fluid_props_table);
    return accepted;
}
