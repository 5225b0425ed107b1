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
    IndexJobs(std::string csv, std::string dir, std::vector<int> columns, const Options& options)
        : csv_(std::move(csv)), dir_(std::move(dir)), columns_(std::move(columns)),
          options_(options) {}

    // Notes where every row starts, and which rows name a file an earlier one names.
    void scan(std::FILE* in) {
        CsvReader reader(in);
        std::vector<std::string> cells;
        long offset = 0;
        reader.next(cells, offset); // the header
        std::vector<std::pair<std::uint64_t, std::uint32_t>> hashes;
        while (reader.next(cells, offset)) {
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

    const std::vector<std::string>& header() const override { return app_csv_header(); }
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
        if (!reader.damage().empty()) return failed_row(i, row_text(i) + ": " + reader.damage());
        for (std::size_t k = 0; k < cells.size() && k < columns_.size(); ++k)
            if (!platform::valid_utf8(cells[k]))
                return failed_row(i, row_text(i) + ", column " + column_name(k) +
                                         ": the cell is not UTF-8 text (save the index as CSV in UTF-8)");
        const std::string name = name_of(cells);
        if (name.empty())
            return failed_row(i, row_text(i) + ", column file: no file name and no tag to name the file");
        if (auto same = same_as_.find(static_cast<std::uint32_t>(i)); same != same_as_.end())
            return failed_row(i, row_text(i) + ", column file: " + name + ".app is also the file of " +
                                     row_text(same->second));
        const std::string app = app_path(name);

        app_new_read_defaults = read_run_defaults;
        set_message_tap(no_message);
        CellError error;
        bool built = app_from_row(columns_, cells, error);
        set_message_tap(nullptr);
        name_units_in_use(); // the file names the units the row is sized in
        if (!built) {
            std::string where = error.column.empty() ? "" : ", column " + error.column;
            return failed_row(i, row_text(i) + where + ": " + error.reason);
        }
        if (!options.force)
            for (const std::string& out : files(i).outputs)
                if (exists(out)) {
                    Row row = failed_row(i, base_name(out) + " exists (--force replaces it)");
                    row.failed = false;
                    row.fields[static_cast<std::size_t>(app_column_index("status"))] = "skipped";
                    return row;
                }
        errno = 0;
        if (app_file_write(app.c_str(), 1) != 1)
            return failed_row(i, base_name(app) + ": " + std::strerror(errno ? errno : EIO));
        return run_file(app, options);
    }

    Row failed_row(std::size_t i, const std::string& reason) override {
        File in(std::fopen(csv_.c_str(), "rb"));
        std::string name = in ? name_at(in.get(), static_cast<std::uint32_t>(i)) : "";
        return failed_row_of(name.empty() ? "" : app_path(name), reason);
    }

private:
    std::string column_name(std::size_t k) const {
        return app_columns()[static_cast<std::size_t>(columns_[k])].name;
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
    std::vector<int> columns_; // the column of each cell of a row, -1 for one not read
    Options options_;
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

    auto jobs = std::make_unique<IndexJobs>(csv_path, out_dir, std::move(columns), options);
    jobs->scan(in.get());
    return jobs;
}

} // namespace batch
