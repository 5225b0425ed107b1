/*
 * Keeps the monitor, printer and representative tables in a fixed layout of fields without tags.
 * setup_read loads the file into a buffer, and setup_load chooses among the current layout, the
 * shorter one of the older headers and the previous version's records. Only the last gives 2,
 * which makes setup_read write the file anew.
 */
#include "store/setup_file.h"

#include <array>
#include <optional>

#include "model/dialog_tables.h"
#include "platform/files/atomic_file.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "store/file_header.h"
#include "store/file_io.h"
#include "store/table_io.h"

namespace {

constexpr const char* kCorrupted = "Encountered currupted qtx.ini file.  Please update...";
constexpr const char* kUpdating = "Previous qtx.ini file detected - Updating to Version 4...";
constexpr int kOlderPrinterFields = 3; // printer, extended characters, set-up string
constexpr std::size_t kPrevRecord = 50, kPrevTextAt = 3, kPrevSelAt = 44;
constexpr std::size_t kReadLimit = 4096;

// A previous version's record: the text from its byte 3, the selection in its
// byte 44; a record the file does not hold in full leaves its field as it was.
void read_record(std::span<const std::byte> bytes, std::size_t index, EditField& f, bool with_sel) {
    std::size_t at = index * kPrevRecord;
    if (at + kPrevRecord > bytes.size()) return;
    // The reader is confined to this one record, so its offsets count from the record's start and
    // no read runs into the next.
    ByteReader r(bytes.subspan(at, kPrevRecord));
    r.seek(kPrevTextAt);
    read_text(r, f);
    r.seek(kPrevSelAt);
    if (with_sel) r.u8(f.sel);
}

void read_previous(std::span<const std::byte> bytes) {
    // One counter runs through all three tables, so the order of these loops is the order of
    // records in the file.
    std::size_t record = 0;
    for (int n = 1; n <= 15; ++n) read_record(bytes, record++, monitor_table[n], true);
    for (int n = 1; n <= kOlderPrinterFields; ++n) read_record(bytes, record++, printer_table[n], true);
    for (int n = 1; n <= 4; ++n) read_record(bytes, record++, rep_info_table[n], false);
}

} // namespace

// A field takes 32 bytes of text and, where kept, 1 of selection: 4 + 15 * 33 + 5 * 33 + 4 * 32 =
// 792, which is kSetupFileSize. A field added here changes that constant and needs the same step
// in setup_load.
void setup_encode(std::span<std::byte, kSetupFileSize> out) {
    ByteWriter w(out);
    write_header(w);
    write_fields(w, monitor_table, 1, 15, true);
    write_fields(w, printer_table, 1, 5, true);
    write_fields(w, rep_info_table, 1, 4, false);
}

int setup_load(std::span<const std::byte> bytes) {
    FileHeader h = header_of(bytes);
    int result = 1;
    if (is_accepted(h)) {
        ByteReader r(bytes);
        r.seek(4);
        read_fields(r, monitor_table, 1, 15, true);
        // Older headers hold two printer fields fewer, 66 bytes; reading five would take the
        // representative's texts for printer fields. Printer fields 4 and 5 then keep the values
        // they had.
        read_fields(r, printer_table, 1, is_current(h) ? 5 : kOlderPrinterFields, true);
        read_fields(r, rep_info_table, 1, 4, false);
    } else if (bytes.size() == kSetupPrevSize) {
        status_line(kUpdating);
        wait_seconds(2);
        read_previous(bytes);
        result = 2;
    } else {
        message_box(kCorrupted, kMsgOkOnly);
        return 0;
    }
    // The representative's fields are left out because no layout reads a selection for them.
    bound_sels(monitor_table);
    bound_sels(printer_table);
    return result;
}

int setup_write() {
    std::array<std::byte, kSetupFileSize> bytes{};
    setup_encode(bytes);
    return platform::write_file_atomic(kSetupFileName, bytes) ? 1 : 0;
}

int setup_read() {
    static std::array<std::byte, kReadLimit> buffer;
    std::optional<std::size_t> n = read_file_bytes(kSetupFileName, buffer);
    if (!n) return 0;
    int result = setup_load(std::span<const std::byte>(buffer.data(), *n));
    if (result == 2) setup_write();
    // A converted file counts as read even when writing it back failed; it is then converted again
    // at the next read.
    return result == 0 ? 0 : 1;
}
