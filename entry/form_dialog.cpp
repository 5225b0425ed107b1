/*
 * Draws a boxed form from label lines and a table, then loops: edit the field under the cursor or
 * read a key on a button, check and tidy the text, act on the key. Record 0 carries the title and
 * the box's position. The table is edited in place, so a copy taken before the loop is what
 * cancelling puts back. The screen under the box is restored on both endings.
 */
#include "entry/form_dialog.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calc/numfield.h"
#include "entry/debug_dump.h"
#include "entry/field_help.h"
#include "platform/text.h"
#include "screen/key_help.h"
#include "screen/line_edit.h"
#include "screen/popups.h"
#include "screen/save_area.h"
#include "screen/screen.h"

namespace {

constexpr const char* kNotInList = "Not a valid entry.  Select from Menu...";
// Cancelling brings back at most this many characters, so a field's text must not be longer.
constexpr int kKeptText = 31;
// Numbers typed in a dialog are formatted for these bounds; the range check is by width.
constexpr std::uint16_t kF2 = scan::F2;

struct Kept {
    char text[kKeptText + 1];
    std::uint8_t sel;
};

void redraw_field(const EditField& f) {
    clear_chars(f.row, f.col, 1, f.width);
    put_text(f.data, f.row, f.col, menu_attr);
}

void paint_position(const EditField* table, int c, int n, std::uint8_t attr) {
    if (c < n) return; // a field shows its own highlight while edited
    const EditField& b = table[c];
    paint_attr(b.row, b.col, 3, b.width, attr);
}

// F1 on field c: the dialog's keys with the field's own.
void show_field_help(const EditField* table, int c, int n, const std::string& title) {
    show_key_help(KeyPlace::DialogField, title, dialog_field_help(table, c, n));
}

} // namespace

int pick_index_nocase(const char* text, PickList list) {
    for (int i = 0; list && list[i]; ++i)
        if (strcasecmp(text, list[i]) == 0) return i;
    return -1;
}

int form_dialog(const char* const* labels, EditField* table, int n, FieldAction f4) {
    const EditField& h = table[0];
    int L = 0;
    while (labels[L]) ++L;

    SavedArea saved = save_area(h.row, h.col, L + 4, h.width + 3);
    clear_chars(h.row, h.col, L + 2, h.width + 2);
    draw_box(h.row + 1, h.col, L + 1, h.width, menu_attr);
    for (int i = 0; i < L; ++i) put_text(labels[i], h.row + 2 + i, h.col + 3, menu_attr);

    std::vector<Kept> kept(static_cast<std::size_t>(n));
    for (int i = 1; i < n; ++i) {
        std::strncpy(kept[i].text, table[i].data, kKeptText);
        kept[i].text[kKeptText] = '\0';
        kept[i].sel = table[i].sel;
        put_text(table[i].data, table[i].row, table[i].col, menu_attr);
    }
    paint_attr(h.row, h.col, 1, h.width + 2, reverse_attr(menu_attr));
    // Centred over the box: with a width of 40 and a title of 10 characters it starts (42 - 10) /
    // 2 = 16 columns in.
    put_text(h.data, h.row, h.col + (h.width + 2 - static_cast<int>(std::strlen(h.data))) / 2,
             reverse_attr(menu_attr));

    // F1 names the dialog by its title.
    std::string title(platform::trimmed(h.data));

    int c = 1;
    bool accepted = false;
    for (;;) {
        EditField& f = table[c];
        std::uint16_t k =
            c < n ? line_edit(f.data, f.width, f.row, f.col,
                              [table, c, n, &title] { show_field_help(table, c, n, title); })
                  : scan_of(read_key_in(KeyPlace::DialogButtons, title));

        // Leaving a list field by a key other than F2 needs a text from the list. A match takes
        // the list's spelling and sets sel to its index. Otherwise the key, Esc included, becomes
        // F2, so the list opens below and the cursor stays.
        if (f.menuptr && k != kF2) {
            int i = pick_index_nocase(f.data, f.menuptr);
            if (i >= 0) {
                std::strcpy(f.data, f.menuptr[i]);
                redraw_field(f);
                f.sel = static_cast<std::uint8_t>(i);
            } else {
                status_line(kNotInList);
                k = kF2;
            }
        }
        // In a field without a list, a non-zero sel asks for the number to be reformatted. A text
        // whose value is zero stays as typed.
        if (c < n && !f.menuptr && field_value(f.data) != 0 && f.sel != 0) {
            if (!format_value(static_cast<float>(field_value(f.data)), f.data, f.width))
                status_line(kRangeMessage);
            redraw_field(f);
        }

        int next = c;
        bool on_button = c >= n;
        // line_edit reports Enter and Esc by codes of its own while the buttons give scan codes,
        // hence the separate tests by position.
        if (k == kEditEsc || (on_button && k == scan::Esc)) {
            break;
        } else if (on_button && k == scan::Enter) {
            // Enter ends the form on a button; on a field it just moves on.
            accepted = c == n;
            break;
        } else if ((!on_button && k == kEditEnter) || k == scan::Down ||
                   (on_button && k == scan::Right)) {
            if (c < n + 1) next = c + 1;
        } else if (k == scan::Up || (on_button && k == scan::Left)) {
            if (c > 1) next = c - 1;
        } else if (k == kF2) {
            if (f.menuptr) {
                // sel is not set here: the cursor stays on the field, and the next key other than
                // F2 matches the new text above and sets it.
                int chosen = pick_list(f.row + 1, f.col, f.menuptr, f.helpptr, f.sel, main_attr);
                if (chosen >= 0) {
                    std::strcpy(f.data, f.menuptr[chosen]);
                    redraw_field(f);
                }
            }
        } else if (k == scan::F4 && f4 && c < n) {
            f4(table, c);
        } else if (k == scan::F10) {
            debug_dump();
        }
        // Other keys resume editing.
        if (next != c) {
            paint_position(table, c, n, menu_attr);
            c = next;
            paint_position(table, c, n, reverse_attr(menu_attr));
        }
    }

    if (!accepted)
        for (int i = 1; i < n; ++i) {
            std::strcpy(table[i].data, kept[i].text);
            table[i].sel = kept[i].sel;
        }
    restore_area(std::move(saved));
    return accepted ? 1 : 0;
}
