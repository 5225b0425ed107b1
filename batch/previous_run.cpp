/*
 * Indexes an earlier CSV by file and tag, then pairs each row of the current run with one of its
 * rows and names the columns that differ. The calls go in order: open reads the copy and records
 * where rows start, match pairs the columns, compare runs once for each new row, and changes comes
 * last to collect the rows left over. Only offsets and matched flags stay in memory for the rows;
 * their cells are read again from the copy when needed. The three lookup maps share those flags,
 * so a row found through one is used up for all.
 */
#include "batch/previous_run.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "interchange/app_columns.h"
#include "platform/files/paths.h"
#include "platform/text.h"

namespace batch {

namespace {

std::string name_key(std::string_view name) { return platform::ascii_lowered(platform::trimmed(name)); }

// The whole trimmed text must be a number, else nothing is returned: with decimal_comma "1,5"
// gives 1.5, while "12 mm" gives none. from_chars takes no leading plus sign, so one is removed
// first.
std::optional<double> number(std::string_view text, bool decimal_comma) {
    std::string t(platform::trimmed(text));
    if (decimal_comma) std::replace(t.begin(), t.end(), ',', '.');
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// A row skipped is as sized as one done.
std::string_view status_word(std::string_view s) {
    s = platform::trimmed(s);
    return s == "skipped" ? "done" : s;
}

bool result_kind(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::File:
    case ColumnKind::Screen:
    case ColumnKind::Dialog: return false;
    case ColumnKind::Result:
    case ColumnKind::Measure:
    case ColumnKind::Warnings:
    case ColumnKind::Status:
    case ColumnKind::Error: return true;
    }
    return false;
}

} // namespace

// "./plant/FT-1.app" and "plant/FT-1" give the same key. Directories stay in it, and case matters
// except in the extension.
std::string file_key(std::string_view file) {
    std::string k(platform::trimmed(file));
    while (k.starts_with("./")) k.erase(0, 2);
    // Erasing two characters leaves one slash, and each search starts again from the front:
    // "a/././b" becomes "a/./b", then "a/b".
    for (std::size_t at; (at = k.find("/./")) != std::string::npos;) k.erase(at, 2);
    if (k.size() > 4 && platform::ascii_lowered(std::string_view(k).substr(k.size() - 4)) == ".app")
        k.resize(k.size() - 4);
    return k;
}

bool PreviousRun::open(const std::string& path, std::string& error) {
    path_ = path;
    if (!copy_.take(path, error)) return false;
    in_ = copy_.open();
    if (!in_) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // The reader works on in_, which must stay open as long as the reader does, because compare
    // and changes go back to rows by offset.
    reader_.emplace(in_.get());
    std::vector<std::string> header, cells;
    long offset = 0;
    if (reader_->utf16()) {
        error = path + ": UTF-16 text; save it as CSV UTF-8";
        return false;
    }
    if (!reader_->next(header, offset)) {
        error = path + ": no header row";
        return false;
    }
    while (!header.empty() && platform::trimmed(header.back()).empty()) header.pop_back();
    // A byte order mark left in place would be part of the first column's name and keep it from
    // being recognized.
    if (!header.empty() && header[0].starts_with(kUtf8Bom)) header[0].erase(0, kUtf8Bom.size());
    // Files separated by semicolons are taken to write decimals with a comma; same uses this for
    // the earlier run's cells only.
    decimal_comma_ = reader_->separator() == ';';
    std::vector<int> columns;
    if (!header_columns(header, columns, error)) {
        error = path + ": " + error;
        return false;
    }
    // Columns the program knows are stored under its own names, so a header spelled differently
    // can still pair in match. Others keep their trimmed text. If "file" or "tag" occurs twice,
    // the last one counts.
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string_view n = header[k];
        names_.emplace_back(columns[k] >= 0 ? app_columns()[static_cast<std::size_t>(columns[k])].name
                                            : std::string(platform::trimmed(n)));
        if (names_.back() == "file") file_ = static_cast<int>(k);
        if (names_.back() == "tag") tag_ = static_cast<int>(k);
    }
    while (reader_->next(cells, offset)) {
        if (!reader_->damage().empty()) {
            error = path + ": line " + std::to_string(reader_->line()) + ": " + reader_->damage();
            return false;
        }
        if (repeats_header(cells, header)) continue; // runs joined end to end
        const auto row = static_cast<std::uint32_t>(rows_.size());
        rows_.push_back({offset, false});
        const std::string file = file_ >= 0 ? file_key(cell(cells, static_cast<std::size_t>(file_))) : "";
        // A row that names a file goes under both its path and its bare name, and its tag is then
        // not indexed. A row with neither a file nor a tag column stays in rows_ but can never be
        // matched.
        if (!file.empty()) {
            by_path_[file].rows.push_back(row);
            by_name_[std::string(platform::last_part(file))].rows.push_back(row);
        } else if (tag_ >= 0) {
            by_tag_[std::string(platform::trimmed(cell(cells, static_cast<std::size_t>(tag_))))].rows.push_back(row);
        }
    }
    return true;
}

void PreviousRun::match(const std::vector<std::string>& header, bool keep) {
    header_ = header;
    keep_ = keep;
    changes_.previous = path_;
    // Marks the earlier columns already used, so that two columns of one name pair first with
    // first and second with second instead of both with the first.
    std::vector<bool> paired(names_.size(), false);
    for (std::size_t j = 0; j < header.size(); ++j) {
        const std::string key = name_key(header[j]);
        if (key == kChangedColumn) continue;
        if (header[j] == "tag") run_tag_ = j;
        if (header[j] == "goal") run_goal_ = j;
        if (header[j] == "file") { // what pairs the rows, not a change of the application
            run_file_ = j;
            if (file_ >= 0) paired[static_cast<std::size_t>(file_)] = true;
            continue;
        }
        std::size_t k = 0;
        while (k < names_.size() && (paired[k] || name_key(names_[k]) != key)) ++k;
        if (k == names_.size()) {
            changes_.only_run.push_back(header[j]);
            continue;
        }
        paired[k] = true;
        const int c = app_column_index(header[j]);
        const AppColumn* column = c >= 0 ? &app_columns()[static_cast<std::size_t>(c)] : nullptr;
        // Which of these columns is an input depends on each row's goal, so the pair records only
        // the quantity; compare decides row by row.
        const Goal calculated = key == "flow_max" || key == "flow_nom" || key == "flow_min" ? Goal::flow
                                : key == "dp_max" || key == "dp_nom" || key == "dp_min"       ? Goal::dp
                                                                                              : Goal::none;
        pairs_.push_back({j, k, column && result_kind(column->kind), column && number_column(*column),
                          column && column->kind == ColumnKind::Status, column && column->kind == ColumnKind::Error,
                          calculated});
    }
    for (std::size_t k = 0; k < names_.size(); ++k)
        if (!paired[k] && name_key(names_[k]) != kChangedColumn) changes_.only_previous.push_back(names_[k]);
}

std::string PreviousRun::cell(const std::vector<std::string>& cells, std::size_t k) {
    return k < cells.size() ? cells[k] : std::string();
}

std::optional<std::uint32_t> PreviousRun::take(Named& rows, const std::string& key) {
    if (key.empty()) return std::nullopt;
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    Rows& of = it->second;
    // Those before next are matched: many rows of one name cost no more than one.
    while (of.next < of.rows.size() && rows_[of.rows[of.next]].matched) ++of.next;
    if (of.next == of.rows.size()) return std::nullopt;
    const std::uint32_t r = of.rows[of.next++];
    rows_[r].matched = true;
    return r;
}

bool PreviousRun::same(const Pair& p, const std::string& now, const std::string& before, bool skipped) const {
    const std::string_view a = platform::trimmed(now), b = platform::trimmed(before);
    // Equal text settles it before any parsing, so two empty cells are the same although neither
    // is a number.
    if (a == b) return true;
    if (p.error && skipped) return true; // a skipped row's error cell says why it was skipped
    if (p.status) return status_word(a) == status_word(b);
    if (!p.number) return false;
    // The run's own cells always use a decimal point. With a semicolon file before, "1.50" now and
    // "1,5" then both read as 1.5 and count as unchanged.
    const std::optional<double> x = number(a, false), y = number(b, decimal_comma_);
    return x && y && *x == *y;
}

std::string PreviousRun::compare(const std::vector<std::string>& fields) {
    const RowName name{run_tag_ < fields.size() ? fields[run_tag_] : "",
                       run_file_ < fields.size() ? fields[run_file_] : ""};
    // The same file, else one of the same name elsewhere (a revision sized
    // into a directory of its own), else a row of the same tag naming no file.
    const std::string file = file_key(name.file);
    // The order matters because take uses the row up: the most exact key goes first, and a looser
    // one is tried only when it finds nothing. An empty key matches nothing.
    std::optional<std::uint32_t> row = take(by_path_, file);
    if (!row) row = take(by_name_, std::string(platform::last_part(file)));
    if (!row) row = take(by_tag_, std::string(platform::trimmed(name.tag)));
    std::vector<std::string> cells;
    if (!row || !reader_->read_at(rows_[*row].offset, cells)) {
        if (keep_) changes_.added.push_back(name);
        return "new";
    }
    ++changes_.matched;
    // "DP from Mass flow" calculates the DP, "Mass flow from DP" the flow.
    const std::string_view goal = run_goal_ < fields.size() ? platform::trimmed(fields[run_goal_]) : "";
    const Goal calculates = goal.starts_with("DP from") ? Goal::dp : goal.ends_with("from DP") ? Goal::flow : Goal::none;
    // Found in a pass of its own, since the error column may come before the status column in
    // pairs_ and same needs the answer for it.
    bool skipped = false;
    for (const Pair& p : pairs_)
        if (p.status) skipped = platform::trimmed(cell(fields, p.run)) == "skipped" ||
                                platform::trimmed(cell(cells, p.previous)) == "skipped";
    std::string changed;
    ChangedRow kept{name, {}};
    for (const Pair& p : pairs_) {
        const std::string now = cell(fields, p.run), before = cell(cells, p.previous);
        if (same(p, now, before, skipped)) continue;
        if (!changed.empty()) changed += "; ";
        changed += header_[p.run];
        // The flag separates results from inputs. With a goal starting "DP from", a changed dp_max
        // is marked as a result, while a changed flow_max is not, unless its column is a result by
        // kind.
        if (keep_)
            kept.cells.push_back({header_[p.run], before, now,
                                  p.result || (p.calculated != Goal::none && p.calculated == calculates)});
    }
    if (keep_ && !changed.empty()) changes_.rows.push_back(std::move(kept));
    return changed;
}

ReviewChanges PreviousRun::changes() {
    std::vector<std::string> cells;
    for (const Earlier& r : rows_) {
        if (r.matched || !reader_->read_at(r.offset, cells)) continue;
        changes_.removed.push_back({tag_ >= 0 ? cell(cells, static_cast<std::size_t>(tag_)) : "",
                                    file_ >= 0 ? cell(cells, static_cast<std::size_t>(file_)) : ""});
    }
    // With every row marked and changes_ moved out, a second call would not report the removed
    // rows again. A compare made after this finds no row to match and answers "new".
    for (Earlier& r : rows_) r.matched = true; // once
    return std::move(changes_);
}

} // namespace batch
