/*
 * Brings the program up to a new application and then runs commands without end, each pass
 * repainting row 1, taking a title and item from the menu bar and handing the pair to
 * dispatch_command. startup must run before the first pass, as it sets up the display and
 * directories.
 */
#include "shell/shell.h"

#include "entry/app_screen.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "platform/files/disk.h"
#include "platform/platform.h"
#include "screen/insert_mode.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/splash.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"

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
    program_dir = platform::current_dir();
    data_dir = program_dir;
    show_splash();
    app_new_read_defaults = defaults_read;
    app_new();
    app_changed = 0;
    draw_menu_titles();
    show_file_name();
    // The flag is cleared first so that the toggle starts from a known mode.
    insert_mode = 0;
    toggle_insert();
}

void menu_pass() {
    paint_attr(1, 1, 1, 80, menu_attr);
    draw_menu_titles();
    int title = 0, item = 0;
    menu_bar(&title, &item);
    dispatch_command(title, item);
    if (title == 0) show_file_name();
}

void menu_loop() {
    for (;;) menu_pass();
}
