#include "platform/terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "platform/command_processor.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_kind.h"
#include "platform/terminal/terminal_look.h"
#include "platform/terminal/terminal_restore.h"

namespace platform {
namespace {

using terminal::Key;
using terminal::Palette;

constexpr int kEscDelayMs = 25; // Esc answers at once; sequences still arrive whole
constexpr std::uint16_t kEsc = 0x011B;
constexpr char kResizeRequest[] = "\033[8;25;80t"; // xterm's window size request, rows; columns

class TerminalBackend final : public Backend {
public:
    TerminalBackend();

    void present(const ScreenMemory& cells, std::uint16_t shape, int row, int col,
                 int mode) override;
    std::uint16_t read_key() override;
    std::uint8_t shift_state() override { return shift_; }
    std::int64_t clock_millis() override;
    DateTime local_time() override;
    void sleep_millis(int ms) override;
    int detected_video_mode() override { return has_colors() ? 3 : 7; }
    int execute(const std::string& command) override;
    [[noreturn]] void end(int status) override;

private:
    void start_colours();
    void follow_size();
    void wait_until_large_enough();
    void show();
    void draw_cell(int index);
    void place_cursor();
    std::optional<Key> read_escape();
    std::optional<Key> read_ss3();

    ScreenMemory wanted_{};
    ScreenMemory shown_{};
    bool shown_valid_ = false; // false: the next show redraws every cell
    std::uint16_t shape_ = 0x2020;
    int row_ = 1, col_ = 1, mode_ = 3, shown_mode_ = 3;
    Palette palette_ = Palette::Mono;
    std::array<bool, 256> shows_glyph_{}; // the locale can write the byte's glyph
    terminal::StickyShift sticky_;
    std::uint8_t shift_ = 0;
};

std::optional<Key> curses_key(int code) {
    if (auto key = terminal::key_from_curses(code)) return key;
    const char* name = code > KEY_MAX ? keyname(code) : nullptr;
    return name ? terminal::key_from_cap_name(name) : std::nullopt;
}

bool too_small() { return LINES < kRows || COLS < kCols; }

[[noreturn]] void end_as_hang_up() {
    terminal::give_back_terminal();
    std::_Exit(129);
}

// get_wch failed: wait for input without spinning. A terminal that has gone
// away, or input at its end (readable, yet nothing to read: /dev/null, a closed
// pipe or terminal), ends the program as a hang-up does.
void wait_for_input() {
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, -1) < 0 && errno == EINTR) return;
    if (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) end_as_hang_up();
    int pending = 0;
    if ((fd.revents & POLLIN) && (ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 || pending == 0))
        end_as_hang_up();
}

// Which bytes' glyphs the locale can write; a Latin-1 or ASCII terminal gets
// line-drawing stand-ins for the rest.
std::array<bool, 256> glyphs_the_locale_shows() {
    std::array<bool, 256> shows{};
    for (std::size_t b = 0; b < shows.size(); ++b) {
        char out[MB_LEN_MAX];
        std::mbstate_t state = {};
        auto wc = static_cast<wchar_t>(cp437::glyphs[b]);
        shows[b] = std::wcrtomb(out, wc, &state) != static_cast<std::size_t>(-1);
    }
    return shows;
}

TerminalBackend::TerminalBackend() {
    std::setlocale(LC_ALL, "");
    // Numbers are written and read with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // A terminal that cannot move the cursor (TERM=dumb) is refused as an unknown one.
    const char* term = std::getenv("TERM");
    if (!terminal::can_address_cursor(term) || !newterm(nullptr, stdout, stdin)) {
        std::fprintf(stderr, "qtx: cannot use this terminal (TERM=%s)\n", term ? term : "");
        std::exit(1);
    }
    // The Linux console would read the request for modified keys as colours;
    // it cannot send them anyway.
    bool modifiers = !(term && std::strncmp(term, "linux", 5) == 0);
    terminal::guard_terminal(modifiers);

    raw(); // Ctrl+C is a key like any other
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    start_colours();
    shows_glyph_ = glyphs_the_locale_shows();
    int code = terminal::kFirstTaughtCode;
    for (const char* seq : terminal::taught_sequences()) define_key(seq, code++);
    if (modifiers) std::fputs(terminal::kModifiersOn, stdout);
    // Once: xterm and several desktop terminals resize their window when asked.
    if (too_small()) std::fputs(kResizeRequest, stdout);
    std::fflush(stdout);
}

void TerminalBackend::start_colours() {
    if (!has_colors()) return;
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) palette_ = Palette::Colours16;
    else if (COLOR_PAIRS >= 64) palette_ = Palette::Colours8;
    else return;
    int fg_count = palette_ == Palette::Colours16 ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < fg_count; ++fg)
            if (int pair = terminal::pair_of(fg, bg, palette_); pair != 0)
                init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
}

void TerminalBackend::present(const ScreenMemory& cells, std::uint16_t shape, int row, int col,
                              int mode) {
    wanted_ = cells;
    shape_ = shape;
    row_ = row;
    col_ = col;
    mode_ = mode;
    follow_size();
    if (too_small()) wait_until_large_enough();
    show();
}

// A resize while the program was busy (no key read to bring KEY_RESIZE).
void TerminalBackend::follow_size() {
    winsize ws = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    if (ws.ws_row != LINES || ws.ws_col != COLS) {
        resize_term(ws.ws_row, ws.ws_col);
        shown_valid_ = false;
    }
}

// The request to enlarge the terminal, word-wrapped to its width.
void show_size_message() {
    char text[200];
    std::snprintf(text, sizeof text,
                  "qtx needs a terminal of at least %d x %d; this one is %d x %d. "
                  "Please enlarge it, or press q, Esc, F9 or Ctrl+C to quit.",
                  kCols, kRows, COLS, LINES);
    erase();
    curs_set(0);
    std::string_view rest = text;
    for (int row = 0; row < LINES && !rest.empty(); ++row) {
        std::size_t take = rest.size();
        if (take > static_cast<std::size_t>(COLS)) {
            std::size_t space = rest.rfind(' ', static_cast<std::size_t>(COLS));
            take = space == std::string_view::npos || space == 0 ? static_cast<std::size_t>(COLS)
                                                                 : space;
        }
        mvaddnstr(row, 0, rest.data(), static_cast<int>(take));
        rest.remove_prefix(take);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    refresh();
}

// The keys that end the program from the size message; others are dropped,
// since the user cannot see what they would do.
bool quits_while_too_small(const Key& key) {
    std::uint8_t ch = static_cast<std::uint8_t>(key.code & 0xFF);
    return key.code == kEsc || (key.code >> 8) == 0x43 /* F9 */ || ch == 'q' || ch == 'Q' ||
           ch == 0x03 /* Ctrl+C */;
}

void TerminalBackend::wait_until_large_enough() {
    while (too_small()) {
        show_size_message();
        wint_t ch;
        int got = get_wch(&ch);
        std::optional<Key> key;
        if (got == KEY_CODE_YES && ch != KEY_RESIZE) key = curses_key(static_cast<int>(ch));
        else if (got == OK && ch == 27) key = read_escape();
        else if (got == OK) key = terminal::key_from_char(static_cast<char32_t>(ch));
        else if (got == ERR) wait_for_input();
        if (key && quits_while_too_small(*key)) end(0);
    }
    shown_valid_ = false;
}

void TerminalBackend::show() {
    if (!shown_valid_ || shown_mode_ != mode_) {
        erase();
        clearok(curscr, TRUE);
        for (int i = 0; i < kRows * kCols; ++i) draw_cell(i);
    } else {
        for (int i = 0; i < kRows * kCols; ++i)
            if (wanted_[i] != shown_[i]) draw_cell(i);
    }
    shown_ = wanted_;
    shown_mode_ = mode_;
    shown_valid_ = true;
    place_cursor();
    refresh();
}

void TerminalBackend::draw_cell(int index) {
    const Cell& cell = wanted_[index];
    terminal::Look look = terminal::look_of(cell.attr, mode_ == 7 ? Palette::Mono : palette_);
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.blink) attrs |= A_BLINK;
    if (look.underline) attrs |= A_UNDERLINE;
    if (look.reverse) attrs |= A_REVERSE;
    int pair = has_colors() ? terminal::pair_of(look.fg, look.bg, palette_) : 0;
    int row = index / kCols, col = index % kCols;
    if (!look.invisible && !shows_glyph_[cell.ch]) {
        char acs = terminal::line_drawing_stand_in(cell.ch);
        chtype ch = acs ? NCURSES_ACS(acs) : '?';
        mvaddch(row, col, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
        return;
    }
    wchar_t text[2] = {look.invisible ? L' ' : static_cast<wchar_t>(cp437::glyphs[cell.ch]), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
    // The bottom right cell reports ERR (no room to advance) but is written.
    mvadd_wch(row, col, &cc);
}

// Shape 0x2020 (bit 5 of the start line) is the BIOS's hidden cursor.
void TerminalBackend::place_cursor() {
    bool hidden = (shape_ & 0x2000) || row_ < 1 || row_ > kRows || col_ < 1 || col_ > kCols;
    curs_set(hidden ? 0 : 1);
    if (!hidden) move(row_ - 1, col_ - 1);
}

std::uint16_t TerminalBackend::read_key() {
    for (;;) {
        wint_t ch;
        int got = get_wch(&ch);
        std::optional<Key> key;
        if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
            if (too_small()) wait_until_large_enough();
            shown_valid_ = false;
            show();
            continue;
        }
        if (got == KEY_CODE_YES) key = curses_key(static_cast<int>(ch));
        else if (got == OK && ch == 27) key = read_escape();
        else if (got == OK) key = terminal::key_from_char(static_cast<char32_t>(ch));
        else wait_for_input();
        if (auto delivered = sticky_.pass(key)) {
            shift_ = delivered->shift ? 0x03 : 0x00;
            return delivered->code;
        }
    }
}

// ESC came alone from ncurses: either Esc itself, or the start of a sequence
// ncurses does not know, whose bytes are already waiting. A CSI sequence is read
// whole and decoded, or dropped, so it never types text; an SS3 one (ESC O x)
// that is no key is given back as Esc and what followed.
std::optional<Key> TerminalBackend::read_escape() {
    std::optional<Key> key = Key{kEsc};
    wint_t ch;
    timeout(0);
    int got = get_wch(&ch);
    if (got == KEY_CODE_YES) {
        ungetch(static_cast<int>(ch));
    } else if (got == OK && ch == 'O') {
        key = read_ss3();
    } else if (got == OK && ch != '[') {
        unget_wch(static_cast<wchar_t>(ch));
    } else if (got == OK) {
        std::string seq = "[";
        timeout(kEscDelayMs);
        while (seq.size() < 32) {
            got = get_wch(&ch);
            if (got == ERR) break;
            if (got == KEY_CODE_YES) {
                ungetch(static_cast<int>(ch));
                break;
            }
            if (ch >= 0x80) {
                unget_wch(static_cast<wchar_t>(ch));
                break;
            }
            seq += static_cast<char>(ch);
            if (seq == "[[") continue; // the Linux console's function keys: one more byte
            if (ch >= 0x40 && ch <= 0x7E) break; // a CSI sequence's final byte
        }
        key = terminal::key_from_sequence(seq);
    }
    timeout(-1);
    return key;
}

// After ESC O: a final byte, perhaps after a modifier digit.
std::optional<Key> TerminalBackend::read_ss3() {
    std::string seq = "O";
    timeout(kEscDelayMs);
    wint_t ch;
    while (seq.size() < 3) {
        int got = get_wch(&ch);
        if (got == KEY_CODE_YES) {
            ungetch(static_cast<int>(ch));
            break;
        }
        if (got != OK) break;
        if (ch >= 0x80) {
            unget_wch(static_cast<wchar_t>(ch));
            break;
        }
        seq += static_cast<char>(ch);
        if (ch < '0' || ch > '9') break;
    }
    if (auto key = terminal::key_from_sequence(seq)) return key;
    // Not a key: Esc, then the characters as typed (the queue gives back the last pushed first).
    for (auto c = seq.rbegin(); c != seq.rend(); ++c) unget_wch(static_cast<wchar_t>(*c));
    return Key{kEsc};
}

// The calendar clock, so whole seconds change in step with the time of day.
std::int64_t TerminalBackend::clock_millis() {
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

DateTime TerminalBackend::local_time() {
    std::time_t now = std::time(nullptr);
    std::tm t = {};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void TerminalBackend::sleep_millis(int ms) {
    timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// The stand-in carries out each command itself; nothing is ever handed to a shell.
int TerminalBackend::execute(const std::string& command) { return carry_out_command(command); }

void TerminalBackend::end(int status) {
    terminal::give_back_terminal();
    std::exit(status);
}

} // namespace

void start_terminal() {
    static TerminalBackend backend;
    install_backend(&backend);
}

} // namespace platform
