// The seed corpora of the fuzz targets (tools/fuzz.sh): a valid file of every
// version of the three files, built field by field from their layouts, and the
// printer texts. Each seed is checked to be accepted, then written under
// fuzz-seeds/ in the build directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/command_processor.h"
#include "store/app_file.h"
#include "store/crc32.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"
#include "tests/csv_support.h"
#include "tests/store_support.h"
#include "tests/support.h"

namespace {

using Bytes = std::vector<std::byte>;

class Builder {
public:
    void u8(int x) { b_.push_back(static_cast<std::byte>(x)); }
    void u32(std::uint32_t x) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>(x >> (8 * i) & 0xFF));
    }
    void header(std::uint16_t w0, std::uint16_t w1) { u32(w0 | static_cast<std::uint32_t>(w1) << 16); }
    // A text field of n bytes: the string, then zeros.
    void text(std::string_view s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
    }
    template <typename F> void text(const F& f, std::size_t n) { text(std::string_view(f.data), n); }
    // Cut (or padded) to the length its version is recognised by.
    Bytes finish(std::size_t length) {
        b_.resize(length);
        return b_;
    }
    std::byte& at(std::size_t i) { return b_.at(i); }

private:
    Bytes b_;
};

constexpr std::uint16_t kWord0 = 0x91F6, kWord1 = 0x003E;

// A liquid application as a user types it: the texts of the entry screen.
void fill_liquid_application() {
    auto set = [](int n, const char* text) {
        std::snprintf(FC_EDITBASE[n].data, sizeof FC_EDITBASE[n].data, "%s", text);
    };
    set(fc::Model, "QA01-10-H-T2");
    set(fc::PipeSize, "6");
    set(fc::Schedule, "SCH 40");
    set(fc::ID, "6.0650");
    set(fc::Wall, "0.2800");
    set(fc::FluidType, "Liquid");
    set(fc::FluidName, "Water");
    for (int i = 0; i < 3; ++i) {
        set(fc::Flow + i, i == 0 ? "200000" : i == 1 ? "150000" : "80000");
        set(fc::Pres + i, "100");
        set(fc::Temp + i, "70");
        set(fc::Density + i, "62.3");
    }
}

// The current layout, 3351 bytes, with list indices of a US liquid application.
Bytes app_file_current(std::uint16_t w0, std::uint16_t w1) {
    Builder b;
    b.header(w0, w1);
    b.u8(0), b.u8(0), b.u8(0); // base_units, pipe_units, app_changed
    for (const ScreenField& f : FC_EDITBASE) b.text(f, 36), b.u8(f.enabled), b.u8(f.sel);
    for (int n = 1; n <= 11; ++n) b.text(base_cond_table[n], 32);
    for (int n = 2; n <= 10; n += 2) b.u8(base_cond_table[n].sel);
    for (int n = 1; n <= 2; ++n) b.text(units_table[n], 32), b.u8(units_table[n].sel);
    for (int n = 1; n <= 10; ++n) b.text(supp_info_table[n], 32);
    for (int n = 7; n <= 10; ++n) b.u8(supp_info_table[n].sel);
    for (int n = 1; n <= 31; ++n) b.text(tp_override_table[n], 32);
    b.u8(tp_override_table[1].sel);
    for (int n = 2; n <= 27; n += 5) b.u8(tp_override_table[n].sel);
    for (int n = 1; n <= 3; ++n) b.text(dim_override_table[n], 32);
    b.u8(dim_override_table[1].sel);
    for (int n = 1; n <= 2; ++n) b.text(k_override_table[n], 32);
    b.u8(k_override_table[1].sel);
    for (int c = 0; c < 5; ++c) b.u8(0);
    b.text(std::string_view(), 16);
    // Lists: liquid names, liquid goals, US mass flows, US liquid densities;
    // factors: US mass flows, US liquid densities; sensor sizes, head styles,
    // no access valve (a QA model).
    for (int index : {4, 1, 6, 16, 0, 8, 20, 23, 35}) b.u8(index);
    return b.finish(kAppFileSize);
}

// A previous version (1: 3792 bytes, 2: 3858 bytes) in its reading order, cut
// at its length, with the unit systems at offset 3648.
Bytes app_file_previous(int version) {
    bool v1 = version == 1;
    Builder b;
    for (int n = 0; n < kFcFields; ++n) {
        const ScreenField& f = FC_EDITBASE[n];
        std::uint32_t list = 0, factors = 0;
        if (n == fc::FluidName) list = v1 ? 0x3918 : 0x3980;   // liquid names
        if (n == fc::Calculate) list = v1 ? 0x38EE : 0x3956;   // liquid goals
        if (n == fc::FlowUnit) list = v1 ? 0x38C6 : 0x392E;    // US mass flows
        if (n == fc::DensityUnit) list = v1 ? 0x373C : 0x37A4; // US liquid densities
        if (n == fc::Flow) factors = v1 ? 0x38CE : 0x3936;
        if (n == fc::Density) factors = v1 ? 0x3742 : 0x37AA;
        b.text(f, 36), b.u8(f.enabled), b.u32(list), b.u8(f.sel), b.u32(factors);
    }
    auto dialog = [&](const EditField* table, int count) {
        for (int n = 1; n <= count; ++n) b.text(table[n], 32), b.u32(0), b.u8(table[n].sel), b.u32(0);
    };
    dialog(base_cond_table, 11);
    dialog(units_table, 2);
    dialog(supp_info_table, 10);
    dialog(tp_override_table, 31);
    dialog(dim_override_table, 3);
    Bytes bytes = b.finish(v1 ? kAppFilePrev1Size : kAppFilePrev2Size);
    bytes[3648] = bytes[3649] = std::byte{0}; // US, US
    return bytes;
}

// qtx.dfl, 1315 bytes.
Bytes defaults_current() {
    Builder b;
    b.header(kWord0, kWord1);
    b.u8(0), b.u8(0);
    for (int i = 0; i < 28; ++i) b.u8(0);
    for (int n = 1; n <= 11; ++n) b.text(base_cond_table[n], 32);
    for (int n = 2; n <= 10; n += 2) b.u8(base_cond_table[n].sel);
    for (int n = 1; n <= 2; ++n) b.text(units_table[n], 32), b.u8(units_table[n].sel);
    for (int n = 1; n <= 21; ++n) b.text(default_units_table[n], 32), b.u8(default_units_table[n].sel);
    for (int n = 1; n <= 5; ++n) b.text(menu_defaults_table[n], 32), b.u8(menu_defaults_table[n].sel);
    return b.finish(kDefaultsFileSize);
}

// The previous qtx.dfl: 28 entries of 6 bytes, then fields of 41 bytes, cut at
// 1557 bytes, the unit systems at 1555.
Bytes defaults_previous() {
    Builder b;
    for (int i = 0; i < 28; ++i) b.u32(0), b.u8(0), b.u8(0);
    auto fields = [&](const EditField* table, int count) {
        for (int n = 1; n <= count; ++n) b.text(table[n], 32), b.u32(0), b.u8(table[n].sel), b.u32(0);
    };
    fields(base_cond_table, 11);
    fields(units_table, 2);
    fields(default_units_table, 21);
    fields(menu_defaults_table, 5);
    Bytes bytes = b.finish(kDefaultsPrevSize);
    bytes[1555] = bytes[1556] = std::byte{0};
    return bytes;
}

// qtx.ini: 792 bytes with the current header (five printer fields), 726 with
// an older accepted one (three).
Bytes setup_current(bool older) {
    Builder b;
    if (older) b.header(0xC7E5, 0x002D);
    else b.header(kWord0, kWord1);
    for (int n = 1; n <= 15; ++n) b.text(monitor_table[n], 32), b.u8(monitor_table[n].sel);
    for (int n = 1; n <= (older ? 3 : 5); ++n) b.text(printer_table[n], 32), b.u8(printer_table[n].sel);
    for (int n = 1; n <= 4; ++n) b.text(rep_info_table[n], 32);
    return b.finish(older ? kSetupOlderSize : kSetupFileSize);
}

// The previous qtx.ini: records of 50 bytes, text from byte 3, sel in byte 44.
Bytes setup_previous() {
    Builder b;
    auto record = [&](const EditField& f, bool has_sel) {
        b.u8(0), b.u8(0), b.u8(0);
        b.text(f, 41);
        b.u8(has_sel ? f.sel : 0);
        for (int i = 45; i < 50; ++i) b.u8(0);
    };
    for (int n = 1; n <= 15; ++n) record(monitor_table[n], true);
    for (int n = 1; n <= 3; ++n) record(printer_table[n], true);
    for (int n = 1; n <= 4; ++n) record(rep_info_table[n], false);
    return b.finish(kSetupPrevSize);
}

// Set-up strings, port names, command texts and file names as the printing
// code meets them; one target takes them all.
const std::vector<std::string> kPrinterTexts = {
    "\\027E\\027&l0O",
    "\\027(s0p16.67h8.5v0s0b0T",
    "\\01",
    "LPT1:",
    "prn",
    "laser_2.floor-3",
    "/dev/null",
    "SHEET.PDF",
    "copy /b templst.lst LPT1:",
    "print /D:laser templst.lst",
    "del templst.lst",
    "echo off",
    "APPLIC.01",
    std::string("\x1b" "E", 2) + std::string(60 * 80, ' ') + "\f",
};

void write_seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::filesystem::path dir = std::filesystem::path(QTX_FUZZ_SEEDS) / target;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << (dir / name);
}

// The current layout followed by a trailer: version 1 has IAPWS-IF97, cP and
// three viscosities; version 2 adds the transmitter range and the accuracies.
// Its check over the trailer's bytes.
Bytes app_file_with_trailer(int version = 1) {
    Bytes bytes = app_file_current(kWord0, kWord1);
    Builder b;
    const int n = version == 1 ? 98 : 226;
    b.text(std::string_view("QTXT"), 4);
    b.u8(static_cast<std::uint8_t>(version)), b.u8(0);
    b.u8(static_cast<std::uint8_t>(n)), b.u8(0); // bytes of the fields
    b.u8(1), b.u8(0);  // IAPWS-IF97, cP
    for (std::string_view v : {"0.2800", "0.3000", "0.3500"}) b.text(v, 32);
    if (version >= 2)
        for (std::string_view v : {"150", "0.075", "1.0", "0.5"}) b.text(v, 32);
    Bytes trailer = b.finish(static_cast<std::size_t>(8 + n));
    const std::uint32_t check = crc32(trailer);
    for (int i = 0; i < 4; ++i) trailer.push_back(static_cast<std::byte>(check >> (8 * i) & 0xFF));
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

class FuzzSeeds : public ProgramTest {};

TEST_F(FuzzSeeds, ApplicationFilesOfEveryVersionAreRead) {
    fill_liquid_application();
    struct Seed {
        const char* name;
        Bytes bytes;
    };
    const Seed seeds[] = {
        {"current", app_file_current(kWord0, kWord1)},
        {"header_c7e5", app_file_current(0xC7E5, 0x002D)},
        {"header_5209", app_file_current(0x5209, 0x002F)},
        {"header_0aee", app_file_current(0x0AEE, 0x003D)},
        {"previous1", app_file_previous(1)},
        {"previous2", app_file_previous(2)},
        {"trailer", app_file_with_trailer()},
        {"trailer2", app_file_with_trailer(2)},
    };
    for (const Seed& s : seeds) {
        EXPECT_EQ(app_file_load(s.bytes), 1) << s.name;
        write_seed("app_file", s.name, s.bytes);
    }
    EXPECT_STREQ(FC_EDITBASE[fc::FluidName].data, "Water"); // read back from the last
}

TEST_F(FuzzSeeds, DefaultsAndSetupFilesOfEveryVersionAreRead) {
    struct Seed {
        const char* target;
        const char* name;
        Bytes bytes;
        int (*load)(std::span<const std::byte>);
        int want;
    };
    const Seed seeds[] = {
        {"defaults_file", "current", defaults_current(), defaults_load, 1},
        {"defaults_file", "previous", defaults_previous(), defaults_load, 2},
        {"setup_file", "current", setup_current(false), setup_load, 1},
        {"setup_file", "older_header", setup_current(true), setup_load, 1},
        {"setup_file", "previous", setup_previous(), setup_load, 2},
    };
    for (const Seed& s : seeds) {
        EXPECT_EQ(s.load(s.bytes), s.want) << s.target << " " << s.name;
        write_seed(s.target, s.name, s.bytes);
    }
}

TEST_F(FuzzSeeds, PrinterTexts) {
    platform::ParsedCommand parsed;
    EXPECT_TRUE(platform::parse_command(kPrinterTexts[8], parsed));
    EXPECT_EQ(parsed.port, "LPT1:");
    EXPECT_EQ(platform::resolve_port(kPrinterTexts[5]).kind, platform::PortTarget::named_printer);
    for (std::size_t i = 0; i < kPrinterTexts.size(); ++i) {
        const std::string& t = kPrinterTexts[i];
        Bytes bytes(t.size());
        for (std::size_t k = 0; k < t.size(); ++k) bytes[k] = static_cast<std::byte>(t[k]);
        write_seed("printer_text", "text" + std::to_string(i), bytes);
    }
}

} // namespace

// The README's example index, and the same as a spreadsheet saves it.
TEST_F(FuzzSeeds, CsvIndexes) {
    const std::string plain = csv_test::readme_index();
    ASSERT_FALSE(plain.empty());
    std::string sheet = "\xEF\xBB\xBF";
    for (char c : plain) sheet += c == ',' ? ';' : c;
    for (const auto& [name, text] : {std::pair{"readme.csv", plain}, {"sheet.csv", sheet}}) {
        Bytes bytes;
        for (char c : text) bytes.push_back(static_cast<std::byte>(c));
        write_seed("csv_index", name, bytes);
    }
}

// The README's example index sized, as the CSV an earlier run leaves, and the
// index itself, for the comparison with an earlier run.
TEST_F(FuzzSeeds, EarlierRuns) {
    TempDir dir;
    csv_test::put_text_file(dir.file("plant.csv"), csv_test::readme_index());
    batch::Options options;
    options.pdf = false;
    std::string text = csv_record(batch::csv_header());
    const std::vector<batch::Row> rows = csv_test::run_index(dir.file("plant.csv"), dir.path(), options);
    ASSERT_FALSE(rows.empty());
    for (const batch::Row& r : rows) text += csv_record(r.fields);
    for (const auto& [name, t] : {std::pair{"sized.csv", text}, {"index.csv", csv_test::readme_index()}}) {
        Bytes bytes;
        for (char c : t) bytes.push_back(static_cast<std::byte>(c));
        write_seed("previous_run", name, bytes);
    }
}
