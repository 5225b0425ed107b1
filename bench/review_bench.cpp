// The review of a run of 20,000 rows against the CSV alone: "review" 0 prints
// the rows' CSV records only, 1 also keeps each row's few cells and writes the
// review's PDF at the end. The counter bytes_a_row is what the review keeps of
// a row (its record and the texts beyond their inline room).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "batch/review_file.h"

namespace {

constexpr std::size_t kRows = 20000;

// Rows as a run prints them: every cell filled, a tenth failed, some warnings.
std::vector<batch::Row> run_rows() {
    const std::vector<std::string>& header = batch::csv_header();
    std::vector<batch::Row> rows(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        batch::Row& r = rows[i];
        for (const std::string& name : header) r.fields.push_back(name == "warnings" ? "" : "12345.67");
        auto set = [&](const char* name, std::string v) {
            for (std::size_t k = 0; k < header.size(); ++k)
                if (header[k] == name) r.fields[k] = std::move(v);
        };
        set("tag", "FT-" + std::to_string(100000 + i));
        set("file", "sheets/FT-" + std::to_string(100000 + i) + ".app");
        set("model", "QA01-10-H-T2");
        set("schedule", "SCH 40");
        set("fluid", "Gas");
        set("flow_unit", "ACFM");
        set("dp_unit", "in H2O");
        set("status", i % 10 ? "done" : "failed");
        if (i % 7 == 0)
            set("warnings", "Resonant flow 1152.120 ACFM lies inside the operating range: stress at resonance 403 psi, allowable 18800 psi");
    }
    return rows;
}

std::size_t kept_bytes(const std::vector<ReviewRow>& rows) {
    std::size_t n = rows.capacity() * sizeof(ReviewRow);
    for (const ReviewRow& r : rows)
        for (const std::string* s : {&r.tag, &r.file, &r.model, &r.line, &r.fluid, &r.flow, &r.dp,
                                     &r.turndown, &r.pct_of_allowable, &r.status})
            if (s->capacity() > 15) n += s->capacity() + 1;
    return n;
}

void BM_Review(benchmark::State& state) {
    const std::vector<batch::Row> rows = run_rows();
    const bool review = state.range(0) != 0;
    batch::HeadlessBackend backend; // the review's date
    platform::install_backend(&backend);
    const std::string path = "/tmp/qtx-review-bench-" + std::to_string(::getpid()) + ".pdf";
    std::size_t kept = 0;
    for (auto _ : state) {
        std::string csv;
        batch::ReviewFile file(batch::csv_header(), "plant.csv", kRows);
        for (const batch::Row& r : rows) {
            csv += batch::csv_record(r.fields);
            if (review) file.add(r);
            if (csv.size() > (1 << 20)) csv.clear(); // as printed, not kept
        }
        if (review && !file.write(path)) state.SkipWithError("review not written");
        kept = kept_bytes(file.rows());
        benchmark::DoNotOptimize(csv);
    }
    ::unlink(path.c_str());
    platform::install_backend(nullptr);
    if (review) state.counters["bytes_a_row"] = static_cast<double>(kept) / kRows;
}
BENCHMARK(BM_Review)->ArgName("review")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
