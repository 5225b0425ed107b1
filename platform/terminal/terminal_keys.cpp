#include "platform/terminal/terminal_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <charconv>

#include "platform/cp437.h"
#include "platform/keymap.h"

// What a terminal can and cannot deliver:
// - Esc, Tab, Enter, Backspace, the control characters (raw mode, so Ctrl+C is
//   0x03), the cursor and editing keys and F1..F12 arrive everywhere.
// - Shift+Tab arrives as ESC[Z (KEY_BTAB) nearly everywhere.
// - Shift with the cursor keys, Home, End, PgUp, PgDn, Ins, Del and the
//   function keys arrives in xterm's form ESC[1;2A, ESC[5;2~ (xterm, tmux,
//   most desktop terminals); ncurses names some of them (KEY_SR, KEY_SLEFT,
//   F13..F24 for Shift+F1..F12 on xterm-like terminfo entries).
// - Shift+Enter arrives only when the terminal reports modified keys: xterm
//   with modifyOtherKeys sends ESC[27;2;13~; tmux (when asked the same way)
//   and terminals speaking the CSI-u protocol send ESC[13;2u. Others send a
//   plain CR, so F12 serves as a sticky Shift.
// - A held Shift on its own, and Shift with a letter beyond the capital,
//   cannot be seen at all.

namespace platform::terminal {
namespace {

constexpr std::uint16_t kEnter = 0x1C0D, kBackspace = 0x0E08, kShiftTab = 0x0F00,
                        kF12 = 0x8600;

struct CursesKey {
    int code;
    std::uint16_t bios;
    bool shift;
};

constexpr std::array<CursesKey, 53> kCursesKeys = {{
    {KEY_UP, 0x4800, false},     {KEY_DOWN, 0x5000, false},   {KEY_LEFT, 0x4B00, false},
    {KEY_RIGHT, 0x4D00, false},  {KEY_HOME, 0x4700, false},   {KEY_END, 0x4F00, false},
    {KEY_PPAGE, 0x4900, false},  {KEY_NPAGE, 0x5100, false},  {KEY_IC, 0x5200, false},
    {KEY_DC, 0x5300, false},     {KEY_BACKSPACE, kBackspace, false},
    {KEY_ENTER, kEnter, false},  {KEY_BTAB, kShiftTab, true},
    // The keypad's corners where terminfo names them so, and the VT220's Find/Select.
    {KEY_A1, 0x4700, false},     {KEY_A3, 0x4900, false},     {KEY_C1, 0x4F00, false},
    {KEY_C3, 0x5100, false},     {KEY_FIND, 0x4700, false},   {KEY_SELECT, 0x4F00, false},
    {KEY_SR, 0x4800, true},      {KEY_SF, 0x5000, true},      {KEY_SLEFT, 0x4B00, true},
    {KEY_SRIGHT, 0x4D00, true},  {KEY_SHOME, 0x4700, true},   {KEY_SEND, 0x4F00, true},
    {KEY_SPREVIOUS, 0x4900, true}, {KEY_SNEXT, 0x5100, true}, {KEY_SIC, 0x5200, true},
    {KEY_SDC, 0x5300, true},
    {KEY_F(1), 0x3B00, false},   {KEY_F(2), 0x3C00, false},   {KEY_F(3), 0x3D00, false},
    {KEY_F(4), 0x3E00, false},   {KEY_F(5), 0x3F00, false},   {KEY_F(6), 0x4000, false},
    {KEY_F(7), 0x4100, false},   {KEY_F(8), 0x4200, false},   {KEY_F(9), 0x4300, false},
    {KEY_F(10), 0x4400, false},  {KEY_F(11), 0x8500, false},  {KEY_F(12), kF12, false},
    // xterm numbers Shift+F1..F12 as F13..F24.
    {KEY_F(13), 0x3B00, true},   {KEY_F(14), 0x3C00, true},   {KEY_F(15), 0x3D00, true},
    {KEY_F(16), 0x3E00, true},   {KEY_F(17), 0x3F00, true},   {KEY_F(18), 0x4000, true},
    {KEY_F(19), 0x4100, true},   {KEY_F(20), 0x4200, true},   {KEY_F(21), 0x4300, true},
    {KEY_F(22), 0x4400, true},   {KEY_F(23), 0x8500, true},   {KEY_F(24), kF12, true},
}};

// ESC[1;mX and ESC O x: the cursor keys and F1..F4 by their final byte.
struct FinalKey {
    char final;
    std::uint16_t bios;
};
constexpr std::array<FinalKey, 10> kFinalKeys = {{
    {'A', 0x4800}, {'B', 0x5000}, {'C', 0x4D00}, {'D', 0x4B00}, {'H', 0x4700},
    {'F', 0x4F00}, {'P', 0x3B00}, {'Q', 0x3C00}, {'R', 0x3D00}, {'S', 0x3E00},
}};

// ESC[n;m~: the editing keys and function keys by their number (VT220 and xterm).
struct TildeKey {
    int number;
    std::uint16_t bios;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, 0x4700},  {2, 0x5200},  {3, 0x5300},  {4, 0x4F00},  {5, 0x4900},
    {6, 0x5100},  {7, 0x4700},  {8, 0x4F00},  {11, 0x3B00}, {12, 0x3C00},
    {13, 0x3D00}, {14, 0x3E00}, {15, 0x3F00}, {17, 0x4000}, {18, 0x4100},
    {19, 0x4200}, {20, 0x4300}, {21, 0x4400}, {23, 0x8500}, {24, kF12},
}};

// Extended terminfo names of modified keys; the digit after the name is the
// modifier parameter, no digit meaning Shift.
struct CapKey {
    std::string_view name;
    std::uint16_t bios;
};
constexpr std::array<CapKey, 10> kCapKeys = {{
    {"kUP", 0x4800}, {"kDN", 0x5000},  {"kLFT", 0x4B00}, {"kRIT", 0x4D00}, {"kHOM", 0x4700},
    {"kEND", 0x4F00}, {"kPRV", 0x4900}, {"kNXT", 0x5100}, {"kIC", 0x5200},  {"kDC", 0x5300},
}};

// Shift+Enter and Shift+Tab in both reporting forms, and xterm's shifted cursor,
// editing and function keys, which some terminfo entries leave out.
constexpr std::array<const char*, 26> kTaught = {
    "\033[27;2;13~", "\033[13;2u",  "\033[27;2;9~", "\033[9;2u",  "\033[1;2A",
    "\033[1;2B",     "\033[1;2C",   "\033[1;2D",    "\033[1;2H",  "\033[1;2F",
    "\033[2;2~",     "\033[3;2~",   "\033[5;2~",    "\033[6;2~",  "\033[1;2P",
    "\033[1;2Q",     "\033[1;2R",   "\033[1;2S",    "\033[15;2~", "\033[17;2~",
    "\033[18;2~",    "\033[19;2~",  "\033[20;2~",   "\033[21;2~", "\033[23;2~",
    "\033[24;2~",
};

// The modifier parameter is 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
bool shift_in(int modifier) { return modifier >= 2 && ((modifier - 1) & 1); }
bool ctrl_in(int modifier) { return modifier >= 2 && ((modifier - 1) & 4); }

// A character key reported with its modifiers (modifyOtherKeys, CSI-u): the
// character it stands for on the PC, Shift kept aside.
std::optional<Key> other_key(int ch, int modifier) {
    bool shift = shift_in(modifier);
    if (ch < 0) return std::nullopt;
    if (ch == '\t' && shift) return Key{kShiftTab, true};
    if (ctrl_in(modifier) && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) ch &= 0x1F;
    else if (shift && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    auto key = key_from_char(static_cast<char32_t>(ch));
    if (key) key->shift = shift;
    return key;
}

std::optional<Key> with_shift(std::uint16_t bios, int modifier) {
    return Key{bios, shift_in(modifier)};
}

} // namespace

std::optional<Key> key_from_curses(int code) {
    if (code >= kFirstTaughtCode && code < kFirstTaughtCode + static_cast<int>(kTaught.size()))
        return key_from_sequence(kTaught[static_cast<std::size_t>(code - kFirstTaughtCode)] + 1);
    for (const CursesKey& k : kCursesKeys)
        if (k.code == code) return Key{k.bios, k.shift};
    return std::nullopt;
}

std::optional<Key> key_from_cap_name(std::string_view name) {
    for (const CapKey& k : kCapKeys) {
        if (!name.starts_with(k.name)) continue;
        std::string_view digit = name.substr(k.name.size());
        if (digit.empty()) return Key{k.bios, true};
        if (digit.size() == 1 && digit[0] >= '2' && digit[0] <= '9')
            return with_shift(k.bios, digit[0] - '0');
    }
    return std::nullopt;
}

std::optional<Key> key_from_char(char32_t ch) {
    if (ch == '\r' || ch == '\n') return Key{kEnter};
    if (ch == 127 || ch == 8) return Key{kBackspace};
    if (ch == 0) return std::nullopt; // Ctrl+Space: no key of the program's
    if (ch < 0x80) return Key{char_key(static_cast<unsigned char>(ch))};
    int byte = cp437::from_unicode(ch);
    if (byte < 0) return std::nullopt;
    return Key{static_cast<std::uint16_t>(byte)};
}

namespace {

// ESC O x and ESC O m x: SS3, which xterm-like terminals send for F1..F4 and, in
// application mode, the cursor keys; old xterms put a modifier digit before x.
std::optional<Key> ss3_key(std::string_view seq) {
    int modifier = 1;
    if (seq.size() == 3 && seq[1] >= '2' && seq[1] <= '9') modifier = seq[1] - '0';
    else if (seq.size() != 2) return std::nullopt;
    for (const FinalKey& k : kFinalKeys)
        if (k.final == seq.back()) return with_shift(k.bios, modifier);
    return std::nullopt;
}

// ESC [ [ A .. ESC [ [ E: the Linux console's F1..F5.
std::optional<Key> console_function_key(std::string_view seq) {
    if (seq.size() != 3 || seq[2] < 'A' || seq[2] > 'E') return std::nullopt;
    return Key{static_cast<std::uint16_t>(0x3B00 + ((seq[2] - 'A') << 8))};
}

} // namespace

std::optional<Key> key_from_sequence(std::string_view seq) {
    if (seq.size() >= 2 && seq.front() == 'O') return ss3_key(seq);
    if (seq.starts_with("[[")) return console_function_key(seq);
    if (seq.size() < 2 || seq.front() != '[') return std::nullopt;
    char final = seq.back();
    std::string_view params = seq.substr(1, seq.size() - 2);

    // Up to three numeric parameters; a kitty sub-parameter (":...") is dropped.
    std::array<int, 3> p = {0, 1, 0};
    std::size_t count = 0;
    for (std::size_t i = 0; i <= params.size() && count < p.size(); ++count) {
        std::size_t end = params.find(';', i);
        if (end == std::string_view::npos) end = params.size();
        std::string_view field = params.substr(i, end - i);
        field = field.substr(0, field.find(':'));
        if (!field.empty()) {
            auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), p[count]);
            if (ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
        }
        i = end + 1;
    }

    if (final == 'Z' && params.empty()) return Key{kShiftTab, true};
    if (final == 'u') return other_key(p[0], p[1]);
    if (final == '~' && p[0] == 27) return other_key(p[2], p[1]);
    if (final == '~') {
        for (const TildeKey& k : kTildeKeys)
            if (k.number == p[0]) return with_shift(k.bios, p[1]);
        return std::nullopt;
    }
    for (const FinalKey& k : kFinalKeys)
        if (k.final == final && (params.empty() || p[0] == 1)) return with_shift(k.bios, p[1]);
    return std::nullopt;
}

std::span<const char* const> taught_sequences() { return kTaught; }

std::optional<Key> StickyShift::pass(std::optional<Key> key) {
    if (!key) return std::nullopt; // an ignored key leaves the Shift waiting
    if (key->code == kF12) {
        held_ = true;
        return std::nullopt;
    }
    if (held_) {
        held_ = false;
        key->shift = true;
    }
    return key;
}

} // namespace platform::terminal
