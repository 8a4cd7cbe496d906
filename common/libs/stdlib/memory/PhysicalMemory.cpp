/*
 * Works out how much memory the process may use from the system's page figures and the cgroup v2
 * limits. cgroupMemoryLimit finds the tightest limit along the process's group path, and
 * physicalMemoryFrom applies it as a cap; in both, 0 stands for no limit.
 */
#include "common/libs/stdlib/memory/PhysicalMemory.h"

#include <algorithm>
#include <fstream>

namespace lumo::memory {

namespace {

// The value of one memory.max file; 0 for "max", a missing file or anything unreadable.
uint64_t readLimit(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text) || text.empty() || text.find_first_not_of("0123456789") != text.npos) {
        return 0;
    }
    try {
        return std::stoull(text);
    } catch (const std::exception&) {
        // A number too large for 64 bits makes stoull throw and counts as no limit.
        return 0;
    }
}

}  // namespace

uint64_t cgroupMemoryLimit(const std::string& mountPoint, const std::string& membershipFile) {
    std::ifstream membership(membershipFile);
    std::string line;
    std::string group;
    while (std::getline(membership, line)) {
        if (line.compare(0, 3, "0::") == 0) {
            group = line.substr(3);
            break;
        }
    }
    if (group.empty() || group[0] != '/' || group.find("..") != group.npos) {
        return 0;
    }
    uint64_t limit = 0;
    while (!group.empty()) {
        const uint64_t value = readLimit(mountPoint + group + "/memory.max");
        if (value != 0) {
            limit = limit == 0 ? value : std::min(limit, value);
        }
        // Steps up to the parent: "/a/b" is read first, then "/a", and the empty path ends the
        // loop.
        group.erase(group.find_last_of('/'));
    }
    return limit;
}

uint64_t physicalMemoryFrom(long pageCount, long pageSize, uint64_t limit) {
    const uint64_t megabyte = 1ull << 20;
    if (pageCount <= 0 || pageSize <= 0) {
        return 256 * megabyte;
    }
    uint64_t bytes = static_cast<uint64_t>(pageCount) * static_cast<uint64_t>(pageSize);
    if (limit != 0) {
        bytes = std::min(bytes, limit);
    }
    // Rounds down: 1000 pages of 4096 bytes are 4096000 bytes and give 3 MB.
    return bytes / megabyte * megabyte;
}

}  // namespace lumo::memory
