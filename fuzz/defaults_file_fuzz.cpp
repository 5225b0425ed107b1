// Any bytes as qtx.dfl; when they are read, a New from them and a Quick Calc.

#include <cstdint>

#include "entry/app_screen.h"
#include "fuzz/fuzz_program.h"
#include "shell/shell.h"
#include "store/defaults_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRun run;
    int read = 0;
    run.run([&] { read = defaults_load(bytes_of(data, size)); });
    if (read == 0) return 0;
    run.run([] { app_new(); });
    run.run([] { dispatch_command(2, 0); });
    return 0;
}
