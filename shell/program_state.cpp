/*
 * Puts the shared tables, screen state, report buffer and default colours back in one call, so
 * nothing carries over from an earlier application.
 */
#include "shell/program_state.h"

#include <cstring>

#include "calc/calc_block.h"
#include "entry/app_screen.h"
#include "model/app_state.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/sensor_config.h"
#include "model/units.h"
#include "platform/platform.h"
#include "screen/insert_mode.h"
#include "screen/report_view.h"
#include "screen/screen.h"
#include "shell/menu_bar.h"

void reset_program() {
    // Without this hook a later app_new does not go through defaults_read until startup installs
    // it again.
    app_new_read_defaults = nullptr;
    platform::reset_screen_state();
    reset_dialog_tables();
    reset_app_state();
    reset_fc_editbase();
    reset_default_sel();
    reset_sensor_config();
    reset_unit_factors();
    reset_calc_block();
    std::memset(report_buffer, 0, sizeof report_buffer);
    menu_pos = 0;
    insert_mode = 0;
    main_attr = 0x07;
    menu_attr = 0x70;
    input_attr = 0x0F;
    calc_attr = 0x01;
}
