// Rows per second of qtx-batch --from's reading, and its peak memory: an index
// of 100,000 rows (the README's liquid line, each with its own tag) scanned as
// the run does before it starts, then every row read again at its offset and
// typed into an application. The work runs in a child process, whose peak
// resident memory is reported beside the size of the index. Then the check
// of that index's outputs the run makes before the first sheet, and the peak
// memory of whole --no-pdf runs of qtx-batch of 5,000 and 100,000 rows.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plant_index.h"
#include "batch/file_checks.h"
#include "batch/headless.h"
#include "batch/index_jobs.h"
#include "batch/job.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "shell/program_state.h"
#include "store/csv_text.h"

namespace {

constexpr int kRows = 100'000;

using bench::write_index;
using bench::peak_kib_of;

// The scan of the run, then each row typed in: 0 when every row was built.
int read_every_row(const std::string& path, const std::string& dir) {
    batch::HeadlessBackend backend;
    platform::install_backend(&backend);
    batch::Options options;
    options.pdf = false;
    std::string error;
    std::unique_ptr<batch::JobSource> jobs = batch::index_jobs(path, dir, options, error);
    if (!jobs || jobs->count() != kRows) return 1;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return 1;
    CsvReader reader(in);
    std::vector<std::string> cells;
    std::vector<int> columns;
    long offset = 0;
    if (!reader.next(cells, offset) || !header_columns(cells, columns, error)) return 1;
    int failed = 0;
    while (reader.next(cells, offset)) {
        reset_program();
        CellError bad;
        if (!app_from_row(columns, cells, bad)) ++failed;
    }
    std::fclose(in);
    return failed == 0 ? 0 : 1;
}

void BM_IndexRows(benchmark::State& state) {
    char dir[] = "/tmp/qtx-bench-XXXXXX";
    if (!::mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string path = write_index(dir, kRows);
    long peak_kib = 0;
    for (auto _ : state) {
        pid_t child = ::fork();
        if (child == 0) ::_exit(read_every_row(path, dir));
        if ((peak_kib = peak_kib_of(child)) < 0) {
            state.SkipWithError("the rows were not all read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024;
    state.counters["index_MiB"] =
        static_cast<double>(std::filesystem::file_size(path)) / (1024 * 1024);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IndexRows)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

namespace {

// The check of every row's application file and sheet against the others'
// and the index, as the run makes it.
void BM_IndexCollisionCheck(benchmark::State& state) {
    char dir[] = "/tmp/qtx-bench-XXXXXX";
    if (!::mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string path = write_index(dir, kRows);
    batch::HeadlessBackend backend;
    platform::install_backend(&backend);
    std::string error;
    std::unique_ptr<batch::JobSource> jobs =
        batch::index_jobs(path, std::string(dir) + "/sheets", batch::Options{}, error);
    if (!jobs || jobs->count() != kRows) {
        state.SkipWithError("the index was not read");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(batch::refusals(*jobs).size());
    state.SetItemsProcessed(state.iterations() * kRows);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IndexCollisionCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// qtx-batch --no-pdf --from an index of state.range(0) rows, in /dev/shm (a
// file system in memory, whose sync costs nothing), as a user runs it: the
// peak resident memory of the run's largest process (the driver, or a worker,
// which starts as a copy of it).
void BM_IndexRunMemory(benchmark::State& state) {
    char dir[] = "/dev/shm/qtx-bench-XXXXXX";
    if (!::mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const std::string path = write_index(dir, rows), out = std::string(dir) + "/sheets";
    long peak_kib = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::execl(QTX_BATCH_BINARY, QTX_BATCH_BINARY, "--no-pdf", "--from", path.c_str(), "--dir",
                    out.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if ((peak_kib = peak_kib_of(child)) < 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IndexRunMemory)->ArgName("rows")->Arg(5000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
