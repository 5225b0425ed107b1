#pragma once
// The earlier run a run is compared with (--compare): its CSV, an earlier
// run's output or any index, copied when the run starts; its rows matched
// with the run's by file (by tag for a row that names none), every cell of a
// column both have compared, the changed cell of each row made from them.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "batch/input_copy.h"
#include "report/review_changes.h"
#include "store/csv_text.h"

namespace batch {

// The column a run's CSV names what changed in each row.
inline constexpr const char* kChangedColumn = "changed";

class PreviousRun {
public:
    // Reads the header of path and where each row starts; false with the
    // reason when it cannot be read or is no CSV of applications.
    bool open(const std::string& path, std::string& error);

    // The run's header, the changed column among it; keep: the changes are
    // kept for the review (else only counted into each changed cell).
    void match(const std::vector<std::string>& header, bool keep);
    // The changed cell of a row of the run: the columns whose values differ,
    // "; " between them; empty for none, "new" for a row the earlier run lacks.
    std::string compare(const std::vector<std::string>& fields);
    // Everything found, the rows of the earlier run no row matched added.
    ReviewChanges changes();

private:
    // What a flow or DP column holds turns on the goal: what it calculates is a result.
    enum class Goal : unsigned char { none, flow, dp };
    struct Pair {
        std::size_t run, previous;
        bool result, number, status, error;
        Goal calculated; // a result when the row's goal calculates it
    };
    struct Earlier {
        long offset;
        bool matched;
    };
    struct Rows {
        std::vector<std::uint32_t> rows; // in order
        std::size_t next = 0;            // the first that may not be matched yet
    };
    using Named = std::unordered_map<std::string, Rows>;
    // The first row of key not matched yet, now matched.
    std::optional<std::uint32_t> take(Named& rows, const std::string& key);
    bool same(const Pair& p, const std::string& now, const std::string& before, bool skipped) const;
    static std::string cell(const std::vector<std::string>& cells, std::size_t k);

    std::string path_;
    InputCopy copy_;
    File in_;
    std::optional<CsvReader> reader_;
    bool decimal_comma_ = false;
    std::vector<std::string> names_; // each column of the earlier run, by its program name
    int file_ = -1, tag_ = -1;       // the earlier run's file and tag columns
    std::vector<Earlier> rows_;
    // The rows of each file (as named, then by its name alone) and of each tag
    // of a row that names no file, in order.
    Named by_path_, by_name_, by_tag_;
    std::vector<Pair> pairs_;
    std::vector<std::string> header_;
    std::size_t run_file_ = SIZE_MAX, run_tag_ = SIZE_MAX, run_goal_ = SIZE_MAX;
    bool keep_ = false;
    ReviewChanges changes_;
};

// A file name as a key: blanks, a leading "./" and the ".app" aside.
std::string file_key(std::string_view file);

} // namespace batch
