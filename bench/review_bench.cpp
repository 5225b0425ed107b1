// The review of a run of 20,000 rows against the CSV alone: "review" 0 prints
// the rows' CSV records only, 1 also keeps each row's few cells and writes the
// review's PDF at the end. The counter bytes_a_row is what the review keeps of
// a row (its record and the texts beyond their inline room). Then whole runs
// of qtx-batch --no-pdf over an index of 20,000 rows: the CSV alone, with the
// review, and with the review and --compare against the first run's CSV.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "batch/review_file.h"
#include "bench/plant_index.h"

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
        if (r.texts.capacity() > 15) n += r.texts.capacity() + 1;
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

// One run in dir, its CSV to out; the peak memory of its largest process (KiB), -1: failed.
long run_batch(const std::string& dir, const std::vector<std::string>& args, const std::string& out) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int csv = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(csv, 1);
        std::vector<const char*> argv{QTX_BATCH_BINARY, "--no-pdf", "--force", "--from", "plant.csv", "--dir", "sheets"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        if (::chdir(dir.c_str()) == 0) ::execv(QTX_BATCH_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    return bench::peak_kib_of(child);
}

// "with" 0: the CSV alone; 1: --review; 2: --review and --compare. All cores,
// in /dev/shm (whose sync costs nothing), as a user runs it.
void BM_ReviewRun(benchmark::State& state) {
    char dir[] = "/dev/shm/qtx-bench-XXXXXX";
    if (!::mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    bench::write_index(dir, static_cast<int>(kRows));
    std::vector<std::string> args;
    if (state.range(0) >= 1) args = {"--review", "review.pdf"};
    if (state.range(0) == 2) {
        args.insert(args.end(), {"--compare", "before.csv"});
        if (run_batch(dir, {}, std::string(dir) + "/before.csv") < 0) state.SkipWithError("the first run failed");
    }
    long peak_kib = 0;
    for (auto _ : state)
        if ((peak_kib = run_batch(dir, args, std::string(dir) + "/sized.csv")) < 0) {
            state.SkipWithError("the run failed");
            break;
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kRows));
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReviewRun)->ArgName("with")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
