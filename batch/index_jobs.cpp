#include "batch/index_jobs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "entry/app_screen.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "interchange/cell_spellings.h"
#include "model/app_state.h"
#include "platform/text.h"
#include "screen/popups.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "store/csv_text.h"
#include "store/defaults_file.h"
#include "store/file_io.h"

namespace batch {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// qtx.dfl of the current directory as the run found it: every row's New reads
// these bytes, so a row never rewrites the file.
std::vector<std::byte> g_defaults;
int read_run_defaults() { return g_defaults.empty() ? 0 : defaults_load(g_defaults); }

void no_message(const char*, int) {}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trimmed(std::string_view t) { return std::string(platform::trimmed(t, " \t")); }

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

std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The directory and those above it that are missing, as mkdir -p makes them.
bool make_directories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string above = path.substr(0, slash);
        if (::mkdir(above.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

class IndexJobs : public JobSource {
public:
    IndexJobs(std::string csv, std::string dir, std::vector<std::string> names,
              std::vector<int> columns, const Options& options, bool decimal_comma)
        : csv_(std::move(csv)), dir_(std::move(dir)), names_(std::move(names)),
          columns_(std::move(columns)), options_(options), header_(app_csv_header()),
          decimal_comma_(decimal_comma) {
        names_.resize(columns_.size());
        for (std::size_t k = 0; k < columns_.size(); ++k)
            if (columns_[k] < 0) header_.push_back(names_[k]);
    }

    // Notes where every row starts, and which rows name a file an earlier one names.
    void scan(std::FILE* in) {
        CsvReader reader(in);
        std::vector<std::string> cells;
        long offset = 0;
        reader.next(cells, offset); // the header
        std::vector<std::pair<std::uint64_t, std::uint32_t>> hashes;
        while (reader.next(cells, offset)) {
            if (is_header(cells)) continue; // indexes joined end to end
            const auto row = static_cast<std::uint32_t>(offsets_.size());
            offsets_.push_back(offset);
            lines_.push_back(static_cast<std::uint32_t>(reader.line()));
            std::string name = name_of(cells);
            if (!name.empty()) hashes.emplace_back(std::hash<std::string>{}(lower(name)), row);
        }
        // Rows of the same hash are compared by their names; the first keeps it.
        std::sort(hashes.begin(), hashes.end());
        for (std::size_t a = 0; a < hashes.size();) {
            std::size_t b = a + 1;
            while (b < hashes.size() && hashes[b].first == hashes[a].first) ++b;
            for (std::size_t k = a + 1; k < b; ++k)
                for (std::size_t j = a; j < k; ++j)
                    if (lower(name_at(in, hashes[j].second)) == lower(name_at(in, hashes[k].second))) {
                        same_as_.emplace(hashes[k].second, hashes[j].second);
                        break;
                    }
            a = b;
        }
    }

    // The program's columns, then the index's own in its order and spelling.
    const std::vector<std::string>& header() const override { return header_; }
    std::size_t count() const override { return offsets_.size(); }

    JobFiles files(std::size_t i) override {
        JobFiles f{{csv_}, {}};
        // A row naming the file of an earlier one writes nothing; run() says so.
        if (same_as_.contains(static_cast<std::uint32_t>(i))) return f;
        File in(std::fopen(csv_.c_str(), "rb"));
        std::vector<std::string> cells;
        if (!in || !CsvReader(in.get()).read_at(offsets_[i], cells)) return f;
        std::string name = name_of(cells);
        if (name.empty()) return f;
        const std::string app = app_path(name);
        f.outputs.push_back(app);
        if (options_.pdf) f.outputs.push_back(output_path(app, ".pdf"));
        if (options_.lst) f.outputs.push_back(output_path(app, ".lst"));
        return f;
    }

    Row run(std::size_t i, const Options& options) override {
        reset_program();
        std::vector<std::string> cells;
        File in(std::fopen(csv_.c_str(), "rb"));
        if (!in) return failed_row(i, csv_ + ": " + std::strerror(errno));
        CsvReader reader(in.get());
        if (!reader.read_at(offsets_[i], cells)) return failed_row(i, row_text(i) + ": cannot be read");
        in.reset();
        if (!reader.damage().empty()) return with_own_cells(failed_of(cells, row_text(i) + ": " + reader.damage()), cells);
        return with_own_cells(sized(i, options, cells), cells);
    }

    // A row that fails or does not finish holds its input cells as they were
    // read: fed back, it is typed in as it was the first time.
    Row failed_row(std::size_t i, const std::string& reason) override {
        File in(std::fopen(csv_.c_str(), "rb"));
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
        if (!options.force)
            for (const std::string& out : files(i).outputs)
                if (exists(out)) return skipped(app, cells, base_name(out) + " exists (--force replaces it)");
        errno = 0;
        if (app_file_write(app.c_str(), 1) != 1)
            return failed_of(cells, base_name(app) + ": " + std::strerror(errno ? errno : EIO));
        return run_file(app, options);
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
                cells[k] = decimal_point(trimmed(cells[k]));
        return cells;
    }

    bool is_header(const std::vector<std::string>& cells) const {
        if (cells.size() < columns_.size()) return false;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::string_view c = cells[k];
            if (k == 0 && c.starts_with(kUtf8Bom)) c.remove_prefix(kUtf8Bom.size());
            if (k >= names_.size() ? !trimmed(c).empty() : trimmed(c) != trimmed(names_[k])) return false;
        }
        return true;
    }

    std::string column_name(std::size_t k) const {
        return columns_[k] < 0 ? utf8_text(names_[k]) : app_columns()[static_cast<std::size_t>(columns_[k])].name;
    }

    std::string row_text(std::size_t i) const { return "row " + std::to_string(lines_[i]); }

    std::string app_path(const std::string& name) const {
        return (dir_.ends_with('/') ? dir_ : dir_ + "/") + name + ".app";
    }

    std::string name_of(const std::vector<std::string>& cells) const {
        const int file = app_column_index("file"), tag = app_column_index("tag");
        std::string from_tag;
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k) {
            if (!platform::valid_utf8(cells[k])) continue; // names no file
            if (columns_[k] == file) {
                std::string n = safe_name(trimmed(cells[k]), true);
                if (!n.empty()) return n;
            } else if (columns_[k] == tag) {
                from_tag = safe_name(trimmed(cells[k]), false);
            }
        }
        return from_tag;
    }

    std::string name_at(std::FILE* in, std::uint32_t row) const {
        std::vector<std::string> cells;
        long back = std::ftell(in);
        CsvReader reader(in);
        std::string name = reader.read_at(offsets_[row], cells) ? name_of(cells) : "";
        std::fseek(in, back, SEEK_SET);
        return name;
    }


    std::string csv_, dir_;
    std::vector<std::string> names_; // the header row as read
    std::vector<int> columns_; // the column of each cell of a row, -1 for the index's own
    Options options_;
    std::vector<std::string> header_;
    bool decimal_comma_; // the index separates its cells by ";"
    std::vector<long> offsets_;         // where each row starts
    std::vector<std::uint32_t> lines_;  // the line it starts on (the header is 1)
    std::map<std::uint32_t, std::uint32_t> same_as_; // a row naming the file of an earlier one
};

} // namespace

std::string safe_name(std::string_view cell, bool is_path) {
    std::string name(cell);
    if (is_path) {
        std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        if (name.size() > 4 && lower(name.substr(name.size() - 4)) == ".app")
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
    File in(std::fopen(csv_path.c_str(), "rb"));
    struct stat st;
    if (!in || ::fstat(fileno(in.get()), &st) != 0) {
        error = csv_path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        error = csv_path + ": not a regular file";
        return nullptr;
    }
    CsvReader reader(in.get());
    std::vector<std::string> names;
    long offset = 0;
    if (reader.utf16()) {
        error = csv_path + ": the index is UTF-16 text; save it as CSV UTF-8";
        return nullptr;
    }
    if (!reader.next(names, offset)) {
        error = csv_path + ": no header row";
        return nullptr;
    }
    std::vector<int> columns;
    if (!header_columns(names, columns, error)) {
        error = csv_path + ": " + error;
        return nullptr;
    }
    std::string out_dir = dir.empty() ? directory_of(csv_path) : dir;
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

    auto jobs = std::make_unique<IndexJobs>(csv_path, out_dir, std::move(names), std::move(columns), options,
                                            reader.separator() == ';');
    jobs->scan(in.get());
    return jobs;
}

} // namespace batch
