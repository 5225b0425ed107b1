#include "platform/terminal/terminal_kind.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace platform::terminal {

bool can_address_cursor(const char* term) {
    if (!term || !*term) return false;
    int error = 0;
    // setupterm only reads the terminfo entry; it writes nothing to the terminal.
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return false;
    char* cup = tigetstr("cup");
    bool can = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    cur_term = nullptr;
    return can;
}

} // namespace platform::terminal
