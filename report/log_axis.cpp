/*
 * Chooses the ticks of a logarithmic axis at 1, 2 and 5 times the powers of ten, and formats their
 * numbers.
 */
#include "report/log_axis.h"

#include <cmath>
#include <cstdio>

namespace {

// Ticks at the ends of a range count as inside when a rounding error puts them out.
constexpr double kSlack = 1e-9;

} // namespace

std::string tick_text(double value) {
    char text[32];
    // For 0.05 the decade is -2, so two decimals are printed. The slack keeps an exact power of
    // ten from dropping a decade through rounding.
    const int decade = static_cast<int>(std::floor(std::log10(value) + kSlack));
    if (decade >= -4 && decade <= 7)
        std::snprintf(text, sizeof text, "%.*f", decade < 0 ? -decade : 0, value);
    else
        std::snprintf(text, sizeof text, "%.0E", value);
    return text;
}

std::vector<LogTick> log_ticks(double lo, double hi) {
    std::vector<LogTick> ticks;
    // Written as negations so that NaN is rejected too.
    if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi)) return ticks;
    const int first = static_cast<int>(std::floor(std::log10(lo))) - 1;
    const int last = static_cast<int>(std::ceil(std::log10(hi)));
    int decades = 0;
    for (int k = first; k <= last; ++k)
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * std::pow(10.0, k);
            if (v < lo * (1 - kSlack) || v > hi * (1 + kSlack)) continue;
            ticks.push_back({v, m == 1.0, ""});
            decades += m == 1.0;
        }
    // Labels wait until the decades are counted: 3 to 50 holds only the decade 10, so 5, 20 and 50
    // get numbers too.
    for (LogTick& t : ticks)
        if (t.major || decades < 3) t.text = tick_text(t.value);
    return ticks;
}
