#pragma once
// Ending the program, below every screen that may end it.

#include <cstdint>

// The cursor shape to give back at the end; start-up records it.
extern std::uint16_t saved_cursor_shape;

// Gives the console back as it was found and ends the process with status 0.
[[noreturn]] void quit_program();
