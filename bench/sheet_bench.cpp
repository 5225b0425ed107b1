// What a sheet costs beside the drawing of its pages: one application file
// through qtx-batch's whole work at -j 1 (reading, the calculations, the
// curve's layout, the two-page PDF written through the atomic writer in
// /dev/shm, the CSV row), against cairo alone drawing the same two pages from
// items made beforehand. Argument "app": 0 the hot-tap water application of
// the batch benchmark, 1 the gas line of the README's index (three densities).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "entry/model_config.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/print/drawing.h"
#include "report/curve_page.h"
#include "report/flow_curve.h"
#include "report/sheet_pdf.h"
#include "screen/report_view.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "tests/flow_entry.h"

namespace {

struct Sheet {
    std::string dir, path;
    batch::HeadlessBackend backend;

    explicit Sheet(int app) {
        char temp[] = "/dev/shm/qtx-sheet-XXXXXX";
        if (::mkdtemp(temp)) dir = temp;
        path = dir + "/FT-101.app";
        {
            platform::ScriptedBackend io;
            type(app, io);
        }
        platform::install_backend(&backend);
    }
    ~Sheet() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void type(int app, platform::ScriptedBackend& io) {
        reset_program();
        flow_test::Entry e = app == 0 ? flow_test::hot_tap_water()
                                      : flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"},
                                                          {"0.65", "0.65", "0.65"});
        if (app == 1) e.model = "QA01-10-H-T2";
        flow_test::enter(e, io);
        flow_test::type_text(fc::PipeSize, app == 0 ? "6" : "8");
        flow_test::type_text(fc::Schedule, "40");
        model_config(e.model);
        std::strcpy(supp_info_table[3].data, "FT-101");
        if (dir.empty() || app_file_write(path.c_str(), 1) != 1) path.clear();
    }
};

void BM_SheetWhole(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    if (sheet.path.empty()) return state.SkipWithError("no application file");
    batch::Options options;
    options.force = true;
    for (auto _ : state) benchmark::DoNotOptimize(batch::run_file(sheet.path, options));
}
BENCHMARK(BM_SheetWhole)->ArgName("app")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SheetCairoOnly(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    if (sheet.path.empty()) return state.SkipWithError("no application file");
    batch::Options options;
    options.pdf = false;
    batch::run_file(sheet.path, options); // the calculations, and the sheet in the report buffer
    std::vector<std::string> rows;
    for (int line = 0; line < kReportLines; ++line)
        rows.emplace_back(report_buffer + line * kReportCols, kReportCols);
    const platform::Paper paper = platform::Paper::letter;
    const platform::Drawing curve = draw_curve_page(flow_curve_page("FT-101", "QA01", "FT-101.app", {}),
                                                    platform::page_size(paper));
    for (auto _ : state) benchmark::DoNotOptimize(sheet_pdf(rows, paper, {&curve}));
}
BENCHMARK(BM_SheetCairoOnly)->ArgName("app")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The curve page's layout alone, the part of the whole that places its labels.
void BM_SheetCurveLayout(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    if (sheet.path.empty()) return state.SkipWithError("no application file");
    batch::Options options;
    options.pdf = false;
    batch::run_file(sheet.path, options);
    const CurveData data = flow_curve();
    const platform::Box plot = curve_plot_box(platform::page_size(platform::Paper::letter));
    for (auto _ : state) benchmark::DoNotOptimize(lay_out_curve(data, plot));
}
BENCHMARK(BM_SheetCurveLayout)->ArgName("app")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
