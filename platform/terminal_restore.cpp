#include "platform/terminal_restore.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace platform::terminal {
namespace {

volatile std::sig_atomic_t g_taken = 0;
volatile std::sig_atomic_t g_modifiers_on = 0;

// Interrupt, termination and hang-up end the program as a user would expect.
void on_quit_signal(int sig) {
    give_back_terminal();
    _exit(128 + sig);
}

// A crash leaves a usable terminal behind, then dies of its signal (core dump).
void on_fatal_signal(int sig) {
    give_back_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void give_back_at_exit() { give_back_terminal(); }

} // namespace

void guard_terminal(bool modifiers_on) {
    g_modifiers_on = modifiers_on;
    g_taken = 1;
    std::atexit(give_back_at_exit);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) handle(sig, on_quit_signal, 0);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        handle(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER);
}

// endwin is not async-signal-safe; like every curses program we take the risk,
// since the alternative is a terminal left in raw mode without a cursor.
void give_back_terminal() {
    if (!g_taken) return;
    g_taken = 0;
    if (g_modifiers_on) {
        ssize_t written = write(STDOUT_FILENO, kModifiersOff, sizeof kModifiersOff - 1);
        (void)written;
    }
    curs_set(1);
    endwin();
}

} // namespace platform::terminal
