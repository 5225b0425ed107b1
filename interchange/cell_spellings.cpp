/*
 * Turns what is typed in index cells into pick-list indices and into numbers with a decimal point.
 * spelled_entry reduces the typed text and the list entries to the same loose key, tries the list
 * itself, and turns to the alias table only when no entry matches. The same table produces the
 * Markdown, so the documented spellings are those that are matched. Nothing is kept between calls.
 */
#include "interchange/cell_spellings.h"

#include "platform/cp437.h"

namespace {

constexpr CellAlias kAliases[] = {
    {"F", "°F", -1},         {"degF", "°F", -1},      {"ºF", "°F", -1},
    {"C", "°C", -1},         {"degC", "°C", -1},      {"ºC", "°C", -1},
    {"lb/hr", "lbm/hr", -1}, {"lb/min", "lbm/min", -1}, {"lb/sec", "lbm/sec", -1},
    {"STD", "SCH STD", -1},  {"40", "SCH 40", -1},    {"80", "SCH 80", -1},
    {"inH2O", "in H2O", -1}, {"in WC", "in H2O", -1}, {"\"H2O", "in H2O", -1},
    {"psig", "PSI", 0},      {"psia", "PSI", 1},      {"kPa", "KPa", -1},
    {"barg", "BAR", 0},      {"bara", "BAR", 1},
};

// Upper case without blanks, periods and "^": how a cell meets an entry.
std::string loose(std::string_view t) {
    // Only ASCII letters change case; other bytes, such as the degree sign, pass as they are.
    // "S.G. @flow" becomes "SG@FLOW".
    std::string out;
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '.' && c != '^')
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

int entry_of(const std::string& key, PickList list) {
    // The list ends at a null entry, and a null list gives -1 at once. key must already be in
    // loose form.
    for (int i = 0; list && list[i]; ++i)
        if (loose(list[i]) == key) return i;
    return -1;
}

} // namespace

std::span<const CellAlias> cell_aliases() { return kAliases; }

int spelled_entry(std::string_view text, PickList list, int& kind) {
    kind = -1;
    const std::string key = loose(text);
    // An entry of the list itself wins over an alias and leaves kind at -1. "psig" is found
    // through its alias: the index of "PSI", with kind 0.
    if (int i = entry_of(key, list); i >= 0) return i;
    for (const CellAlias& a : kAliases)
        if (loose(cp437::from_utf8(a.typed)) == key) {
            // Set before the list is searched, so kind can hold 0 or 1 even when the result is -1;
            // look at the index first.
            kind = a.kind;
            return entry_of(loose(cp437::from_utf8(a.meant)), list);
        }
    return -1;
}

std::string decimal_point(std::string_view text) {
    std::size_t i = 0, before = 0, after = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++before;
    const std::size_t comma = i;
    if (i >= text.size() || text[i] != ',') return std::string(text);
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++after;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t digits = 0;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) ++digits;
        // The exponent counts only if it has digits: "1,5e" stops at the "e" and is returned
        // unchanged.
        if (digits > 0) i = j;
    }
    // The whole text must have been used up, so "1,234,567" stays as it is, while "1,234" becomes
    // "1.234": a single comma is read as the decimal one. A lone "," has no digits and is left
    // too.
    if (before + after == 0 || i != text.size()) return std::string(text);
    std::string out(text);
    out[comma] = '.';
    return out;
}

std::string cell_aliases_markdown() {
    std::string md = "| typed | read as |\n|---|---|\n";
    for (const CellAlias& a : kAliases) {
        std::string meant = a.meant;
        if (a.kind >= 0) meant += a.kind == 0 ? " (Gauge)" : " (Absolute)";
        md += "| `" + std::string(a.typed) + "` | " + meant + " |\n";
    }
    return md;
}
