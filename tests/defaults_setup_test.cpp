/*
 * Checks how the settings tables travel to and from two small binary files, one of defaults and
 * one of setup choices. Helpers fill the tables, encode them into byte vectors and use those
 * vectors both as load input and as snapshots, so one comparison shows whether a load changed
 * anything the file can hold. The tables and unit flags are program-wide state, so round-trip
 * tests reset them before reading, or they would find their own earlier values. Later tests go
 * through files in the working directory and menu commands, whose keys must be queued before the
 * command runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "entry/app_screen.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"
#include "tests/store_support.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

namespace {

// The encoder takes a span of fixed length, so the vector is made exactly that long first. It
// reads the current tables, so two calls serve as before and after pictures.
std::vector<std::byte> defaults_bytes() {
    std::vector<std::byte> out(kDefaultsFileSize);
    defaults_encode(std::span<std::byte, kDefaultsFileSize>(out.data(), kDefaultsFileSize));
    return out;
}

std::vector<std::byte> setup_bytes() {
    std::vector<std::byte> out(kSetupFileSize);
    setup_encode(std::span<std::byte, kSetupFileSize>(out.data(), kSetupFileSize));
    return out;
}

// A template, so that sizeof sees the real array of the field passed in. Clearing the whole array
// first keeps the tail of a longer old text out of the encoded bytes, and stopping one byte short
// leaves a terminating zero.
template <typename F> void set(F& f, const std::string& text) {
    std::memset(f.data, 0, sizeof f.data);
    std::strncpy(f.data, text.c_str(), sizeof f.data - 1);
}

// A pick field on entry sel of its list.
void choose(EditField& f, int sel) {
    // Selection and text are set together so that they agree. sel must be a valid index of the
    // list the field points to at this moment; it is not checked.
    f.sel = static_cast<std::uint8_t>(sel);
    set(f, f.menuptr[sel]);
}

// Every field of the defaults file away from its built-in value, Metric units.
void fill_defaults() {
    // The unit systems come first: applying them switches the lists that the fields point to, and
    // choose() copies its text from the current list. Done later, the texts below would come from
    // the US lists.
    choose(units_table[1], 1);
    choose(units_table[2], 1);
    apply_unit_systems(false);
    // The last entry of each list: a list of three gets 2.
    for (int i = 0; i < kDefaultSelCount; ++i)
        default_sel_table[i].sel = static_cast<std::uint8_t>(list_count(default_sel_table[i].list) - 1);
    // Odd base condition fields hold free text and even ones are picks, so the two kinds are
    // filled separately.
    for (int n = 1; n <= 11; n += 2) set(base_cond_table[n], "b" + std::to_string(n));
    choose(base_cond_table[2], 1);
    choose(base_cond_table[4], 4);
    choose(base_cond_table[6], 2);
    choose(base_cond_table[8], 1);
    choose(base_cond_table[10], 1);
    // The last entry again, so the value written depends on the length of each list; field 1 gets
    // 4 from its five schedules.
    for (int n = 1; n <= 21; ++n) choose(default_units_table[n], list_count(default_units_table[n].menuptr) - 1);
    for (int n = 1; n <= 5; ++n) choose(menu_defaults_table[n], 1);
}

void fill_setup() {
    // Odd fields get entry 1 and even ones entry 0, except field 1, which stays on entry 0. Field
    // 2 is then overwritten.
    for (int n = 1; n <= 15; ++n) choose(monitor_table[n], n == 1 ? 0 : (n % 2));
    choose(monitor_table[2], 6); // Yellow
    choose(printer_table[1], 1);
    choose(printer_table[2], 1);
    set(printer_table[3], "\\027(s12H");
    set(printer_table[4], "/dev/usb/lp0");
    // Entry 0 reads Yes while the built-in text is No, so the text, not the selection, shows
    // whether this field was loaded.
    choose(printer_table[5], 0);
    for (int n = 1; n <= 4; ++n) set(rep_info_table[n], "Rep line " + std::to_string(n));
}

// Bytes expected from position at onwards. Only those listed are compared, and a run may cross
// from one field into the next to pin the boundary.
struct Offset {
    std::size_t at;
    std::vector<std::byte> want;
};

void expect_offsets(const std::vector<std::byte>& b, const std::vector<Offset>& table) {
    for (const Offset& o : table) {
        // The copy is not bounds-checked, so callers assert the size of b before they come here.
        std::vector<std::byte> got(b.begin() + static_cast<long>(o.at),
                                   b.begin() + static_cast<long>(o.at + o.want.size()));
        EXPECT_EQ(got, o.want) << "offset " << o.at;
    }
}

class SettingsFileTest : public ProgramTest {};

// Offsets worked out from the two layouts' tables.
TEST_F(SettingsFileTest, DefaultsFieldsAtTheirOffsets) {
    fill_defaults();
    auto b = defaults_bytes();
    ASSERT_EQ(b.size(), 1315u);
    // The layout adds up as follows: 4 header bytes, 2 unit system bytes, 28 selections from 6, 11
    // texts of 32 bytes from 34, the 5 base condition selections from 386, then fields of 33 bytes
    // (text, then selection): 2 from 391, 21 from 457 and 5 from 1150. 1150 + 5 x 33 = 1315.
    expect_offsets(b, {
        {0, bytes_of({0xF6, 0x91, 0x3E, 0x00, 1, 1})},
        {6, bytes_of({4, 3, 2})},   // schedule lists US and Metric, fluid types
        {33, bytes_of({2, 'b'})},   // the last list (Metric DP) has 3 entries
        {34, bytes_of({'b', '1', 0})},
        {34 + 32 * 10, bytes_of({'b', '1', '1', 0})},
        {386, bytes_of({1, 4, 2, 1, 1, 'M'})},
        {391, bytes_of({'M', 'e', 't', 'r', 'i', 'c', 0})},
        {423, bytes_of({1, 'M'})},
        {456, bytes_of({1})},
        {457 + 32, bytes_of({4})},       // default units field 1: the US schedules
        {457 + 33 * 20 + 32, bytes_of({1})}, // field 21: Metric base densities
        {1150, bytes_of({'G', 'a', 's', 0})},
        {1150 + 33 * 4 + 32, bytes_of({1})},
    });
}

TEST_F(SettingsFileTest, SetupFieldsAtTheirOffsets) {
    fill_setup();
    auto b = setup_bytes();
    ASSERT_EQ(b.size(), 792u);
    // After the 4 header bytes come 15 monitor fields of 33 bytes up to 499, 5 printer fields up
    // to 664 and 4 address lines of 32 bytes without a selection: 664 + 128 = 792. The selection
    // of monitor field 2 is thus at 4 + 33 + 32 = 69.
    expect_offsets(b, {
        {0, bytes_of({0xF6, 0x91, 0x3E, 0x00, 'C', 'o', 'l', 'o', 'r', 0})},
        {36, bytes_of({0, 'Y', 'e', 'l', 'l', 'o', 'w', 0})},
        {69, bytes_of({6})},
        {4 + 33 * 14 + 32, bytes_of({1, 'E', 'p', 's', 'o', 'n'})},
        {499 + 32, bytes_of({1})},
        {499 + 33 * 3, bytes_of({'/', 'd', 'e', 'v'})},
        {499 + 33 * 4, bytes_of({'Y', 'e', 's', 0})},
        {663, bytes_of({0, 'R', 'e', 'p', ' '})},
        {664 + 32 * 3, bytes_of({'R', 'e', 'p', ' ', 'l', 'i', 'n', 'e', ' ', '4', 0})},
    });
}

TEST_F(SettingsFileTest, RoundTripsOfBothFiles) {
    fill_defaults();
    fill_setup();
    auto d = defaults_bytes();
    auto s = setup_bytes();
    // Back to the built-in values, so that what is compared below can only have come from the two
    // loads.
    reset_program_state();
    // A load returns 1 for a file read as it stands, 2 for one converted from a previous form and
    // 0 for one it refuses.
    ASSERT_EQ(defaults_load(d), 1);
    ASSERT_EQ(setup_load(s), 1);
    EXPECT_EQ(defaults_bytes(), d);
    EXPECT_EQ(setup_bytes(), s);
    // The unit systems were applied: Metric base conditions and lists.
    EXPECT_EQ(base_units, 1);
    EXPECT_EQ(base_cond_table[4].menuptr, pres_units_metric.names);
    EXPECT_STREQ(base_cond_table[4].data, "mm H20"); // the list's own spelling
    EXPECT_EQ(FC_EDITBASE[fc::Schedule].menuptr, schedule_list_metric);
    // The last of the three Metric DP entries, as fill_defaults() left it.
    EXPECT_EQ(default_sel_get(dp_units_metric.names), 2);
}

TEST_F(SettingsFileTest, OlderSetupHeaderHasThreePrinterFields) {
    // 726 bytes: the header, 15 monitor fields, 3 printer fields, the address from 598.
    fill_setup();
    auto full = setup_bytes();
    // Keeps the first 598 bytes, which end after printer field 3. Fields 4 and 5 drop out, and 792
    // - 2 x 33 = 726.
    std::vector<std::byte> b(full.begin(), full.begin() + 499 + 3 * 33);
    // The two headers differ in their first three bytes; the fourth is 0 in both.
    b[0] = std::byte{0xEE}, b[1] = std::byte{0x0A}, b[2] = std::byte{0x3D};
    b.insert(b.end(), full.begin() + 664, full.end());
    ASSERT_EQ(b.size(), 726u);
    // fill_setup() gave printer fields 4 and 5 other values, so without the reset the built-in
    // ones could not be told from leftovers.
    reset_program_state();
    ASSERT_EQ(setup_load(b), 1);
    EXPECT_STREQ(printer_table[3].data, "\\027(s12H");
    EXPECT_STREQ(printer_table[4].data, "LPT1:"); // Port: as built in
    EXPECT_STREQ(printer_table[5].data, "No");    // Form Feed? as built in
    EXPECT_EQ(printer_table[5].sel, 0);
    EXPECT_STREQ(rep_info_table[1].data, "Rep line 1");
    EXPECT_STREQ(rep_info_table[4].data, "Rep line 4");
}

TEST_F(SettingsFileTest, UnknownFilesShowTheirMessageAndChangeNothing) {
    struct Case {
        std::size_t length;
        int (*load)(std::span<const std::byte>);
        const char* message;
    };
    // The lengths sit on the edges: nothing or less than a header, the current length with a wrong
    // header, and one byte away from the previous forms of 1557 and 968 bytes. A right length
    // alone is therefore not enough, and a near one is refused.
    const Case cases[] = {
        {0, defaults_load, "Encountered currupted qtx.dfl file.  Please update defaults..."},
        {1315, defaults_load, "Encountered currupted qtx.dfl file.  Please update defaults..."},
        {1556, defaults_load, "Encountered currupted qtx.dfl file.  Please update defaults..."},
        {2, setup_load, "Encountered currupted qtx.ini file.  Please update..."},
        {792, setup_load, "Encountered currupted qtx.ini file.  Please update..."},
        {969, setup_load, "Encountered currupted qtx.ini file.  Please update..."},
    };
    // Values other than the built-in ones, so that a refused load which reset the tables would
    // show up as well.
    fill_defaults();
    fill_setup();
    auto d = defaults_bytes();
    auto s = setup_bytes();
    for (const Case& c : cases) {
        // The message waits for a key, so Enter has to be queued before the load starts.
        io.keys({Enter});
        EXPECT_EQ(c.load(std::vector<std::byte>(c.length, std::byte{0x20})), 0) << c.length;
        EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find(c.message), std::string::npos)
            << c.message;
        // Both snapshots are compared after each case: a refused file must leave its own tables
        // and those of the other file alone.
        EXPECT_EQ(defaults_bytes(), d);
        EXPECT_EQ(setup_bytes(), s);
    }
}

TEST_F(SettingsFileTest, HostileBytesStayInsideTheTables) {
    for (int which = 0; which < 2; ++which) {
        std::vector<std::byte> b(which ? kSetupFileSize : kDefaultsFileSize, std::byte{0xFF});
        // A valid current header, so that the 0xFF bytes get past the check and reach the decoding
        // of the fields.
        b[0] = std::byte{0xF6}, b[1] = std::byte{0x91}, b[2] = std::byte{0x3E}, b[3] = std::byte{0};
        ASSERT_EQ(which ? setup_load(b) : defaults_load(b), 1);
    }
    // A selection of 255 lies beyond the end of its list and is read as entry 0.
    for (const DefaultSel& d : default_sel_table) EXPECT_EQ(d.sel, 0);
    // The first field of each table, as fields count from 1. The file text has no terminating
    // zero, so the load must end it at the field's width.
    for (const EditField* t : {base_cond_table + 1, units_table + 1, default_units_table + 1,
                               menu_defaults_table + 1, monitor_table + 1, printer_table + 1})
        EXPECT_EQ(std::strlen(t->data), t->width); // cut to the field
    EXPECT_EQ(monitor_table[2].sel, 0);
    EXPECT_EQ(units_table[2].sel, 0);
    EXPECT_EQ(base_units, 0);
    // Short files: what they hold is read, the rest keeps its value.
    std::vector<std::byte> b(40, std::byte{'x'});
    b[0] = std::byte{0xF6}, b[1] = std::byte{0x91}, b[2] = std::byte{0x3E}, b[3] = std::byte{0};
    set(monitor_table[2], "before");
    // 40 bytes hold the header, field 1 in bytes 4 to 36 and three bytes of field 2. Such a
    // partial text is not taken over.
    ASSERT_EQ(setup_load(b), 1);
    EXPECT_STREQ(monitor_table[1].data, std::string(monitor_table[1].width, 'x').c_str());
    EXPECT_STREQ(monitor_table[2].data, "before");
}

// A previous qtx.dfl built from its reading order: 28 entries of 6 bytes, then
// 39 fields of 41 bytes, cut at 1557 bytes, the unit systems at 1555.
std::vector<std::byte> previous_defaults() {
    std::vector<std::byte> b;
    auto u8 = [&](int v) { b.push_back(static_cast<std::byte>(v)); };
    for (int i = 0; i < 28; ++i) {
        // Filler around the selection is nonzero, so a load that reads at the wrong offset gets 55
        // here, or 56 or 57 in the fields below, instead of a small index.
        for (int k = 0; k < 4; ++k) u8(0x37);
        u8(i == 11 ? 3 : 1); // US pressures: ATM
        u8(0);
    }
    auto field = [&](const std::string& text, int sel) {
        // Text padded with zeros to 32 bytes, then 4 filler bytes, the selection and 4 more: 41 in
        // all.
        for (std::size_t i = 0; i < 32; ++i) u8(i < text.size() ? text[i] : 0);
        for (int k = 0; k < 4; ++k) u8(0x38);
        u8(sel);
        for (int k = 0; k < 4; ++k) u8(0x39);
    };
    // The order is fixed by the reader: 11 base conditions, 2 unit systems, 21 default units, 5
    // menu defaults. Field 4 alone among the base conditions has a nonzero selection, to check
    // that it lands in the right place.
    for (int n = 1; n <= 11; ++n) field("b" + std::to_string(n), n == 4 ? 3 : 0);
    field("US", 0);
    field("US", 0);
    for (int n = 1; n <= 21; ++n) field("u" + std::to_string(n), 1);
    for (int n = 1; n <= 5; ++n) field("m" + std::to_string(n), 1);
    // Cuts 28 x 6 + 39 x 41 = 1767 bytes down to 1557. Default units field 21 starts at 168 + 33 x
    // 41 = 1521, so its text ends at 1552, the unit system bytes fall into its filler, and its
    // selection would be byte 1557, just past the end.
    b.resize(1557);
    b[1555] = std::byte{0};
    b[1556] = std::byte{0};
    return b;
}

TEST_F(SettingsFileTest, PreviousDefaultsAreReadInTheirOrder) {
    set(default_units_table[21], "kept");
    set(menu_defaults_table[1], "kept");
    io.keys({});
    ASSERT_EQ(defaults_load(previous_defaults()), 2);
    // This message is timed and takes no key, so its picture is found among the sleep frames.
    EXPECT_NE(platform::frame_row(io.sleep_frames().front(), 25)
                  .find("Previous qtx.dfl file detected - Updating to Version 4..."),
              std::string::npos);
    EXPECT_EQ(default_sel_get(pres_units_us.names), 3);
    EXPECT_EQ(default_sel_get(schedule_list_us), 1);
    EXPECT_STREQ(base_cond_table[11].data, "b11");
    EXPECT_EQ(base_cond_table[4].sel, 3);
    EXPECT_STREQ(default_units_table[20].data, "u20");
    // 1557 bytes end inside default units field 21: its text is read, its
    // selection and the menu defaults are not.
    EXPECT_STREQ(default_units_table[21].data, "u21");
    // The builder gave this field selection 1, so 0 shows that nothing was read from beyond the
    // end.
    EXPECT_EQ(default_units_table[21].sel, 0);
    EXPECT_STREQ(menu_defaults_table[1].data, "kept");
}

// A previous qtx.ini: records of 50 bytes, text from byte 3, sel in byte 44.
std::vector<std::byte> previous_setup() {
    std::vector<std::byte> b;
    for (int rec = 0; rec < 22; ++rec) {
        std::vector<std::byte> r(50, std::byte{0});
        std::string text = "r" + std::to_string(rec);
        for (std::size_t i = 0; i < text.size(); ++i) r[3 + i] = static_cast<std::byte>(text[i]);
        r[44] = std::byte{1};
        b.insert(b.end(), r.begin(), r.end());
    }
    // 22 records make 1100 bytes; 968 leaves 19 whole ones and 18 bytes of the next.
    b.resize(968);
    return b;
}

TEST_F(SettingsFileTest, PreviousSetupRecordsHeldInFullAreRead) {
    io.keys({});
    ASSERT_EQ(setup_load(previous_setup()), 2);
    EXPECT_NE(platform::frame_row(io.sleep_frames().front(), 25)
                  .find("Previous qtx.ini file detected - Updating to Version 4..."),
              std::string::npos);
    EXPECT_STREQ(monitor_table[1].data, "r0");
    EXPECT_EQ(monitor_table[1].sel, 1);
    // Records run on through the tables: 15 monitor fields are r0 to r14, so printer field 3 is
    // r17.
    EXPECT_STREQ(printer_table[3].data, "r17");
    EXPECT_STREQ(printer_table[4].data, "LPT1:");
    // 968 bytes hold 19 records: the first address line; the others are as built in.
    EXPECT_STREQ(rep_info_table[1].data, "r18");
    // The cut record still holds its text r19 in full, but a record counts only when all 50 bytes
    // are there.
    EXPECT_STREQ(rep_info_table[2].data, maker_street_line);
    EXPECT_STREQ(rep_info_table[4].data, "");
}

// --- The files in the working directory --------------------------------------

TEST_F(SettingsFileTest, PreviousFilesAreConvertedOnce) {
    put_file(kDefaultsFileName, previous_defaults());
    put_file(kSetupFileName, previous_setup());
    io.keys({});
    // Reading from disk returns 1 after a conversion too, where the load itself returned 2.
    EXPECT_EQ(defaults_read(), 1);
    EXPECT_EQ(setup_read(), 1);
    EXPECT_EQ(io.sleep_frames().size(), 4u); // two messages of two seconds each
    // The conversion also rewrote the file, which now equals the encoding of the tables in memory.
    EXPECT_EQ(file_bytes(kDefaultsFileName), defaults_bytes());
    EXPECT_EQ(file_bytes(kSetupFileName), setup_bytes());
    // The next start reads the rewritten files, without a message.
    reset_dialog_tables();
    // Without these resets the second read could fail unnoticed, as the converted values would
    // still be in the tables.
    reset_default_sel();
    EXPECT_EQ(defaults_read(), 1);
    EXPECT_EQ(setup_read(), 1);
    EXPECT_EQ(io.sleep_frames().size(), 4u);
    EXPECT_STREQ(rep_info_table[1].data, "r18");
    EXPECT_EQ(default_sel_get(pres_units_us.names), 3);
}

TEST_F(SettingsFileTest, ACorruptedDefaultsFileIsReportedAtEveryNew) {
    put_file(kDefaultsFileName, bytes_of({1, 2, 3, 4, 5}));
    // app_new() reads the defaults through this pointer, so it is set before the first call.
    app_new_read_defaults = defaults_read;
    // Two rounds show that the first report does not silence the next one.
    for (int i = 0; i < 2; ++i) {
        io.keys({Enter});
        app_new();
        EXPECT_NE(platform::frame_row(io.key_frames().back(), 11)
                      .find("Encountered currupted qtx.dfl file.  Please update defaults..."),
                  std::string::npos);
    }
    // Each round used up its Enter, so the message did wait both times.
    EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(SettingsFileTest, MissingFilesKeepTheBuiltInValues) {
    EXPECT_EQ(defaults_read(), 0);
    EXPECT_EQ(setup_read(), 0);
    const char* want[] = {"60.000", "14.730", "14.730", "62.3663", "0.07649", "0.99949"};
    // Walks the free text fields 1, 3, 5, 7, 9 and 11.
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(base_cond_table[i == 5 ? 11 : 1 + 2 * i].data, want[i]);
    EXPECT_EQ(base_units, 0);
    EXPECT_EQ(io.keys_left(), 0u);
}

// --- The commands that write the files, and start-up -----------------------

class SettingsCommandTest : public ProgramTest {
protected:
    // The base set-up comes first; the program is then started, so that commands run as they do
    // after a normal start.
    void SetUp() override {
        ProgramTest::SetUp();
        startup();
    }
    void downs(int n) {
        for (int i = 0; i < n; ++i) io.key(Down);
    }
    // The message box of the command, read when its key is read.
    std::string message() { return platform::frame_row(io.key_frames().back(), 11); }
    // Accepts the Display dialog as it stands, and the message after it.
    void accept_display() {
        downs(15);
        io.keys({Enter, Enter});
        dispatch_command(3, 2);
    }
};

TEST_F(SettingsCommandTest, MetricDefaultsApplyToTheNextNew) {
    // Known entries in the two tables that are only stepped through below, so the file's content
    // does not depend on their built-in picks.
    for (int n = 1; n <= 5; ++n) choose(menu_defaults_table[n], 0);
    for (int n = 1; n <= 21; ++n) choose(default_units_table[n], 0);
    choose(default_units_table[10], 2); // Metric mass flow: kg/sec
    // The keys for four dialogs and the closing message are queued in the order in which they are
    // asked for, since the command returns only after the last one. Down leads to the second units
    // field, the only one changed.
    io.keys({Down, Home});
    io.type("metric");
    io.keys({Enter, Enter}); // units
    // Each count of Downs equals the number of fields in the dialog, which leads from the first
    // field past the last. A field added to a table needs one more here.
    downs(11);
    io.keys({Enter}); // base conditions
    downs(5);
    io.keys({Enter}); // menu defaults
    downs(21);
    io.keys({Enter}); // default units
    io.keys({Enter}); // the message
    dispatch_command(3, 1);
    EXPECT_NE(message().find("Defaults written to file"), std::string::npos);
    EXPECT_EQ(file_bytes(kDefaultsFileName).size(), 1315u);

    // Another run: built-in tables, then New reads the file.
    reset_dialog_tables();
    reset_default_sel();
    // The unit flags are put on US and then applied to the lists, so Metric after New can only
    // come from the file.
    base_units = pipe_units = 0;
    apply_unit_systems(true);
    dispatch_command(0, 0);
    EXPECT_EQ(base_units, 1);
    EXPECT_STREQ(base_cond_table[2].data, "°C"_cp);
    EXPECT_STREQ(base_cond_table[4].data, "KPa");
    EXPECT_STREQ(FC_EDITBASE[fc::FlowUnit].data, "kg/sec");
    EXPECT_EQ(FC_EDITBASE[fc::PresUnit].menuptr, pres_units_metric.names);
}

TEST_F(SettingsCommandTest, SetupDialogsWriteTheSetupFile) {
    struct Case {
        int title, item, downs;
        const char* message;
    };
    const Case cases[] = {
        {3, 3, 5, "Changes written to file"},  // Printers
        {1, 2, 4, "Defaults written to file"}, // Rep Info
        {3, 2, 15, "Changes written to file"}, // Display
    };
    for (const Case& c : cases) {
        // Removed before each command, so that the file compared below was written by this one and
        // not by the case before.
        std::remove(kSetupFileName);
        downs(c.downs);
        // The first Enter accepts the dialog, the second dismisses the message.
        io.keys({Enter, Enter});
        dispatch_command(c.title, c.item);
        EXPECT_NE(message().find(c.message), std::string::npos) << c.message;
        // Each of the three commands writes the whole setup file, not just the part its dialog
        // shows.
        EXPECT_EQ(file_bytes(kSetupFileName), setup_bytes()) << c.message;
    }
}

TEST_F(SettingsCommandTest, ColoursOfTheSetupFileApplyAtStartUp) {
    put_file(kSetupFileName, [] {
        choose(monitor_table[1], 0);
        choose(monitor_table[2], 6);
        return setup_bytes();
    }());
    // The lambda above changed the tables in memory too; they are reset so that the second start
    // has to take the colours from the file.
    reset_dialog_tables();
    startup();
    EXPECT_EQ(main_attr, 0x06);
    EXPECT_EQ(platform::cell(10, 3).attr, 0x06); // the entry screen in the chosen colours
}

TEST_F(SettingsCommandTest, ReadOnlyDirectoryKeepsTheOldFileAndTheAcceptedValues) {
    TempDir dir;
    std::string sub = dir.file("ro");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    // Declared after dir, so it is torn down before the directory that holds it is removed.
    ScopedTmpfs fs(sub, "64k");
    ASSERT_EQ(::chdir(sub.c_str()), 0);
    std::vector<std::byte> old = setup_bytes();
    put_file(kSetupFileName, old);
    if (fs.mounted()) {
        ASSERT_TRUE(fs.remount_read_only());
    } else {
        ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
        // A user with full rights can write despite mode 0555, and then there is no failure to
        // test.
        if (::access(sub.c_str(), W_OK) == 0) GTEST_SKIP() << "the directory stays writable here";
    }
    // Seven Dels empty the first field before the new text is typed; Enter then moves on to the
    // second, which is emptied the same way. From there 14 Downs lead past field 15.
    io.keys({Home, Del, Del, Del, Del, Del, Del, Del});
    io.type("Color");
    io.keys({Enter, Del, Del, Del, Del});
    io.type("Yellow");
    downs(14);
    io.keys({Enter, Enter});
    dispatch_command(3, 2);
    EXPECT_NE(message().find("File error, changes not saved"), std::string::npos);
    EXPECT_EQ(file_bytes(kSetupFileName), old);
    // The old file is the only name left, so the failed save leaves no temporary file behind.
    EXPECT_EQ(dir_names(sub), std::vector<std::string>{kSetupFileName});
    EXPECT_EQ(main_attr, 0x06); // the accepted colours for the rest of the run
    EXPECT_STREQ(monitor_table[2].data, "Yellow");
    // Leaves the directory before the destructors run, since a file system that is some process's
    // working directory cannot normally be unmounted.
    ASSERT_EQ(::chdir("/"), 0);
}

} // namespace
