/*
 * Turns a ReviewChanges into lines of text for the review's pages. The counts come first, and the
 * first chart page repeats that line, so it must stay at index 0. Sorting works on copies or
 * pointers, which leaves the caller's data in its order. Names are compared as UTF-8 and converted
 * to code page 437 only when written.
 */
#include "report/review_changes.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "report/page_text.h"

namespace {

constexpr std::size_t kValueRoom = 60; // characters of a cell shown
constexpr char kArrow = '\x1A';        // → in code page 437

std::string cp(const std::string& utf8) { return printable(cp437::from_utf8(utf8)); }

std::string name_of(const RowName& r) { return cp(r.tag.empty() ? r.file : r.tag); }

// The cut follows the conversion, so kValueRoom counts characters shown, not UTF-8 bytes.
std::string value(const std::string& cell) { return cell.empty() ? "(empty)" : cut(cp(cell), kValueRoom); }

bool by_name(const RowName& a, const RowName& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.file < b.file;
}

// "what: a, b, c" over lines of width, the names after the first line indented.
void columns(std::vector<std::string>& lines, const std::string& what, const std::vector<std::string>& names,
             std::size_t width) {
    if (names.empty()) return;
    std::string l = what;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string n = cp(names[i]) + (i + 1 < names.size() ? "," : "");
        // The second test keeps the first name beside what even when it is too wide, since the
        // line would otherwise go out without a name.
        if (l.size() + 1 + n.size() > width && l.size() > what.size()) {
            lines.push_back(l);
            l = "   ";
        }
        l += " " + n;
    }
    lines.push_back(l);
}

// rows is taken by value so that it can be sorted here.
void listed(std::vector<std::string>& lines, const char* what, std::vector<RowName> rows) {
    std::sort(rows.begin(), rows.end(), by_name);
    for (const RowName& r : rows) {
        std::string l = std::string(what) + name_of(r);
        // A row without a tag already shows its file as its name, so the file is not repeated.
        if (!r.tag.empty() && !r.file.empty()) l += "  (" + cp(r.file) + ")";
        lines.push_back(l);
    }
}

} // namespace

bool ChangedRow::only_results() const {
    // all_of is true for an empty list, so a row without cells counts as changed only in results.
    return std::all_of(cells.begin(), cells.end(), [](const CellChange& c) { return c.result; });
}

std::vector<std::string> change_lines(const ReviewChanges& c, std::size_t width) {
    const auto results_only = static_cast<std::size_t>(
        std::count_if(c.rows.begin(), c.rows.end(), [](const ChangedRow& r) { return r.only_results(); }));
    char t[200];
    // Only the counts go through the fixed buffer; the name of the earlier run can have any length
    // and is joined on outside it.
    std::snprintf(t, sizeof t, ": %zu rows matched, %zu changed (%zu only in results), %zu added, %zu removed",
                  c.matched, c.rows.size(), results_only, c.added.size(), c.removed.size());
    std::vector<std::string> lines{"Compared with " + cp(c.previous) + t};
    columns(lines, "Columns only in " + cp(c.previous) + ":", c.only_previous, width);
    columns(lines, "Columns only in this run:", c.only_run, width);
    if (!c.added.empty() || !c.removed.empty()) lines.emplace_back();
    listed(lines, "Added: ", c.added);
    listed(lines, "Removed: ", c.removed);
    std::vector<const ChangedRow*> rows;
    for (const ChangedRow& r : c.rows) rows.push_back(&r);
    // Sorting pointers avoids copying the cells. It also brings equal tags next to each other,
    // which the test for a shared tag below relies on, as it looks just at the two neighbours.
    std::stable_sort(rows.begin(), rows.end(), [](const ChangedRow* a, const ChangedRow* b) { return by_name(a->row, b->row); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChangedRow* r = rows[i];
        lines.emplace_back();
        // A tag that names more than one changed row is told apart by its file.
        const bool shared = !r->row.tag.empty() && ((i > 0 && rows[i - 1]->row.tag == r->row.tag) ||
                                                    (i + 1 < rows.size() && rows[i + 1]->row.tag == r->row.tag));
        const std::string name = name_of(r->row) + (shared ? " (" + cp(r->row.file) + ")" : "");
        if (r->only_results()) lines.push_back(name + ": changed only in results");
        // The cells are listed even after the line saying that only results changed; such a line
        // reads "T1: Beta 0.5 → 0.6  (result)".
        for (const CellChange& cell : r->cells)
            lines.push_back(name + ": " + cp(cell.column) + " " + value(cell.before) + " " + kArrow + " " +
                            value(cell.after) + (cell.result ? "  (result)" : ""));
    }
    return lines;
}
