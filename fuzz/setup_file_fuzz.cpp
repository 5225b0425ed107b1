// Any bytes as qtx.ini; when they are read, the colours and the splash screen
// from them, and the printer set-up of a print file.

#include <cstdint>

#include "fuzz/fuzz_program.h"
#include "model/dialog_tables.h"
#include "report/printing.h"
#include "shell/splash.h"
#include "store/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRun run;
    int read = 0;
    run.run([&] { read = setup_load(bytes_of(data, size)); });
    if (read == 0) return 0;
    run.run([] { setup_display(); });
    run.run([] { show_splash(); });
    run.run([] { parse_setup_string(printer_table[3].data); });
    return 0;
}
