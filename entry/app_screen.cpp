#include "entry/app_screen.h"

#include <cstring>
#include <initializer_list>

#include "entry/entry_layout.h"
#include "entry/rearrange.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/fc_editbase.h"
#include "screen/screen.h"

int (*app_new_read_defaults)() = nullptr;

void app_new() {
    if (app_new_read_defaults) app_new_read_defaults();
    reset_app_fields();
    refresh_fluid();
    refresh_goal();
    refresh_quantity();
    refresh_density();
    std::memcpy(p_env, c_env, sizeof p_env);

    std::memset(app_file_name, 0, sizeof app_file_name);
    clear_chars(1, 65, 1, 15);
    paint_attr(1, 1, 1, 80, menu_attr);
    paint_attr(25, 1, 1, 80, menu_attr);
    // The whole entry screen, so that the main screen shows the new application's
    // fields in their colours and not only the frame.
    redraw_entry_screen();
    put_text(app_file_name, 1, 65, menu_attr);
}

void apply_units(bool from_file) {
    UnitChange change = apply_unit_systems(from_file);
    // The pipe dimensions' unit texts are on the main screen behind the dialog.
    if (change.pipe) draw_pipe_unit_texts();
    if (!change.base) return;
    for (int n : {fc::TempUnit, fc::PresUnit, fc::DPUnit}) draw_entry_field(n, input_attr);
    refresh_fluid();
    refresh_quantity();
    refresh_goal();
    refresh_density();
}
