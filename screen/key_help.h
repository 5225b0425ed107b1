#pragma once
// F1 in every place the keyboard reaches: a box over the screen with the keys
// of that place and what they do there. Any key closes it and the screen,
// the cursor and the field being edited are as they were. The texts are the
// one table in key_help.cpp, kept beside the key handling of each place.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class KeyPlace : std::uint8_t {
    MenuBar,
    PullDown,
    EntryScreen,
    DialogField,
    DialogButtons,
    ModelList,
    PickPopup,
    MessageQuestion,
    MessageOk,
    Summary,
    ReportViewer,
    FileName,
    FileLists,
    FileButtons,
    TextField,
};

// Keys of a field of its own, added to its place's lines by the screen that
// knows the field.
enum class FieldKey : std::uint8_t {
    List, ModelParts, CopyMaximum, SteamDensity, WaterDensity, Viscosity
};

// One line of a help box: the keys (names as on the keyboard) and what they
// do; both code page 437.
struct HelpLine {
    std::string keys;
    std::string what;
};

// Every place, in the table's order.
std::span<const KeyPlace> key_places();
// "Fluid & Flow screen": what the title names.
const char* key_place_name(KeyPlace place);
std::vector<HelpLine> key_lines(KeyPlace place);
HelpLine field_key_line(FieldKey key);

// "Keys: NAME", or "Keys: NAME (DETAIL)" when a detail (a dialog's title) is given.
std::string key_help_title(KeyPlace place, const std::string& detail = "");

// Where the box goes and what it shows: draw_box's row, column, height and
// width (the frame is height + 1 rows by width + 2 columns, with a shadow),
// the title's column on the top border, and the inner rows, each width wide.
struct HelpBox {
    int row, col, height, width;
    int title_col;
    std::string title;
    std::vector<std::string> rows;
};
// Long texts are wrapped into the box, which always fits the 80 x 25 screen.
HelpBox help_box(const std::string& title, const std::vector<HelpLine>& lines);

// Shows the box over the screen until a key is pressed (the key does nothing
// else), then puts screen and cursor back.
void show_key_help(KeyPlace place, const std::string& detail = "",
                   const std::vector<HelpLine>& field_lines = {});

// read_key for a place: F1 shows the place's help and reads on.
std::uint16_t read_key_in(KeyPlace place, const std::string& detail = "");
