#include "platform/terminal.h"
#include "shell/shell.h"

int main() {
    platform::start_terminal();
    startup();
    menu_loop();
}
