/*
 * Scrolls a window of screen rows over a flat character buffer. show_report prepares the screen
 * and runs report_view, which redraws the page from its offset after each key and calls the
 * caller's actions.
 */
#include "screen/report_view.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "screen/key_help.h"
#include "screen/popups.h"
#include "screen/program_end.h"
#include "screen/save_area.h"
#include "screen/screen.h"

char report_buffer[kReportSize];

namespace {

// Writes characters only, so the colours painted beforehand stay while scrolling.
void show_page(const char* buffer, int offset, int row, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kReportCols; ++c) {
            const char ch = buffer[offset + r * kReportCols + c];
            platform::cell(row + r, c + 1).ch =
                ch == 0 ? static_cast<std::uint8_t>(' ') : static_cast<std::uint8_t>(ch);
        }
}

} // namespace

void report_view(const char* buffer, int lines, int row, int rows, const ReportActions& actions) {
    const int page = kReportCols * rows;
    const int used = kReportCols * lines;
    // Offset of the first character shown, moved in whole lines of 80.
    int o = 0;
    for (;;) {
        show_page(buffer, o, row, rows);
        switch (scan_of(read_key_in(KeyPlace::ReportViewer))) {
        case scan::Esc: return;
        case scan::F3:
            if (actions.print) actions.print();
            return;
        case scan::F9:
            if (actions.quit) actions.quit();
            // Reached also when the quit action returns; quit_program does not return, so the F10
            // case is not entered.
            quit_program();
        case scan::F10:
            if (actions.dump) actions.dump();
            break;
        case scan::Up:
            if (o > 0) o -= kReportCols;
            break;
        case scan::Down:
            if (o + page < used) o += kReportCols;
            break;
        case scan::PgUp: o = o > page ? o - page : 0; break;
        case scan::PgDn: o = o + 2 * page < used ? o + page : std::max(0, used - page); break;
        default: break;
        }
    }
}

const char* report_view_help() {
    static const char text[] = "\x18, \x19, Page Up, and Page Down to scroll | [F3] to Print | "
                               "Esc to exit.";
    return text;
}

void show_report(int lines, const ReportActions& actions) {
    SavedArea saved = save_area(2, 1, 23, 80);
    paint_attr(2, 1, 23, 80, main_attr);
    status_line(report_view_help());
    report_view(report_buffer, lines, 2, 23, actions);
    restore_area(std::move(saved));
}
