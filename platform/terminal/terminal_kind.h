#pragma once
// What the terminal named by TERM can do, asked of terminfo before the screen
// is taken over, so nothing is sent to a terminal the program cannot use.

namespace platform::terminal {

// TERM names a terminfo entry that can move the cursor (a full-screen terminal).
bool can_address_cursor(const char* term);

} // namespace platform::terminal
