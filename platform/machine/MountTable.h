#pragma once

#include <string>
#include <vector>

namespace orvane::machine {

// One line of /proc/self/mountinfo.
struct MountEntry {
    std::string mountPoint;
    std::string fileSystem;
    std::string source;  // the mounted-from device or name
};

// Reads mountinfo text; malformed lines are skipped and escapes (\040 ...) decoded.
std::vector<MountEntry> parseMountInfo(const std::string& text);
std::vector<MountEntry> readMountTable();
// The mount that holds an absolute path: the longest mount point above it, the
// later of equal ones (an over-mount hides the earlier). Null when none does.
const MountEntry* mountForPath(const std::vector<MountEntry>& table, const std::string& path);

}  // namespace orvane::machine
