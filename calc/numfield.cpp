#include "calc/numfield.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "model/fc_editbase.h"

// Numbers are read and printed with from_chars/to_chars, which behave like
// strtod and printf in the "C" locale whatever locale the terminal set up: a
// field must never show or expect a decimal comma.

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_blank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Integer part of log10 of a positive value, truncated toward zero.
int log10_int(double a) { return static_cast<int>(std::log10(a)); }

std::string right_aligned(std::string s, int width) {
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Like "%*.*f".
std::string fixed_text(double v, int width, int precision) {
    std::string s(64 + precision, '\0'); // a float has at most 39 integer digits
    auto end = std::to_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed,
                             precision).ptr;
    s.resize(end - s.data());
    return right_aligned(std::move(s), width);
}

// The C library prints exponents with two digits; the program shows at least three.
void widen_exponent(std::string& s) {
    std::size_t e = s.find('E');
    if (e == std::string::npos || e + 1 >= s.size()) return;
    std::size_t digits = e + 2; // after the sign
    if (s.size() - digits < 3) s.insert(digits, 3 - (s.size() - digits), '0');
}

// Like "%*.*G" with a three-digit exponent.
std::string exponent_text(double v, int width, int precision) {
    std::string s(32, '\0');
    auto end = std::to_chars(s.data(), s.data() + s.size(), v, std::chars_format::general,
                             precision).ptr;
    s.resize(end - s.data());
    std::transform(s.begin(), s.end(), s.begin(), [](char ch) { return ch == 'e' ? 'E' : ch; });
    widen_exponent(s);
    return right_aligned(std::move(s), width);
}

// "N/A" and "RNG" are cut to the field rather than overrun a narrower buffer.
void put_word(char* text, int width, const char* word) {
    int n = std::min(static_cast<int>(std::strlen(word)), width);
    std::memcpy(text, word, n);
    text[n] = '\0';
}

bool out_of_range(char* text, int width) {
    put_word(text, width, kBeyondFieldText);
    return false;
}

std::string value_text(float value, int width) {
    double v = value;
    double a = std::fabs(v);
    bool negative = v < 0;
    // Negative values always take the fixed form.
    if (!negative && (v > 99999999.0 || v < 0.00001))
        return width == 7 ? exponent_text(v, 7, 1) : exponent_text(v, 8, 2);

    int c = negative ? 3 : 2; // leading digit and decimal point, plus the sign
    int L = log10_int(a);
    int p = std::max(width - L - c, 0);
    if (width - p < c) p = std::max(width - c, 0);
    std::string s = fixed_text(v, width, p);

    // Rounding may have added a digit (9.999996 as 10.00000): one decimal less.
    // With no decimal left the text stays; if it is too long it ends as "RNG".
    double back = field_value(s.c_str());
    if (back != 0 && log10_int(std::fabs(back)) > L && p > 0) s = fixed_text(v, width, p - 1);
    return s;
}

} // namespace

double field_value(const char* text) {
    const char* end = text;
    return field_value(text, end);
}

double field_value(const char* text, const char*& end) {
    end = text;
    const char* s = text;
    while (is_blank(*s)) ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    // Only a decimal number: "inf", "nan" and hexadecimal forms read as 0 (or as their "0").
    if (!is_digit(s[0]) && !(s[0] == '.' && is_digit(s[1]))) return 0.0;

    double v = 0.0;
    const char* last = s + std::strlen(s);
    auto [after, ec] = std::from_chars(s, last, v, std::chars_format::general);
    end = after;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity and too small gives 0, as strtod does.
        const char* e = std::find_if(s, after, [](char ch) { return ch == 'e' || ch == 'E'; });
        v = e != after && e[1] == '-' ? 0.0 : HUGE_VAL;
    }
    return negative ? -v : v;
}

bool format_value(float value, char* text, int width) {
    width = std::max(width, 0);
    std::memset(text, 0, width);
    if (value == 0) {
        put_word(text, width, kNoValueText);
        return true;
    }
    // A calculation may produce NaN or infinity; neither is a number a field can show.
    if (!std::isfinite(value)) return out_of_range(text, width);
    std::string s = value_text(value, width);
    if (static_cast<int>(s.size()) > width) return out_of_range(text, width);
    std::memcpy(text, s.c_str(), s.size() + 1);
    return true;
}

namespace {

// The second token of a Model text (tokens are separated by blanks and hyphens:
// QA01-10-H is QA01, 10, H), or nullptr when there is none.
const char* size_token(const char* model_text) {
    auto separator = [](char ch) { return ch == ' ' || ch == '-'; };
    const char* s = model_text;
    for (int token = 0; token < 2; ++token) {
        while (*s && separator(*s)) ++s;
        if (!*s) return nullptr;
        if (token == 0)
            while (*s && !separator(*s)) ++s;
    }
    return s;
}

} // namespace

int sensor_size_from_model(const char* model_text) {
    const char* s = size_token(model_text);
    if (!s) return -1; // fewer than two tokens: no sensor size
    int size = 0; // the second token's leading digits; 0 when there are none
    for (; is_digit(*s) && size < 100000; ++s) size = size * 10 + (*s - '0');
    return size / 5 - 1;
}

bool model_names_a_size(const char* model_text) {
    const char* s = size_token(model_text);
    return s && is_digit(*s);
}

int sensor_size_index() { return sensor_size_from_model(FC_EDITBASE[fc::Model].data); }
