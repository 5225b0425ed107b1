/*
 * Lets the user reach a file by typing a name or by walking files, directories and drives. A
 * cursor moves over a fixed table of positions; each turn of the loop lets the current position
 * produce a key, and the key then moves the cursor, confirms or cancels. A list choice is written
 * into the name field and confirmed like typed text, so change_path handles both. The lists read
 * the process's current directory, which therefore follows the user while the dialog is open and
 * is set back on both ways out.
 */
#include "filesel/file_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/cp437.h"
#include "platform/files/disk.h"
#include "screen/cut_text.h"
#include "screen/key_help.h"
#include "screen/line_edit.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

std::string program_dir;
std::string data_dir;

namespace {

enum Kind : std::uint8_t {
    kNoInput = 0,
    kTextField = 1,
    kFileList = 4,
    kDirList = 5,
    kDriveList = 6,
    kOkButton = 9,
    kCancelButton = 10,
};

struct DialogPos {
    int row, col, width;
    Kind kind;
};

// In cursor order; the cursor moves over positions 1 to 7.
constexpr std::array<DialogPos, 8> dialog_layout = {{
    {4, 3, 74, kNoInput},      // the title
    {6, 26, 36, kTextField},   // the file name
    {8, 21, 40, kNoInput},     // the path line
    {12, 17, 12, kFileList},   //
    {12, 35, 12, kDirList},    //
    {12, 53, 5, kDriveList},   //
    {21, 29, 8, kOkButton},    //
    {21, 44, 8, kCancelButton} //
}};
constexpr int kFirstPos = 1, kCancelPos = 7;
constexpr DialogPos kField = dialog_layout[1], kPathLine = dialog_layout[2],
                    kFiles = dialog_layout[3], kDirs = dialog_layout[4], kDrives = dialog_layout[5];
constexpr int kFieldWidth = 36;
constexpr int kListRows = 8;
constexpr int kPathShown = 39;

const char* const dialog_labels[18] = {
    "         File Name:",
    " ",
    "         Path:",
    " ",
    "               Files         Directories      Drives  ",
    "         ┌──────────────┐  ┌──────────────┐  ┌───────┐"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         │              │  │              │  │       │"_cp,
    "         └──────────────┘  └──────────────┘  └───────┘"_cp,
    "                       ┌──────┐       ┌──────┐"_cp,
    "                       │  OK  │       │CANCEL│"_cp,
    "                       └──────┘       └──────┘"_cp,
};

constexpr std::uint8_t kEsc = 1, kFieldEnter = 13;

bool is_list(Kind k) { return k == kFileList || k == kDirList || k == kDriveList; }
bool is_button(Kind k) { return k == kOkButton || k == kCancelButton; }
bool has_wildcard(const std::string& t) { return t.find('*') != std::string::npos; }

void blank(int row, int col, int rows, int cols, std::uint8_t attr) {
    clear_chars(row, col, rows, cols);
    paint_attr(row, col, rows, cols, attr);
}

// Stops at the end of the list and erases nothing, so callers blank the rows first; otherwise
// older, longer entries would show through.
void write_entries(const FileList& list, std::size_t first, int top, int col, int rows, int width,
                   std::uint8_t attr) {
    for (int i = 0; i < rows && first + static_cast<std::size_t>(i) < list.size(); ++i)
        put_text_cut(list[first + static_cast<std::size_t>(i)].label, top + i, col, width, attr);
}

void show_list(const FileList& list, const DialogPos& pos) {
    blank(pos.row, pos.col, kListRows, pos.width, menu_attr);
    write_entries(list, 0, pos.row, pos.col, kListRows, pos.width, menu_attr);
}

void show_field(const std::string& field) {
    clear_chars(kField.row, kField.col, 1, kFieldWidth);
    put_text_cut(field, kField.row, kField.col, kFieldWidth, menu_attr);
}

// A text longer than the field is edited as it is shown; left as it was, the
// whole text stays.
std::uint16_t edit_field(std::string& field) {
    char buf[kFieldWidth + 1] = {};
    std::string shown = cut_text(field, kFieldWidth);
    std::memcpy(buf, shown.data(), shown.size());
    std::uint16_t k = line_edit(buf, kFieldWidth, kField.row, kField.col,
                                [] { show_key_help(KeyPlace::FileName); });
    // A name of 50 characters is edited as its cut form. If that comes back unchanged the 50
    // characters stay; after an edit the field holds just what the buffer holds.
    if (field.size() <= static_cast<std::size_t>(kFieldWidth) || shown != buf) field = buf;
    return k;
}

// Building the file list can change field: list_files turns a text without "*" into "*.*".
FileList build_list(Kind kind, std::string& field) {
    switch (kind) {
    case kFileList: return list_files(field);
    case kDirList: return list_dirs();
    default: return list_drives();
    }
}

void paint_button(const DialogPos& pos, std::uint8_t attr) {
    paint_attr(pos.row, pos.col, 3, pos.width, attr);
}

void back_to_program_dir() { platform::change_dir(program_dir); }

} // namespace

void show_path() {
    clear_chars(kPathLine.row, kPathLine.col, 1, kPathLine.width);
    put_text_cut(platform::shown_text(platform::current_dir()), kPathLine.row, kPathLine.col,
                 kPathShown, menu_attr, CutSide::Start);
}

// s is the chosen entry and q the row of the highlight, so the first entry on view is s - q. The
// list must not be empty, since Enter would then return index 0.
ListChoice list_select(const FileList& e, int r, int x, int h, int w, std::uint8_t a) {
    const int n = static_cast<int>(e.size());
    int s = 0, q = 0;
    blank(r, x, h, w, a);
    write_entries(e, 0, r, x, h, w, a);
    for (;;) {
        paint_attr(r + q, x, 1, w, reverse_attr(a));
        std::uint8_t k = scan_of(read_key_in(KeyPlace::FileLists));
        switch (k) {
        case scan::Up:
            if (s > 0) {
                if (q > 0) {
                    paint_attr(r + q, x, 1, w, a);
                    --q;
                } else {
                    // The highlight is on the top row, so the view moves up one entry: from s = 5
                    // it is redrawn starting at entry 4.
                    blank(r, x, h, w, a);
                    write_entries(e, static_cast<std::size_t>(s - 1), r, x, h, w, a);
                }
                --s;
            }
            break;
        case scan::Down:
            if (s < n - 1) {
                if (q < h - 1) {
                    paint_attr(r + q, x, 1, w, a);
                    ++q;
                } else {
                    // The highlight is on the bottom row, so the view moves down one entry. With h
                    // = 8 and s = 7 it is redrawn from entry 7 + 2 - 8 = 1, which puts entry 8 on
                    // the last row.
                    blank(r, x, h, w, a);
                    write_entries(e, static_cast<std::size_t>(s + 2 - h), r, x, h, w, a);
                }
                ++s;
            }
            break;
        case scan::Enter:
            paint_attr(r + q, x, 1, w, a);
            return {s, k};
        case scan::Esc:
        case scan::Tab:
        case scan::Left:
        case scan::Right:
            // A list left without a choice is shown from its top again, matching the next visit,
            // which starts at entry 0.
            blank(r, x, h, w, a);
            write_entries(e, 0, r, x, h, w, a);
            return {-1, k};
        default:
            break;
        }
    }
}

std::optional<std::string> file_dialog(const std::string& initial) {
    std::string field = initial.empty() ? "*.*" : initial;
    // The lists and relative names are read from the current directory, so this must come before
    // the first list is built.
    platform::change_dir(data_dir);

    SavedArea saved = save_area(4, 3, 22, 77);
    clear_chars(4, 3, 20, 76);
    draw_box(5, 3, 19, 74, menu_attr);
    for (int i = 0; i < 18; ++i) put_text(dialog_labels[i], 6 + i, 6, menu_attr);

    show_list(list_drives(), kDrives);
    show_list(list_dirs(), kDirs);
    // A separate string, because list_files may rewrite its argument, and the first view shows the
    // files unfiltered even when the field starts with a name.
    std::string every = "*.*";
    show_list(list_files(every), kFiles);

    std::uint8_t title = reverse_attr(menu_attr);
    paint_attr(4, 3, 1, 76, title);
    put_text("File Menu", 4, 3 + (76 - 9) / 2, title);
    put_text_cut(platform::shown_text(data_dir), kPathLine.row, kPathLine.col, kPathShown,
                 menu_attr, CutSide::Start);
    show_field(field);

    int c = kFirstPos;
    std::uint16_t k = 0;
    for (;;) {
        const DialogPos& pos = dialog_layout[static_cast<std::size_t>(c)];
        // The path line takes no input and an empty list is passed over: neither sets k, so the
        // last key still holds and carries the cursor on. Down in the name field goes to position
        // 2 and then straight to 3, and Left from the files comes back the same way.
        if (pos.kind == kTextField) {
            k = edit_field(field);
        } else if (is_list(pos.kind)) {
            // Built anew on each visit, so the index that comes back belongs to the entries just
            // shown.
            FileList list = build_list(pos.kind, field);
            if (!list.empty()) {
                ListChoice got = list_select(list, pos.row, pos.col, kListRows, pos.width, menu_attr);
                k = got.key;
                if (got.chosen >= 0) {
                    std::string old = field;
                    field = list[static_cast<std::size_t>(got.chosen)].text;
                    if (has_wildcard(old) && (pos.kind == kDirList || pos.kind == kDriveList)) {
                        if (!field.ends_with('/')) field += '/';
                        field += old;
                    }
                    show_field(field);
                }
            }
        } else if (is_button(pos.kind)) {
            paint_button(pos, reverse_attr(menu_attr));
            k = scan_of(read_key_in(KeyPlace::FileButtons));
        }

        // Esc is turned into Enter on CANCEL, so there is one way out for both.
        if (k == kEsc) {
            c = kCancelPos;
            k = scan::Enter;
        }
        if (k == kFieldEnter || k == scan::Enter) {
            if (c == kCancelPos) {
                back_to_program_dir();
                restore_area(std::move(saved));
                return std::nullopt;
            }
            // When the path cannot be entered, the cursor stays at its position for another try.
            if (change_path(field) != 0) continue;
            // Only a confirmed name moves data_dir: Save after a dialog left with
            // Esc still writes where its file was chosen.
            if (!has_wildcard(field)) {
                // Must be read before going back to program_dir, which changes the current
                // directory.
                data_dir = platform::current_dir();
                back_to_program_dir();
                restore_area(std::move(saved));
                return field;
            }
            // A pattern does not end the dialog: the lists are read again in the directory now
            // current, and the cursor returns to the name field.
            show_list(list_dirs(), kDirs);
            show_list(list_files(field), kFiles);
            show_path();
            // pos still names the position the key came from, so its highlight is removed before
            // the cursor moves.
            if (is_button(pos.kind)) paint_button(pos, menu_attr);
            c = kFirstPos;
        } else if (k == scan::Tab || k == scan::Right || k == scan::Down) {
            if (c < kCancelPos) {
                if (is_button(pos.kind)) paint_button(pos, menu_attr);
                ++c;
            }
        } else if (k == scan::Up || k == scan::Left) {
            if (c > kFirstPos) {
                if (is_button(pos.kind)) paint_button(pos, menu_attr);
                --c;
            }
        }
    }
}
