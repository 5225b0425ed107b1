/*
 * Writes into report_buffer, a grid of kReportCols characters per line. The helpers for cut text
 * and values build a short string and pass it to report_put, which checks the bounds. Shorter text
 * put over longer text leaves the old tail standing until report_clear resets the line.
 */
#include "report/report_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "screen/report_view.h"

void report_put(int line, int col, const char* text) {
    if (line < 0 || line >= kReportLines || col < 0) return;
    char* row = report_buffer + line * kReportCols;
    for (int c = col; *text && c < kReportCols; ++c, ++text) row[c] = *text;
}

void report_put_application() {
    report_put(2, 15, supp_info_table[3].data);
    report_put(2, 56, supp_info_table[1].data);
    report_put(3, 15, FC_EDITBASE[fc::Model].data);
    report_put(3, 56, supp_info_table[2].data);
    report_put(4, 15, supp_info_table[4].data);
    report_put(4, 56, app_file_name);
}

// Lines of at most room characters, broken at blanks where there are any.
std::vector<std::string> wrapped(std::string rest, std::size_t room) {
    std::vector<std::string> out;
    while (rest.size() > room) {
        // The search starts at index room itself, so a word ending exactly there stays whole: with
        // room 5, "abcde fgh" breaks into "abcde" and "fgh".
        std::size_t at = rest.rfind(' ', room);
        if (at == std::string::npos || at == 0) at = room;
        out.push_back(rest.substr(0, at));
        rest.erase(0, at);
        rest.erase(0, rest.find_first_not_of(' '));
    }
    if (!rest.empty()) out.push_back(rest);
    return out;
}

void report_put_cut(int line, int col, const char* text, int width) {
    if (width <= 0) return;
    // strnlen looks at no more than width characters, so text needs no NUL within them.
    report_put(line, col, std::string(text, strnlen(text, static_cast<std::size_t>(width))).c_str());
}

void report_put_value(int line, int col, float value, int width) {
    char text[64];
    // The buffer must hold width characters and the NUL, so a width of 64 or more writes nothing.
    if (width < 0 || width >= static_cast<int>(sizeof text)) return;
    format_value(std::isfinite(value) ? value : 0.0f, text, width);
    report_put(line, col, text);
}

void report_clear(int first, int count) {
    if (first < 0) first = 0;
    if (first + count > kReportLines) count = kReportLines - first;
    if (count > 0) std::memset(report_buffer + first * kReportCols, 0, count * kReportCols);
}
