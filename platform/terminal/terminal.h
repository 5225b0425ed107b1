#pragma once
// The terminal back end: the real program's screen and keyboard, on ncurses.

namespace platform {
// Takes over the terminal and installs the back end; the terminal is given
// back on end_program, on SIGINT, SIGTERM and SIGHUP and on a fatal signal.
void start_terminal();
} // namespace platform
