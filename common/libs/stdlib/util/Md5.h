#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lumo {
namespace util {

// The MD5 digest (RFC 1321) of the bytes of `text`.
std::array<uint8_t, 16> md5(const std::string& text);

// The same digest as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);

}  // namespace util
}  // namespace lumo
