#include "model/app_state.h"

#include <cstring>

#include "screen/screen.h"

std::uint8_t pipe_units = 0;
std::uint8_t base_units = 0;
std::uint8_t c_env[4] = {};
std::uint8_t p_env[4] = {};
std::uint8_t app_changed = 0;
char app_file_name[18] = {};
std::uint16_t app_version[2] = {};

void app_new() {
    std::memset(app_file_name, 0, sizeof app_file_name);
    clear_chars(1, 65, 1, 15);
    clear_chars(2, 1, 23, 80);
    paint_attr(1, 1, 1, 80, menu_attr);
    paint_attr(25, 1, 1, 80, menu_attr);
    paint_attr(2, 1, 23, 80, main_attr);
    put_text(app_file_name, 1, 65, menu_attr);
}

void reset_app_state() {
    pipe_units = base_units = 0;
    std::memset(c_env, 0, sizeof c_env);
    std::memset(p_env, 0, sizeof p_env);
    app_changed = 0;
    std::memset(app_file_name, 0, sizeof app_file_name);
    app_version[0] = app_version[1] = 0;
}
