#include "batch/index_jobs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "batch/input_copy.h"
#include "batch/row_outputs.h"
#include "entry/app_screen.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "interchange/cell_spellings.h"
#include "model/app_state.h"
#include "platform/files/paths.h"
#include "platform/text.h"
#include "screen/popups.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "store/csv_text.h"
#include "store/defaults_file.h"
#include "store/file_io.h"

namespace batch {

namespace {

// qtx.dfl of the current directory as the run found it: every row's New reads
// these bytes, so a row never rewrites the file.
std::vector<std::byte> g_defaults;
// The hook run() installs for New. Empty defaults give 0 without a call to defaults_load().
int read_run_defaults() { return g_defaults.empty() ? 0 : defaults_load(g_defaults); }

void no_message(const char*, int) {}

// Outside text as UTF-8 the CSV can carry: a byte that is not UTF-8 becomes U+FFFD.
std::string utf8_text(std::string_view t) {
    if (platform::valid_utf8(t)) return std::string(t);
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t n = 1;
        while (n <= 4 && i + n <= t.size() && !platform::valid_utf8(t.substr(i, n))) ++n;
        if (n <= 4 && i + n <= t.size()) {
            out += t.substr(i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// The directory and those above it that are missing, as mkdir -p makes them.
bool make_directories(const std::string& path) {
    // Starting at 1 keeps a leading slash from counting as a parent with an empty name: "/a/b"
    // makes "/a" here and "/a/b" below. EEXIST passes even for a plain file, so index_jobs() still
    // checks that the result is a directory.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string above = path.substr(0, slash);
        if (::mkdir(above.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// The line each row starts on, kept as the rows where the count of lines
// jumps (a blank line, a cell over several lines): most rows need nothing.
class RowLines {
public:
    void add(std::uint32_t row, std::uint32_t line) {
        if (jumps_.empty() || line != at(row)) jumps_.emplace_back(row, line);
    }
    std::uint32_t at(std::uint32_t row) const {
        auto after = std::upper_bound(jumps_.begin(), jumps_.end(), std::pair{row, UINT32_MAX});
        if (after == jumps_.begin()) return row + 2;
        --after;
        return after->second + (row - after->first);
    }
    void shrink() { jumps_.shrink_to_fit(); }

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> jumps_;
};

class IndexJobs : public JobSource {
public:
    IndexJobs(std::unique_ptr<InputCopy> copy, std::string input, std::string dir,
              std::vector<std::string> names, std::vector<int> columns, const Options& options,
              bool decimal_comma)
        : copy_(std::move(copy)), input_(std::move(input)), dir_(std::move(dir)),
          names_(std::move(names)), columns_(std::move(columns)), options_(options),
          header_(app_csv_header()), decimal_comma_(decimal_comma) {
        names_.resize(columns_.size());
        for (std::size_t k = 0; k < columns_.size(); ++k)
            if (columns_[k] < 0) header_.push_back(names_[k]);
    }

    // Notes where every row starts and the name it gives its file, and which
    // rows name a file an earlier one names.
    bool scan() {
        File in = copy_->open();
        if (!in) return false;
        CsvReader reader(in.get());
        std::vector<std::string> cells;
        long offset = 0;
        reader.next(cells, offset); // the header
        while (reader.next(cells, offset)) {
            if (repeats_header(cells, names_)) continue; // indexes joined end to end
            const auto row = static_cast<std::uint32_t>(offsets_.size());
            offsets_.push_back(offset);
            lines_.add(row, static_cast<std::uint32_t>(reader.line()));
            name_starts_.push_back(static_cast<std::uint32_t>(file_names_.size()));
            file_names_ += name_of(cells);
        }
        offsets_.shrink_to_fit();
        name_starts_.shrink_to_fit();
        file_names_.shrink_to_fit();
        lines_.shrink();
        // Rows in order of their names without regard to case; of rows of the
        // same name the first keeps it.
        std::vector<std::uint32_t> order;
        for (std::uint32_t i = 0; i < offsets_.size(); ++i)
            if (!name(i).empty()) order.push_back(i);
        auto less = [&](std::uint32_t a, std::uint32_t b) {
            const int c = compare_folded(name(a), name(b));
            return c != 0 ? c < 0 : a < b;
        };
        std::sort(order.begin(), order.end(), less);
        for (std::size_t k = 1; k < order.size(); ++k) {
            if (compare_folded(name(order[k - 1]), name(order[k])) != 0) continue;
            const std::uint32_t first = same_as_.contains(order[k - 1]) ? same_as_[order[k - 1]] : order[k - 1];
            same_as_.emplace(order[k], first);
        }
        return true;
    }

    // The program's columns, then the index's own in its order and spelling.
    const std::vector<std::string>& header() const override { return header_; }
    std::size_t count() const override { return offsets_.size(); }

    JobFiles files(std::size_t i) override {
        JobFiles f;
        // A row naming the file of an earlier one writes nothing; run() says so.
        if (same_as_.contains(static_cast<std::uint32_t>(i)) || name(i).empty()) return f;
        const std::string app = app_path(std::string(name(i)));
        f.outputs.push_back(app);
        if (options_.pdf) f.outputs.push_back(output_path(app, ".pdf"));
        if (options_.lst) f.outputs.push_back(output_path(app, ".lst"));
        return f;
    }

    std::vector<std::string> shared_inputs() const override { return {input_}; }

    std::string stop_reason() override {
        return copy_->changed() ? copy_->name() + " changed during the run" : "";
    }

    Row run(std::size_t i, const Options& options) override {
        reset_program();
        std::vector<std::string> cells;
        File in = copy_->open();
        if (!in) return failed_row(i, row_text(i) + ": " + std::strerror(errno));
        CsvReader reader(in.get());
        if (!reader.read_at(offsets_[i], cells)) return failed_row(i, row_text(i) + ": cannot be read");
        in.reset();
        if (!reader.damage().empty()) return with_own_cells(failed_of(cells, row_text(i) + ": " + reader.damage()), cells);
        return with_own_cells(sized(i, options, cells), cells);
    }

    // A row that fails or does not finish holds its input cells as they were
    // read: fed back, it is typed in as it was the first time.
    Row failed_row(std::size_t i, const std::string& reason) override {
        File in = copy_->open();
        std::vector<std::string> cells;
        if (in) CsvReader(in.get()).read_at(offsets_[i], cells);
        return with_own_cells(failed_of(cells, reason), cells);
    }

private:
    Row sized(std::size_t i, const Options& options, const std::vector<std::string>& cells) {
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k)
            if (!platform::valid_utf8(cells[k]))
                return failed_of(cells, row_text(i) + ", column " + column_name(k) +
                                         ": the cell is not UTF-8 text (save the index as CSV in UTF-8)");
        const std::string name = name_of(cells);
        if (name.empty())
            return failed_of(cells, row_text(i) + ", column file: no file name and no tag to name the file");
        if (auto same = same_as_.find(static_cast<std::uint32_t>(i)); same != same_as_.end())
            return failed_of(cells, row_text(i) + ", column file: " + name + ".app is also the file of " +
                                     row_text(same->second));
        const std::string app = app_path(name);

        app_new_read_defaults = read_run_defaults;
        set_message_tap(no_message);
        CellError error;
        bool built = app_from_row(columns_, decimal_comma_ ? with_decimal_points(cells) : cells, error);
        set_message_tap(nullptr);
        name_units_in_use(); // the file names the units the row is sized in
        if (!built) {
            std::string where = error.column.empty() ? "" : ", column " + error.column;
            return failed_of(cells, row_text(i) + where + ": " + error.reason);
        }
        if (std::string skip = skip_reason(files(i).outputs, options.force); !skip.empty())
            return skipped(app, cells, skip);
        std::array<std::byte, kAppFileMaxSize> bytes{};
        const std::size_t size = app_file_bytes(bytes);
        return run_application(app, std::string(reinterpret_cast<const char*>(bytes.data()), size), options,
                               row_text(i) + ": ");
    }

    // A row skipped for an output that exists describes the application file
    // it names: that file's cells as file mode gives them when it is there,
    // else the row's own.
    Row skipped(const std::string& app, const std::vector<std::string>& cells, const std::string& reason) {
        Row row = failed_of(cells, reason);
        if (exists(app)) {
            Options nothing_written;
            nothing_written.pdf = nothing_written.lst = false;
            Row existing = run_file(app, nothing_written);
            if (!existing.failed) row.fields = std::move(existing.fields);
        }
        row.failed = false;
        row.fields[static_cast<std::size_t>(app_column_index("status"))] = "skipped";
        row.fields[static_cast<std::size_t>(app_column_index("error"))] = reason;
        return row;
    }

    // The row of a failure: the input cells of the program's columns as read
    // (any byte that is not UTF-8 as U+FFFD), the file it names, the reason.
    Row failed_of(const std::vector<std::string>& cells, const std::string& reason) const {
        const std::string name = name_of(cells);
        Row row = failed_row_of(name.empty() ? "" : app_path(name), reason);
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k) {
            if (columns_[k] < 0) continue;
            const AppColumn& c = app_columns()[static_cast<std::size_t>(columns_[k])];
            const bool input = c.kind == ColumnKind::Screen || c.kind == ColumnKind::Dialog ||
                               (c.kind == ColumnKind::File && name.empty());
            if (input) row.fields[static_cast<std::size_t>(columns_[k])] = utf8_text(cells[k]);
        }
        return row;
    }

    // The cells of the index's own columns after the program's.
    Row with_own_cells(Row row, const std::vector<std::string>& cells) const {
        row.fields.resize(app_csv_header().size());
        for (std::size_t k = 0; k < columns_.size(); ++k)
            if (columns_[k] < 0) row.fields.push_back(k < cells.size() ? utf8_text(cells[k]) : "");
        return row;
    }

    // An index separated by ";" writes "1500,5" for 1500.5 in its number cells.
    std::vector<std::string> with_decimal_points(std::vector<std::string> cells) const {
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k)
            if (columns_[k] >= 0 &&
                std::string_view(app_columns()[static_cast<std::size_t>(columns_[k])].values) == "a number")
                cells[k] = decimal_point(platform::trimmed(cells[k]));
        return cells;
    }

    std::string column_name(std::size_t k) const {
        return columns_[k] < 0 ? utf8_text(names_[k]) : app_columns()[static_cast<std::size_t>(columns_[k])].name;
    }

    std::string row_text(std::size_t i) const {
        return "row " + std::to_string(lines_.at(static_cast<std::uint32_t>(i)));
    }

    std::string app_path(const std::string& name) const {
        return (dir_.ends_with('/') ? dir_ : dir_ + "/") + name + ".app";
    }

    std::string_view name(std::size_t i) const {
        const std::size_t from = name_starts_[i];
        const std::size_t to = i + 1 < name_starts_.size() ? name_starts_[i + 1] : file_names_.size();
        return std::string_view(file_names_).substr(from, to - from);
    }

    static int compare_folded(std::string_view a, std::string_view b) {
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
            const char x = platform::ascii_lower(a[k]), y = platform::ascii_lower(b[k]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }

    std::string name_of(const std::vector<std::string>& cells) const {
        const int file = app_column_index("file"), tag = app_column_index("tag");
        std::string from_tag;
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k) {
            if (!platform::valid_utf8(cells[k])) continue; // names no file
            if (columns_[k] == file) {
                std::string n = safe_name(platform::trimmed(cells[k]), true);
                if (!n.empty()) return n;
            } else if (columns_[k] == tag) {
                from_tag = safe_name(platform::trimmed(cells[k]), false);
            }
        }
        return from_tag;
    }

    std::unique_ptr<InputCopy> copy_;
    std::string input_, dir_;
    std::vector<std::string> names_; // the header row as read
    std::vector<int> columns_; // the column of each cell of a row, -1 for the index's own
    Options options_;
    std::vector<std::string> header_;
    bool decimal_comma_; // the index separates its cells by ";"
    std::vector<long> offsets_;              // where each row starts in the copy
    RowLines lines_;                         // the line it starts on (the header is 1)
    std::string file_names_;                 // every row's file name, one after another
    std::vector<std::uint32_t> name_starts_; // where each row's name starts in file_names_
    std::map<std::uint32_t, std::uint32_t> same_as_; // a row naming the file of an earlier one
};

} // namespace

std::string safe_name(std::string_view cell, bool is_path) {
    std::string name(cell);
    if (is_path) {
        name = platform::last_part(name);
        if (name.size() > 4 && platform::ascii_lowered(name.substr(name.size() - 4)) == ".app")
            name.resize(name.size() - 4);
    }
    for (char& c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::strchr("/\\:*?\"<>|", c)) c = '_';
    }
    std::size_t a = name.find_first_not_of(" ."), b = name.find_last_not_of(" .");
    if (a == std::string::npos) return "";
    name = name.substr(a, b - a + 1);
    name = platform::utf8_prefix(name, 200); // a name of whole characters
    return name;
}

std::unique_ptr<JobSource> index_jobs(const std::string& csv_path, const std::string& dir,
                                      const Options& options, std::string& error) {
    const bool standard_input = csv_path == "-";
    const std::string shown = standard_input ? "standard input" : csv_path;
    auto copy = std::make_unique<InputCopy>();
    if (!(standard_input ? copy->take(STDIN_FILENO, shown, error) : copy->take(csv_path, error)))
        return nullptr;
    File in = copy->open();
    if (!in) {
        error = shown + ": " + std::strerror(errno);
        return nullptr;
    }
    CsvReader reader(in.get());
    std::vector<std::string> names;
    long offset = 0;
    if (reader.utf16()) {
        error = shown + ": the index is UTF-16 text; save it as CSV UTF-8";
        return nullptr;
    }
    if (!reader.next(names, offset)) {
        error = shown + ": no header row";
        return nullptr;
    }
    const bool decimal_comma = reader.separator() == ';';
    in.reset();
    std::vector<int> columns;
    if (!header_columns(names, columns, error)) {
        error = shown + ": " + error;
        return nullptr;
    }
    struct stat st;
    std::string out_dir = !dir.empty() ? dir : standard_input ? "." : platform::directory_of(csv_path);
    if (::stat(out_dir.c_str(), &st) != 0 && !make_directories(out_dir)) {
        error = "cannot make the directory " + out_dir + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::stat(out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = out_dir + ": not a directory";
        return nullptr;
    }
    static std::array<std::byte, 4096> buffer;
    std::optional<std::size_t> n = read_file_bytes(kDefaultsFileName, buffer);
    g_defaults.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n ? *n : 0));

    // Standard input is named as the file behind it, for the checks of the outputs.
    auto jobs = std::make_unique<IndexJobs>(std::move(copy), standard_input ? "/dev/stdin" : csv_path,
                                            out_dir, std::move(names), std::move(columns), options,
                                            decimal_comma);
    if (!jobs->scan()) {
        error = shown + ": " + std::strerror(errno);
        return nullptr;
    }
    return jobs;
}

} // namespace batch
