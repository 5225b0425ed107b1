#pragma once
// What the terminal sends, turned into the PC keyboard's codes: ncurses key
// codes, typed characters and the escape sequences of modified keys. Pure, so
// the tests can table it without a terminal.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::terminal {

struct Key {
    std::uint16_t code; // scan code (high byte) and character (low byte)
    bool shift = false; // the terminal sent it with a Shift modifier
    friend bool operator==(const Key&, const Key&) = default;
};

// A key code from ncurses (get_wch gave KEY_CODE_YES); nothing for keys the
// program has no use for.
std::optional<Key> key_from_curses(int code);

// A key ncurses knows only by its extended terminfo name, such as "kRIT5"
// (Ctrl+Right) or "kUP" (Shift+Up): the name with its modifier digit.
std::optional<Key> key_from_cap_name(std::string_view name);

// A typed character; nothing when code page 437 has no such character.
std::optional<Key> key_from_char(char32_t ch);

// The escape sequence of a key, without its ESC: "[27;2;13~", "[13;2u",
// "[1;2A", "[12~", "OQ", "[[B", whatever the terminfo entry says. Nothing for
// sequences that are no key of ours; the caller drops them rather than let
// them arrive as Esc and typed text.
std::optional<Key> key_from_sequence(std::string_view seq);

// Sequences taught to ncurses with define_key, each as key code
// kFirstTaughtCode + its index, so they arrive whole whatever terminfo knows.
inline constexpr int kFirstTaughtCode = 0x1000;
std::span<const char* const> taught_sequences();

// F12 is a Shift that stays down for one key: it works in every terminal,
// even one that cannot send Shift+Enter.
class StickyShift {
public:
    // The key to deliver, if any: F12 itself delivers nothing, and the first
    // key delivered after it carries Shift.
    std::optional<Key> pass(std::optional<Key> key);

private:
    bool held_ = false;
};

} // namespace platform::terminal
