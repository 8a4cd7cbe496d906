#pragma once

#include <string>
#include <vector>

#include "eos/src/Core/Drive.h"
#include "platform/machine/MountTable.h"

namespace lumo::eos {

// The drives of this machine from the mount table and the block devices of
// /sys/class/block: the root file system, then the volumes below /media, /mnt and
// /run/media.
class DriveMacHelper {
public:
    static std::vector<Drive> drives(const std::vector<orvane::machine::MountEntry>& table,
                                     const std::string& blockRoot);
    static Drive fromDrivePath(const std::string& path,
                               const std::vector<orvane::machine::MountEntry>& table,
                               const std::string& blockRoot);
};

}  // namespace lumo::eos
