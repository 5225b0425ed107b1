// The batch program on a directory of application files the program wrote:
// its CSV against the Quick Calc summary of each file, the order of the files,
// the PDF with its flow curve, and what it does with outputs that exist.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "batch/job.h"
#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "entry/model_config.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "report/flow_curve.h"
#include "report/flow_sheet.h"
#include "screen/report_view.h"
#include "shell/shell.h"
#include "store/app_file.h"
#include "store/xlat_tables.h"
#include "tests/flow_entry.h"
#include "tests/previous_version.h"
#include "tests/store_support.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::type_text;

namespace {

struct Application {
    const char* file;
    Entry entry;
};

using flow_test::hot_tap_water;
using flow_test::liquid_water;

std::vector<Application> applications() {
    Entry gas = flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"}, {"0.65", "0.65", "0.65"});
    Entry steam = flow_test::steam_400f();
    Entry duct = flow_test::duct_water();
    Entry metric = flow_test::metric_gas_std();
    return {{"liquid.app", liquid_water()}, {"gas.app", gas},       {"steam.app", steam},
            {"duct.app", duct},       {"hottap.app", hot_tap_water()}, {"metric.app", metric}};
}

std::string csv_text(const std::vector<std::string>& paths, const batch::Options& options,
                     int* status = nullptr) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    int s = batch::run_files(paths, options, out, nullptr);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    if (status) *status = s;
    return text;
}

std::vector<std::string> records(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        std::size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::size_t column(const std::string& name) {
    const auto& h = batch::csv_header();
    return static_cast<std::size_t>(std::find(h.begin(), h.end(), name) - h.begin());
}

std::string command_output(const std::string& command) {
    std::string text;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) text.append(chunk, n);
    pclose(p);
    return text;
}

} // namespace

class BatchTest : public ProgramTest {
protected:
    TempDir dir;
    std::vector<std::string> paths;
    std::vector<std::byte> older; // the liquid application in the previous layout

    void SetUp() override {
        ProgramTest::SetUp();
        for (const Application& a : applications()) {
            reset_program_state();
            flow_test::enter(a.entry, io);
            type_text(fc::PipeSize, "6");
            if (!a.entry.width) type_text(fc::Schedule, "40");
            type_text(fc::FluidName, "Water");
            // The hot-tap model names every code, so nothing is asked.
            if (std::strchr(a.entry.model, 'T')) model_config(a.entry.model);
            std::strcpy(supp_info_table[3].data, "FT-101");
            paths.push_back(dir.file(a.file));
            ASSERT_EQ(app_file_write(paths.back().c_str(), 1), 1) << a.file;
            if (paths.size() == 1) older = flow_test::previous_version_bytes();
        }
        paths.push_back(dir.file("older.app"));
        put_file(paths.back(), older);
        // A file cut short in its header.
        std::vector<std::byte> bytes = file_bytes(paths[0]);
        bytes.resize(2);
        paths.push_back(dir.file("damaged.app"));
        put_file(paths.back(), bytes);
        reset_program_state();
    }

    // The Quick Calc summary of the file opened in the program: a row's span.
    std::vector<std::string> quick_calc_of(const std::string& path) {
        reset_program_state();
        EXPECT_EQ(app_file_read(path.c_str()), 1);
        redraw_entry_screen();
        compute_env();
        std::memcpy(p_env, c_env, sizeof p_env);
        for (int i = 0; i < 8; ++i) io.key(platform::keys::Esc); // message boxes, then the summary
        dispatch_command(2, 0);
        platform::video_memory() = io.key_frames().back();
        auto span = [](int row, int from, int to) { return trimmed(screen_span(row, from, to)); };
        return {span(9, 32, 40),  span(9, 43, 51),  span(9, 54, 62),  span(9, 65, 73),
                span(10, 32, 40), span(10, 43, 51), span(10, 54, 62), span(10, 65, 73),
                span(19, 22, 29), span(19, 39, 45), span(20, 22, 29), span(20, 39, 45),
                span(21, 22, 29), span(21, 39, 45), span(16, 17, 19), span(16, 27, 30),
                span(16, 59, 74), span(17, 17, 20), span(17, 30, 32), span(17, 59, 74)};
    }
};

TEST_F(BatchTest, CsvAgreesWithQuickCalcAndTheDamagedFileFails) {
    batch::Options options;
    options.pdf = false;
    int status = 0;
    std::vector<std::string> lines = records(csv_text(paths, options, &status));
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), paths.size() + 1);
    EXPECT_EQ(lines[0], batch::csv_record(batch::csv_header()).substr(0, lines[0].size()));

    const std::vector<std::string> names = {
        "flow_max", "flow_nom", "flow_min", "flow_unit", "dp_max", "dp_nom", "dp_min", "dp_unit",
        "max_allowable_flow", "max_allowable_dp", "resonant_flow", "resonant_dp",
        "max_insert_retract_flow", "max_insert_retract_dp", "max_temp", "max_temp_at_pres",
        "temp_limiter", "max_pres", "max_pres_at_temp", "pres_limiter"};
    for (std::size_t f = 0; f + 1 < paths.size(); ++f) {
        reset_program_state();
        batch::Row row = batch::run_file(paths[f], options);
        EXPECT_FALSE(row.failed) << paths[f] << ": " << row.fields[column("error")];
        EXPECT_EQ(batch::csv_record(row.fields), lines[f + 1] + "\r\n");
        EXPECT_EQ(row.fields[column("tag")], "FT-101");
        std::vector<std::string> shown = quick_calc_of(paths[f]);
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(row.fields[column(names[i])], shown[i]) << paths[f] << " " << names[i];
    }
    // The previous version's file holds the liquid application: the same results.
    std::vector<std::string> liquid_row = batch::run_file(paths[0], options).fields;
    std::vector<std::string> older_row = batch::run_file(paths[6], options).fields;
    for (const std::string& name : names)
        EXPECT_EQ(older_row[column(name)], liquid_row[column(name)]) << name;
    EXPECT_EQ(older_row[column("flow_max")], "100000");
    EXPECT_EQ(lines.back(), paths.back() + std::string(batch::csv_header().size() - 2, ',') +
                                "failed,Incompatable QUANTRIX file format - unable to read");
}

// The two-second pause of reading a previous version's file moves the batch
// program's virtual clock on instead of waiting; a current file pauses for nothing.
TEST_F(BatchTest, PausesMoveTheVirtualClockOn) {
    batch::Options options;
    options.pdf = false;
    struct Case {
        std::size_t file;
        std::int64_t paused_ms;
    } cases[] = {{6, 2000}, {0, 0}};
    for (Case c : cases) {
        batch::HeadlessBackend headless;
        platform::install_backend(&headless);
        batch::Row row = batch::run_file(paths[c.file], options);
        platform::install_backend(&io);
        EXPECT_FALSE(row.failed) << paths[c.file];
        EXPECT_EQ(headless.clock_millis(), c.paused_ms) << paths[c.file];
    }
}

TEST_F(BatchTest, ForwardsAndBackwardsGiveTheSameRows) {
    batch::Options options;
    options.pdf = false;
    std::vector<std::string> forwards = records(csv_text(paths, options));
    std::vector<std::string> reversed(paths.rbegin(), paths.rend());
    std::vector<std::string> backwards = records(csv_text(reversed, options));
    ASSERT_EQ(forwards.size(), backwards.size());
    std::reverse(backwards.begin() + 1, backwards.end());
    EXPECT_EQ(forwards, backwards);
    // The Metric file between US ones leaves nothing behind.
    std::vector<std::string> twice = {paths[5], paths[0], paths[5]};
    std::vector<std::string> rows = records(csv_text(twice, options));
    EXPECT_EQ(rows[1], rows[3]);
    EXPECT_EQ(rows[2], forwards[1]);
}

// Four cases worked out by hand from 6.91704 in H2O at 200000 lbm/hr (square law).
TEST_F(BatchTest, FlowCurveFollowsTheFlowEquation) {
    batch::Options options;
    options.pdf = false;
    batch::Row row = batch::run_file(paths[4], options);
    ASSERT_FALSE(row.failed);
    EXPECT_NE(row.fields[column("warnings")].find(kInsertRetractNote), std::string::npos);
    struct Case {
        double flow, dp; // lbm/hr, in H2O
    } cases[] = {{200000, 6.91704}, {700000, 84.7337}, {100000, 1.72926}, {0, 0}};
    CurveData data = flow_curve();
    ASSERT_EQ(data.laws.size(), 1u) << "one density, one curve";
    for (Case c : cases) EXPECT_NEAR(law_dp(data.laws[0], c.flow), c.dp, c.dp * 1e-4 + 1e-9) << c.flow;
    // The square law runs corner to corner of the chart: the DP range is the
    // law at the ends of the flow range, which holds the maximum with room.
    CurveLayout layout = lay_out_curve(data, {100, 100, 400, 300});
    for (double q : {layout.flow.lo, layout.flow.hi})
        EXPECT_NEAR(law_dp(data.laws[0], q),
                    6.91704 * (q / 200000) * (q / 200000), 6.91704 * (q / 200000) * (q / 200000) * 1e-4)
            << q;
    EXPECT_NEAR(layout.dp.lo, 6.91704 * std::pow(layout.flow.lo / 200000, 2), layout.dp.lo * 1e-4);
    EXPECT_NEAR(layout.dp.hi, 6.91704 * std::pow(layout.flow.hi / 200000, 2), layout.dp.hi * 1e-4);
    EXPECT_GE(layout.flow.hi, 1.5 * 700000);
    ASSERT_EQ(data.points.size(), 3u);
    EXPECT_EQ(data.points[0].name, "Maximum");
    EXPECT_NEAR(data.points[0].hw, 84.7337, 84.7337 * 1e-4);
}

TEST_F(BatchTest, PdfHasTheSheetTheCurveAndTheMeasurementPage) {
    batch::Options options;
    options.lst = true;
    std::vector<std::byte> input = file_bytes(paths[4]);
    ASSERT_FALSE(batch::run_file(paths[4], options).failed);
    EXPECT_EQ(file_bytes(paths[4]), input); // read only
    const std::string pdf = dir.file("hottap.pdf");
    std::string info = command_output("pdfinfo '" + pdf + "'");
    std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(trimmed(info.substr(pages + 6, info.find('\n', pages) - pages - 6)), "3");
    std::string sheet = command_output("pdftotext -f 1 -l 1 '" + pdf + "' -");
    EXPECT_NE(sheet.find("FLOW CALCULATION"), std::string::npos);
    std::string curve = command_output("pdftotext -f 2 -l 2 '" + pdf + "' -");
    for (const char* label : {"Flow (lbm/hr)", "Differential pressure (in H2O)", "Maximum",
                              "Nominal", "Minimum", "Max allowable", "Insert/retract", "Low DP",
                              "Page 2 of 3", "Tag: FT-101", "QH01-10-H-T2-B5B", "File: hottap.app",
                              kInsertRetractNote})
        EXPECT_NE(curve.find(label), std::string::npos) << label << "\n" << curve;
    std::string measurement = command_output("pdftotext -f 3 -l 3 '" + pdf + "' -");
    for (const char* label : {"Measurement", "Page 3 of 3", "Tag: FT-101", "File: hottap.app",
                              "Velocity in the pipe", "Flow uncertainty (95 %)", "not given",
                              "Flow uncertainty = sqrt(U_K^2"})
        EXPECT_NE(measurement.find(label), std::string::npos) << label << "\n" << measurement;
    // One face on both pages: its two subsets (the plain characters and the
    // frame glyphs), nothing else.
    std::string fonts = command_output("pdffonts '" + pdf + "'");
    std::size_t subsets = 0, mono = 0;
    for (std::size_t at = 0; at < fonts.size();) {
        std::size_t end = fonts.find('\n', at);
        std::string line = fonts.substr(at, end - at);
        if (line.size() > 7 && line[6] == '+') {
            ++subsets;
            mono += line.find("+DejaVuSansMono ") == 6;
        }
        at = end == std::string::npos ? fonts.size() : end + 1;
    }
    EXPECT_EQ(subsets, 2u) << fonts;
    EXPECT_EQ(mono, 2u) << fonts;
    std::vector<std::byte> lst = file_bytes(dir.file("hottap.lst"));
    EXPECT_EQ(lst.size(), 60u * 80 + 59 * 2);
    // No temporary files left beside the outputs.
    EXPECT_EQ(dir_names(dir.path()).size(), paths.size() + 2);
}

// Outputs land beside the file whatever its directory is called.
TEST_F(BatchTest, OutputsBesideAFileInADirectoryWithADotAndAnAccent) {
    const std::string sub = dir.file("plant 2.é");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    const std::string path = sub + "/FT101";
    put_file(path, file_bytes(paths[0]));
    batch::Options options;
    options.lst = true;
    batch::Row row = batch::run_file(path, options);
    EXPECT_EQ(row.fields[column("status")], "done") << row.fields[column("error")];
    std::vector<std::string> names = dir_names(sub);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT101", "FT101.lst", "FT101.pdf"}));
}

// What becomes of a row whose steps stop: a flow calculation that stops, or
// leaves every result N/A, is an error with its reason and writes nothing; a
// structural analysis that stops after the flow results is a warning.
TEST_F(BatchTest, ARowWhoseFlowCalculationStoppedIsAnError) {
    struct Case {
        const char* what;
        Entry entry;
        const char* status;
        const char* said; // the error, or for a row done a warning
    };
    auto changed = [](Entry e, auto change) {
        change(e);
        return e;
    };
    Entry gas = flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"}, {"0.65", "0.65", "0.65"});
    const std::vector<Case> cases = {
        {"as entered", liquid_water(), "done", ""},
        {"ID 0", changed(liquid_water(), [](Entry& e) { e.id = "0"; }), "error", "ID needs to be non-zero."},
        {"no model", changed(liquid_water(), [](Entry& e) { e.model = ""; }), "error",
         "no flow constant: no sensor model"},
        {"K override 0", changed(liquid_water(), [](Entry& e) { e.k_override = "0"; }), "error",
         "no flow constant: K is 0"},
        {"density 0", changed(liquid_water(), [](Entry& e) { e.density = {"0", "0", "0"}; }), "error",
         "no flow constant: the density is 0"},
        {"no flows", changed(liquid_water(), [](Entry& e) { e.flow = {"", "", ""}; }), "error", "no flow"},
        {"cp/cv 0", changed(gas, [](Entry& e) { e.cp_cv = "0"; }), "error", "no expansion factor: cp/cv is 0"},
        {"duct without width", changed(flow_test::duct_water(), [](Entry& e) { e.width = ""; }), "error",
         "Square duct calculation requires width to be entered."},
        {"maximum density 0", changed(liquid_water(), [](Entry& e) { e.density = {"0", "62.3", "62.3"}; }),
         "done", "Max Density not given, aborting structural calc."},
    };
    batch::Options options;
    options.lst = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        flow_test::enter(c.entry, io);
        const std::string path = dir.file("case.app");
        std::remove(dir.file("case.pdf").c_str());
        std::remove(dir.file("case.lst").c_str());
        ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
        batch::Row row = batch::run_file(path, options);
        const bool done = std::string(c.status) == "done";
        EXPECT_EQ(row.fields[column("status")], c.status) << row.fields[column("error")];
        EXPECT_EQ(row.failed, !done);
        if (done)
            EXPECT_NE(row.fields[column("warnings")].find(c.said), std::string::npos)
                << row.fields[column("warnings")];
        else
            EXPECT_EQ(row.fields[column("error")], c.said);
        EXPECT_EQ(batch::exists(dir.file("case.pdf")), done);
        EXPECT_EQ(batch::exists(dir.file("case.lst")), done);
    }
    // The run says so in its status.
    int status = 0;
    csv_text({paths[0], dir.file("case.app")}, options, &status);
    EXPECT_EQ(status, 0);
    reset_program_state();
    Entry no_id = liquid_water();
    no_id.id = "0";
    flow_test::enter(no_id, io);
    ASSERT_EQ(app_file_write(dir.file("noid.app").c_str(), 1), 1);
    csv_text({paths[0], dir.file("noid.app")}, options, &status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(batch::exists(dir.file("noid.pdf")));
}

// A file whose unit and kind texts are empty (New leaves them so) is sized in
// the units of their selections, and the row and the sheet name them.
TEST_F(BatchTest, EmptyUnitTextsAreNamedAsTheUnitsUsed) {
    reset_program_state();
    flow_test::enter(liquid_water(), io);
    for (int n : {fc::PresUnit, fc::PresKind, fc::TempUnit, fc::DPUnit}) type_text(n, "");
    const std::string path = dir.file("nounits.app");
    ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
    batch::Options no_pdf;
    no_pdf.pdf = false;
    batch::Row row = batch::run_file(path, no_pdf);
    EXPECT_EQ(row.fields[column("dp_unit")], "in H2O");
    EXPECT_EQ(row.fields[column("pres_unit")], "PSI");
    EXPECT_EQ(row.fields[column("pres_kind")], "Gauge");
    EXPECT_EQ(row.fields[column("temp_unit")], "°F");
    const std::string sheet(report_buffer, sizeof report_buffer);
    EXPECT_NE(sheet.find("in H2O)"), std::string::npos) << "the DP unit of the limits";
}

// A file's row that fails without running (a clash, a worker ended) holds the
// file's cells, so fed back with --from it makes the same application again.
TEST_F(BatchTest, AFailedRowHoldsTheFilesCells) {
    std::unique_ptr<batch::JobSource> jobs = batch::file_jobs({paths[0], dir.file("gone.app")}, batch::Options{});
    const batch::Row row = jobs->failed_row(0, "ended after 60 s");
    EXPECT_EQ(row.fields[column("model")], "QA01-05-H");
    EXPECT_EQ(row.fields[column("flow_max")], "100000");
    EXPECT_EQ(row.fields[column("tag")], "FT-101");
    EXPECT_EQ(row.fields[column("max_allowable_flow")], "");
    EXPECT_EQ(row.fields[column("status")], "failed");
    EXPECT_EQ(row.fields[column("error")], "ended after 60 s");
    EXPECT_EQ(jobs->failed_row(1, "x").fields[column("model")], ""); // nothing to read
}

TEST_F(BatchTest, ExistingOutputIsSkippedUnlessForced) {
    batch::Options options;
    const std::string pdf = dir.file("liquid.pdf");
    put_file(pdf, bytes_of({1, 2, 3}));
    batch::Row row = batch::run_file(paths[0], options);
    EXPECT_FALSE(row.failed);
    EXPECT_EQ(row.fields[column("status")], "skipped");
    EXPECT_EQ(row.fields[column("error")], "liquid.pdf exists (--force replaces it)");
    EXPECT_EQ(file_bytes(pdf), bytes_of({1, 2, 3}));
    options.force = true;
    row = batch::run_file(paths[0], options);
    EXPECT_EQ(row.fields[column("status")], "done");
    EXPECT_GT(file_bytes(pdf).size(), 1000u);
}

// The sheet and the print file of a file are there together: a print file
// that cannot be written takes the sheet with it, and a sheet without its
// print file is made again with it.
TEST_F(BatchTest, ASheetIsNeverLeftWithoutItsPrintFile) {
    batch::Options options;
    options.lst = true;
    const std::string pdf = dir.file("liquid.pdf"), lst = dir.file("liquid.lst");
    ASSERT_EQ(::mkdir(lst.c_str(), 0755), 0);
    batch::Row row = batch::run_file(paths[0], options);
    EXPECT_EQ(row.fields[column("status")], "failed");
    EXPECT_EQ(row.fields[column("error")], "liquid.lst: Is a directory");
    EXPECT_FALSE(batch::exists(pdf));
    ASSERT_EQ(::rmdir(lst.c_str()), 0);

    put_file(pdf, bytes_of({1, 2, 3}));
    row = batch::run_file(paths[0], options);
    EXPECT_EQ(row.fields[column("status")], "done") << row.fields[column("error")];
    EXPECT_GT(file_bytes(pdf).size(), 1000u);
    EXPECT_GT(file_bytes(lst).size(), 1000u);
    row = batch::run_file(paths[0], options);
    EXPECT_EQ(row.fields[column("status")], "skipped");
    EXPECT_EQ(row.fields[column("error")], "liquid.pdf and liquid.lst exist (--force replaces them)");
}

// The program itself: the same CSV on standard output, nothing on standard error
// when it is no terminal, the failure in the exit status, usage errors apart.
TEST_F(BatchTest, TheProgramWritesTheCsvAndFailsForTheDamagedFile) {
    batch::Options options;
    options.pdf = false;
    const std::string expected = csv_text(paths, options);
    std::string command = std::string(QTX_BATCH_BINARY) + " --no-pdf";
    for (const std::string& p : paths) command += " '" + p + "'";
    const std::string err = dir.file("stderr.txt");
    std::FILE* p = popen((command + " 2>'" + err + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
    int status = pclose(p);
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_TRUE(file_bytes(err).empty());
    // On a terminal (a pseudo-terminal through script), the progress line:
    // files done, files a second and the time left, cleared at the end.
    std::string tty = command_output("script -qec \"" + std::string(QTX_BATCH_BINARY) +
                                     " --no-pdf '" + paths[0] + "' '" + paths[1] +
                                     "' >/dev/null\" /dev/null");
    static const std::regex progress(R"(\r0/2 files\x1b\[K)"
                                     R"((\r[12]/2 files, [0-9.]+ files/s, [0-9]+:[0-9][0-9] left\x1b\[K)*)"
                                     R"(\r\x1b\[K)");
    EXPECT_TRUE(std::regex_match(tty, progress)) << tty;
    for (const char* args : {"", " --bogus x.app"}) {
        int s = std::system((std::string(QTX_BATCH_BINARY) + args + " 2>/dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 2) << args;
    }
}

// Any number of files at a time gives the same CSV, and the same sheets and
// print files apart from the date and time they were made.
TEST_F(BatchTest, AnyNumberOfWorkersGivesTheSameCsvAndFiles) {
    // The date and time, and the PDF's size, which their compressed digits change.
    static const std::regex stamp(
        R"(\d\d/\d\d/\d\d\s+\d\d:\d\d:\d\d|(Creation|Mod)Date:.*|File size:.*)");
    auto run = [&](const char* jobs) {
        std::string command = std::string(QTX_BATCH_BINARY) + " --lst --force -j " + jobs;
        for (const std::string& p : paths) command += " '" + p + "'";
        std::vector<std::string> made{command_output(command + " 2>/dev/null")};
        for (std::size_t i = 0; i + 1 < paths.size(); ++i) { // the damaged file makes none
            const std::string pdf = batch::output_path(paths[i], ".pdf");
            made.push_back(command_output("pdfinfo '" + pdf + "'"));
            made.push_back(command_output("pdftotext -layout '" + pdf + "' -"));
            std::vector<std::byte> lst = file_bytes(batch::output_path(paths[i], ".lst"));
            made.emplace_back(reinterpret_cast<const char*>(lst.data()), lst.size());
        }
        for (std::string& m : made) m = std::regex_replace(m, stamp, "(stamp)");
        return made;
    };
    const std::vector<std::string> one = run("1");
    EXPECT_NE(one[2].find("(stamp)"), std::string::npos) << one[2];
    for (const char* jobs : {"3", "8"}) EXPECT_EQ(run(jobs), one) << jobs;
}

TEST(BatchCsv, RecordsQuoteAsTheCsvRulesSay) {
    struct Case {
        std::vector<std::string> fields;
        const char* record;
    } cases[] = {
        {{"a", "b c", ""}, "a,b c,\r\n"},
        {{"x,y", "say \"hi\"", "two\nlines", "cr\r"},
         "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\"\r\n"},
        {{"°F"}, "°F\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(batch::csv_record(c.fields), c.record);
}

TEST(BatchCsv, OutputsGoBesideTheFile) {
    struct Case {
        const char *path, *pdf;
    } cases[] = {
        {"PUMP1.APP", "PUMP1.pdf"},   {"dir/pump", "dir/pump.pdf"},
        {"a.b/pump", "a.b/pump.pdf"}, {"/x/.app", "/x/.app.pdf"},
        {"p.v1.app", "p.v1.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(batch::output_path(c.path, ".pdf"), c.pdf) << c.path;
}
