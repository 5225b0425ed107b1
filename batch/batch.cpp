#include "batch/batch.h"
#include "batch/job.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/entry_layout.h"
#include "entry/flow_fields.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "platform/drawing.h"
#include "platform/sheet_pdf.h"
#include "report/flow_curve.h"
#include "report/flow_sheet.h"
#include "report/printing.h"
#include "screen/popups.h"
#include "screen/report_view.h"
#include "shell/program_state.h"
#include "store/app_file.h"

namespace batch {

namespace {

const std::vector<std::string> kHeader{
    "file", "tag", "model", "pipe_size", "schedule", "fluid", "goal",
    "flow_max", "flow_nom", "flow_min", "flow_unit", "dp_max", "dp_nom", "dp_min", "dp_unit",
    "max_allowable_flow", "max_allowable_dp", "resonant_flow", "resonant_dp",
    "max_insert_retract_flow", "max_insert_retract_dp",
    "max_temp", "max_temp_at_pres", "temp_limiter", "max_pres", "max_pres_at_temp",
    "pres_limiter", "temp_unit", "pres_unit", "warnings", "status", "error",
};
constexpr std::size_t kWarningsField = 29, kStatusField = 30, kErrorField = 31;

constexpr std::array<const char*, 3> kComponentNames{"Sensor", "Instrument Head",
                                                     "Access Valve"};
// The sheet's warnings and notes, as it prints them.
constexpr std::array<const char*, 5> kSheetWarnings{kFlowWarning, kRatingWarning, kPipingNote,
                                                    kOverrideNote, kInsertRetractNote};

// The message boxes of the steps, in order.
std::vector<std::string> g_messages;

std::string trimmed(std::string_view text) {
    std::size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    std::size_t b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

// A field text (code page 437) as the CSV carries it.
std::string text(const char* cp) { return cp437::to_utf8(trimmed(cp)); }

void take_message(const char* message, int) { g_messages.push_back(text(message)); }

// Message boxes go to g_messages while it lives.
struct MessagesTaken {
    MessagesTaken() {
        g_messages.clear();
        set_message_tap(take_message);
    }
    ~MessagesTaken() { set_message_tap(nullptr); }
    MessagesTaken(const MessagesTaken&) = delete;
    MessagesTaken& operator=(const MessagesTaken&) = delete;
};

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        if (!all.empty()) all += "; ";
        all += t;
    }
    return all;
}

// As the Quick Calc summary shows a flow limit (8 wide) or its DP (7 wide).
std::string limit(float value, int width) {
    char out[16] = {};
    format_value(value, out, width);
    return trimmed(out);
}

// Ratings are kept in degF and psig; Metric shows degC and kPa. No number is "RNG".
std::string rating(double v) {
    if (!std::isfinite(v)) return "RNG";
    char out[64];
    std::snprintf(out, sizeof out, "%.0f", v);
    return out;
}
double shown_temp(float degF) { return base_units == 1 ? (degF - 32.0) / 1.8 : degF; }
double shown_pres(float psig) { return base_units == 1 ? psig * 6.895 : psig; }
const rating_rec& rating_of(std::uint8_t i) { return calc_block.ratings[i < 3 ? i : 0]; }
const char* component(std::uint8_t i) { return kComponentNames[i < 3 ? i : 0]; }

std::string report_line(int line) {
    return std::string(report_buffer + line * kReportCols, kReportCols);
}

std::vector<std::string> sheet_warnings() {
    std::vector<std::string> found;
    for (const char* w : kSheetWarnings)
        for (int line = 0; line < kReportLines; ++line)
            if (report_line(line).find(w) != std::string::npos) {
                found.push_back(text(w));
                break;
            }
    return found;
}

void fill_results(std::vector<std::string>& f) {
    const ScreenField* fc = FC_EDITBASE;
    f[1] = text(supp_info_table[3].data);
    f[2] = text(fc[fc::Model].data);
    f[3] = text(fc[fc::PipeSize].data);
    f[4] = text(fc[fc::Schedule].data);
    f[5] = text(fc[fc::FluidType].data);
    f[6] = text(fc[fc::Calculate].data);
    for (int i = 0; i < 3; ++i) {
        f[7 + static_cast<std::size_t>(i)] = text(fc[fc::Flow + i].data);
        f[11 + static_cast<std::size_t>(i)] = text(fc[fc::DP + i].data);
    }
    f[10] = text(fc[fc::FlowUnit].data);
    f[14] = text(fc[fc::DPUnit].data);
    const struct_rec& installed = calc_block.struct_recs[0];
    const struct_rec& inserting = calc_block.struct_recs[1];
    f[15] = limit(installed.Qmax, 8);
    f[16] = limit(installed.hmax, 7);
    f[17] = limit(installed.Qr, 8);
    f[18] = limit(installed.hwr, 7);
    f[19] = limit(inserting.Qmax, 8);
    f[20] = limit(inserting.hmax, 7);
    const rating_rec& t = rating_of(calc_block.temp_limiter);
    f[21] = rating(shown_temp(t.max_temp_user));
    f[22] = rating(shown_pres(t.user_pres));
    f[23] = component(calc_block.temp_limiter);
    const rating_rec& p = rating_of(calc_block.pres_limiter);
    f[24] = rating(shown_pres(p.max_pres_user));
    f[25] = rating(shown_temp(p.user_temp));
    f[26] = component(calc_block.pres_limiter);
    f[27] = base_units == 1 ? "°C" : "°F";
    f[28] = base_units == 1 ? "kPa" : "PSIG";
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string base_name(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The sheet as the printing renders it, with the flow curve after it, headed
// by the tag, the model and the file's name, and listing the row's warnings (UTF-8).
bool write_pdf(const std::string& path, const std::string& name,
               const std::vector<std::string>& warnings) {
    std::vector<std::string> rows;
    for (int line = 0; line < kReportLines; ++line) rows.push_back(report_line(line));
    std::vector<std::string> cp_warnings;
    for (const std::string& w : warnings) cp_warnings.push_back(cp437::from_utf8(w));
    const CurvePage page =
        flow_curve_page(trimmed(supp_info_table[3].data), trimmed(FC_EDITBASE[fc::Model].data),
                        cp437::from_utf8(name), cp_warnings);
    const platform::Paper paper = base_units == 1 ? platform::Paper::a4 : platform::Paper::letter;
    const platform::Drawing curve = draw_curve_page(page, platform::page_size(paper));
    std::string bytes = platform::sheet_pdf(rows, paper, &curve);
    if (bytes.empty()) return false;
    platform::AtomicFile out;
    if (!out.open(path)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size()) return false;
    return out.commit();
}

// The calculation and the outputs of a file that was read; the error text, or
// empty when all went well.
std::string calculate_and_write(const std::string& path, const Options& options,
                                std::vector<std::string>& f) {
    const std::string name = base_name(path);
    std::memset(app_file_name, 0, sizeof app_file_name);
    std::strncpy(app_file_name, cp437::from_utf8(name).c_str(), sizeof app_file_name - 1);
    redraw_entry_screen();
    compute_env();
    std::memcpy(p_env, c_env, sizeof p_env);

    calc_flow();
    calc_structural();
    calc_ratings();
    build_flow_sheet();
    fill_results(f);
    std::vector<std::string> warnings = g_messages;
    for (std::string& w : sheet_warnings()) warnings.push_back(std::move(w));
    f[kWarningsField] = joined(warnings);

    const std::string pdf = output_path(path, ".pdf"), lst = output_path(path, ".lst");
    if ((options.pdf && pdf == path) || (options.lst && lst == path))
        return "an output would replace the input";
    if (!options.force) {
        for (auto [wanted, out] : {std::pair{options.pdf, &pdf}, std::pair{options.lst, &lst}})
            if (wanted && exists(*out)) {
                f[kStatusField] = "skipped";
                f[kErrorField] = base_name(*out) + " exists (--force replaces it)";
                return "";
            }
    }
    if (options.pdf && !write_pdf(pdf, name, warnings))
        return base_name(pdf) + ": " + std::strerror(errno ? errno : EIO);
    if (options.lst) {
        g_messages.clear();
        write_print_file(lst.c_str()); // the path as the system spells it
        if (!g_messages.empty()) return base_name(lst) + ": " + joined(g_messages);
    }
    return "";
}

} // namespace

const std::vector<std::string>& csv_header() { return kHeader; }

std::string csv_record(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& v = fields[i];
        if (v.find_first_of(",\"\r\n") == std::string::npos) {
            line += v;
            continue;
        }
        line += '"';
        for (char c : v) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

std::string output_path(std::string_view path, std::string_view ext) {
    std::size_t slash = path.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // A dot that starts the name ("/x/.app") or sits in a directory is no extension.
    std::size_t end = dot != std::string_view::npos && dot > start ? dot : path.size();
    return std::string(path.substr(0, end)) + std::string(ext);
}

Row run_file(const std::string& path, const Options& options) {
    reset_program();
    MessagesTaken taken;
    Row row;
    row.fields.assign(kHeader.size(), "");
    row.fields[0] = path;
    row.fields[kStatusField] = "done";
    std::string error;
    switch (app_file_read(path.c_str())) {
    case 1: error = calculate_and_write(path, options, row.fields); break;
    case 0: error = std::string("File not found. (") + std::strerror(errno ? errno : ENOENT) + ")"; break;
    default: error = joined(g_messages); break;
    }
    if (!error.empty()) {
        row.failed = true;
        row.fields[kStatusField] = "failed";
        row.fields[kErrorField] = error;
    }
    return row;
}

namespace {

class FileJobs : public JobSource {
public:
    FileJobs(const std::vector<std::string>& paths, const Options& options)
        : paths_(paths), options_(options) {}
    const std::vector<std::string>& header() const override { return kHeader; }
    std::size_t count() const override { return paths_.size(); }
    JobFiles files(std::size_t i) override {
        JobFiles f{{paths_[i]}, {}};
        if (options_.pdf) f.outputs.push_back(output_path(paths_[i], ".pdf"));
        if (options_.lst) f.outputs.push_back(output_path(paths_[i], ".lst"));
        return f;
    }
    Row run(std::size_t i, const Options& options) override { return run_file(paths_[i], options); }
    Row failed_row(std::size_t i, const std::string& reason) override {
        Row row;
        row.fields.assign(kHeader.size(), "");
        row.fields[0] = paths_[i];
        row.fields[kStatusField] = "failed";
        row.fields[kErrorField] = reason;
        row.failed = true;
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
    return run_jobs(*file_jobs(paths, options), options, out, progress);
}

} // namespace batch
