#pragma once
// Report buffer lines as UTF-8 text for goldens: NUL shows as a blank and
// trailing blanks are left out, as on the screen goldens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/numfield.h"
#include "platform/cp437.h"
#include "screen/report_view.h"

inline std::string report_line(int line) {
    std::string cp(report_buffer + line * kReportCols, kReportCols);
    for (char& ch : cp)
        if (ch == 0) ch = ' ';
    while (!cp.empty() && cp.back() == ' ') cp.pop_back();
    return cp437::to_utf8(cp);
}

// Compares lines first .. first + golden.size() - 1, naming the lines that differ.
inline ::testing::AssertionResult report_matches(int first, const std::vector<std::string>& golden) {
    std::string diff;
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const int line = first + static_cast<int>(i);
        std::string want = golden[i];
        while (!want.empty() && want.back() == ' ') want.pop_back();
        const std::string got = report_line(line);
        if (got != want)
            diff += "line " + std::to_string(line) + "\n  want |" + want + "|\n  got  |" + got + "|\n";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

// The lines as a C++ golden, for writing a new one by hand after checking it.
inline std::string report_as_golden(int first, int count) {
    std::string out;
    for (int line = first; line < first + count; ++line) out += "        \"" + report_line(line) + "\",\n";
    return out;
}

// The number printed at a line and column, read over width characters.
inline double number_at(int line, int col, int width) {
    std::string text(report_buffer + line * kReportCols + col, static_cast<std::size_t>(width));
    return field_value(text.c_str());
}

// A number of a report and the value worked out for it independently.
struct Printed {
    int line, col, width;
    double want;
    double rel; // relative: about half a unit of the last printed digit
};

inline void expect_printed(const std::vector<Printed>& rows) {
    for (const Printed& p : rows)
        EXPECT_NEAR(number_at(p.line, p.col, p.width), p.want, p.rel * p.want + 1e-9)
            << "line " << p.line << " column " << p.col;
}
