#include "platform/terminal/terminal_restore.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "platform/files/atomic_file.h"
#include "platform/print/printer_file.h"

namespace platform::terminal {
namespace {

volatile std::sig_atomic_t g_taken = 0;
volatile std::sig_atomic_t g_modifiers_on = 0;

// Interrupt, termination and hang-up end the program as a user would expect,
// without the temporary file of a save in flight or the printer file of a print.
void on_quit_signal(int sig) {
    discard_write_in_flight();
    discard_printer_file();
    give_back_terminal();
    _exit(128 + sig);
}

// A crash, or a signal that ends the process, leaves a usable terminal and no
// temporary file behind; then the process dies of its signal (with a core dump
// where that is its default).
void on_fatal_signal(int sig) {
    discard_write_in_flight();
    discard_printer_file();
    give_back_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// ncurses' own stop handler (it gives the terminal back, stops, and on continue
// redraws everything), or none.
struct sigaction g_curses_stop = {};

void write_out(const char* text, std::size_t size) {
    ssize_t written = write(STDOUT_FILENO, text, size);
    (void)written;
}

// While stopped the terminal belongs to the shell: modified-key reporting is
// turned off, and asked for again on continue.
void on_stop_signal(int sig) {
    int saved_errno = errno;
    bool modifiers = g_taken && g_modifiers_on;
    if (modifiers) write_out(kModifiersOff, sizeof kModifiersOff - 1);
    if (g_curses_stop.sa_handler != SIG_DFL && g_curses_stop.sa_handler != SIG_IGN) {
        g_curses_stop.sa_handler(sig); // returns once continued, this handler back in place
    } else {
        struct sigaction stop = {}, ours = {};
        stop.sa_handler = SIG_DFL;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGTSTP, &stop, &ours);
        sigset_t tstp;
        sigemptyset(&tstp);
        sigaddset(&tstp, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
        raise(SIGTSTP);
        sigaction(SIGTSTP, &ours, nullptr);
    }
    if (modifiers && g_taken) write_out(kModifiersOn, sizeof kModifiersOn - 1);
    errno = saved_errno;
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
    // Every other signal whose default action ends the process: the crashes, and
    // those another program may send. Each still ends it as its default would.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                    SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP, SIGIO,
                    SIGPWR, SIGSTKFLT})
        handle(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        handle(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER);
    // A stop the shell cannot see coming (job control off: SIGTSTP ignored) stays ignored.
    sigaction(SIGTSTP, nullptr, &g_curses_stop);
    if (g_curses_stop.sa_handler != SIG_IGN && !(g_curses_stop.sa_flags & SA_SIGINFO))
        handle(SIGTSTP, on_stop_signal, 0);
}

// endwin is not async-signal-safe; like every curses program we take the risk,
// since the alternative is a terminal left in raw mode without a cursor.
void give_back_terminal() {
    if (!g_taken) return;
    g_taken = 0;
    if (g_modifiers_on) write_out(kModifiersOff, sizeof kModifiersOff - 1);
    curs_set(1);
    endwin();
}

} // namespace platform::terminal
