#pragma once
// Little-endian fields one at a time over a byte span: the three files are
// written and read through these, never by copying records whole.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559,
              "files store floats as 4-byte IEEE single precision");

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::byte> out) : out_(out) {}

    void u8(std::uint8_t v) { put(v); }
    void u16(std::uint16_t v) {
        put(static_cast<std::uint8_t>(v & 0xFF));
        put(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    // A text field of size bytes: the string up to its terminator, then zeros.
    void text(const char* s, std::size_t size) {
        std::size_t n = 0;
        while (n < size && s[n] != '\0') put(static_cast<std::uint8_t>(s[n++]));
        for (; n < size; ++n) put(0);
    }
    std::size_t pos() const { return pos_; }
    // False once a field did not fit: the layout and the buffer disagree.
    bool ok() const { return ok_; }

private:
    void put(std::uint8_t v) {
        if (pos_ < out_.size()) out_[pos_++] = static_cast<std::byte>(v);
        else ok_ = false;
    }
    std::span<std::byte> out_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Every read takes the whole field or nothing: a field that the bytes do not
// hold in full leaves its destination as it was and returns false. The
// position moves past the field either way, so later fields stay aligned.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> in) : in_(in) {}

    bool u8(std::uint8_t& v) {
        if (!has(1)) return miss(1);
        v = byte_at(pos_);
        pos_ += 1;
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (!has(2)) return miss(2);
        v = static_cast<std::uint16_t>(byte_at(pos_) | byte_at(pos_ + 1) << 8);
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!has(4)) return miss(4);
        v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | byte_at(pos_ + static_cast<std::size_t>(i));
        pos_ += 4;
        return true;
    }
    bool f32(float& v) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        v = std::bit_cast<float>(bits);
        return true;
    }
    // A text field of size bytes into dst of dst_size characters: always
    // terminated inside dst, and zeros after the terminator.
    bool text(char* dst, std::size_t dst_size, std::size_t size) {
        if (!has(size)) return miss(size);
        std::size_t n = 0;
        for (; n < size && n + 1 < dst_size; ++n) {
            char c = static_cast<char>(byte_at(pos_ + n));
            if (c == '\0') break;
            dst[n] = c;
        }
        std::memset(dst + n, 0, dst_size - n);
        pos_ += size;
        return true;
    }
    // Bytes the layout does not use.
    void skip(std::size_t n) { pos_ += n; }
    void seek(std::size_t pos) { pos_ = pos; }
    std::size_t pos() const { return pos_; }
    std::size_t size() const { return in_.size(); }

private:
    bool miss(std::size_t n) {
        pos_ += n;
        return false;
    }
    bool has(std::size_t n) const { return pos_ <= in_.size() && in_.size() - pos_ >= n; }
    std::uint8_t byte_at(std::size_t i) const { return static_cast<std::uint8_t>(in_[i]); }
    std::span<const std::byte> in_;
    std::size_t pos_ = 0;
};
