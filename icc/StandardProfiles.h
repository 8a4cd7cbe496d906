#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo {
namespace icc {

// The ICC data of the built-in profiles, by StandardColorProfile value (0 to 2).
struct ProfileBytes {
    const uint8_t* data;
    size_t size;
};
ProfileBytes standardProfileBytes(int kind);

}  // namespace icc
}  // namespace lumo
