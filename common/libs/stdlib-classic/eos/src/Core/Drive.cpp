#include "common/libs/stdlib-classic/eos/src/Core/Drive.h"

#include "common/libs/stdlib-classic/eos/src/Mac/DriveMacHelper.h"

#include <algorithm>
#include <iostream>

namespace lumo {
namespace eos {

Drive::Drive(DriveType type, const FileProperties& properties, const std::string& mountFolder)
    : _type(type), _properties(properties), _mountFolder(mountFolder) {}

std::vector<Drive> Drive::drives() {
    return drivesImplMac();
}

std::vector<Drive> Drive::drivesImplMac() {
    return DriveMacHelper::drives();
}

std::vector<Drive> Drive::drivesImplWin() {
    return {};
}

Drive Drive::fromDrivePath(const std::string& path) {
    return DriveMacHelper::driveFromPath(path);
}

bool Drive::contains(const std::vector<Drive>& drives, const Drive& drive) {
    return std::find(drives.begin(), drives.end(), drive) != drives.end();
}

void Drive::dump() {
    for (const Drive& drive : drives()) {
        std::cout << "Name:" << drive._properties.name << " Title:" << drive._properties.title
                  << " MountPoint:" << drive._mountFolder << '\n';
    }
}

bool Drive::operator==(const Drive& other) const {
    return _type == other._type && _properties == other._properties &&
           _mountFolder == other._mountFolder;
}

}  // namespace eos
}  // namespace lumo
