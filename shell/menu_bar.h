#pragma once
// The menu bar on row 1 and its pull-down menus.

struct MenuTitle {
    const char* text;
    int col;
    int width;
};

inline constexpr int kTitleCount = 4; // the fifth entry labels the file name

extern const MenuTitle menu_titles[5];
extern const char* const menu_help[kTitleCount];
extern const char* const* const menu_items[kTitleCount];
extern const char* const* const menu_item_help[kTitleCount];
extern int menu_pos; // the highlighted title, kept between calls

// Returns only when an item was chosen: title in *title, item in *item.
void menu_bar(int* title, int* item);
// The next menu_bar leaves the message line as it is until a move shows a help
// line again, so a command's last word (Export's "Written to NAME.csv") can be read.
void keep_message_line();

// Writes the five texts of row 1 in menu_attr.
void draw_menu_titles();
