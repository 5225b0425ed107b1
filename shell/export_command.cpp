// Flow Calc > Export: the application as the CSV row qtx-batch would write for
// it, with the header, in NAME.csv beside the application file.

#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/flow_fields.h"
#include "filesel/file_dialog.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "interchange/derived_cells.h"
#include "model/app_state.h"
#include "platform/cp437.h"
#include "platform/files/atomic_file.h"
#include "platform/files/disk.h"
#include "platform/files/paths.h"
#include "report/flow_sheet.h"
#include "screen/popups.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "store/csv_text.h"

namespace {

constexpr const char* kNotSaved = "File error, changes not saved";

// "qtx.csv" for an untitled application, else its name with ".csv" in place of
// its extension (code page 437).
std::string csv_file_name(std::string_view name) {
    return untitled(name) ? "qtx.csv" : platform::with_extension(name, ".csv");
}

} // namespace

void export_command() {
    // From the built-in block, as qtx-batch sizes the saved file: nothing of an
    // application sized before (a pipe, a sensor) stays in the row.
    reset_calc_block();
    name_units_in_use();
    // Fields that disagree with those they derive from, then the steps' message
    // boxes, shown as Print shows them: the warnings qtx-batch gives the saved file.
    std::vector<std::string> warnings = derived_cell_notes();
    MessagesSeen seen;
    const FlowResult flow = compute_flow();
    show_flow_results(flow);
    calc_structural();
    calc_ratings();
    build_flow_sheet();
    warnings.insert(warnings.end(), seen.texts().begin(), seen.texts().end());
    const std::string name = app_file_name;
    const bool titled = !name.empty() && name[0] != ' ';
    std::vector<std::string> row =
        app_csv_row(titled ? cp437::to_utf8(name) : "", warnings);
    // A row whose flow calculation gave no result says why, as qtx-batch's does.
    const std::string stop = cp437::to_utf8(flow_stop_reason(flow));
    row[static_cast<std::size_t>(app_column_index("status"))] = stop.empty() ? "done" : "error";
    row[static_cast<std::size_t>(app_column_index("error"))] = stop;
    // With a byte-order mark: a spreadsheet opening NAME.csv then reads it as UTF-8.
    const std::string text = std::string(kUtf8Bom) + csv_record(app_csv_header()) + csv_record(row);

    const std::string file = csv_file_name(name);
    std::string path = data_dir;
    if (!path.empty() && !path.ends_with('/')) path += '/';
    path += platform::os_text(file);
    if (platform::write_file_atomic(path, text)) {
        status_line(("Written to " + file).c_str());
        keep_message_line();
    } else
        message_box(kNotSaved, kMsgOkOnly);
}
