/*
 * Lays the review out as drawings: chart pages, then table pages, then pages of changes. The
 * constructor works out the page counts, the shared axis, the totals and the change lines once,
 * and page() builds a page from them alone, so pages can be asked for in any order. Rows appear in
 * the order given, so the caller sorts them beforehand. Text goes through cp() before it is
 * measured, cut or drawn, so that one byte is one character.
 */
#include "report/review_pages.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "report/log_axis.h"
#include "report/page_text.h"

namespace {

using platform::Box;
using platform::Rgb;

constexpr double kMargin = 36;                      // pt
constexpr double kHeadingSize = 9, kTextSize = 8;   // pt
constexpr double kBodyTop = 92;                     // pt: the first baseline under the heading
constexpr double kBarPitch = 12, kBarHeight = 6;    // pt
constexpr double kLabelRoom = 150;                  // pt left of the plot for the tags
constexpr double kTableSize = 5.4, kTablePitch = 9.5; // pt
constexpr double kChangeSize = 7, kChangePitch = 10;  // pt
constexpr Rgb kBlack{0, 0, 0}, kGrey{0.35, 0.35, 0.35}, kBar{0.55, 0.65, 0.85};
constexpr Rgb kLowDp{0.95, 0.75, 0.45}, kLimit{0.65, 0, 0}, kResonance{0.8, 0, 0.5};

struct Column {
    const char* title;
    std::size_t width; // characters
};
// The widths and the ten blanks between them make a line of 216 characters, drawn whole at
// kTableSize, so widening a column lengthens every line. The order must match the cells built in
// page().
constexpr Column kColumns[] = {{"Tag", 25},      {"File", 22},  {"Model", 18},   {"Line", 12},
                               {"Fluid", 6},     {"Flow", 24},  {"DP", 23},      {"Turndown", 8},
                               {"% allow", 7},   {"Warnings", 54}, {"Status", 7}};

void text(platform::Drawing& d, const std::string& cp, double size, double x, double baseline,
          Rgb c = kBlack) {
    d.texts.push_back({cp, platform::text_box(cp, size, x, baseline), size, c, false});
}

void line(platform::Drawing& d, double x0, double y0, double x1, double y1, Rgb c = kBlack,
          double w = 0.6, bool dashed = false) {
    d.lines.push_back({{{x0, y0}, {x1, y1}}, w, c, dashed, false});
}

std::string cp(std::string_view utf8) { return printable(cp437::from_utf8(utf8)); }

void heading(platform::Drawing& d, const ReviewHeading& h, int number, int pages, const std::string& title) {
    const double right = kReviewPage.width - kMargin;
    const std::string page = "Page " + std::to_string(number) + " of " + std::to_string(pages);
    const std::string date = cp(h.date);
    // Keeps the page number and a gap of 12 pt free, so a long source name is cut before it
    // reaches them.
    const double room = right - kMargin - platform::text_width(page, kHeadingSize) - 12;
    text(d, cut("Review of " + cp(h.source), chars_in(room, kHeadingSize)), kHeadingSize, kMargin, 40);
    text(d, page, kHeadingSize, right - platform::text_width(page, kHeadingSize), 40);
    text(d, date, kTextSize, right - platform::text_width(date, kTextSize), 53);
    line(d, kMargin, 60, right, 60, kGrey, 0.5);
    text(d, title, 10, (kReviewPage.width - platform::text_width(title, 10)) / 2, 76);
}

std::string warning_words(std::uint8_t bits) {
    std::string words;
    // Rising bits give the most severe kind first: bits 0 and 4 become "over allowable, low DP".
    for (std::size_t k = 0; k < kWarningKinds; ++k)
        if (bits & (1u << k)) {
            if (!words.empty()) words += ", ";
            words += warning_word(static_cast<WarningKind>(k));
        }
    return words;
}

std::vector<std::string> counts_lines(const ReviewCounts& c) {
    char t[160];
    std::snprintf(t, sizeof t, "Rows: %zu   done: %zu   failed: %zu   skipped: %zu", c.rows, c.done,
                  c.failed, c.skipped);
    std::vector<std::string> lines{t};
    std::string kinds = "Warnings:";
    for (std::size_t k = 0; k < kWarningKinds; ++k)
        kinds += std::string(k ? ",  " : "  ") + warning_word(static_cast<WarningKind>(k)) + " " +
                 std::to_string(c.warnings[k]);
    lines.push_back(kinds);
    return lines;
}

// The plot starts 186 pt from the left edge, after the margin and the tag labels, and grows with
// its bars: ten bars make it 120 pt high.
Box plot_box(double top, std::size_t bars) {
    const double x = kMargin + kLabelRoom;
    return {x, top, kReviewPage.width - kMargin - x, static_cast<double>(bars) * kBarPitch};
}

void axis(platform::Drawing& d, const Box& plot, const ShareAxis& a) {
    for (const LogTick& t : log_ticks(a.lo, a.hi)) {
        const double x = plot.x + a.at(t.value) * plot.w;
        line(d, x, plot.y - (t.major ? 4 : 2), x, plot.bottom(), t.major ? kGrey : Rgb{0.8, 0.8, 0.8},
             t.major ? 0.4 : 0.3);
        // Minor ticks get a line but no label. Major ones show the share as a percentage, so 0.1
        // is labelled "10%".
        if (!t.major) continue;
        const std::string label = tick_text(t.value * 100) + "%";
        text(d, label, 6.5, x - platform::text_width(label, 6.5) / 2, plot.y - 6, kGrey);
    }
    // Share 1 is the maximum allowable flow, which share_axis keeps on the axis.
    const double limit = plot.x + a.at(1) * plot.w;
    line(d, limit, plot.y - 4, limit, plot.bottom(), kLimit, 0.8, true);
}

void bar(platform::Drawing& d, const Box& plot, const ShareAxis& a, const ReviewRow& r, double y) {
    text(d, cut(cp(r.tag().empty() ? r.file() : r.tag()), chars_in(kLabelRoom - 6, 7)), 7, kMargin, y + kBarHeight);
    const std::optional<ReviewBar> b = review_bar(r);
    if (!b) {
        text(d, r.status() == "failed" ? "failed" : "no maximum allowable flow", 6.5, plot.x + 4,
             y + kBarHeight, kGrey);
        return;
    }
    const double x0 = plot.x + a.at(b->from) * plot.w, x1 = plot.x + a.at(b->to) * plot.w;
    // The least width of 1.5 pt keeps a bar visible when its two flows are equal or nearly so.
    d.rects.push_back({{x0, y, std::max(x1 - x0, 1.5), kBarHeight}, kBar});
    if (b->low_dp_to) {
        const double xl = plot.x + a.at(*b->low_dp_to) * plot.w;
        // Begins at the same left end as the bar and is pushed after it, covering the part up to
        // the low-DP flow.
        d.rects.push_back({{x0, y, std::max(xl - x0, 1.0), kBarHeight}, kLowDp});
    }
    if (b->resonant) {
        // share_axis does not take the resonant flow into account, so one beyond the axis is
        // marked at the nearer edge of the plot.
        const double xr = plot.x + a.at(*b->resonant) * plot.w;
        line(d, xr, y - 2, xr, y + kBarHeight + 2, kResonance, 1.4);
    }
}

// cells must hold one text for each entry of kColumns, since it is indexed without a check. Each
// text is cut and then padded with blanks to its exact width, which is what lines the columns up
// when a row is drawn as a single text.
std::string table_line(const std::vector<std::string>& cells) {
    std::string t;
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        std::string c = cut(cells[i], kColumns[i].width);
        c.resize(kColumns[i].width, ' ');
        t += c + (i + 1 < std::size(kColumns) ? " " : "");
    }
    return t;
}

// With n at 22, a name of 30 characters becomes "..." and its last 19. n must be at least 3, as n
// - 3 is unsigned.
std::string file_cell(const std::string& file, std::size_t n) {
    // The end of a long path says more than its beginning.
    return file.size() <= n ? file : "..." + file.substr(file.size() - (n - 3));
}

} // namespace

// The page counts round up, so one row more than kBarsFirstPage adds a second chart page. Chart
// and table have at least one page even without rows. changes may be null; otherwise it must
// outlive this object, because page() reads the name of the earlier run through it.
ReviewPages::ReviewPages(const std::vector<ReviewRow>& rows, ReviewHeading heading, const ReviewChanges* changes)
    : rows_(rows), heading_(std::move(heading)), changes_(changes),
      chart_pages_(rows.size() <= kBarsFirstPage ? 1 : 1 + (rows.size() - kBarsFirstPage + kBarsPage - 1) / kBarsPage),
      table_pages_(std::max<std::size_t>(1, (rows.size() + kTableLinesPage - 1) / kTableLinesPage)),
      axis_(share_axis(rows)), counts_(review_counts(rows)) {
    if (changes_) change_text_ = change_lines(*changes_, room());
}

// change_lines wraps its column lists to this number and page() cuts to it, so both agree on the
// width at kChangeSize.
std::size_t ReviewPages::room() { return chars_in(kReviewPage.width - 2 * kMargin, kChangeSize); }

// Without changes the text is empty and its rounded-up share is 0 pages.
std::size_t ReviewPages::count() const {
    return chart_pages_ + table_pages_ + (change_text_.size() + kChangeLinesPage - 1) / kChangeLinesPage;
}

// p counts from 0 and must be below count(): whatever lies past the chart and table pages is taken
// as a page of changes, and changes_ is read there without a test. After each section its page
// count is taken off p, which then counts from the start of the next one.
platform::Drawing ReviewPages::page(std::size_t p) const {
    platform::Drawing d;
    const int number = static_cast<int>(p + 1), pages = static_cast<int>(count());
    if (p < chart_pages_) {
        heading(d, heading_, number, pages, "The plant at a glance");
        double top = kBodyTop;
        if (p == 0) {
            std::vector<std::string> lines = counts_lines(counts_);
            // The page named is the first one of the changes, counted from 1: with 2 chart pages
            // and 3 table pages it is page 6.
            if (!change_text_.empty()) // the changes' own first line, and where they are
                lines.push_back(change_text_[0] + " (page " + std::to_string(chart_pages_ + table_pages_ + 1) + ")");
            for (const std::string& l : lines) {
                text(d, l, kTextSize, kMargin, top);
                // top moves down with each line written, so the plot starts below however many
                // there are. kBarsFirstPage has to leave room for these lines.
                top += 12;
            }
            text(d, "Flow range as % of the maximum allowable flow (log scale); | resonant flow; "
                    "shaded: low DP", 6.5, kMargin, top, kGrey);
            top += 8;
        }
        const std::size_t first = p == 0 ? 0 : kBarsFirstPage + (p - 1) * kBarsPage;
        // The inner min keeps the unsigned subtraction from wrapping when first lies past the last
        // row.
        const std::size_t n = std::min(rows_.size() - std::min(first, rows_.size()), p == 0 ? kBarsFirstPage : kBarsPage);
        // The 14 pt leave room for the percentages above the plot, and a chart without rows still
        // gets a plot one bar high.
        const Box plot = plot_box(top + 14, std::max<std::size_t>(n, 1));
        axis(d, plot, axis_);
        // The last term centres the bar in its pitch: (12 - 6) / 2 puts it 3 pt down.
        for (std::size_t i = 0; i < n; ++i)
            bar(d, plot, axis_, rows_[first + i], plot.y + static_cast<double>(i) * kBarPitch + (kBarPitch - kBarHeight) / 2);
        return d;
    }
    p -= chart_pages_;
    if (p < table_pages_) {
        heading(d, heading_, number, pages, "Rows by severity, then by tag");
        double y = kBodyTop + 4;
        std::vector<std::string> titles;
        for (const Column& c : kColumns) titles.emplace_back(c.title);
        d.text_lines.push_back({table_line(titles), kMargin, y, kTableSize, kBlack});
        line(d, kMargin, y + 2.5, kReviewPage.width - kMargin, y + 2.5, kGrey, 0.4);
        const std::size_t first = p * kTableLinesPage, last = std::min(rows_.size(), first + kTableLinesPage);
        for (std::size_t i = first; i < last; ++i) {
            const ReviewRow& r = rows_[i];
            y += kTablePitch;
            using T = ReviewRow::Text;
            const std::vector<std::string> cells{
                cp(r.tag()),           file_cell(cp(r.file()), kColumns[1].width), cp(r.text(T::Model)),
                cp(r.text(T::Line)),   cp(r.text(T::Fluid)), cp(r.text(T::Flow)), cp(r.text(T::Dp)),
                cp(r.text(T::Turndown)), cp(r.text(T::PctOfAllowable)), warning_words(r.warnings), cp(r.status())};
            // Failed rows and rows with a warning are drawn in the colour of the limit line, the
            // others in black.
            d.text_lines.push_back({table_line(cells), kMargin, y, kTableSize,
                                    severity(r) == Severity::none ? kBlack : kLimit});
        }
        return d;
    }
    p -= table_pages_;
    // room() counts characters at kChangeSize, but the title is drawn larger, at 10 pt; half that
    // number keeps it inside the margins.
    heading(d, heading_, number, pages, cut("Changes since " + cp(changes_->previous), room() / 2));
    const std::size_t first = p * kChangeLinesPage, last = std::min(change_text_.size(), first + kChangeLinesPage);
    // An empty line draws nothing but still takes its place, because the baseline follows the
    // index. The cut is needed for rows and values, which change_lines does not wrap.
    for (std::size_t i = first; i < last; ++i)
        if (!change_text_[i].empty())
            d.text_lines.push_back({cut(change_text_[i], room()), kMargin,
                                    kBodyTop + 4 + static_cast<double>(i - first) * kChangePitch, kChangeSize, kBlack});
    return d;
}
