/*
 * Puts back the cursor shape and clears the screen before ending the process.
 */
#include "screen/program_end.h"

#include "platform/platform.h"
#include "screen/screen.h"

std::uint16_t saved_cursor_shape = 0;

void quit_program() {
    platform::teletype(" ");
    platform::run_command("echo on");
    set_cursor_shape(saved_cursor_shape);
    clear_screen();
    platform::end_program(0);
}
