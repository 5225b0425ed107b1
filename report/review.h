#pragma once
// The review of a whole run as plain data: the few cells of each row it shows,
// the kinds of warning a row carries, its severity, the order of the table,
// the counts of the first page and the bars of its chart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of warning the review sorts by, most severe first.
enum class WarningKind : unsigned char { flow_over_allowable, ratings, resonance, dp_over_range, low_dp };
inline constexpr std::size_t kWarningKinds = 5;

// A row's place in the table: failed, then by its most severe warning, then none.
enum class Severity : unsigned char { failed, flow_over_allowable, ratings, resonance, dp_over_range, low_dp, none };

// The short words of a kind, as the table and the counts show them.
const char* warning_word(WarningKind kind);
// The kinds named in a row's warnings cell ("; " between texts), as bits by kind.
std::uint8_t warning_kinds(std::string_view warnings);

// What the review keeps of a row: its texts (UTF-8 as the CSV has them) one
// after another in one string, so a row costs one allocation, and the numbers
// of its bar.
struct ReviewRow {
    enum Text : unsigned char { Tag, File, Model, Line, Fluid, Flow, Dp, Turndown, PctOfAllowable, Status };
    static constexpr std::size_t kTexts = 10;

    std::string_view text(Text t) const {
        const std::uint32_t from = t == Tag ? 0 : ends[t - 1];
        return std::string_view(texts).substr(from, ends[t] - from);
    }
    std::string_view tag() const { return text(Tag); }
    std::string_view file() const { return text(File); }
    std::string_view status() const { return text(Status); }
    void set_texts(const std::array<std::string, kTexts>& all);

    std::string texts;
    std::array<std::uint32_t, kTexts> ends{};
    // For the chart, in the row's flow unit; 0: not known.
    double flow_min = 0, flow_max = 0, allowable = 0, resonant = 0, low_dp_flow = 0;
    std::uint8_t warnings = 0; // bits by WarningKind
};

// The cells of a row the review reads, by name.
struct ReviewCells {
    std::string_view tag, file, model, pipe_size, schedule, fluid, flow_min, flow_max, flow_unit,
        dp_min, dp_max, dp_unit, turndown, max_allowable_flow, resonant_flow, warnings, status;
};
ReviewRow review_row(const ReviewCells& cells);

Severity severity(const ReviewRow& row);
// The order of the table: by severity, then by tag (then by file).
bool review_before(const ReviewRow& a, const ReviewRow& b);

struct ReviewCounts {
    std::size_t rows = 0, done = 0, failed = 0, skipped = 0;
    std::array<std::size_t, kWarningKinds> warnings{};
};
ReviewCounts review_counts(const std::vector<ReviewRow>& rows);

// The flow at which the DP falls to the lowest worth measuring (DP going as
// the square of the flow from the maximum conditions), in the flow unit; 0
// when the fluid or the DP unit is not known.
double low_dp_flow(std::string_view fluid, std::string_view dp_unit, double flow_max, double dp_max);

// A bar of the chart, as shares of the tag's maximum allowable flow.
struct ReviewBar {
    double from = 0, to = 0;         // the minimum and maximum flow
    std::optional<double> resonant;  // the resonant flow, when known
    std::optional<double> low_dp_to; // the low-DP region from `from` to here
};
// None without a maximum allowable flow or a flow range.
std::optional<ReviewBar> review_bar(const ReviewRow& row);

// The chart's log axis over shares: decades from lo to hi, always holding
// 1 (the maximum allowable flow).
struct ShareAxis {
    double lo = 0.01, hi = 10;
    // Where a share falls across the plot, 0 (lo) .. 1 (hi), held inside.
    double at(double share) const;
};
ShareAxis share_axis(const std::vector<ReviewRow>& rows);

// A number of a cell: blanks and thousands commas aside; 0 for no number.
double cell_number(std::string_view cell);
