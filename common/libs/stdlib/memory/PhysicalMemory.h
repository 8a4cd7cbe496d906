#pragma once

#include <cstdint>
#include <string>

namespace lumo::memory {

// The smallest memory.max of the process's control group and its parents, read below the
// cgroup v2 mount point from the "0::" line of the membership file; 0 when none is set.
uint64_t cgroupMemoryLimit(const std::string& mountPoint, const std::string& membershipFile);

// Physical memory from the system's page count and page size (either -1 when the query
// failed), capped by `limit` when that is not 0, in whole megabytes; 256 MB on failure.
uint64_t physicalMemoryFrom(long pageCount, long pageSize, uint64_t limit);

}  // namespace lumo::memory
