#pragma once
// The commands of the Edit and Options menus, by item.
void edit_command(int item);
void options_command(int item);
