#pragma once

#include <cstdint>
#include <functional>

namespace lumo::sorrel {

// Where the modules' random variation draws from: one generator for the process, seeded from
// the system's entropy once per run. Tests install a source of their own. GUI thread only,
// like the variation itself.
class ModuleRandom {
public:
    // Gives a uniform 31-bit number, 0 to 2^31 - 1.
    using Source = std::function<uint32_t()>;

    static uint32_t next();
    // An empty source restores the seeded generator.
    static void setSource(const Source& source);
    // The generator seeded with `seed`, for reproducible runs.
    static void seed(uint32_t seed);
};

}  // namespace lumo::sorrel
