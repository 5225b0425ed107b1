#pragma once
// Results of the mechanical checks are stored as single precision; a value
// that is no number, or too large for a float, is stored as 0 ("N/A").

#include <cmath>
#include <limits>

inline float finite_result(double v) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return 0.0f;
    return static_cast<float>(v);
}

// a / b, or 0 when b is 0 or the quotient is no finite number.
inline double safe_div(double a, double b) {
    if (b == 0) return 0;
    double q = a / b;
    return std::isfinite(q) ? q : 0;
}

// The square root, or 0 of a negative or non-finite value.
inline double safe_sqrt(double v) { return v >= 0 && std::isfinite(v) ? std::sqrt(v) : 0; }
