#pragma once

#include <cstdint>

namespace lumo::plugin_common {

class Configuration;

// The memory limits of a run, in megabytes, from group "INTERN" of the product configuration.
// Kept in 64-bit signed integers: a limit times 1,048,576 bytes overflows 32 bits from 4,096 MB
// on, and the defaults subtract from sizes that may be small.
struct MemorySettings {
    static constexpr int64_t kBytesPerMegabyte = 1048576;

    int64_t physicalMemoryLimit = 0;
    int64_t tileCacheSize = 0;
    int64_t imageStorageLimitCpu = 0;

    // "physicalMemoryLimit" (`defaultPhysicalLimit` when missing; 0 is reported and gives the
    // default too), "tileCacheSize" (that limit less 512, at least 512) and
    // "imageStorageLimitCpu" (that limit).
    static MemorySettings read(const Configuration& configuration, int64_t defaultPhysicalLimit);

    // Sets the memory manager's physical limit, the tile cache's size and registers the CPU
    // area of the image storage manager, which takes that once per manager.
    void apply() const;
};

// The default of "physicalMemoryLimit" for `installedMegabytes` of memory: three quarters,
// leaving at least 1,024 MB to the system, and half of it when that leaves 511 MB or less.
int64_t defaultPhysicalMemoryLimit(int64_t installedMegabytes);

// The installed memory in megabytes, 256 when the system does not tell.
int64_t installedMemoryMegabytes();

}  // namespace lumo::plugin_common
