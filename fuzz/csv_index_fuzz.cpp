// Any bytes as an instrument index: its header read, then every row typed into
// an application as qtx-batch --from does (without writing it). Each row is
// either built or refused with a column and a reason.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_program.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "store/csv_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<unsigned char> bytes(data, data + size);
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!in) return 0;
    CsvReader reader(in);
    std::vector<std::string> cells;
    std::vector<int> columns;
    std::string error;
    long offset = 0;
    if (reader.next(cells, offset) && header_columns(cells, columns, error)) {
        while (reader.next(cells, offset)) {
            if (!reader.damage().empty()) continue; // the row fails with the damage
            FuzzRun run;
            CellError bad;
            bool built = true;
            run.run([&] { built = app_from_row(columns, cells, bad); });
            if (!built && bad.reason.empty()) {
                std::fprintf(stderr, "a row refused without a reason\n");
                std::abort();
            }
        }
    }
    std::fclose(in);
    return 0;
}
