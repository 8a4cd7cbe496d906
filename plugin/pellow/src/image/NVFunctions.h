#pragma once

#include <cstdint>

namespace lumo {

// The implementation every kernel family runs: 3 selects the SSE2 members, any
// other value the plain ones. Decided on first use, for the whole process.
struct NVFunctions {
    static constexpr int32_t kSSE2 = 3;
    static int32_t GetImplementation();
};

}  // namespace lumo
