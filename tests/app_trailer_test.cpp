// The application file's trailer: absent unless an input it holds is set, its
// layout at the offsets the README gives, the inputs read back, and every
// damaged, cut or newer trailer refused whole with nothing changed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "filesel/file_lists.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/cp437.h"
#include "store/app_file.h"
#include "store/crc32.h"
#include "tests/previous_version.h"
#include "tests/store_support.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

namespace {

using Bytes = std::vector<std::byte>;

// Encodes the program's current inputs as a save would and keeps only the bytes in use, since the
// buffer has room for the largest file. Two results that compare equal mean that nothing a save
// stores has changed, which is how the tests below detect a load that altered something.
Bytes whole_file() {
    std::array<std::byte, kAppFileMaxSize> out{};
    const std::size_t n = app_file_bytes(out);
    return Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

// The fixed layout alone, with no trailer even when trailer inputs are set, as the reference for
// the first kAppFileSize bytes of a whole file.
Bytes fixed_part() {
    Bytes out(kAppFileSize);
    app_file_encode(std::span<std::byte, kAppFileSize>(out.data(), kAppFileSize));
    return out;
}

// Clears the whole field first, so no tail of a longer earlier text stays behind the new one. The
// copy stops one byte short of the array, so a text that is too long is cut but still ends in a
// zero.
void set_text(EditField& f, const char* text) {
    std::memset(f.data, 0, sizeof f.data);
    std::strncpy(f.data, text, sizeof f.data - 1);
}

// IAPWS-IF97 and a viscosity in each column, in mPa·s.
void set_new_inputs() {
    // A selection field has both an index and the text shown for it. The trailer stores one byte
    // for each selection, so the read-back tests also check that loading restores the text.
    fluid_props_table[fp::Tables].sel = 1;
    set_text(fluid_props_table[fp::Tables], "IAPWS-IF97");
    fluid_props_table[fp::ViscosityUnit].sel = 1;
    set_text(fluid_props_table[fp::ViscosityUnit], "mPa·s"_cp);
    set_text(fluid_props_table[fp::ViscosityMax], "0.2800");
    set_text(fluid_props_table[fp::ViscosityNom], "0.3000");
    set_text(fluid_props_table[fp::ViscosityMin], "0.3500");
}

// The transmitter and accuracy inputs.
void set_transmitter_inputs() {
    const char* texts[] = {"150", "0.075", "1.0", "0.5"};
    // The transmitter inputs start at index 1 of their table, the texts at 0.
    for (int n = 1; n <= 4; ++n) set_text(transmitter_table[n], texts[n - 1]);
}

int u8_at(const Bytes& b, std::size_t at) { return static_cast<int>(b[at]); }
// Reads four bytes with the lowest first, working down from the highest: 26 39 F4 CB gives
// 0xCBF43926.
std::uint32_t u32_at(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
// Reads a text field of at most 32 bytes, ending at the first zero. A field with no zero gives all
// 32 characters, so the bytes up to there must exist.
std::string text_at(const Bytes& b, std::size_t at) {
    std::string s;
    for (std::size_t i = at; i < at + 32 && b[i] != std::byte{0}; ++i) s += static_cast<char>(b[i]);
    return s;
}

class AppTrailerTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::strcpy(FC_EDITBASE[fc::FluidName].data, "Water");
    }
    // Loads bytes that must be refused with the message; nothing may change.
    void expect_refused(const Bytes& b, const char* message, const std::string& what) {
        // Callers clear the inputs before this snapshot, so a trailer applied even in part before
        // its refusal would show as a difference.
        const Bytes before = whole_file();
        // Exactly one key is queued and must be used up, which shows that the refusal put up a
        // message and waited for it to be acknowledged.
        io.keys({Enter});
        EXPECT_EQ(app_file_load(b), -1) << what;
        EXPECT_EQ(io.keys_left(), 0u) << what;
        EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find(message), std::string::npos)
            << what;
        EXPECT_EQ(whole_file(), before) << what;
    }
};

// The trailer tests seal their own bytes with crc32, so a wrong checksum could agree with itself
// there. This known value ties it to the standard.
TEST(Crc32, StandardCheckValue) {
    const char* text = "123456789";
    Bytes b;
    for (const char* p = text; *p; ++p) b.push_back(static_cast<std::byte>(*p));
    EXPECT_EQ(crc32(b), 0xCBF43926u); // the check value of CRC-32/ISO-HDLC
}

TEST_F(AppTrailerTest, WithoutTheNewInputsTheFileIsTheFixedLayoutAlone) {
    EXPECT_EQ(whole_file(), fixed_part());
    // The viscosity unit alone, without a viscosity, asks for nothing.
    fluid_props_table[fp::ViscosityUnit].sel = 1;
    EXPECT_EQ(whole_file().size(), kAppFileSize);
}

// A file of every layout read, then saved, is the fixed layout alone: even
// after an application that had the new inputs was open.
TEST_F(AppTrailerTest, EveryVersionReadAndSavedHasNoTrailer) {
    const Bytes current = whole_file();
    Bytes other_header = current;
    // Only the first three bytes differ from the current file, so the same contents must load
    // under either header.
    other_header[0] = std::byte{0xE5}, other_header[1] = std::byte{0xC7}, other_header[2] = std::byte{0x2D};
    const Bytes files[] = {current, other_header, flow_test::previous_version_bytes(1),
                           flow_test::previous_version_bytes(2)};
    for (const Bytes& f : files) {
        // Set again before every load, because inputs left over from the open application would
        // make the next save grow a trailer.
        set_new_inputs();
        if (f.size() != kAppFileSize) io.keys({}); // the translation message waits on the clock only
        ASSERT_EQ(app_file_load(f), 1) << f.size();
        EXPECT_EQ(whole_file().size(), kAppFileSize) << f.size();
        EXPECT_EQ(whole_file(), fixed_part()) << f.size();
    }
}

TEST_F(AppTrailerTest, EachInputThatIsSetAddsTheTrailer) {
    for (int field : {fp::Tables, fp::ViscosityMax, fp::ViscosityNom, fp::ViscosityMin}) {
        // Each input is tried alone. Whichever it is, the trailer is written whole: 4 bytes of
        // mark, 2 of version, 2 of length, 226 of fields and 4 of check make 238.
        clear_fluid_props();
        if (field == fp::Tables) fluid_props_table[field].sel = 1;
        else set_text(fluid_props_table[field], "1.000");
        EXPECT_EQ(whole_file().size(), kAppFileSize + 238) << field;
    }
    // The loop above leaves a viscosity set, which would add the trailer by itself and hide a
    // transmitter field that failed to.
    clear_fluid_props();
    for (int field = 1; field <= 4; ++field) {
        clear_transmitter_inputs();
        set_text(transmitter_table[field], "1.0");
        EXPECT_EQ(whole_file().size(), kAppFileSize + 238) << "transmitter field " << field;
    }
}

// The layout of version 2, offsets from the start of the file.
TEST_F(AppTrailerTest, Version2FieldsAtTheirOffsets) {
    set_new_inputs();
    set_transmitter_inputs();
    const Bytes b = whole_file();
    ASSERT_EQ(b.size(), 3589u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + kAppFileSize), fixed_part());
    // The version byte follows the mark with no zero between them, so text_at runs on into it and
    // the result is cut to four characters.
    EXPECT_EQ(text_at(b, 3351).substr(0, 4), "QTXT");
    EXPECT_EQ(u8_at(b, 3355) | u8_at(b, 3356) << 8, 2);   // version
    // The length counts the fields only: 2 selection bytes and 7 texts of 32 bytes, 2 + 224 = 226.
    EXPECT_EQ(u8_at(b, 3357) | u8_at(b, 3358) << 8, 226); // n
    EXPECT_EQ(u8_at(b, 3359), 1);                        // IAPWS-IF97
    EXPECT_EQ(u8_at(b, 3360), 1);                        // mPa·s
    EXPECT_EQ(text_at(b, 3361), "0.2800");
    EXPECT_EQ(text_at(b, 3393), "0.3000");
    EXPECT_EQ(text_at(b, 3425), "0.3500");
    EXPECT_EQ(text_at(b, 3457), "150");
    EXPECT_EQ(text_at(b, 3489), "0.075");
    EXPECT_EQ(text_at(b, 3521), "1.0");
    EXPECT_EQ(text_at(b, 3553), "0.5");
    // The check covers the 8 header bytes and the 226 field bytes, 234 in all, and is stored right
    // after them at 3351 + 234 = 3585.
    EXPECT_EQ(u32_at(b, 3585), crc32(std::span(b).subspan(3351, 234)));
}

// A version 1 trailer (before the transmitter inputs) still reads; they take New's values.
TEST_F(AppTrailerTest, AVersion1TrailerReadsWithTheTransmitterInputsEmpty) {
    set_new_inputs();
    Bytes b = whole_file();
    // Version 1 ends after the three viscosities: 3351 + 8 + 2 + 3 * 32 = 3457. Cutting here drops
    // the transmitter texts and the old check.
    b.resize(3457); // the fields of version 1
    // Changing the low bytes is enough, as the high bytes of version 2 and length 226 are already
    // zero.
    b[3355] = std::byte{1};
    b[3357] = std::byte{98};
    // Taken after the header is changed, over 8 header and 98 field bytes; otherwise the trailer
    // would be refused as damaged.
    const std::uint32_t c = crc32(std::span(b).subspan(3351, 106));
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::byte>(c >> (8 * i) & 0xFF));
    ASSERT_EQ(b.size(), 3461u);
    clear_fluid_props();
    // Filled in so that the empty texts expected below can only come from the load.
    set_transmitter_inputs();
    ASSERT_EQ(app_file_load(b), 1);
    EXPECT_STREQ(fluid_props_table[fp::ViscosityNom].data, "0.3000");
    for (int n = 1; n <= 4; ++n) EXPECT_STREQ(transmitter_table[n].data, "") << n;
}

TEST_F(AppTrailerTest, TransmitterInputsReadBack) {
    set_transmitter_inputs();
    const Bytes b = whole_file();
    clear_transmitter_inputs();
    ASSERT_EQ(app_file_load(b), 1);
    EXPECT_STREQ(transmitter_table[1].data, "150");
    EXPECT_STREQ(transmitter_table[4].data, "0.5");
    // Comparing the whole file also covers transmitter fields 2 and 3, which are not checked by
    // name.
    EXPECT_EQ(whole_file(), b);
}

TEST_F(AppTrailerTest, InputsReadBackAndTheFileSavesAgainTheSame) {
    set_new_inputs();
    const Bytes b = whole_file();
    clear_fluid_props();
    ASSERT_EQ(app_file_load(b), 1);
    EXPECT_EQ(app_steam_tables(), SteamTables::IF97);
    EXPECT_STREQ(fluid_props_table[fp::Tables].data, "IAPWS-IF97");
    EXPECT_STREQ(fluid_props_table[fp::ViscosityUnit].data, "mPa·s"_cp);
    EXPECT_STREQ(fluid_props_table[fp::ViscosityNom].data, "0.3000");
    EXPECT_STREQ(FC_EDITBASE[fc::FluidName].data, "Water");
    EXPECT_EQ(whole_file(), b);
}

TEST_F(AppTrailerTest, AFileWithoutTrailerTakesNewsValues) {
    const Bytes plain = whole_file();
    // Set after the plain file was taken, so the load has to reset inputs that the file says
    // nothing about.
    set_new_inputs();
    set_transmitter_inputs();
    ASSERT_EQ(app_file_load(plain), 1);
    EXPECT_EQ(app_steam_tables(), SteamTables::IFC67);
    EXPECT_STREQ(fluid_props_table[fp::ViscosityMax].data, "");
    EXPECT_STREQ(transmitter_table[1].data, "");
    EXPECT_EQ(whole_file(), plain);
}

TEST_F(AppTrailerTest, ACutTrailerIsRefusedAtEveryLength) {
    set_new_inputs();
    const Bytes b = whole_file();
    clear_fluid_props();
    // Starts one byte past the fixed layout, because a file of exactly that size is valid without
    // a trailer. The lengths tried include 3461, the size of a file with a version 1 trailer,
    // which must still fail here because the header says version 2.
    for (std::size_t len = kAppFileSize + 1; len < b.size(); ++len)
        expect_refused(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(len)),
                       kTrailerDamaged, "cut at " + std::to_string(len));
    Bytes longer = b;
    longer.push_back(std::byte{0});
    expect_refused(longer, kTrailerDamaged, "one byte more");
}

TEST_F(AppTrailerTest, AnyDamagedByteIsRefused) {
    set_new_inputs();
    const Bytes b = whole_file();
    clear_fluid_props();
    for (std::size_t at = kAppFileSize; at < b.size(); ++at) {
        Bytes d = b;
        // Flips one bit in each byte in turn, the check's own bytes included. In the low version
        // byte it turns 2 into 18, and the message must still be the one for damage, so the check
        // has to be judged before the version.
        d[at] ^= std::byte{0x10};
        expect_refused(d, kTrailerDamaged, "byte " + std::to_string(at));
    }
}

// A trailer whose check holds but whose version or length this program does not know.
TEST_F(AppTrailerTest, UnknownVersionsAndLengthsAreRefused) {
    set_new_inputs();
    const Bytes b = whole_file();
    clear_fluid_props();
    // Builds a trailer with a valid check around a chosen version: drops the old check, appends
    // zero bytes to the fields, rewrites version and length, then seals it. With 40 extra bytes
    // the length is 266, stored as 0A 01. Only the version and length rules can then cause a
    // refusal.
    auto resealed = [&](int version, std::size_t extra) {
        Bytes d(b.begin(), b.end() - 4);
        d.insert(d.end(), extra, std::byte{0});
        d[3355] = static_cast<std::byte>(version);
        const std::size_t n = d.size() - kAppFileSize - 8;
        d[3357] = static_cast<std::byte>(n & 0xFF);
        d[3358] = static_cast<std::byte>(n >> 8);
        const std::uint32_t c = crc32(std::span(d).subspan(kAppFileSize));
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::byte>(c >> (8 * i) & 0xFF));
        return d;
    };
    expect_refused(resealed(3, 40), kTrailerNewer, "version 3");
    expect_refused(resealed(0, 0), kTrailerDamaged, "version 0");
    expect_refused(resealed(2, 1), kTrailerDamaged, "version 2, one byte long");
    expect_refused(resealed(1, 0), kTrailerDamaged, "version 1 with the fields of version 2");
    // The control case: it loads, so the refusals above are not caused by the resealing itself.
    EXPECT_EQ(app_file_load(resealed(2, 0)), 1); // the same bytes, sealed again
}

TEST_F(AppTrailerTest, StoredSelectionsBeyondTheirListsTakeTheFirstEntry) {
    set_new_inputs();
    Bytes b = whole_file();
    // Both values lie past the end of their lists, and 0xFF would be -1 if taken as a signed byte.
    // The check is then recomputed, or the file would be refused before the selections are looked
    // at.
    b[3359] = std::byte{7};
    b[3360] = std::byte{0xFF};
    const std::uint32_t c = crc32(std::span(b).subspan(3351, 234));
    for (int i = 0; i < 4; ++i) b[3585 + static_cast<std::size_t>(i)] = static_cast<std::byte>(c >> (8 * i) & 0xFF);
    ASSERT_EQ(app_file_load(b), 1);
    EXPECT_EQ(app_steam_tables(), SteamTables::IFC67);
    EXPECT_STREQ(fluid_props_table[fp::Tables].data, "IFC-67");
    EXPECT_STREQ(fluid_props_table[fp::ViscosityUnit].data, "cP");
}

TEST_F(AppTrailerTest, TheFileListShowsFilesWithATrailer) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The pattern has no directory, so the listing works on the current one. That is shared by the
    // whole process, hence the return to the old one before the result is checked.
    std::filesystem::current_path(dir.path());
    // The files hold only zeros, so what is listed cannot depend on a valid trailer. 3351 is the
    // fixed layout and 3461 adds a version 1 trailer; 3462 and 3400 fit no layout and must be left
    // out.
    for (auto [name, size] : {std::pair{"plain.app", 3351}, {"if97.app", 3461}, {"odd.app", 3462},
                              {"cut.app", 3400}})
        put_file(name, Bytes(static_cast<std::size_t>(size), std::byte{0}));
    std::string pattern = "*.*";
    std::vector<std::string> names;
    for (const ListEntry& e : list_files(pattern)) names.push_back(e.text);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(names, (std::vector<std::string>{"if97.app", "plain.app"}));
}

TEST_F(AppTrailerTest, SavedAndOpenedOnDisk) {
    TempDir dir;
    set_new_inputs();
    const Bytes b = whole_file();
    ASSERT_EQ(app_file_write(dir.file("a").c_str(), 1), 1);
    // The file on disk must match the encoding in memory byte for byte, so the tests above that
    // work on memory also hold for saved files.
    EXPECT_EQ(file_bytes(dir.file("a")), b);
    clear_fluid_props();
    ASSERT_EQ(app_file_read(dir.file("a").c_str()), 1);
    EXPECT_EQ(whole_file(), b);
}

} // namespace
