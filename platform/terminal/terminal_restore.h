#pragma once
// Giving the terminal back: on the program's end, at exit, on SIGINT, SIGTERM
// and SIGHUP, and on every other signal that ends the process, before its
// default action; a signal also removes the temporary file of a write in
// flight (platform::discard_write_in_flight) and the printer file of a print
// (platform::discard_printer_file). Modified-key reporting is also given back while the program
// is stopped (SIGTSTP) and asked for again when it continues.

namespace platform::terminal {

// The terminal has been taken over (curses started, modifier reporting on
// when modifiers_on); from now on every way out gives it back.
void guard_terminal(bool modifiers_on);

// Ends curses, turns modifier reporting off and shows the cursor; once only,
// so a signal during the normal end does no harm.
void give_back_terminal();

// Asks the terminal to report modified keys (Shift+Enter among them), and the
// request that puts back the terminal's own setting.
inline constexpr char kModifiersOn[] = "\033[>4;1m";
inline constexpr char kModifiersOff[] = "\033[>4m";

} // namespace platform::terminal
