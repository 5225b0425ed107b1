#pragma once
// The 4-byte version header in front of every file: two 16-bit words. Four
// headers are accepted; only the first is written.

#include <cstdint>
#include <span>

#include "store/byte_io.h"

struct FileHeader {
    std::uint16_t word0, word1;
};

inline constexpr FileHeader kCurrentHeader{0x91F6, 0x003E};
inline constexpr FileHeader kAcceptedHeaders[] = {
    kCurrentHeader, {0xC7E5, 0x002D}, {0x5209, 0x002F}, {0x0AEE, 0x003D}};

inline void write_header(ByteWriter& w) {
    w.u16(kCurrentHeader.word0);
    w.u16(kCurrentHeader.word1);
}

// The header at the start of the bytes; {0, 0} when they are too short to hold one.
inline FileHeader header_of(std::span<const std::byte> bytes) {
    ByteReader r(bytes);
    FileHeader h{0, 0};
    std::uint16_t a = 0, b = 0;
    if (r.u16(a) && r.u16(b)) h = {a, b};
    return h;
}

inline bool is_accepted(FileHeader h) {
    for (const FileHeader& a : kAcceptedHeaders)
        if (a.word0 == h.word0 && a.word1 == h.word1) return true;
    return false;
}

inline bool is_current(FileHeader h) {
    return h.word0 == kCurrentHeader.word0 && h.word1 == kCurrentHeader.word1;
}
