// Sheets per second of the batch program: 1,000 application files (one hot-tap
// water application, copied) through the calculations, each with its two-page
// PDF written beside it, and the CSV rows; argument "jobs": the files at a time,
// "previous" 1: the files are of the previous version, whose reading pauses two
// seconds in the program; "memory" 1: the files are in /dev/shm (a file system
// in memory, whose sync costs nothing), so only the processors count.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "batch/job.h"
#include "entry/model_config.h"
#include "model/dialog_tables.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "tests/flow_entry.h"
#include "tests/previous_version.h"

namespace {

constexpr int kFiles = 1000;

std::vector<std::string> write_files(const std::string& dir, bool previous) {
    platform::ScriptedBackend io;
    reset_program();
    flow_test::Entry e = flow_test::hot_tap_water();
    flow_test::enter(e, io);
    flow_test::type_text(fc::PipeSize, "6");
    flow_test::type_text(fc::Schedule, "40");
    model_config(e.model);
    std::strcpy(supp_info_table[3].data, "FT-101");
    const std::string first = dir + "/tag0000.app";
    if (previous) {
        std::vector<std::byte> bytes = flow_test::previous_version_bytes();
        std::FILE* f = std::fopen(first.c_str(), "wb");
        if (!f) return {};
        bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !written) return {};
    } else if (app_file_write(first.c_str(), 1) != 1) {
        return {};
    }
    std::vector<std::string> paths{first};
    for (int i = 1; i < kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/tag%04d.app", i);
        paths.push_back(dir + name);
        std::filesystem::copy_file(first, paths.back());
    }
    return paths;
}

void BM_BatchSheets(benchmark::State& state) {
    char on_disk[] = "/tmp/qtx-bench-XXXXXX", in_memory[] = "/dev/shm/qtx-bench-XXXXXX";
    char* dir = state.range(2) == 1 ? in_memory : on_disk;
    if (!::mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<std::string> paths = write_files(dir, state.range(1) == 1);
    batch::HeadlessBackend backend;
    platform::install_backend(&backend);
    batch::Options options;
    options.force = true;
    std::FILE* sink = std::fopen("/dev/null", "w");
    const batch::Workers workers{static_cast<unsigned>(state.range(0))};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            batch::run_jobs(*batch::file_jobs(paths, options), options, sink, nullptr, workers));
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BatchSheets)
    ->ArgNames({"jobs", "previous", "memory"})
    ->Args({1, 0, 0})
    ->Args({static_cast<int>(batch::processors()), 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({static_cast<int>(batch::processors()), 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
