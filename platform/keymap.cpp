/*
 * Builds the 16-bit key code of a character by looking up its scan code in a table of US keys and
 * putting it above the character byte. Keys without a printable pair in that table are settled in
 * char_key itself.
 */
#include "platform/keymap.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

struct ScanRow {
    std::uint8_t scan;
    const char* chars; // the unshifted and the shifted character
};

// Scan code set 1 of the US keyboard, the codes the BIOS reports.
constexpr std::array<ScanRow, 47> kScanRows = {{
    {0x02, "1!"}, {0x03, "2@"}, {0x04, "3#"}, {0x05, "4$"}, {0x06, "5%"}, {0x07, "6^"},
    {0x08, "7&"}, {0x09, "8*"}, {0x0A, "9("}, {0x0B, "0)"}, {0x0C, "-_"}, {0x0D, "=+"},
    {0x10, "qQ"}, {0x11, "wW"}, {0x12, "eE"}, {0x13, "rR"}, {0x14, "tT"}, {0x15, "yY"},
    {0x16, "uU"}, {0x17, "iI"}, {0x18, "oO"}, {0x19, "pP"}, {0x1A, "[{"}, {0x1B, "]}"},
    {0x1E, "aA"}, {0x1F, "sS"}, {0x20, "dD"}, {0x21, "fF"}, {0x22, "gG"}, {0x23, "hH"},
    {0x24, "jJ"}, {0x25, "kK"}, {0x26, "lL"}, {0x27, ";:"}, {0x28, "'\""}, {0x29, "`~"},
    {0x2B, "\\|"}, {0x2C, "zZ"}, {0x2D, "xX"}, {0x2E, "cC"}, {0x2F, "vV"}, {0x30, "bB"},
    {0x31, "nN"}, {0x32, "mM"}, {0x33, ",<"}, {0x34, ".>"}, {0x35, "/?"},
}};

std::uint8_t scan_of(unsigned char ch) {
    // strchr also finds the terminating NUL, so without the test on ch, character 0 would match
    // the first row.
    for (const ScanRow& r : kScanRows)
        if (ch && std::strchr(r.chars, ch)) return r.scan;
    return 0;
}

} // namespace

std::uint16_t char_key(unsigned char ch) {
    std::uint8_t scan = 0;
    switch (ch) {
    case 8: scan = 0x0E; break;
    case 9: scan = 0x0F; break;
    case 13: scan = 0x1C; break;
    case 27: scan = 0x01; break;
    case ' ': scan = 0x39; break;
    default:
        // Code 3 becomes 'c', scan code 0x2E, so the result is 0x2E03.
        if (ch >= 1 && ch <= 26) scan = scan_of(static_cast<unsigned char>('a' + ch - 1));
        else if (ch < 128) scan = scan_of(ch);
    }
    return static_cast<std::uint16_t>(scan << 8 | ch);
}

} // namespace platform
