/*
 * Turns the application held in the program's tables into the bytes of a file and back.
 * app_file_encode and read_current walk the same fields in the same order, so a change to one
 * needs its twin in the other. Loading picks the layout by the header or, failing that, by the
 * length, then reads the fields, the trailer's inputs, and last brings selections and factors back
 * into range. The current layout stores lists and factor tables as row numbers, while the previous
 * ones hold 32-bit values that are translated by version.
 */
#include "store/app_file.h"

#include <array>
#include <cstdint>
#include <optional>

#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/sensor_config.h"
#include "platform/files/atomic_file.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "store/file_header.h"
#include "store/app_trailer.h"
#include "store/file_io.h"
#include "store/table_io.h"
#include "store/xlat_tables.h"

namespace {

constexpr const char* kOverwriteQuestion = "    File exists; Overwrite it?    ";
constexpr const char* kIncompatible = "Incompatable QUANTRIX file format - unable to read";
constexpr const char* kTranslating =
    "Previous version of file detected - Translating to Version 4...";

constexpr std::size_t kFcText = 36;     // text of an entry screen field
constexpr std::size_t kNameText = 16;   // name of a sensor component
// The longest name a component is given ("Access Valve", "Flange Style"), the
// width its pick list's title has room for.
constexpr std::size_t kNameShown = 12;
constexpr std::size_t kPrevUnitsAt = 3648; // unit systems in a previous version's file
// Longer than any layout is read: a longer file is judged by its header alone.
constexpr std::size_t kReadLimit = 8192;

// Unit fields of the base conditions, and the pick fields of the other tables.
constexpr int kBaseUnitFields[] = {2, 4, 6, 8, 10};
constexpr int kSuppSelFields[] = {7, 8, 9, 10};
constexpr int kAnsiClassFields[] = {2, 7, 12, 17, 22, 27};

// Fields whose list (or factors) the file names by a row of a translation table.
constexpr int kFluidNameField = fc::FluidName, kGoalField = fc::Calculate,
              kFlowUnitField = fc::FlowUnit, kDensityUnitField = fc::DensityUnit;
constexpr int kListComponents[] = {1, 3, 4}; // sensor size, head style, access valve or flange

// The three fields from fc::Flow on share one table of factors, which is why the file stores a
// single row for them.
void set_flow_factors(const float* f) {
    for (int n = fc::Flow; n < fc::Flow + 3; ++n) FC_EDITBASE[n].convptr = f;
}

void set_density_factors(const float* f) {
    for (int n = fc::Density; n < fc::Density + 3; ++n) FC_EDITBASE[n].convptr = f;
}

// Brings what a file may have set out of line back within the tables: every
// selection inside its list, the factors of the flows and densities those of
// their unit field's list (or none), the component names terminated.
void make_consistent() {
    for (ScreenField& f : FC_EDITBASE) {
        f.enabled = f.enabled ? 1 : 0;
        bound_sel(f.menuptr, f.sel);
    }
    // The factors and the unit list come from separate bytes of the file and may disagree; the
    // factors are then dropped, so that no flow is converted by a table belonging to another list.
    if (FC_EDITBASE[fc::Flow].convptr != factors_of_unit_list(FC_EDITBASE[kFlowUnitField].menuptr))
        set_flow_factors(nullptr);
    if (FC_EDITBASE[fc::Density].convptr !=
        factors_of_unit_list(FC_EDITBASE[kDensityUnitField].menuptr))
        set_density_factors(nullptr);
    bound_sels(base_cond_table);
    bound_sels(units_table);
    bound_sels(supp_info_table);
    bound_sels(tp_override_table);
    bound_sels(dim_override_table);
    bound_sels(k_override_table);
    bound_sels(fluid_props_table);
    for (SensorComponent& c : sensor_config_table) {
        c.name[sizeof c.name - 1] = '\0';
        bound_sel(c.list, c.sel);
    }
    base_units = unit_system(base_units);
    pipe_units = unit_system(pipe_units);
    app_changed = app_changed == 1 ? 1 : 0;
}

// The cut to the screen field's width is made only when the file held all 36 bytes; otherwise the
// field keeps its text.
void read_entry_text(ByteReader& r, ScreenField& f) {
    if (r.text(f.data, sizeof f.data, kFcText)) cut_to_width(f.data, sizeof f.data, f.width);
}

void read_component_name(ByteReader& r, SensorComponent& c) {
    if (r.text(c.name, sizeof c.name, kNameText)) cut_to_width(c.name, sizeof c.name, kNameShown);
}

void read_units(ByteReader& r) {
    r.u8(base_units);
    r.u8(pipe_units);
    // Bounded here already, since apply_unit_systems runs straight after this and make_consistent
    // only at the end of the load.
    base_units = unit_system(base_units);
    pipe_units = unit_system(pipe_units);
}

void read_current(ByteReader& r) {
    r.seek(4);
    read_units(r);
    r.u8(app_changed);
    // Comes before the fields, so that whatever it sets in them gives way to the values read from
    // the file.
    apply_unit_systems(true);

    for (ScreenField& f : FC_EDITBASE) {
        read_entry_text(r, f);
        r.u8(f.enabled);
        r.u8(f.sel);
    }
    read_fields(r, base_cond_table, 1, 11, false);
    for (int n : kBaseUnitFields) r.u8(base_cond_table[n].sel);
    read_fields(r, units_table, 1, 2, true);
    read_fields(r, supp_info_table, 1, 10, false);
    for (int n : kSuppSelFields) r.u8(supp_info_table[n].sel);
    read_fields(r, tp_override_table, 1, 31, false);
    r.u8(tp_override_table[1].sel);
    for (int n : kAnsiClassFields) r.u8(tp_override_table[n].sel);
    read_fields(r, dim_override_table, 1, 3, false);
    r.u8(dim_override_table[1].sel);
    read_fields(r, k_override_table, 1, 2, false);
    r.u8(k_override_table[1].sel);
    for (int c = 0; c <= 4; ++c) r.u8(sensor_config_table[c].sel);
    read_component_name(r, sensor_config_table[4]);

    // When a row byte is lacking, the pointer it would set stays as it was.
    std::uint8_t row = 0;
    for (int n : {kFluidNameField, kGoalField, kFlowUnitField, kDensityUnitField})
        if (r.u8(row)) FC_EDITBASE[n].menuptr = list_of_row(row);
    if (r.u8(row)) set_flow_factors(factors_of_row(row));
    if (r.u8(row)) set_density_factors(factors_of_row(row));
    for (int c : kListComponents)
        if (r.u8(row)) sensor_config_table[c].list = list_of_row(row);
}

void read_previous(ByteReader& r, int version) {
    // The unit systems lie far behind the entry fields but have to be applied before them, so the
    // reader jumps to offset 3648 and then returns to 0.
    r.seek(kPrevUnitsAt);
    read_units(r);
    apply_unit_systems(true);
    r.seek(0);

    std::uint32_t value = 0;
    for (int n = 0; n < kFcFields; ++n) {
        // Each entry field is a record of 46 bytes: 36 of text, 1 enabled, 4 for the list, 1
        // selection and 4 for the factors. The 32-bit values are read for every field to stay
        // aligned, though only the four list fields and the first flow and density fields use
        // theirs.
        ScreenField& f = FC_EDITBASE[n];
        read_entry_text(r, f);
        r.u8(f.enabled);
        bool have_list = r.u32(value);
        if (have_list && (n == kFluidNameField || n == kGoalField || n == kFlowUnitField ||
                          n == kDensityUnitField))
            f.menuptr = list_of_previous(version, value);
        r.u8(f.sel);
        if (!r.u32(value)) continue;
        if (n == fc::Flow) set_flow_factors(factors_of_previous(version, value));
        if (n == fc::Density) set_density_factors(factors_of_previous(version, value));
    }
    read_previous_fields(r, base_cond_table, 1, 11);
    read_previous_fields(r, units_table, 1, 2);
    read_previous_fields(r, supp_info_table, 1, 10);
    read_previous_fields(r, tp_override_table, 1, 31);
    read_previous_fields(r, dim_override_table, 1, 3);
    // The unit systems stored here again are those already applied from their own offset.
    r.skip(3);
    for (int c = 0; c < kSensorComponents; ++c) {
        SensorComponent& comp = sensor_config_table[c];
        bool have_list = r.u32(value);
        // Same components as kListComponents; the others still have their 4 bytes read past. With
        // 1 selection byte, 16 of name and 2 skipped, a component takes 23 bytes.
        if (have_list && (c == 1 || c == 3 || c == 4)) comp.list = list_of_previous(version, value);
        r.u8(comp.sel);
        read_component_name(r, comp);
        r.skip(2);
    }
    read_fields(r, k_override_table, 1, 2, true);
}

} // namespace

void app_file_encode(std::span<std::byte, kAppFileSize> out) {
    ByteWriter w(out);
    write_header(w);
    w.u8(base_units);
    w.u8(pipe_units);
    w.u8(app_changed);
    for (const ScreenField& f : FC_EDITBASE) {
        w.text(f.data, kFcText);
        w.u8(f.enabled);
        w.u8(f.sel);
    }
    write_fields(w, base_cond_table, 1, 11, false);
    // The five unit selections follow the table's fields as a block of their own, and read_current
    // takes them from there.
    for (int n : kBaseUnitFields) w.u8(base_cond_table[n].sel);
    write_fields(w, units_table, 1, 2, true);
    write_fields(w, supp_info_table, 1, 10, false);
    for (int n : kSuppSelFields) w.u8(supp_info_table[n].sel);
    write_fields(w, tp_override_table, 1, 31, false);
    w.u8(tp_override_table[1].sel);
    for (int n : kAnsiClassFields) w.u8(tp_override_table[n].sel);
    write_fields(w, dim_override_table, 1, 3, false);
    w.u8(dim_override_table[1].sel);
    write_fields(w, k_override_table, 1, 2, false);
    w.u8(k_override_table[1].sel);
    for (int c = 0; c <= 4; ++c) w.u8(sensor_config_table[c].sel);
    w.text(sensor_config_table[4].name, kNameText);
    for (int n : {kFluidNameField, kGoalField, kFlowUnitField, kDensityUnitField})
        w.u8(list_row(FC_EDITBASE[n].menuptr));
    w.u8(factor_row(FC_EDITBASE[fc::Flow].convptr));
    w.u8(factor_row(FC_EDITBASE[fc::Density].convptr));
    // A model without an access valve or flange has no list there: kNoRow reads back as none.
    for (int c : kListComponents) w.u8(list_row(sensor_config_table[c].list));
}

std::size_t app_file_bytes(std::span<std::byte, kAppFileMaxSize> out) {
    app_file_encode(out.first<kAppFileSize>());
    // Without a trailer the file is 3351 bytes; with one of version 2 it is 3351 + 8 + 226 + 4 =
    // 3589.
    if (!trailer_wanted()) return kAppFileSize;
    return kAppFileSize + trailer_encode(out.subspan(kAppFileSize));
}

bool app_file_size_known(std::uint64_t size) {
    if (size == kAppFileSize || size == kAppFilePrev1Size || size == kAppFilePrev2Size) return true;
    // Counting up to kTrailerVersion keeps older files known after the version is raised: version
    // 1 gives 3461 bytes and version 2 gives 3589.
    for (std::uint16_t v = 1; v <= kTrailerVersion; ++v)
        if (size == kAppFileSize + trailer_size(v)) return true;
    return false;
}

int app_file_load(std::span<const std::byte> bytes) {
    ByteReader r(bytes);
    std::span<const std::byte> rest;
    if (is_accepted(header_of(bytes))) {
        // What follows the fixed layout is checked whole before anything is taken.
        if (bytes.size() > kAppFileSize) rest = bytes.subspan(kAppFileSize);
        if (const char* problem = trailer_problem(rest)) {
            message_box(problem, kMsgOkOnly);
            return -1;
        }
        read_current(r);
    } else {
        // Without an accepted header the length alone decides: 3792 bytes is version 1, 3858 is
        // version 2, and other lengths are refused before a table is touched.
        int version = bytes.size() == kAppFilePrev1Size   ? 1
                      : bytes.size() == kAppFilePrev2Size ? 2
                                                          : 0;
        if (version == 0) {
            message_box(kIncompatible, kMsgOkOnly);
            return -1;
        }
        status_line(kTranslating);
        wait_seconds(2);
        read_previous(r, version);
    }
    // rest is empty for a previous version or a file with no trailer, and the call then puts New's
    // values in these inputs, so nothing stays from the application open before.
    trailer_read(rest);
    // Has to come last, because a selection can only be bounded once its list is in place.
    make_consistent();
    return 1;
}

int app_file_read(const char* path) {
    static std::array<std::byte, kReadLimit> buffer;
    std::optional<std::size_t> n = read_file_bytes(path, buffer);
    if (!n) return 0;
    return app_file_load(std::span<const std::byte>(buffer.data(), *n));
}

int app_file_write(const char* path, int no_ask) {
    if (!no_ask && file_exists(path) && message_box(kOverwriteQuestion, kMsgCancelFirst) == 0)
        return 0;
    std::array<std::byte, kAppFileMaxSize> bytes{};
    // The whole file is built in memory before the write begins, and only the bytes in use are
    // passed on.
    const std::size_t size = app_file_bytes(bytes);
    return platform::write_file_atomic(path, std::span(bytes).first(size)) ? 1 : -1;
}
