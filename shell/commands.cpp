// The dispatch of every menu command. A command whose subsystem is not in the
// program yet does nothing.

#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/app_screen.h"
#include "entry/debug_dump.h"
#include "entry/flow_fields.h"
#include "model/app_state.h"
#include "platform/files/disk.h"
#include "platform/platform.h"
#include "report/detail_flow.h"
#include "report/flow_sheet.h"
#include "report/measurement_report.h"
#include "report/printing.h"
#include "report/quick_calc.h"
#include "report/structural_report.h"
#include "screen/popups.h"
#include "screen/report_view.h"
#include "shell/commands.h"
#include "shell/shell.h"

namespace {

// What F3 and F10 do in the report viewer; F9 ends the program there.
const ReportActions kReportActions{.print = print_buffer, .dump = debug_dump};

// Flow Calc > Print: with Shift the sheet is saved as a print file named after
// the application instead, spelt as the system spells the application's name.
void print_sheet(bool shift) {
    build_flow_sheet();
    if (shift) {
        if (write_print_file(platform::os_text(app_file_name).c_str()))
            show_print_outcome("Written to " + print_file_name(app_file_name));
    } else
        print_buffer();
}

// Every Flow Calc command starts from a fresh flow calculation; each step runs
// whatever the one before reported (Export runs those of Print itself).
void calc_command(int item) {
    if (item == 5) {
        export_command();
        return;
    }
    // Shift belongs to the key that chose the command: read it before a message
    // box of the steps reads another key.
    bool shift = (platform::shift_state() & 0x03) != 0;
    calc_flow();
    if (item != 1) calc_structural();                         // all but Detail Flow
    if (item == 0 || item == 3 || item == 4 || item == 6) calc_ratings(); // Quick Calc, Preview, Print, Measurement
    switch (item) {
    case 0: show_quick_calc(); break;
    case 1: show_detail_flow(kReportActions); break;
    case 2: show_structural(kReportActions); break;
    case 3: show_preview(kReportActions); break;
    case 4: print_sheet(shift); break;
    case 6: show_measurement(kReportActions); break;
    default: break;
    }
}

} // namespace

void dispatch_command(int title, int item) {
    switch (title) {
    case 0: file_command(item); break;
    case 1: edit_command(item); break;
    case 2: calc_command(item); break;
    case 3: options_command(item); break;
    default: break;
    }
}
