#pragma once
// The application in the tables written as a file of an earlier version, for
// the tests and benchmarks of reading one.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "store/app_file.h"
#include "store/xlat_tables.h"

namespace flow_test {

// The application in the tables now, in the layout of a previous version
// (1 or 2): its reading order, cut at that version's length, the unit systems
// at their offset.
inline std::vector<std::byte> previous_version_bytes(int version = 2) {
    const std::size_t column = version == 1 ? 0 : 1;
    std::vector<std::byte> b;
    auto u8 = [&](int x) { b.push_back(static_cast<std::byte>(x)); };
    auto u32 = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>(x >> (8 * i) & 0xFF));
    };
    auto text = [&](const char* t, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) u8(i < std::strlen(t) ? static_cast<unsigned char>(t[i]) : 0);
    };
    for (const ScreenField& f : FC_EDITBASE) {
        text(f.data, 36);
        u8(f.enabled);
        std::uint8_t list = list_row(f.menuptr), factors = factor_row(f.convptr);
        u32(list == kNoRow ? 0 : list_xlat_table()[list].previous[column]);
        u8(f.sel);
        u32(factors == kNoRow ? 0 : factor_xlat_table()[factors].previous[column]);
    }
    auto dialog = [&](const EditField* t, int last) {
        for (int n = 1; n <= last; ++n) {
            text(t[n].data, 32);
            u32(0);
            u8(t[n].sel);
            u32(0);
        }
    };
    dialog(base_cond_table, 11);
    dialog(units_table, 2);
    dialog(supp_info_table, 10);
    dialog(tp_override_table, 31);
    b.resize(version == 1 ? kAppFilePrev1Size : kAppFilePrev2Size);
    b[3648] = static_cast<std::byte>(base_units);
    b[3649] = static_cast<std::byte>(pipe_units);
    return b;
}

} // namespace flow_test
