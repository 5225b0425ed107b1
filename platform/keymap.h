#pragma once
#include <cstdint>

namespace platform {
// The BIOS code of a typed character: its US-keyboard scan code and the character.
// Control characters carry the scan code of their letter; bytes above 127 carry 0.
std::uint16_t char_key(unsigned char ch);
} // namespace platform
