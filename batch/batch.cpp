#include "batch/batch.h"
#include "batch/job.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "batch/row_outputs.h"
#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/entry_layout.h"
#include "entry/flow_fields.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "interchange/derived_cells.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/files/paths.h"
#include "platform/print/drawing.h"
#include "platform/text.h"
#include "report/flow_curve.h"
#include "report/flow_sheet.h"
#include "report/printing.h"
#include "report/measurement_page.h"
#include "report/measurement_report.h"
#include "report/sheet_pdf.h"
#include "screen/popups.h"
#include "screen/report_view.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "store/csv_text.h"

namespace batch {

namespace {

void no_box(const char*, int) {}

// No one is at the keyboard: while it lives every message box answers with its
// preselected button, unshown (a MessagesSeen still sees its text).
struct BoxesUnshown {
    BoxesUnshown() { set_message_tap(no_box); }
    ~BoxesUnshown() { set_message_tap(nullptr); }
    BoxesUnshown(const BoxesUnshown&) = delete;
    BoxesUnshown& operator=(const BoxesUnshown&) = delete;
};

// Empty texts leave no separator behind: "a", "", "b" gives "a; b".
std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        if (!all.empty()) all += "; ";
        all += t;
    }
    return all;
}

std::string report_line(int line) {
    return std::string(report_buffer + line * kReportCols, kReportCols);
}

// The sheet as the printing renders it, with the flow curve after it, headed
// by the tag, the model and the file's name, and listing the row's warnings
// (UTF-8); empty when it cannot be made.
std::string pdf_bytes(const std::string& name, const std::vector<std::string>& warnings) {
    std::vector<std::string> rows;
    for (int line = 0; line < kReportLines; ++line) rows.push_back(report_line(line));
    std::vector<std::string> cp_warnings;
    for (const std::string& w : warnings) cp_warnings.push_back(cp437::from_utf8(w));
    const CurvePage page =
        flow_curve_page(std::string(platform::trimmed(supp_info_table[3].data)),
                        std::string(platform::trimmed(FC_EDITBASE[fc::Model].data)),
                        cp437::from_utf8(name), cp_warnings);
    const platform::Paper paper = base_units == 1 ? platform::Paper::a4 : platform::Paper::letter;
    const platform::Drawing curve = draw_curve_page(page, platform::page_size(paper));
    const platform::Drawing measurement = draw_measurement_page(
        {page.tag, page.model, page.file, page.date, 3, ""}, measurement_rows(), platform::page_size(paper));
    return sheet_pdf(rows, paper, {&curve, &measurement});
}

// The calculation and the outputs of the application in the tables, read
// from path or (app not null) to be written there as app, the application
// file last. Fills f and sets its status; the error text, empty when all
// went well.
std::string calculate_and_write(const std::string& path, const Options& options, const std::string* app,
                                std::vector<std::string>& f, MessagesSeen& messages) {
    const std::vector<std::string>& header = app_csv_header();
    const std::size_t kStatusField = static_cast<std::size_t>(app_column_index("status"));
    const std::size_t kErrorField = static_cast<std::size_t>(app_column_index("error"));
    const std::string name = platform::last_part(path);
    std::memset(app_file_name, 0, sizeof app_file_name);
    std::strncpy(app_file_name, cp437::from_utf8(name).c_str(), sizeof app_file_name - 1);
    name_units_in_use(); // the sheet and the row name the units the calculation uses
    redraw_entry_screen();
    compute_env();
    std::memcpy(p_env, c_env, sizeof p_env);

    // Fields that disagree with those they derive from lead the warnings.
    std::vector<std::string> seen = derived_cell_notes();
    const FlowResult flow = compute_flow();
    show_flow_results(flow);
    const std::string stop = cp437::to_utf8(flow_stop_reason(flow));
    calc_structural();
    calc_ratings();
    build_flow_sheet();
    seen.insert(seen.end(), messages.texts().begin(), messages.texts().end());
    const std::vector<std::string> warnings = app_warnings(seen);
    f = app_csv_row(path, seen);
    f.resize(header.size());
    f[kStatusField] = "done";
    if (!stop.empty()) {
        f[kStatusField] = "error";
        return stop;
    }

    const std::string pdf = output_path(path, ".pdf"), lst = output_path(path, ".lst");
    if (!app && ((options.pdf && pdf == path) || (options.lst && lst == path)))
        return "an output would replace the input";
    std::vector<std::string> outputs;
    if (options.pdf) outputs.push_back(pdf);
    if (options.lst) outputs.push_back(lst);
    if (app) outputs.push_back(path);
    if (std::string skip = skip_reason(outputs, options.force); !skip.empty()) {
        f[kStatusField] = "skipped";
        f[kErrorField] = skip;
        return "";
    }
    std::vector<Output> written;
    if (options.pdf) {
        written.push_back({pdf, pdf_bytes(name, warnings)});
        if (written.back().bytes.empty()) return platform::last_part(pdf) + ": " + std::strerror(errno ? errno : EIO);
    }
    if (options.lst) written.push_back({lst, print_file_text()});
    if (app) written.push_back({path, *app});
    return publish_outputs(written);
}

// The row of the application in the tables, as calculate_and_write leaves it;
// an error is said after where: the row of an index.
Row finish_row(const std::string& path, const Options& options, const std::string* app,
               const std::string& where, MessagesSeen& messages) {
    Row row;
    row.fields.assign(app_csv_header().size(), "");
    row.fields[0] = path;
    const std::string error = calculate_and_write(path, options, app, row.fields, messages);
    if (!error.empty()) {
        std::string& status = row.fields[static_cast<std::size_t>(app_column_index("status"))];
        if (status != "error") status = "failed";
        row.fields[static_cast<std::size_t>(app_column_index("error"))] = where + error;
        row.failed = true;
    }
    return row;
}

} // namespace

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

const std::vector<std::string>& csv_header() { return app_csv_header(); }

// The :: matters: without it the call would find this function again and recurse without end.
std::string csv_record(const std::vector<std::string>& fields) { return ::csv_record(fields); }

Row failed_row_of(const std::string& path, const std::string& reason) {
    Row row;
    row.fields.assign(app_csv_header().size(), "");
    row.fields[0] = path;
    row.fields[static_cast<std::size_t>(app_column_index("status"))] = "failed";
    row.fields[static_cast<std::size_t>(app_column_index("error"))] = reason;
    row.failed = true;
    return row;
}

Row run_file(const std::string& path, const Options& options) {
    reset_program();
    BoxesUnshown unshown;
    MessagesSeen messages; // the steps' message boxes, in order
    switch (app_file_read(path.c_str())) {
    case 1: return finish_row(path, options, nullptr, "", messages);
    case 0: {
        // A file that is there but cannot be read is not said to be missing.
        const int e = errno ? errno : ENOENT;
        return failed_row_of(path, std::string(e == ENOENT || e == ENOTDIR ? "File not found. (" : "cannot be read (") +
                                       std::strerror(e) + ")");
    }
    default: return failed_row_of(path, joined(messages.texts()));
    }
}

Row run_application(const std::string& path, const std::string& app, const Options& options,
                    const std::string& where) {
    reset_program();
    BoxesUnshown unshown;
    MessagesSeen messages;
    if (app_file_load(std::span(reinterpret_cast<const std::byte*>(app.data()), app.size())) != 1)
        return failed_row_of(path, where + joined(messages.texts()));
    return finish_row(path, options, &app, where, messages);
}

namespace {

class FileJobs : public JobSource {
public:
    FileJobs(const std::vector<std::string>& paths, const Options& options)
        : paths_(paths), options_(options) {}
    const std::vector<std::string>& header() const override { return app_csv_header(); }
    std::size_t count() const override { return paths_.size(); }
    JobFiles files(std::size_t i) override {
        JobFiles f{{paths_[i]}, {}};
        if (options_.pdf) f.outputs.push_back(output_path(paths_[i], ".pdf"));
        if (options_.lst) f.outputs.push_back(output_path(paths_[i], ".lst"));
        return f;
    }
    Row run(std::size_t i, const Options& options) override { return run_file(paths_[i], options); }
    // The file's cells as it holds them (nothing calculated): fed back with
    // --from, the row makes the same application again, never an empty one.
    Row failed_row(std::size_t i, const std::string& reason) override {
        Row row = failed_row_of(paths_[i], reason);
        reset_program();
        BoxesUnshown unshown; // what the reading would say is not the reason
        if (app_file_read(paths_[i].c_str()) != 1) return row;
        const std::vector<std::string> held = app_csv_row(paths_[i], {});
        const auto columns = app_columns();
        for (std::size_t c = 0; c < columns.size() && c < held.size(); ++c)
            if (columns[c].kind == ColumnKind::Screen || columns[c].kind == ColumnKind::Dialog)
                row.fields[c] = held[c];
        return row;
    }

private:
    std::vector<std::string> paths_;
    Options options_;
};

} // namespace

std::unique_ptr<JobSource> file_jobs(const std::vector<std::string>& paths, const Options& options) {
    return std::make_unique<FileJobs>(paths, options);
}

int run_files(const std::vector<std::string>& paths, const Options& options, std::FILE* out,
              std::FILE* progress) {
    // The temporary that owns the jobs lives to the end of this expression, so until run_jobs has
    // returned.
    return run_jobs(*file_jobs(paths, options), options, out, progress);
}

} // namespace batch
