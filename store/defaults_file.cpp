/*
 * Moves the global unit systems, default selections and dialog tables to and from one fixed byte
 * layout. Reading passes the file's bytes to defaults_load, which picks a layout by header or
 * size, fills the tables and then bounds their selections. defaults_encode and read_current must
 * walk the same fields in the same order, since the layout holds no tags or lengths.
 */
#include "store/defaults_file.h"

#include <array>
#include <optional>

#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "platform/files/atomic_file.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "store/file_header.h"
#include "store/file_io.h"
#include "store/table_io.h"

namespace {

constexpr const char* kCorrupted = "Encountered currupted qtx.dfl file.  Please update defaults...";
constexpr const char* kUpdating = "Previous qtx.dfl file detected - Updating to Version 4...";
constexpr std::size_t kPrevUnitsAt = 1555;
// Only these base conditions have a selection in the current layout, stored as a run of five bytes
// after all eleven texts.
constexpr int kBaseUnitFields[] = {2, 4, 6, 8, 10};
// Exceeds both known sizes, so an overlong file, cut to 4096 bytes, cannot pass for the previous
// version's 1557.
constexpr std::size_t kReadLimit = 4096;

void read_units(ByteReader& r) {
    r.u8(base_units);
    r.u8(pipe_units);
    base_units = unit_system(base_units);
    pipe_units = unit_system(pipe_units);
    apply_unit_systems(true);
}

void read_current(ByteReader& r) {
    r.seek(4);
    read_units(r);
    for (DefaultSel& d : default_sel_table) r.u8(d.sel);
    read_fields(r, base_cond_table, 1, 11, false);
    for (int n : kBaseUnitFields) r.u8(base_cond_table[n].sel);
    read_fields(r, units_table, 1, 2, true);
    read_fields(r, default_units_table, 1, 21, true);
    read_fields(r, menu_defaults_table, 1, 5, true);
}

void read_previous(ByteReader& r) {
    // The units lie behind the tables here but are still applied first, as in read_current, so the
    // stored fields are read after apply_unit_systems has run.
    r.seek(kPrevUnitsAt);
    read_units(r);
    r.seek(0);
    for (DefaultSel& d : default_sel_table) {
        r.skip(4); // the list, which the entry's place in the table already names
        r.u8(d.sel);
        r.skip(1);
    }
    read_previous_fields(r, base_cond_table, 1, 11);
    read_previous_fields(r, units_table, 1, 2);
    read_previous_fields(r, default_units_table, 1, 21);
    read_previous_fields(r, menu_defaults_table, 1, 5);
    // The unit systems follow once more; those at their own offset are applied.
}

// With a list of 3 entries, a stored 7 becomes 0 and a 2 stays; a field without a list keeps its
// byte.
void make_consistent() {
    for (DefaultSel& d : default_sel_table) bound_sel(d.list, d.sel);
    bound_sels(base_cond_table);
    bound_sels(units_table);
    bound_sels(default_units_table);
    bound_sels(menu_defaults_table);
}

} // namespace

void defaults_encode(std::span<std::byte, kDefaultsFileSize> out) {
    ByteWriter w(out);
    write_header(w);
    w.u8(base_units);
    w.u8(pipe_units);
    for (const DefaultSel& d : default_sel_table) w.u8(d.sel);
    write_fields(w, base_cond_table, 1, 11, false);
    for (int n : kBaseUnitFields) w.u8(base_cond_table[n].sel);
    write_fields(w, units_table, 1, 2, true);
    write_fields(w, default_units_table, 1, 21, true);
    write_fields(w, menu_defaults_table, 1, 5, true);
}

int defaults_load(std::span<const std::byte> bytes) {
    ByteReader r(bytes);
    int result = 1;
    // The header is tested before the size, so a file of 1557 bytes with an accepted header is
    // read as current.
    if (is_accepted(header_of(bytes))) {
        read_current(r);
    } else if (bytes.size() == kDefaultsPrevSize) {
        status_line(kUpdating);
        wait_seconds(2);
        read_previous(r);
        result = 2;
    } else {
        message_box(kCorrupted, kMsgOkOnly);
        return 0;
    }
    make_consistent();
    return result;
}

int defaults_write() {
    std::array<std::byte, kDefaultsFileSize> bytes{};
    defaults_encode(bytes);
    return platform::write_file_atomic(kDefaultsFileName, bytes) ? 1 : 0;
}

int defaults_read() {
    static std::array<std::byte, kReadLimit> buffer;
    std::optional<std::size_t> n = read_file_bytes(kDefaultsFileName, buffer);
    if (!n) return 0;
    // An empty file gets this far and is rejected with the message, while a missing one returned 0
    // silently above.
    int result = defaults_load(std::span<const std::byte>(buffer.data(), *n));
    // A converted file is written again, so the next start reads the current layout.
    if (result == 2) defaults_write();
    return result == 0 ? 0 : 1;
}
