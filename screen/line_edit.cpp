/*
 * Runs the edit loop of one screen field directly on the caller's buffer. Each pass redraws the
 * field, reads a key and either changes text or cursor, or restores the field's colours, hides the
 * cursor and returns the key that ended editing.
 */
#include "screen/line_edit.h"

#include <cstring>

#include "platform/platform.h"
#include "screen/key_help.h"
#include "screen/insert_mode.h"
#include "screen/screen.h"

namespace {

constexpr int kKeptText = 79;

// Moves the tail together with its terminator: for "abcd" and p = 1 three bytes move, "cd" and the
// NUL, leaving "acd".
void delete_at(char* t, int p) { std::memmove(t + p, t + p + 1, std::strlen(t + p)); }

} // namespace

std::uint16_t line_edit(char* t, int w, int r, int c, const std::function<void()>& help) {
    int p = 0;
    set_cursor_shape(kCursorEdit);
    std::uint8_t f = platform::cell(r, c).attr;
    std::uint8_t e = reverse_attr(f);

    char kept[kKeptText + 1];
    std::strncpy(kept, t, kKeptText);
    kept[kKeptText] = '\0';
    // Zeroes the rest up to index w, so the text stays terminated wherever it grows.
    for (int i = static_cast<int>(std::strlen(t)); i <= w; ++i) t[i] = '\0';
    paint_attr(r, c, 1, w, e);

    for (;;) {
        // The text may have become shorter, so old characters are cleared before it is drawn
        // again.
        clear_chars(r, c, 1, w);
        set_cursor_pos(r, c + p);
        put_text(t, r, c, e);
        std::uint16_t key = read_key();
        std::uint8_t ch = char_of(key);
        if (ch != 0) {
            if (ch == 27) {
                std::strcpy(t, kept);
                clear_chars(r, c, 1, w);
                put_text(t, r, c, f);
                paint_attr(r, c, 1, w, f);
                set_cursor_shape(kCursorHidden);
                return kEditEsc;
            }
            if (ch == 13) {
                paint_attr(r, c, 1, w, f);
                set_cursor_shape(kCursorHidden);
                return kEditEnter;
            }
            if (ch == 8) {
                if (p > 0) delete_at(t, --p);
            } else if (ch >= 32 && p < w) {
                // Shifts the tail right within the field and drops its last character: with w = 5
                // and p = 1, three bytes move to cells 2 to 4. In the last cell there is nothing
                // to shift.
                if (insert_mode == 0 && p != w - 1) std::memmove(t + p + 1, t + p, w - 1 - p);
                t[p] = static_cast<char>(ch);
                if (p < w - 1) ++p;
            }
            continue;
        }
        switch (scan_of(key)) {
        case scan::Home: p = 0; break;
        case scan::Left:
            if (p > 0) --p;
            break;
        case scan::Right:
            if (p < static_cast<int>(std::strlen(t)) && p < w - 1) ++p;
            break;
        case scan::End: p = w - 1; break;
        case scan::Ins: toggle_insert(); break;
        case scan::Del:
            if (p < static_cast<int>(std::strlen(t))) delete_at(t, p);
            break;
        case scan::F1:
            if (help)
                help();
            else
                show_key_help(KeyPlace::TextField);
            break;
        // Keys not handled here, such as Up or F2, end editing with the changed text kept; the
        // caller decides what they do.
        default:
            paint_attr(r, c, 1, w, f);
            set_cursor_shape(kCursorHidden);
            return scan_of(key);
        }
    }
}
