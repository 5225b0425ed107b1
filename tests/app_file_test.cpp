/*
 * Checks how the program's global tables are turned into an application file and back. Typically a
 * test fills the tables with fill_gas_application, keeps a snapshot, resets the program state,
 * loads the bytes and compares a second snapshot with the first. The tables, the unit systems and
 * the changed flag are shared global state, so bytes have to be encoded before the state is reset.
 * Other tests change the header, length or single bytes of an encoded file, or build an older
 * layout with PreviousFile. The disk tests run the same data through real files and look at the
 * overwrite question and at failed writes.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/model_lists.h"
#include "model/pick_lists.h"
#include "model/sensor_config.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "store/app_file.h"
#include "tests/store_support.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

namespace {

// Encodes whatever the global tables hold at this moment. The encoder takes a span of fixed
// extent, so the vector must have exactly kAppFileSize bytes before the span is made over it.
std::vector<std::byte> encoded() {
    std::vector<std::byte> out(kAppFileSize);
    app_file_encode(std::span<std::byte, kAppFileSize>(out.data(), kAppFileSize));
    return out;
}

int load(const std::vector<std::byte>& bytes) { return app_file_load(bytes); }

// The whole buffer is cleared first, so nothing of a longer earlier text stays behind the new one.
// At most size - 1 characters are copied, which leaves the last byte zero as terminator; a longer
// text is cut without notice.
void set(char* data, std::size_t size, const char* text) {
    std::memset(data, 0, size);
    std::strncpy(data, text, size - 1);
}
// Relies on data being an array member: sizeof of a pointer would give the pointer's size and cut
// the text there.
template <typename F> void set(F& f, const char* text) { set(f.data, sizeof f.data, text); }

// A Metric gas application with every kind of field away from its built-in value.
void fill_gas_application() {
    // Nothing else in this function chooses the unit systems, so the 1s expected at offsets 4 and
    // 5 of the encoded file come from these two rows by way of apply_unit_systems.
    units_table[1].sel = units_table[2].sel = 1;
    set(units_table[1], "Metric");
    set(units_table[2], "Metric");
    apply_unit_systems(false);
    for (int n = 0; n < kFcFields; ++n) {
        // As typed: no longer than the field takes.
        set(FC_EDITBASE[n], ("v" + std::to_string(n)).substr(0, FC_EDITBASE[n].width).c_str());
        // Odd fields are enabled and even ones are not, so a reader that is off by one field gets
        // the flags wrong.
        FC_EDITBASE[n].enabled = static_cast<std::uint8_t>(n % 2);
    }
    set(FC_EDITBASE[fc::Model], "QA01-10-H-T2");
    set(FC_EDITBASE[fc::FluidType], "Gas");
    set(FC_EDITBASE[fc::FluidName], ""); // an empty fluid name
    set(FC_EDITBASE[fc::Spare], "N/A");
    set(FC_EDITBASE[fc::BaseDensity], "N/A");
    set(FC_EDITBASE[fc::Schedule], "DUCT");
    set(FC_EDITBASE[fc::Width], "1200.5"); // a duct
    // Lists are pointers here, but the file holds row numbers of translation tables instead. A
    // list assigned below must therefore have a row there, or it can't come back from a round
    // trip.
    FC_EDITBASE[fc::FluidType].sel = 1;
    FC_EDITBASE[fc::FluidName].menuptr = gas_name_list;
    FC_EDITBASE[fc::Calculate].menuptr = gas_goal_list;
    FC_EDITBASE[fc::Calculate].sel = 5;
    FC_EDITBASE[fc::FlowUnit].menuptr = std_gas_flow_units_metric.names;
    FC_EDITBASE[fc::FlowUnit].sel = 4;
    FC_EDITBASE[fc::DensityUnit].menuptr = gas_density_units_metric.names;
    FC_EDITBASE[fc::DensityUnit].sel = 5;
    // The three flow fields share one factor table, and so do the three density fields. The file
    // has a single index byte for each group, at 3346 and 3347, so different factors within a
    // group could not be stored.
    for (int i = 0; i < 3; ++i) {
        FC_EDITBASE[fc::Flow + i].convptr = act_gas_flow_units_metric.factors;
        FC_EDITBASE[fc::Density + i].convptr = gas_density_units_metric.factors;
    }
    FC_EDITBASE[fc::PresUnit].sel = 3;
    FC_EDITBASE[fc::PresKind].sel = 1;
    FC_EDITBASE[fc::TempUnit].sel = 1;
    FC_EDITBASE[fc::DPUnit].sel = 2;
    FC_EDITBASE[fc::Schedule].sel = 3;

    // Entries of the dialog tables count from 1. Each text is made of a letter for its table and
    // the entry number, so a text that lands in the wrong place is recognised at once.
    for (int n = 1; n <= 11; ++n) set(base_cond_table[n], ("b" + std::to_string(n)).c_str());
    // These five selections are stored together after the eleven texts: entries 2, 4, 6, 8 and 10
    // become the bytes 1, 4, 2, 1, 1 at offsets 1765 to 1769.
    base_cond_table[2].sel = 1;
    base_cond_table[4].sel = 4;
    base_cond_table[6].sel = 2;
    base_cond_table[8].sel = 1;
    base_cond_table[10].sel = 1;
    for (int n = 1; n <= 10; ++n) set(supp_info_table[n], ("s" + std::to_string(n)).c_str());
    // Entries 7 to 10 give the four selection bytes 1, 0, 3, 1 at offset 2156.
    supp_info_table[7].sel = 1;
    supp_info_table[8].sel = 0;
    supp_info_table[9].sel = 3;
    supp_info_table[10].sel = 1;
    for (int n = 1; n <= 31; ++n) set(tp_override_table[n], ("t" + std::to_string(n)).c_str());
    tp_override_table[1].sel = 0;
    // n % 5 is 2 for all six entries. With the 0 of entry 1 they make up the seven selection bytes
    // at offset 3152.
    for (int n : {2, 7, 12, 17, 22, 27}) tp_override_table[n].sel = static_cast<std::uint8_t>(n % 5);
    for (int n = 1; n <= 3; ++n) set(dim_override_table[n], ("d" + std::to_string(n)).c_str());
    dim_override_table[1].sel = 0;
    set(k_override_table[1], "Yes");
    set(k_override_table[2], "0.6123");
    k_override_table[1].sel = 0;

    // The last component gets 2 and the other four get 1, which shows as 1, 1, 1, 1, 2 at offsets
    // 3321 to 3325.
    for (int c = 0; c < 5; ++c) sensor_config_table[c].sel = static_cast<std::uint8_t>(c == 4 ? 2 : 1);
    // The lists of components 1, 3 and 4 go into the last three index bytes of the file, 3348 to
    // 3350.
    sensor_config_table[1].list = sensor_size_list_b;
    sensor_config_table[3].list = head_list_3;
    sensor_config_table[4].list = flanged_valve_list_8;
    std::strcpy(sensor_config_table[4].name, "Flange Style");
    // The changed flag is byte 6 of the file, so it takes part in every snapshot comparison too.
    app_changed = 1;
}

// State for comparison before and after a load. The defaulted operator compares factor tables by
// address, so a different table with equal numbers counts as a difference.
struct Snapshot {
    std::vector<std::byte> bytes;
    std::vector<PickList> lists;
    std::vector<const float*> factors;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Everything a file can change: the stored bytes and the lists and factors named by index.
Snapshot snapshot() {
    // The bytes alone would not be enough: lists such as that of PresUnit have no index in the
    // file and follow from the unit system. Adding the pointers of all fields and components makes
    // a wrong one visible.
    Snapshot s{encoded(), {}, {}};
    for (const ScreenField& f : FC_EDITBASE) {
        s.lists.push_back(f.menuptr);
        s.factors.push_back(f.convptr);
    }
    for (const SensorComponent& c : sensor_config_table) s.lists.push_back(c.list);
    return s;
}

class AppFileTest : public ProgramTest {};

// Offsets and bytes of the current layout, worked out from its table.
TEST_F(AppFileTest, EveryFieldAtItsOffset) {
    fill_gas_application();
    // Field 36 is the last one, so its selection is the final byte before the base condition
    // texts: 7 + 38 * 36 + 37 = 1412. A distinct value there shows where the field table ends.
    FC_EDITBASE[36].sel = 0x5A;
    auto b = encoded();
    ASSERT_EQ(b.size(), 3351u);
    // Compares as many bytes as the list names. A 0 at the end of a list checks the terminator as
    // well.
    auto at = [&](std::size_t off, std::initializer_list<int> want) {
        std::vector<std::byte> got(b.begin() + static_cast<long>(off),
                                   b.begin() + static_cast<long>(off + want.size()));
        EXPECT_EQ(got, bytes_of(want)) << "offset " << off;
    };
    at(0, {0xF6, 0x91, 0x3E, 0x00});
    at(4, {1, 1, 1}); // base units, pipe units, changed
    at(7, {'Q', 'A', '0', '1', '-', '1', '0', '-', 'H', '-', 'T', '2', 0});
    // A field takes 38 bytes: 36 of text, then enabled, then sel. Field 36 thus starts at 7 + 38 *
    // 36 = 1375.
    at(7 + 36, {0, 0}); // field 0: enabled, sel
    at(7 + 38 * 36, {'v', '3', '6', 0});
    at(7 + 38 * 36 + 36, {0, 0x5A});
    at(1413, {'b', '1', 0});
    at(1413 + 32 * 10, {'b', '1', '1', 0});
    at(1765, {1, 4, 2, 1, 1});
    at(1770, {'M', 'e', 't', 'r', 'i', 'c', 0});
    // In the units table each selection directly follows its own text. Byte 1802 closes entry 1,
    // whose text began at 1770, and 1803 begins the text of entry 2.
    at(1802, {1, 'M'});
    at(1835, {1, 's', '1', 0});
    at(1836 + 32 * 9, {'s', '1', '0', 0});
    at(2156, {1, 0, 3, 1});
    at(2160, {'t', '1', 0});
    at(2160 + 32 * 30, {'t', '3', '1', 0});
    at(3152, {0, 2, 2, 2, 2, 2, 2});
    at(3159, {'d', '1', 0});
    // Three texts of 32 bytes from 3159 end at 3255, where the single selection of this table
    // stands; the next table's texts begin right after it.
    at(3255, {0, 'Y', 'e', 's', 0});
    at(3256 + 32, {'0', '.', '6', '1', '2', '3', 0});
    at(3320, {0, 1, 1, 1, 1, 2});
    // The name has 12 letters and is padded with zeros to 16 bytes, so the index bytes start at
    // 3326 + 16 = 3342.
    at(3326, {'F', 'l', 'a', 'n', 'g', 'e', ' ', 'S', 't', 'y', 'l', 'e', 0, 0, 0, 0});
    // Rows of the translation tables: gas names 3, gas goals 0, Metric standard gas
    // flows 11, Metric gas densities 17; factors Metric actual gas 4, Metric gas
    // density 9; sensor size list b 22, head list 3 25, flanged valve list 8 31.
    at(3342, {3, 0, 11, 17, 4, 9, 22, 25, 31});
}

TEST_F(AppFileTest, RoundTripReproducesTheApplication) {
    fill_gas_application();
    Snapshot before = snapshot();
    // Without the reset, the checks below would also pass if load did nothing, since the tables
    // would still hold the filled values.
    reset_program_state();
    ASSERT_EQ(load(before.bytes), 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_STREQ(FC_EDITBASE[fc::Spare].data, "N/A");
    EXPECT_STREQ(FC_EDITBASE[fc::FluidName].data, "");
    EXPECT_EQ(FC_EDITBASE[fc::FlowUnit].menuptr, std_gas_flow_units_metric.names);
    EXPECT_EQ(FC_EDITBASE[fc::Flow + 2].convptr, act_gas_flow_units_metric.factors);
    EXPECT_EQ(sensor_config_table[4].list, flanged_valve_list_8);
    // The file's unit systems are applied before the texts are read: Metric lists
    // although the defaults are US.
    EXPECT_EQ(base_units, 1);
    EXPECT_EQ(FC_EDITBASE[fc::PresUnit].menuptr, pres_units_metric.names);
    EXPECT_EQ(FC_EDITBASE[fc::Schedule].menuptr, schedule_list_metric);
    EXPECT_EQ(base_cond_table[4].menuptr, pres_units_metric.names);
    EXPECT_EQ(supp_info_table[9].menuptr, pres_units_metric.names);
}

TEST_F(AppFileTest, AModelWithoutAValveReadsBackWithoutOne) {
    fill_gas_application();
    sensor_config_table[4].list = nullptr;
    auto b = encoded();
    // Byte 3350 is the last of the file and holds the valve list's index. A null list is written
    // as a number of 35 or more, which names no row, and the loader turns that back into a null
    // pointer.
    EXPECT_GE(static_cast<int>(b[3350]), 35);
    reset_program_state();
    ASSERT_EQ(load(b), 1);
    EXPECT_EQ(sensor_config_table[4].list, nullptr);
}

TEST_F(AppFileTest, EveryAcceptedHeaderReadsTheCurrentLayout) {
    fill_gas_application();
    Snapshot before = snapshot();
    for (auto h : {std::array{0xF6, 0x91, 0x3E, 0x00}, std::array{0xE5, 0xC7, 0x2D, 0x00},
                   std::array{0x09, 0x52, 0x2F, 0x00}, std::array{0xEE, 0x0A, 0x3D, 0x00}}) {
        // Just the first four bytes differ from the original file. The snapshot after loading
        // encodes the tables anew and so carries the current header, which is why it equals the
        // first one for the other headers too.
        auto b = before.bytes;
        for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::byte>(h[static_cast<std::size_t>(i)]);
        reset_program_state();
        ASSERT_EQ(load(b), 1);
        EXPECT_EQ(snapshot(), before) << std::hex << h[0];
    }
}

TEST_F(AppFileTest, UnknownFilesAreRejectedAndChangeNothing) {
    fill_gas_application();
    Snapshot before = snapshot();
    // 3350 and 3352 lie on either side of the current size, and 3791, 3793, 3857 and 3859 on
    // either side of the previous sizes 3792 and 3858. Length 3351 has the right size but the
    // wrong header.
    const std::size_t lengths[] = {0, 3, 100, 3350, 3351, 3352, 3791, 3793, 3857, 3859, 8000};
    for (std::size_t len : lengths) {
        std::vector<std::byte> b(len, std::byte{0x41});
        // The rejection message waits for a key. The check that no keys are left proves it was
        // shown and answered once.
        io.keys({Enter});
        EXPECT_EQ(load(b), -1) << len;
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_NE(platform::frame_row(io.key_frames().back(), 11)
                      .find("Incompatable QUANTRIX file format - unable to read"),
                  std::string::npos);
        // Rejection has to come before any table is touched, or the filled application would be
        // partly overwritten here.
        EXPECT_EQ(snapshot(), before) << len;
    }
}

TEST_F(AppFileTest, HostileBytesStayInsideTheTables) {
    // An accepted header, then every other byte 0xFF: no terminators, indices and
    // selections far outside their lists.
    std::vector<std::byte> b(kAppFileSize, std::byte{0xFF});
    b[0] = std::byte{0xF6}, b[1] = std::byte{0x91}, b[2] = std::byte{0x3E}, b[3] = std::byte{0};
    ASSERT_EQ(load(b), 1);
    for (const ScreenField& f : FC_EDITBASE) {
        EXPECT_EQ(std::strlen(f.data), f.width); // cut to the field
        EXPECT_EQ(f.enabled, 1);
    }
    for (int n : {fc::FluidName, fc::Calculate, fc::FlowUnit, fc::DensityUnit})
        EXPECT_EQ(FC_EDITBASE[n].menuptr, nullptr);
    EXPECT_EQ(FC_EDITBASE[fc::Flow].convptr, nullptr);
    EXPECT_EQ(FC_EDITBASE[fc::Density].convptr, nullptr);
    // A selection beyond the end of its list becomes 0, the first entry, and is not clamped to the
    // last one.
    EXPECT_EQ(FC_EDITBASE[fc::PresUnit].sel, 0); // beyond "ATM"
    EXPECT_EQ(base_cond_table[4].sel, 0);
    EXPECT_EQ(std::strlen(base_cond_table[1].data), base_cond_table[1].width);
    EXPECT_EQ(std::strlen(sensor_config_table[4].name), 12u); // as long as "Access Valve"
    EXPECT_EQ(sensor_config_table[1].list, nullptr);
    EXPECT_EQ(base_units, 0);

    // A flow unit list whose factors are not those of the flows: no factors at all.
    fill_gas_application();
    auto g = encoded();
    // Row 0 is a valid factor table by itself, and the list byte 3344 still names the Metric
    // flows. It is the pair that doesn't fit, and then the fields get no factors instead of
    // converting with the wrong ones.
    g[3346] = std::byte{0}; // US mass flow factors beside a Metric standard gas list
    ASSERT_EQ(load(g), 1);
    EXPECT_EQ(FC_EDITBASE[fc::Flow].convptr, nullptr);

    // Every shorter file with an accepted header: what it holds is read, the rest keeps.
    for (std::size_t len = 0; len <= kAppFileSize; len += 7) {
        std::vector<std::byte> s(b.begin(), b.begin() + static_cast<long>(len));
        if (len < 4) io.keys({Enter}); // too short for a header: rejected with the message
        ASSERT_EQ(load(s), len < 4 ? -1 : 1) << len;
    }
}

TEST_F(AppFileTest, ShortFileKeepsTheFieldsBeyondItsEnd) {
    fill_gas_application();
    auto b = encoded();
    b.resize(3159); // ends before the dimension override texts
    set(dim_override_table[2], "kept");
    set(tp_override_table[5], "old");
    // Both texts were changed after encoding. The file's "d2" was cut off, so "kept" stays, while
    // the bytes of "t5" are still there and replace "old".
    ASSERT_EQ(load(b), 1);
    EXPECT_STREQ(dim_override_table[2].data, "kept");
    EXPECT_STREQ(tp_override_table[5].data, "t5");
}

// A previous version's file built field by field from its reading order.
class PreviousFile {
public:
    explicit PreviousFile(int version) : v_(version) {}
    void u8(int x) { b_.push_back(static_cast<std::byte>(x)); }
    void u32(std::uint32_t x) {
        // Lowest byte first: 0x3988 becomes 0x88, 0x39, 0, 0.
        for (int i = 0; i < 4; ++i) u8(static_cast<int>(x >> (8 * i) & 0xFF));
    }
    // Pads with zeros up to n. A text of n or more characters fills the space without a
    // terminator.
    void text(const std::string& s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
    }
    // The resize must come before the two writes at 3648 and 3649, and length must exceed 3649.
    // These bytes overlay a dialog record: 3648 is byte 19 of the text of pressure override 25,
    // which starts at 3629, well behind the end of "t25".
    std::vector<std::byte> finish(std::size_t length, int base, int pipe) {
        b_.resize(length);
        b_[3648] = static_cast<std::byte>(base);
        b_[3649] = static_cast<std::byte>(pipe);
        return b_;
    }
    int version() const { return v_; }

private:
    int v_;
    std::vector<std::byte> b_;
};

// Builds the older layout, in which each field is a 46 byte record: 36 of text, enabled, a 4 byte
// list value, sel and a 4 byte factor value. The 37 fields end at 46 * 37 = 1702, where the dialog
// records begin.
std::vector<std::byte> previous_file(int version) {
    PreviousFile f(version);
    bool v1 = version == 1;
    for (int n = 0; n < kFcFields; ++n) {
        f.text("p" + std::to_string(n), 36);
        f.u8(n % 2);
        std::uint32_t list = 0x1234; // in no row: unused for these fields
        // The same list has a different value in each version, here always 0x68 apart (0x3920 and
        // 0x3988), so the loader must know the version before it can look a value up.
        if (n == 7) list = v1 ? 0x3920 : 0x3988;  // gas names
        if (n == 8) list = v1 ? 0x3902 : 0x396A;  // gas goals
        if (n == 13) list = v1 ? 0x3892 : 0x38FA; // Metric standard gas flows
        if (n == 31) list = v1 ? 0x3794 : 0x37FC; // Metric gas densities
        f.u32(list);
        f.u8(n == 13 ? 2 : 1);
        std::uint32_t factors = 0x4321;
        // Among the flow and density fields, just 10 and 27 carry a known factor value. The test
        // still expects the tables at Flow + 1 and Density + 2, so the loader has to pass the
        // value on to the whole group.
        if (n == 10) factors = v1 ? 0x38AE : 0x3916; // Metric actual gas flows
        if (n == 27) factors = v1 ? 0x37A2 : 0x380A; // Metric gas densities
        f.u32(factors);
    }
    auto dialog = [&](const char* prefix, int count) {
        for (int n = 1; n <= count; ++n) {
            // A dialog record takes 32 + 4 + 1 + 4 = 41 bytes.
            f.text(prefix + std::to_string(n), 32);
            f.u32(0x3920);
            f.u8(n == 1 ? 1 : 0);
            f.u32(0x38AE);
        }
    };
    dialog("b", 11);
    dialog("u", 2);
    dialog("s", 10);
    dialog("t", 31);
    dialog("d", 3);
    // The 57 dialog records bring the data to 1702 + 57 * 41 = 4039 bytes, and finish cuts them to
    // the version's length. There is no header: the file starts with the text "p0", so the length
    // tells the version.
    return f.finish(v1 ? 3792 : 3858, 1, 1);
}

TEST_F(AppFileTest, PreviousVersionsAreTranslatedThroughTheirColumn) {
    // Version 1 holds the dialog fields up to the text and selection of
    // pressure override field 28; version 2 up to field 29 (41 bytes a field
    // from offset 1702).
    struct Case {
        int version;
        int last_tp;
    };
    for (Case c : {Case{1, 28}, Case{2, 29}}) {
        reset_program_state();
        // Marks all entries, so that the first one beyond the file's end can be seen to keep its
        // text.
        for (int n = 1; n <= 31; ++n) set(tp_override_table[n], "old");
        // No key is supplied: the translation notice is shown for at least a second and goes on by
        // itself.
        io.keys({});
        ASSERT_EQ(load(previous_file(c.version)), 1) << c.version;
        EXPECT_NE(platform::frame_row(io.sleep_frames().front(), 25)
                      .find("Previous version of file detected - Translating to Version 4..."),
                  std::string::npos);
        EXPECT_GE(io.slept_millis(), 1000);
        EXPECT_STREQ(FC_EDITBASE[0].data, "p0");
        EXPECT_STREQ(FC_EDITBASE[36].data, "p36");
        EXPECT_EQ(FC_EDITBASE[5].enabled, 1);
        EXPECT_EQ(FC_EDITBASE[13].sel, 2);
        EXPECT_EQ(FC_EDITBASE[fc::FluidName].menuptr, gas_name_list);
        EXPECT_EQ(FC_EDITBASE[fc::Calculate].menuptr, gas_goal_list);
        EXPECT_EQ(FC_EDITBASE[fc::FlowUnit].menuptr, std_gas_flow_units_metric.names);
        EXPECT_EQ(FC_EDITBASE[fc::DensityUnit].menuptr, gas_density_units_metric.names);
        EXPECT_EQ(FC_EDITBASE[fc::Flow + 1].convptr, act_gas_flow_units_metric.factors);
        EXPECT_EQ(FC_EDITBASE[fc::Density + 2].convptr, gas_density_units_metric.factors);
        // Unit systems from offset 3648: Metric lists on the unit fields.
        EXPECT_EQ(base_units, 1);
        EXPECT_EQ(pipe_units, 1);
        EXPECT_EQ(FC_EDITBASE[fc::PresUnit].menuptr, pres_units_metric.names);
        EXPECT_EQ(FC_EDITBASE[fc::Schedule].menuptr, schedule_list_metric);
        EXPECT_STREQ(base_cond_table[11].data, "b11");
        // The file sets the selection of entry 1 alone in each dialog table, so a 1 here would
        // mean that a neighbour's record was read.
        EXPECT_EQ(base_cond_table[2].sel, 0);
        EXPECT_STREQ(units_table[2].data, "u2");
        EXPECT_STREQ(supp_info_table[10].data, "s10");
        EXPECT_STREQ(tp_override_table[c.last_tp].data, ("t" + std::to_string(c.last_tp)).c_str());
        EXPECT_STREQ(tp_override_table[c.last_tp + 1].data, "old");
    }
}

TEST_F(AppFileTest, PreviousValueInNoRowGivesNoList) {
    auto b = previous_file(2);
    // Field 7's list value (offset 46 * 7 + 37): version 1's gas names, not version 2's.
    std::size_t at = 46 * 7 + 37;
    // Writes 0x3920 with its low byte first. Version 2's value for this list is 0x3988, so a
    // loader that searched both columns would wrongly find the gas names.
    b[at] = std::byte{0x20}, b[at + 1] = std::byte{0x39};
    ASSERT_EQ(load(b), 1);
    EXPECT_EQ(FC_EDITBASE[fc::FluidName].menuptr, nullptr);
}

// --- Files on the disk ------------------------------------------------------

class AppFileDiskTest : public AppFileTest {
protected:
    TempDir dir;
    // Three bytes are far from kAppFileSize, so the size alone tells whether the file was
    // replaced.
    std::vector<std::byte> old_bytes = bytes_of({'o', 'l', 'd'});
};

TEST_F(AppFileDiskTest, WriteAndReadAFile) {
    fill_gas_application();
    Snapshot before = snapshot();
    std::string path = dir.file("plant.app");
    ASSERT_EQ(app_file_write(path.c_str(), 0), 1); // a new file: no question
    EXPECT_EQ(file_bytes(path), before.bytes);
    // The directory holds nothing but the new file, so no temporary file is left after a
    // successful write.
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"plant.app"});
    reset_program_state();
    ASSERT_EQ(app_file_read(path.c_str()), 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AppFileDiskTest, OpenFailuresReadAsNotFound) {
    EXPECT_EQ(app_file_read(dir.file("missing").c_str()), 0);
    EXPECT_EQ(app_file_read(dir.path().c_str()), 0); // a directory
}

TEST_F(AppFileDiskTest, OverwriteIsAskedOnlyWhenAllowed) {
    std::string path = dir.file("plant.app");
    put_file(path, old_bytes);
    io.keys({Enter}); // CANCEL is preselected
    // Declining gives 0, which differs from the -1 of a failed write; 1 means written.
    EXPECT_EQ(app_file_write(path.c_str(), 0), 0);
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find("File exists; Overwrite it?"),
              std::string::npos);
    EXPECT_EQ(file_bytes(path), old_bytes);
    io.keys({Left, Enter});
    EXPECT_EQ(app_file_write(path.c_str(), 0), 1);
    EXPECT_EQ(file_bytes(path).size(), kAppFileSize);
    put_file(path, old_bytes);
    EXPECT_EQ(app_file_write(path.c_str(), 1), 1); // Save and Close: no question
    // Checked after the last write: all scripted keys were used by the two questions before it.
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(file_bytes(path).size(), kAppFileSize);
}

TEST_F(AppFileDiskTest, ReadOnlyDirectoryLeavesTheOldFile) {
    std::string sub = dir.file("ro");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    std::string path = sub + "/plant.app";
    // Mounted before the old file is put there, since a mount over the directory would hide a file
    // written earlier.
    ScopedTmpfs fs(sub, "64k");
    put_file(path, old_bytes);
    if (fs.mounted()) {
        ASSERT_TRUE(fs.remount_read_only());
    } else {
        ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
        // Permission bits don't stop root, so the test can't produce the failure there and is
        // skipped.
        if (::access(sub.c_str(), W_OK) == 0) GTEST_SKIP() << "the directory stays writable here";
    }
    EXPECT_EQ(app_file_write(path.c_str(), 1), -1);
    EXPECT_EQ(file_bytes(path), old_bytes);
    EXPECT_EQ(dir_names(sub), std::vector<std::string>{"plant.app"});
}

TEST_F(AppFileDiskTest, FullFileSystemLeavesTheOldFile) {
    std::string sub = dir.file("full");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    std::string path = sub + "/plant.app";
    ScopedTmpfs fs(sub, "4k"); // one page, taken by the old file
    // 3000 bytes fit the one page. The new file needs 3351 bytes while the old one still exists,
    // so the write runs out of space before anything is replaced.
    std::vector<std::byte> old(3000, std::byte{0x5A});
    put_file(path, old);
    struct rlimit saved{};
    bool limited = false;
    if (!fs.mounted()) {
        // Where no file system can be mounted, a file size limit fails the write the same way.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        // Below the 3351 bytes to be written, and set after the old file of 3000 bytes was made.
        // Just the soft limit is lowered, so it can be raised again; with SIGXFSZ ignored, the
        // write returns an error instead of ending the process.
        small.rlim_cur = 1000;
        limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        ASSERT_TRUE(limited);
    }
    int result = app_file_write(path.c_str(), 1);
    // Lifted before the checks, because the limit holds for every file this process writes.
    if (limited) ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(file_bytes(path), old);
    EXPECT_EQ(dir_names(sub), std::vector<std::string>{"plant.app"});
}

} // namespace
