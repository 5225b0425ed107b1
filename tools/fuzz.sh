#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/, and runs each for the number of
# runs given (default 20000), starting from the seed corpora that the tests
# write (build/fuzz-seeds, made here when missing).
#   bash tools/fuzz.sh 10000000            every target, ten million runs each
#   bash tools/fuzz.sh 100000 app_file     one target
# A crash leaves its input as build-fuzz/crash-* and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(app_file defaults_file setup_file printer_text csv_index previous_run)
clangxx=$(command -v clang++ || command -v clang++-14 || true)
[ -n "$clangxx" ] || { echo "clang++ is not installed (bash tools/setup-debian.sh)" >&2; exit 1; }

if [ ! -d build/fuzz-seeds ]; then
    cmake -S . -B build >/dev/null
    cmake --build build -j"$(nproc)" --target qtx_tests
    ./build/qtx_tests --gtest_filter='FuzzSeeds.*' >/dev/null
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQTX_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
for t in "${targets[@]}"; do cmake --build build-fuzz -j"$(nproc)" --target "${t}_fuzz"; done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
for t in "${targets[@]}"; do
    # Absolute paths: each input starts in a fresh working directory.
    corpus=$PWD/build-fuzz/corpus/$t
    mkdir -p "$corpus"
    cp -n build/fuzz-seeds/"$t"/* "$corpus"/
    echo "+ ${t}_fuzz: $runs runs"
    if ! "build-fuzz/fuzz/${t}_fuzz" -runs="$runs" -max_len=8192 -print_final_stats=1 \
            -artifact_prefix="$PWD/build-fuzz/" "$corpus" 2>"build-fuzz/$t.log"; then
        tail -50 "build-fuzz/$t.log" >&2
        status=1
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "build-fuzz/$t.log" | tail -2
    fi
done
exit $status
