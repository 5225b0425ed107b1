// The rating of each pressure-bearing component: by its ANSI class, by a
// rating of its own, or as entered in the override.

#include <array>

#include "calc/calc_block.h"
#include "calc/finite.h"
#include "calc/flange_rating.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "calc/sensor_choice.h"

namespace {

constexpr float kLimitedTemp = 350; // degF, the ball valves of the flanged hot tap

struct ClassLimits {
    float ult_pres;      // psig, at 100 degF
    float ult_temp_pres; // psig, at 800 degF
};
constexpr std::array<ClassLimits, 3> kClassLimits{{{275, 80}, {720, 415}, {1440, 830}}};

std::uint8_t exceed_mask(const rating_rec& r) {
    std::uint8_t mask = 0;
    if (r.user_temp > r.max_temp_user) mask |= kTempExceeded;
    if (r.user_pres > r.max_pres_user) mask |= kPresExceeded;
    return mask;
}

// The row for the user's temperature: the first at or above it, going no
// further than rows and not onto a row at or above limit_temp.
int row_for_temp(float user_temp, int rows, float limit_temp) {
    int r = 0;
    while (user_temp > flange_rating_table[r].temp && r + 1 < rows &&
           flange_rating_table[r + 1].temp < limit_temp)
        ++r;
    return r;
}

// The row for the user's pressure: the first that rates it or less in class cls,
// going no further than rows.
int row_for_pres(float user_pres, int cls, int rows) {
    int r = 0;
    while (user_pres < flange_rating_table[r].pres[cls] && r + 1 < rows) ++r;
    return r;
}

struct OverrideFields {
    int cls, max_temp_user, max_pres_user, ult_temp, ult_temp_pres, ult_pres, ult_pres_temp;
};
// By component: sensor, head, access valve.
constexpr std::array<OverrideFields, 3> kOverrideFields{{
    {2, 3, 5, 18, 19, 20, 21},
    {7, 8, 10, 23, 24, 25, 26},
    {12, 13, 15, 28, 29, 30, 31},
}};

void rate_from_override(int component) {
    const OverrideFields& f = kOverrideFields[static_cast<std::size_t>(component)];
    rating_rec& r = calc_block.ratings[component];
    auto temp = [](int n) { return finite_result(tp_override_temp(n)); };
    auto pres = [](int n) { return finite_result(tp_override_pres(n)); };
    r.ansi_class = tp_override_class(f.cls);
    r.max_temp_user = temp(f.max_temp_user);
    r.max_pres_user = pres(f.max_pres_user);
    r.ult_temp = temp(f.ult_temp);
    r.ult_temp_pres = pres(f.ult_temp_pres);
    r.ult_pres = pres(f.ult_pres);
    r.ult_pres_temp = temp(f.ult_pres_temp);
}

// A rating of the component's own ("---"), given its ultimate values.
void set_own_rating(rating_rec& r, float ult_temp, float ult_pres, float ult_temp_pres) {
    r.ansi_class = kOwnRating;
    r.ult_temp = ult_temp;
    r.ult_pres_temp = 100;
    r.ult_pres = ult_pres;
    r.ult_temp_pres = ult_temp_pres;
}

// The two ball valves of the screw-drive and quick-jack hot taps, degF and psig.
void rate_brass_ball_valve(rating_rec& r) {
    set_own_rating(r, 400, 400, 100);
    float T = r.user_temp, P = r.user_pres;
    r.max_pres_user = T <= 100 ? 400 : T < 400 ? 500 - T : 100;
    r.max_temp_user = P <= 100 ? 400 : P < 400 ? 500 - P : 100;
}

void rate_steel_ball_valve(rating_rec& r) {
    set_own_rating(r, 350, 1000, 100);
    double T = r.user_temp, P = r.user_pres;
    r.max_pres_user = static_cast<float>(T <= 100 ? 1000 : T < 350 ? 1360 - 3.6 * T : 100);
    r.max_temp_user = static_cast<float>(P <= 100 ? 350 : P < 1000 ? (1360 - P) / 3.6 : 100);
}

// Codes of the ten valves of the flanged hot tap: ball valves 150# and 300# to
// 350 degF, then gate valves 150#, 300#, 600#.
constexpr std::array<int, 10> kFlangedValveCodes{10, 10, 11, 11, 0, 0, 1, 1, 2, 2};

} // namespace

void rate_by_class(int code, int component) {
    rating_rec& r = calc_block.ratings[component];
    bool limited = code >= 10;
    int cls = limited ? code - 10 : code;
    if (cls < 0 || cls > 2) cls = 2;
    r.ansi_class = static_cast<std::uint8_t>(cls);
    const ClassLimits& c = kClassLimits[static_cast<std::size_t>(cls)];
    r.ult_pres = c.ult_pres;
    r.ult_temp_pres = c.ult_temp_pres;
    r.ult_temp = limited ? kLimitedTemp : 800;
    r.ult_pres_temp = 100;
    r.max_pres_user = flange_rating_table[row_for_temp(r.user_temp, kFlangeRows, r.ult_temp)]
                          .pres[cls];
    float T = flange_rating_table[row_for_pres(r.user_pres, cls, kFlangeRows)].temp;
    r.max_temp_user = limited && T > kLimitedTemp ? kLimitedTemp : T;
}

std::uint8_t rate_sensor() {
    if (tp_override_enabled()) {
        rate_from_override(kSensorRating);
    } else {
        SensorModel m = sensor_model();
        int size = sensor_size_index(); // 0, 1, 2: sizes 05, 10, 15
        int code = 2;
        switch (m) {
        case QA01:
        case QA02: code = size == 0 ? 2 : 1; break;
        case QH02:
        case QH03: code = size == 2 ? 1 : 2; break;
        case QF01:
        case QF02: {
            // 150 carbon steel, 150 stainless, 300, 300, 600, 600.
            int flange = valve_or_flange_choice();
            code = flange < 0 ? 2 : flange / 2 > 2 ? 2 : flange / 2;
            break;
        }
        default: break; // QA03, QH01, QH04: 600
        }
        rate_by_class(code, kSensorRating);
    }
    return exceed_mask(calc_block.ratings[kSensorRating]);
}

std::uint8_t rate_head() {
    rating_rec& r = calc_block.ratings[kHeadRating];
    if (tp_override_enabled()) {
        rate_from_override(kHeadRating);
    } else if (regular_head()) {
        rate_by_class(2, kHeadRating);
    } else {
        // Integral valve and manifold heads: class 600 up to 400 degF, their own beyond.
        constexpr int kHeadRows = 4;
        set_own_rating(r, 450, 1440, 940);
        r.max_pres_user =
            flange_rating_table[row_for_temp(r.user_temp, kHeadRows, 1e30f)].pres[2];
        float T = flange_rating_table[row_for_pres(r.user_pres, 2, kHeadRows)].temp;
        r.max_temp_user = T == 400 ? 450 : T;
    }
    return exceed_mask(r);
}

std::uint8_t rate_valve() {
    rating_rec& r = calc_block.ratings[kValveRating];
    if (tp_override_enabled()) {
        rate_from_override(kValveRating);
    } else {
        SensorModel m = sensor_model();
        int valve = valve_or_flange_choice();
        if (!is_hot_tap(m) || valve < 0) {
            r = rating_rec{kNoRating, r.spare, 0, 0, 0, 0, 0, 0, 0, 0};
        } else if (m == QH04) {
            int code = valve < static_cast<int>(kFlangedValveCodes.size())
                           ? kFlangedValveCodes[static_cast<std::size_t>(valve)]
                           : 2;
            rate_by_class(code, kValveRating);
        } else if (valve == 0) {
            rate_brass_ball_valve(r);
        } else if (valve <= 2) {
            rate_steel_ball_valve(r);
        } else {
            rate_by_class(2, kValveRating); // gate valves
        }
    }
    return r.ansi_class == kNoRating ? 0 : exceed_mask(r);
}
