#include "shell/shell.h"

#include <unistd.h>

#include <cstring>

#include "entry/app_screen.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "platform/platform.h"
#include "screen/insert_mode.h"
#include "screen/screen.h"
#include "shell/menu_bar.h"
#include "shell/splash.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"

char program_dir[260] = {};
char data_dir[256] = {};

void startup() {
    app_version[0] = kAppVersionWord0;
    app_version[1] = kAppVersionWord1;
    saved_cursor_shape = set_cursor_shape(kCursorHidden);
    platform::run_command("echo off");
    clear_screen();
    setup_display();
    paint_attr(1, 1, 25, 80, 0x00);
    // Colours chosen in an earlier run are in effect from the splash screen on.
    if (setup_read()) {
        setup_display();
        paint_attr(1, 1, 25, 80, 0x00);
    }
    if (!getcwd(program_dir, sizeof program_dir)) program_dir[0] = '\0';
    std::memcpy(data_dir, program_dir, sizeof data_dir - 1);
    data_dir[sizeof data_dir - 1] = '\0';
    show_splash();
    app_new_read_defaults = defaults_read;
    app_new();
    app_changed = 0;
    draw_menu_titles();
    put_text(app_file_name, 1, 65, menu_attr);
    insert_mode = 0;
    toggle_insert();
}

void menu_pass() {
    paint_attr(1, 1, 1, 80, menu_attr);
    draw_menu_titles();
    int title = 0, item = 0;
    menu_bar(&title, &item);
    dispatch_command(title, item);
    if (title == 0) {
        clear_chars(1, 65, 1, 15);
        put_text(app_file_name, 1, 65, menu_attr);
    }
}

void menu_loop() {
    for (;;) menu_pass();
}
