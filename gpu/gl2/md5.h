#pragma once

#include <string>

namespace lumo {
namespace gpu {

// The MD5 digest of `text` as 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);

}  // namespace gpu
}  // namespace lumo
