/*
 * Keeps the key help of every place in the program as tables and shows it in a box over the
 * current screen. read_key_in wraps read_key: on F1 it calls show_key_help, which gathers the
 * lines of the place, has help_box wrap and centre them, draws the box, waits for a key and puts
 * the screen and cursor back. help_box only computes the layout and draws nothing. Lengths in
 * bytes are used as screen columns throughout, so the texts must be in code page 437, one byte a
 * cell.
 */
#include "screen/key_help.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

// One line of a table. A null keys pointer marks the placeholder kEditing, which key_lines
// replaces; any other entry needs both texts.
struct Line {
    const char* keys;
    const char* what;
};

// Stands for the keys that edit a text in place, the same wherever the line
// editor runs.
constexpr Line kEditing = {nullptr, nullptr};
// Inserted wherever a table has kEditing, so a change to the line editor's keys is described once,
// here. The _cp suffix matters for the frame characters, which would otherwise count as several
// columns each.
constexpr Line kEditingKeys[] = {
    {"Left Right", "move inside the field"},
    {"Home End", "to the first or the last cell of the field"},
    {"Backspace Del", "delete before or at the cursor"},
    {"Ins", "switch between overwrite (│OVR│) and insert (│INS│)"_cp},
};

// Closes the table of each place, so F1 is listed last everywhere.
constexpr Line kHelpKey = {"F1", "these keys, in every place"};
constexpr const char* kEndAtOnce = "end the program at once, without a question";

// Lines appear in the box in table order, one table to a place. help_box drops rows from the end
// when there are too many, so the first lines are the surest to be seen.
constexpr Line kMenuBar[] = {
    {"Left Right", "move between the menu titles"},
    {"Enter Down F2", "open the pull-down menu of the highlighted title"},
    kHelpKey,
};
constexpr Line kPullDown[] = {
    {"Up Down", "move between the commands; the message line says what each does"},
    {"Enter", "carry out the highlighted command"},
    {"Shift+Enter", "the command with Shift held: Print saves the sheet as a print file, "
                    "Override Sensor Dimensions opens the flow constant override"},
    {"F12", "makes the next key a shifted one (F12, then Enter = Shift+Enter)"},
    {"Esc", "close the menu; the menu bar stays on its title"},
    kHelpKey,
};
constexpr Line kEntryScreen[] = {
    {"Enter Down", "leave the field, checked, for the next one"},
    {"Up", "leave the field for the one above"},
    kEditing,
    {"Esc", "leave the screen for the menu bar"},
    {"F9", kEndAtOnce},
    {"F10", "the diagnostic dump"},
    kHelpKey,
};
constexpr Line kDialogField[] = {
    {"Enter Down", "next field"},
    {"Up", "previous field"},
    kEditing,
    {"Esc", "cancel the dialog: every field as it was"},
    {"F10", "the diagnostic dump"},
    kHelpKey,
};
constexpr Line kDialogButtons[] = {
    {"Left Right", "between OK and CANCEL"},
    {"Up", "back to the button or field before"},
    {"Down", "from OK to CANCEL"},
    {"Enter", "OK keeps the changes; CANCEL puts every field back"},
    {"Esc", "cancel the dialog: every field as it was"},
    {"F10", "the diagnostic dump"},
    kHelpKey,
};
constexpr Line kModelList[] = {
    {"Up Down", "move in the list"},
    {"Enter", "choose the highlighted code"},
    {"Esc", "keep the code chosen before"},
    {"F9", kEndAtOnce},
    kHelpKey,
};
constexpr Line kPickList[] = {
    {"Up Down", "move in the list"},
    {"Enter", "choose the highlighted entry"},
    {"Esc", "close the list, nothing chosen"},
    kHelpKey,
};
constexpr Line kMessageQuestion[] = {
    {"Left Right", "between OK and CANCEL"},
    {"Enter", "answer with the highlighted button"},
    {"Esc", "answer CANCEL"},
    kHelpKey,
};
// F1 is the exception because read_key_in uses it up for the help and does not hand it to the
// caller.
constexpr Line kMessageOk[] = {
    {"Enter", "close the message; so does any key but F1"},
    kHelpKey,
};
constexpr Line kSummary[] = {
    {"Enter", "close the summary; so does any key but F1"},
    kHelpKey,
};
constexpr Line kReportViewer[] = {
    {"Up Down", "scroll one line"},
    {"PgUp PgDn", "scroll one page"},
    {"F3", "print the report, then close it"},
    {"Esc", "close the report"},
    {"F9", kEndAtOnce},
    {"F10", "the diagnostic dump"},
    kHelpKey,
};
constexpr Line kFileName[] = {
    {"Enter", "confirm the name; a directory or a pattern (*.app) shows its files"},
    {"Down Shift+Tab", "on to the lists, then OK and CANCEL"},
    kEditing,
    {"Esc", "cancel: no file chosen"},
    kHelpKey,
};
constexpr Line kFileLists[] = {
    {"Up Down", "move in the list"},
    {"Enter", "choose: a file ends the dialog, a directory or drive opens it"},
    {"Tab Shift+Tab Right", "on to the next list or button"},
    {"Left", "back to the list or field before"},
    {"Esc", "cancel: no file chosen"},
    kHelpKey,
};
constexpr Line kFileButtons[] = {
    {"Enter", "OK confirms the name in the field; CANCEL closes the dialog"},
    {"Down Right Tab", "from OK to CANCEL"},
    {"Up Left", "back to the button, list or field before"},
    {"Esc", "cancel: no file chosen"},
    kHelpKey,
};
constexpr Line kTextField[] = {
    {"Enter", "leave the field"},
    kEditing,
    {"Esc", "leave the field as it was"},
    kHelpKey,
};

// lines refers to one of the static tables above and copies nothing. The name is for the title
// only and need not be unique: both message box places have the same one.
struct Place {
    KeyPlace place;
    const char* name;
    std::span<const Line> lines;
};

// Place -> key lines. A key handled in a place has its line here.
constexpr Place kPlaces[] = {
    {KeyPlace::MenuBar, "menu bar", kMenuBar},
    {KeyPlace::PullDown, "pull-down menu", kPullDown},
    {KeyPlace::EntryScreen, "Fluid & Flow screen", kEntryScreen},
    {KeyPlace::DialogField, "dialog", kDialogField},
    {KeyPlace::DialogButtons, "dialog, OK and CANCEL", kDialogButtons},
    {KeyPlace::ModelList, "sensor model list", kModelList},
    {KeyPlace::PickPopup, "pick list", kPickList},
    {KeyPlace::MessageQuestion, "message box", kMessageQuestion},
    {KeyPlace::MessageOk, "message box", kMessageOk},
    {KeyPlace::Summary, "Quick Calc summary", kSummary},
    {KeyPlace::ReportViewer, "report viewer", kReportViewer},
    {KeyPlace::FileName, "File Menu, file name", kFileName},
    {KeyPlace::FileLists, "File Menu, lists", kFileLists},
    {KeyPlace::FileButtons, "File Menu, OK and CANCEL", kFileButtons},
    {KeyPlace::TextField, "text field", kTextField},
};

// Derived from kPlaces at compile time, so the list of places cannot drift from the table that
// describes them.
constexpr std::array<KeyPlace, std::size(kPlaces)> kPlaceOrder = [] {
    std::array<KeyPlace, std::size(kPlaces)> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = kPlaces[i].place;
    return order;
}();
// Compares the number of entries with the enumerators up to TextField, which therefore has to stay
// the last of them. A new place without a row stops the build.
static_assert(std::size(kPlaces) == static_cast<std::size_t>(KeyPlace::TextField) + 1,
              "every place has its lines");

// Keys of one field, shown with its place's lines where the field has them.
constexpr Line kFieldKeys[] = {
    {"F2", "choose from the field's list"},
    {"F2", "choose the model number part by part from lists"},
    {"F3", "copy this maximum into the nominal and minimum columns"},
    {"F4", "compute the steam density of this column"},
    {"F4", "compute the density of liquid water in this column (IAPWS-IF97)"},
    {"F4", "compute this column's viscosity (water, steam, air) from the Fluid & Flow screen"},
};

// Searches by value, so the rows of kPlaces may stand in any order. A place that is not found gets
// the last row, the text field, which means the reference returned is valid for any argument.
const Place& place_of(KeyPlace place) {
    for (const Place& p : kPlaces)
        if (p.place == place) return p;
    return kPlaces[std::size(kPlaces) - 1];
}

constexpr int kScreenRows = 25, kScreenCols = 80;
// 76 columns: two for the frame, one for the shadow, and one left over.
constexpr int kMaxInner = kScreenCols - 4; // frame and shadow around it
// 22 rows: with the two frame rows and the shadow the box then fills all 25.
constexpr int kMaxRows = kScreenRows - 3;  // frame rows and the shadow
constexpr int kMaxKeys = 20;
constexpr const char* kClosing = " any key closes this box ";

// The text in pieces of at most width characters, broken after a blank.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // At least 1, so each round of the loop moves forward and it ends.
    const auto w = static_cast<std::size_t>(std::max(width, 1));
    while (text.size() - at > w) {
        // The search may find a blank right after the last character that fits, so a piece can use
        // the full width. With width 8, "move in the list" has its last usable blank at 7 and
        // gives "move in" and "the list".
        std::size_t cut = text.rfind(' ', at + w);
        // No blank beyond the start of the piece: a word longer than the width is cut hard at w
        // characters.
        if (cut == std::string::npos || cut <= at) cut = at + w;
        out.push_back(text.substr(at, cut - at));
        // The blanks at the break belong to neither piece; skipping them keeps the next one from
        // starting indented.
        at = cut;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    // Runs for an empty text as well, so the result has at least one piece and a key without a
    // description still gets its row.
    out.push_back(text.substr(at));
    return out;
}

} // namespace

// Views a static array, so the span stays valid for the whole run.
std::span<const KeyPlace> key_places() { return kPlaceOrder; }

const char* key_place_name(KeyPlace place) { return place_of(place).name; }

// The lines of a place in display order, with the placeholder expanded: the text field's four
// entries become seven lines, as kEditing turns into four.
std::vector<HelpLine> key_lines(KeyPlace place) {
    std::vector<HelpLine> lines;
    for (const Line& l : place_of(place).lines) {
        if (l.keys) {
            lines.push_back({l.keys, l.what});
        } else {
            for (const Line& e : kEditingKeys) lines.push_back({e.keys, e.what});
        }
    }
    return lines;
}

// The key's value indexes kFieldKeys without a check, so the rows there must follow the order of
// FieldKey, with one for each enumerator.
HelpLine field_key_line(FieldKey key) {
    const Line& l = kFieldKeys[static_cast<std::size_t>(key)];
    return {l.keys, l.what};
}

// The detail goes in brackets after the name of the place; when empty, the brackets are left out
// too.
std::string key_help_title(KeyPlace place, const std::string& detail) {
    std::string title = std::string("Keys: ") + key_place_name(place);
    if (!detail.empty()) title += " (" + detail + ")";
    return title;
}

HelpBox help_box(const std::string& title, const std::vector<HelpLine>& lines) {
    // Width of the keys column: the longest key text, but at most 20 characters. Longer ones are
    // cut to that when the rows are made.
    int keys = 0;
    for (const HelpLine& l : lines)
        keys = std::max(keys, std::min(kMaxKeys, static_cast<int>(l.keys.size())));
    // The 4 are one blank before the keys, two between the columns and one at the right edge. With
    // a keys column of 20, 52 characters remain for the description.
    const int what_width = kMaxInner - 4 - keys;

    std::vector<std::pair<std::string, std::string>> rows; // keys column, what column
    for (const HelpLine& l : lines) {
        std::vector<std::string> pieces = wrap(l.what, what_width);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            rows.push_back({i == 0 ? l.keys.substr(0, kMaxKeys) : "", pieces[i]});
    }
    // Whatever does not fit on the screen is dropped from the end.
    if (static_cast<int>(rows.size()) > kMaxRows) rows.resize(kMaxRows);

    HelpBox box{};
    // Built by appending: GCC 12's Release build reports a false overlap in " " + ...
    box.title.assign(1, ' ');
    // 74 characters of the title at most, so that with a blank on either side it does not exceed
    // the widest box.
    box.title.append(title, 0, kMaxInner - 2);
    box.title.push_back(' ');
    // The box is at least two columns wider than the title and the closing line, up to the limit
    // of 76. The closing line has 25 characters, so no box is narrower than 27.
    int inner = std::max(static_cast<int>(box.title.size()), static_cast<int>(std::strlen(kClosing))) + 2;
    for (const auto& r : rows) inner = std::max(inner, keys + 4 + static_cast<int>(r.second.size()));
    box.width = std::min(inner, kMaxInner);
    for (const auto& [k, w] : rows) {
        std::string row = " " + k;
        // Pads to where the description starts: the leading blank, the keys column and two blanks.
        row.resize(static_cast<std::size_t>(keys) + 3, ' ');
        row += w;
        // The wrapping has kept the text within the width, so this only adds blanks. They make
        // each row cover the full inside of the box.
        row.resize(static_cast<std::size_t>(box.width), ' ');
        box.rows.push_back(row);
    }
    // The distance from the top frame row to the bottom one, so the frame itself spans height + 1
    // rows.
    box.height = static_cast<int>(box.rows.size()) + 1;
    // Centred with the shadow included, counting rows and columns from 1. Three text rows give
    // height 4, hence row (25 - 6) / 2 + 1 = 10; the largest box, with 22, starts at row 1 and
    // ends at 25.
    box.row = (kScreenRows - (box.height + 2)) / 2 + 1;
    box.col = (kScreenCols - (box.width + 3)) / 2 + 1;
    box.title_col = box.col + 1 + (box.width - static_cast<int>(box.title.size())) / 2;
    return box;
}

// Draws the box, waits for one key and leaves the screen as it was. Lines of the current field go
// first, before those of the place, so they are not the ones dropped when the box is full.
void show_key_help(KeyPlace place, const std::string& detail,
                   const std::vector<HelpLine>& field_lines) {
    std::vector<HelpLine> lines = field_lines;
    for (HelpLine& l : key_lines(place)) lines.push_back(std::move(l));
    const HelpBox box = help_box(key_help_title(place, detail), lines);

    // Position and shape are noted before the cursor is hidden, since both are put back at the
    // end.
    const int cursor_row = platform::cursor_row(), cursor_col = platform::cursor_col();
    const std::uint16_t shape = set_cursor_shape(kCursorHidden);
    // Must come before any drawing, or the box itself would be saved. The size covers the frame
    // and the shadow: height + 2 rows and width + 3 columns.
    SavedArea saved = save_area(box.row, box.col, box.height + 2, box.width + 3);
    clear_chars(box.row, box.col, box.height, box.width + 1);
    draw_box(box.row, box.col, box.height, box.width, menu_attr);
    put_text(box.title.c_str(), box.row, box.title_col, reverse_attr(menu_attr));
    const int closing = static_cast<int>(std::strlen(kClosing));
    put_text(kClosing, box.row + box.height, box.col + 1 + (box.width - closing) / 2, menu_attr);
    for (std::size_t i = 0; i < box.rows.size(); ++i)
        put_text(box.rows[i].c_str(), box.row + 1 + static_cast<int>(i), box.col + 1, menu_attr);

    // Plain read_key, not read_key_in: F1 here closes the box like any other key instead of
    // opening a second one. The key is discarded and does not reach the place underneath.
    read_key();

    // The saved cells are handed over by move, so saved is not to be used after this.
    restore_area(std::move(saved));
    set_cursor_pos(cursor_row, cursor_col);
    set_cursor_shape(shape);
}

// Waits for a key on behalf of a place and answers F1 itself, as often as it is pressed, so the
// caller never receives it. Only the lines of the place are shown; a field with keys of its own
// has to call show_key_help with them.
std::uint16_t read_key_in(KeyPlace place, const std::string& detail) {
    for (;;) {
        std::uint16_t key = read_key();
        // F1 arrives with its scan code in the high byte and zero in the low one, and the whole
        // value is compared.
        if (key != (scan::F1 << 8)) return key;
        show_key_help(place, detail);
    }
}
