#include "calc/ratings.h"

#include <algorithm>
#include <limits>

#include "calc/calc_block.h"
#include "calc/flange_rating.h"

namespace {

constexpr double kRankineOffset = 460; // degR to degF
constexpr double kAtmosphere = 14.73;  // psi, fixed for the ratings

bool has_ansi_class(const rating_rec& r) { return r.ansi_class <= 2; }

// The user's maximum temperature and pressure over the three columns.
void user_conditions() {
    CalcBlock& cb = calc_block;
    double T = 0, P = 0; // degF, psig
    for (int i = 0; i < 3; ++i) {
        T = std::max(T, double(cb.Tfa[i]) * cb.NT - kRankineOffset);
        P = std::max(P, double(cb.Pfa[i]) * cb.NP / 144 - kAtmosphere);
    }
    // Conditions beyond single precision stay the largest it holds, and exceed every rating.
    constexpr double kLargest = std::numeric_limits<float>::max();
    for (rating_rec& r : cb.ratings) {
        r.user_temp = static_cast<float>(std::min(T, kLargest));
        r.user_pres = static_cast<float>(std::min(P, kLargest));
    }
}

// A lower positive value takes over; an equal one when its tie value is not
// greater than the previous component's.
template <typename Value, typename Tie>
std::uint8_t limiter(Value value, Tie tie) {
    const rating_rec* r = calc_block.ratings;
    std::uint8_t lim = 0;
    for (std::uint8_t k = 1; k <= 2; ++k) {
        float v = value(r[k]);
        if (!(v > 0)) continue;
        if (v < value(r[lim]) || (v == value(r[lim]) && tie(r[k]) <= tie(r[k - 1]))) lim = k;
    }
    return lim;
}

// The lowest positive value, no tie rule.
template <typename Value>
std::uint8_t lowest(Value value) {
    const rating_rec* r = calc_block.ratings;
    std::uint8_t low = 0;
    for (std::uint8_t k = 1; k <= 2; ++k)
        if (value(r[k]) < value(r[low]) && value(r[k]) > 0) low = k;
    return low;
}

void limiting_components() {
    CalcBlock& cb = calc_block;
    rating_rec* r = cb.ratings;
    cb.temp_limiter = limiter([](const rating_rec& c) { return c.max_temp_user; },
                              [](const rating_rec& c) { return c.ult_temp_pres; });
    cb.pres_limiter = limiter([](const rating_rec& c) { return c.max_pres_user; },
                              [](const rating_rec& c) { return c.ult_pres_temp; });
    std::uint8_t low_temp = lowest([](const rating_rec& c) { return c.ult_temp; });
    std::uint8_t low_pres = lowest([](const rating_rec& c) { return c.ult_pres; });

    rating_rec& t = r[cb.temp_limiter];
    const rating_rec& p = r[cb.pres_limiter];
    // A component rated on its own is given the pressure of the limiting class.
    if (t.ansi_class == kOwnRating && has_ansi_class(p))
        t.ult_temp_pres = flange_row_for(t.ult_temp).pres[p.ansi_class];
    if (low_temp != cb.temp_limiter && has_ansi_class(t)) {
        t.ult_temp = r[low_temp].ult_temp;
        t.ult_temp_pres = flange_row_for(t.ult_temp).pres[t.ansi_class];
    }
    if (low_pres != cb.pres_limiter) r[cb.pres_limiter].ult_pres = r[low_pres].ult_pres;
}

} // namespace

void calc_ratings() {
    CalcBlock& cb = calc_block;
    user_conditions();
    std::uint8_t valve = rate_valve();
    std::uint8_t head = rate_head();
    std::uint8_t sensor = rate_sensor();
    cb.rating_flags = static_cast<std::uint8_t>(valve | head | sensor);
    limiting_components();
}
