#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Drive.h"
#include "platform/machine/MountTable.h"

namespace lumo {
namespace eos {

// Drives from the mount table and the block devices of /sys/class/block.
class DriveMacHelper {
public:
    // The root file system, then the volumes mounted below /media, /mnt and /run/media.
    static std::vector<Drive> drives();
    static Drive driveFromPath(const std::string& path);
    static std::string nameForRootDisk();

    static std::vector<Drive> drives(const std::vector<orvane::machine::MountEntry>& table,
                                     const std::string& blockRoot);
    static Drive driveFromPath(const std::string& path,
                               const std::vector<orvane::machine::MountEntry>& table,
                               const std::string& blockRoot);
};

}  // namespace eos
}  // namespace lumo
