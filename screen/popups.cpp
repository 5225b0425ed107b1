/*
 * Draws the modal boxes and the message line. message_box and pick_list save the area they cover,
 * draw, loop on read_key_in and restore the area on each way out. The watch and tap pointers are
 * shared state that message_box consults before it draws.
 */
#include "screen/popups.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "screen/key_help.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

constexpr int kOkCol = 29, kCancelCol = 44, kOkOnlyCol = 37, kButtonRow = 13;

void paint_button(int col, std::uint8_t attr) { paint_attr(kButtonRow, col, 3, 8, attr); }

MessageTap g_message_tap = nullptr;
MessageTap g_message_watch = nullptr;

} // namespace

void set_message_tap(MessageTap tap) { g_message_tap = tap; }
void set_message_watch(MessageTap watch) { g_message_watch = watch; }

// The watch runs first, so it sees the text even when the tap then answers in place of the box.
int message_box(const char* text, int mode) {
    if (g_message_watch) g_message_watch(text, mode);
    if (g_message_tap) {
        g_message_tap(text, mode);
        // The same answer as pressing Enter at once: 0 where CANCEL is preselected, otherwise 1.
        return mode == kMsgCancelFirst ? 0 : 1;
    }
    int L = static_cast<std::uint8_t>(std::strlen(text));
    // 25 is the least width that holds both buttons, which span 23 columns. A text of 30 gives w =
    // 32 and c = 24, and the text starts at column 25, just inside the border.
    int w = L <= 23 ? 25 : L + 2;
    int c = 40 - w / 2;
    SavedArea saved = save_area(10, c, 9, w + 3);
    // draw_box leaves the characters inside the frame alone, so the old ones have to go first.
    clear_chars(10, c, 6, w + 1);
    draw_box(10, c, 6, w, menu_attr);
    put_text(text, 11, 40 - L / 2, menu_attr);

    if (mode >= 2) {
        put_text("┌──────┐"_cp, kButtonRow, kOkOnlyCol, menu_attr);
        put_text("│  OK  │"_cp, kButtonRow + 1, kOkOnlyCol, menu_attr);
        put_text("└──────┘"_cp, kButtonRow + 2, kOkOnlyCol, menu_attr);
        paint_button(kOkOnlyCol, reverse_attr(menu_attr));
        read_key_in(KeyPlace::MessageOk);
        restore_area(std::move(saved));
        return 1;
    }

    put_text("┌──────┐       ┌──────┐"_cp, kButtonRow, kOkCol, menu_attr);
    put_text("│  OK  │       │CANCEL│"_cp, kButtonRow + 1, kOkCol, menu_attr);
    put_text("└──────┘       └──────┘"_cp, kButtonRow + 2, kOkCol, menu_attr);
    // s is both the selected button and the return value: 1 for OK, 0 for CANCEL.
    int s = mode == 1 ? 1 : 0;
    for (;;) {
        paint_button(s == 1 ? kOkCol : kCancelCol, reverse_attr(menu_attr));
        switch (scan_of(read_key_in(KeyPlace::MessageQuestion))) {
        case scan::Left:
            if (s == 0) {
                paint_button(kCancelCol, menu_attr);
                s = 1;
            }
            break;
        case scan::Right:
            if (s == 1) {
                paint_button(kOkCol, menu_attr);
                s = 0;
            }
            break;
        case scan::Enter:
            restore_area(std::move(saved));
            return s;
        case scan::Esc:
            restore_area(std::move(saved));
            return 0;
        default:
            break;
        }
    }
}

// Stops at column 74 because the insert indicator starts at 75. put_text does not clip to this, so
// a text should have at most 71 characters.
void status_line(const char* text) {
    clear_chars(25, 1, 1, 74);
    paint_attr(25, 1, 1, 74, menu_attr);
    put_text(text, 25, 4, menu_attr);
}

// list ends with a null pointer, and help, if given, needs an entry for each entry of list. The
// help text is still on the message line after the return, since only the list's own area is
// restored.
int pick_list(int r, int c, const char* const* list, const char* const* help, int first,
              std::uint8_t a, KeyPlace place) {
    int n = 0, m = 0;
    for (; list[n]; ++n) m = std::max(m, static_cast<int>(std::strlen(list[n])));
    SavedArea saved = save_area(r, c, n + 3, m + 4);
    clear_chars(r, c, n + 1, m + 2);
    draw_box(r, c, n + 1, m, a);
    for (int k = 0; k < n; ++k) put_text(list[k], r + 1 + k, c + 1, a);

    // A stored selection beyond the list (a damaged file) opens on the first entry.
    int s = first >= 0 && first < n ? first : 0;
    // Reads s by reference, so the old row must be painted back to a before s changes and
    // highlight is called again.
    auto highlight = [&] {
        paint_attr(r + 1 + s, c + 1, 1, m, reverse_attr(a));
        if (help && n > 0) status_line(help[s]);
    };
    highlight();
    for (;;) {
        switch (scan_of(read_key_in(place))) {
        case scan::Up:
            if (s > 0) {
                paint_attr(r + 1 + s, c + 1, 1, m, a);
                --s;
                highlight();
            }
            break;
        case scan::Down:
            if (s < n - 1) {
                paint_attr(r + 1 + s, c + 1, 1, m, a);
                ++s;
                highlight();
            }
            break;
        case scan::Enter:
            restore_area(std::move(saved));
            return s;
        case scan::Esc:
            restore_area(std::move(saved));
            return -1;
        default:
            break;
        }
    }
}
