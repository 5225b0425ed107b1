#pragma once
// How the cells of an index may spell a pick-list entry: as engineers type
// them, without regard to case, blanks, "." and "^", or by a short table of
// aliases ("degF" for "°F", "psig" for "PSI" with Gauge); and the decimal
// comma of an index whose cells are separated by ";".

#include <span>
#include <string>
#include <string_view>

#include "model/edit_field.h"

struct CellAlias {
    const char* typed; // UTF-8
    const char* meant; // the entry it names (UTF-8)
    int kind;          // the pressure kind it implies: 0 Gauge, 1 Absolute, -1 none
};

std::span<const CellAlias> cell_aliases();

// The entry of list that text (code page 437) names, directly or through an
// alias: its index, or -1. kind gets the pressure kind the alias implies (-1 none).
int spelled_entry(std::string_view text, PickList list, int& kind);

// A number with a decimal comma ("1500,5", "-0,5e3") with the point in its
// place; any other text as it is.
std::string decimal_point(std::string_view text);

// The README's alias table (Markdown, UTF-8).
std::string cell_aliases_markdown();
