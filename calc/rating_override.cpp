// The entered ratings that replace the computed ones.

#include <cctype>
#include <cstring>

#include "calc/numfield.h"
#include "calc/ratings.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/pick_lists.h"

bool tp_override_enabled() { return tp_override_table[1].sel == 0; } // "Yes"

namespace {

// kPa per psi, the factor the dialog shows Metric pressures with.
constexpr double kKpaPerPsi = 6.895;

// A text without a digit (empty, "N/A", "RNG") is no value: 0 in any unit.
bool has_value(const char* text) {
    for (const char* p = text; *p; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) return true;
    return false;
}

} // namespace

double shown_rating_temp(double degF) { return base_units == 1 ? (degF - 32) / 1.8 : degF; }
double shown_rating_pres(double psig) { return base_units == 1 ? psig * kKpaPerPsi : psig; }

// With Metric base units the dialog shows and takes degC and kPa (gauge).
double tp_override_temp(int field) {
    const char* text = tp_override_table[field].data;
    double t = field_value(text);
    return base_units == 1 && has_value(text) ? t * 1.8 + 32 : t;
}

double tp_override_pres(int field) {
    double p = field_value(tp_override_table[field].data);
    return base_units == 1 ? p / kKpaPerPsi : p;
}

std::uint8_t tp_override_class(int field) {
    const EditField& f = tp_override_table[field];
    // The dialog's prefill writes the class text without choosing from the list.
    for (int i = 0; ansi_class_list[i]; ++i)
        if (std::strcmp(f.data, ansi_class_list[i]) == 0) return static_cast<std::uint8_t>(i);
    return f.sel <= kNoRating ? f.sel : kNoRating;
}
