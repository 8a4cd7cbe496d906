#include "common/libs/stdlib-classic/eos/src/Mac/DriveMacHelper.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"
#include "platform/machine/Volumes.h"

namespace lumo {
namespace eos {

std::vector<Drive> DriveMacHelper::drives() {
    return drives(orvane::machine::readMountTable(), "/sys/class/block");
}

Drive DriveMacHelper::driveFromPath(const std::string& path) {
    return driveFromPath(path, orvane::machine::readMountTable(), "/sys/class/block");
}

std::string DriveMacHelper::nameForRootDisk() {
    return NSPathUtilNameSpace::nameForRootDisk();
}

std::vector<Drive> DriveMacHelper::drives(const std::vector<orvane::machine::MountEntry>& table,
                                          const std::string& blockRoot) {
    std::vector<Drive> result;
    for (const std::string& point : orvane::machine::volumePaths(table)) {
        result.push_back(driveFromPath(point, table, blockRoot));
    }
    return result;
}

Drive DriveMacHelper::driveFromPath(const std::string& path,
                                    const std::vector<orvane::machine::MountEntry>& table,
                                    const std::string& blockRoot) {
    const orvane::machine::VolumeFacts facts =
        orvane::machine::describeVolume(path, table, blockRoot);
    FileProperties properties;
    properties.name = path;
    properties.title = facts.title;
    properties.targetPath = path;
    properties.fullPath = path;
    properties.setFlag(FP_READ_ONLY, facts.readOnly);
    Drive drive(static_cast<DriveType>(facts.kind), properties, facts.mountFolder);
    drive.setVolumePath(facts.volumeUrl);
    return drive;
}

}  // namespace eos
}  // namespace lumo
