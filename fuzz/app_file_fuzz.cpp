// Any bytes as an application file; when they are read, what File > Open does
// next and the Flow Calc commands on what was read.

#include <cstdint>
#include <cstring>

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "fuzz/fuzz_program.h"
#include "model/app_state.h"
#include "shell/shell.h"
#include "store/app_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRun run;
    int read = 0;
    run.run([&] { read = app_file_load(bytes_of(data, size)); });
    if (read != 1) return 0;
    run.run([] {
        redraw_entry_screen();
        compute_env();
        std::memcpy(p_env, c_env, sizeof p_env);
    });
    for (int item = 0; item <= 3; ++item) run.run([item] { dispatch_command(2, item); });
    return 0;
}
