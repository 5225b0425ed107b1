#include "store/app_trailer.h"

#include <array>
#include <cstring>

#include "model/dialog_tables.h"
#include "model/fluid_props.h"
#include "model/pick_lists.h"
#include "store/byte_io.h"
#include "store/crc32.h"
#include "store/table_io.h"

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'T', 'X', 'T'};
constexpr std::size_t kHead = 8;  // magic, version, n
constexpr std::size_t kCheck = 4; // CRC-32

// One input of the trailer: the pick field's selection (1 byte), or the
// field's text (32 bytes, as every dialog text of the file).
enum class Kind : std::uint8_t { Sel, Text };

struct TrailerField {
    std::uint16_t since; // the version that added it
    Kind kind;
    EditField* table;
    int field;
    bool counts; // a value other than New's asks for the trailer
};

// Version 1: the steam tables and the viscosities. A new input is a new row at
// the end with since = the next version (and kTrailerVersion raised).
constexpr TrailerField kFields[] = {
    {1, Kind::Sel, fluid_props_table, fp::Tables, true},
    {1, Kind::Sel, fluid_props_table, fp::ViscosityUnit, false},
    {1, Kind::Text, fluid_props_table, fp::ViscosityMax, true},
    {1, Kind::Text, fluid_props_table, fp::ViscosityNom, true},
    {1, Kind::Text, fluid_props_table, fp::ViscosityMin, true},
    // Version 2: the transmitter and accuracy inputs.
    {2, Kind::Text, transmitter_table, 1, true},
    {2, Kind::Text, transmitter_table, 2, true},
    {2, Kind::Text, transmitter_table, 3, true},
    {2, Kind::Text, transmitter_table, 4, true},
};

constexpr std::size_t field_bytes(const TrailerField& f) { return f.kind == Kind::Sel ? 1 : kDialogText; }

constexpr std::size_t fields_size(std::uint16_t version) {
    std::size_t n = 0;
    for (const TrailerField& f : kFields)
        if (f.since <= version) n += field_bytes(f);
    return n;
}

static_assert(fields_size(1) == 98, "the version 1 layout the README documents");
static_assert(fields_size(2) == 98 + 4 * kDialogText, "version 2 appends four texts");
static_assert(kHead + fields_size(kTrailerVersion) + kCheck <= kTrailerMaxSize);

bool is_set(const TrailerField& f) {
    const EditField& e = f.table[f.field];
    return f.kind == Kind::Sel ? e.sel != 0 : e.data[0] != '\0';
}

} // namespace

std::size_t trailer_size(std::uint16_t version) {
    if (version < 1 || version > kTrailerVersion) return 0;
    return kHead + fields_size(version) + kCheck;
}

bool trailer_wanted() {
    for (const TrailerField& f : kFields)
        if (f.counts && is_set(f)) return true;
    return false;
}

std::size_t trailer_encode(std::span<std::byte> out) {
    const std::size_t size = trailer_size(kTrailerVersion);
    if (out.size() < size) return 0;
    ByteWriter w(out.first(size));
    for (std::uint8_t m : kMagic) w.u8(m);
    w.u16(kTrailerVersion);
    w.u16(static_cast<std::uint16_t>(fields_size(kTrailerVersion)));
    for (const TrailerField& f : kFields) {
        const EditField& e = f.table[f.field];
        if (f.kind == Kind::Sel) w.u8(e.sel);
        else w.text(e.data, kDialogText);
    }
    w.u32(crc32(out.first(size - kCheck)));
    return w.ok() ? size : 0;
}

const char* trailer_problem(std::span<const std::byte> rest) {
    if (rest.empty()) return nullptr;
    ByteReader r(rest);
    std::uint8_t m = 0;
    for (std::uint8_t want : kMagic)
        if (!r.u8(m) || m != want) return kTrailerDamaged;
    std::uint16_t version = 0, n = 0;
    if (!r.u16(version) || !r.u16(n) || version == 0) return kTrailerDamaged;
    // A newer version is told apart only once its own length and check hold.
    const std::size_t whole = kHead + std::size_t{n} + kCheck;
    if (rest.size() != whole) return kTrailerDamaged;
    std::uint32_t check = 0;
    r.seek(kHead + n);
    if (!r.u32(check) || check != crc32(rest.first(kHead + n))) return kTrailerDamaged;
    if (version > kTrailerVersion) return kTrailerNewer;
    if (n != fields_size(version)) return kTrailerDamaged;
    return nullptr;
}

void trailer_read(std::span<const std::byte> rest) {
    clear_fluid_props();
    clear_transmitter_inputs();
    if (rest.empty()) return;
    ByteReader r(rest);
    r.seek(4);
    std::uint16_t version = 0;
    r.u16(version);
    r.seek(kHead);
    for (const TrailerField& f : kFields) {
        if (f.since > version) continue;
        EditField& e = f.table[f.field];
        if (f.kind == Kind::Text) {
            read_text(r, e);
            continue;
        }
        // A selection beyond its list takes the first entry, and the field shows it.
        if (r.u8(e.sel)) {
            bound_sel(e.menuptr, e.sel);
            if (e.menuptr) std::strcpy(e.data, e.menuptr[e.sel]);
        }
    }
}
