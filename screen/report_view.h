#pragma once
// The shared report buffer and the viewer that scrolls a window of screen rows
// over it. The keys that reach above the toolkit (printing, the diagnostic
// dump) come in as actions; a null action does nothing.

inline constexpr int kReportLines = 60;
inline constexpr int kReportCols = 80;
inline constexpr int kReportSize = kReportLines * kReportCols; // 4800

// 60 lines of 80 code page 437 characters, one after the other without
// terminators; a 0 shows as a blank. One for the whole run.
extern char report_buffer[kReportSize];

struct ReportActions {
    void (*print)() = nullptr; // F3: prints the whole buffer; the viewer then returns
    void (*dump)() = nullptr;  // F10: the diagnostic dump; then the same page again
    void (*quit)() = nullptr;  // F9: ends the program at once, no question; null: quit_program
};

// Shows buffer lines from the offset on screen rows row .. row + rows - 1 and
// scrolls until Esc or F3. lines (in use) is never smaller than rows.
void report_view(const char* buffer, int lines, int row, int rows, const ReportActions& actions);

// The message line while a report is shown.
const char* report_view_help();

// What every report command does around the viewer: saves rows 2-24, paints
// them in main_attr, shows the help on the message line, views the report
// buffer with the given lines in use on rows 2-24 and restores the rows.
void show_report(int lines, const ReportActions& actions);
