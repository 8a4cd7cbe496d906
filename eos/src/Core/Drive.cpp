/*
 * Lists mounted volumes through the Mac back end, compares them by value and prints them.
 */
#include "eos/src/Core/Drive.h"

#include <algorithm>
#include <iostream>

namespace lumo::eos {

Drive::Drive(DriveType type, const FileProperties& properties, const String& mountPoint,
             const String& volumePath)
    : volumePath(volumePath), type(type), properties(properties), mountPoint(mountPoint) {}

std::vector<Drive> Drive::drives() {
    return drivesImplMac();
}

std::vector<Drive> Drive::drivesImplWin() {
    return {};
}

// A linear search with operator==, so a drive matches by value even from another listing.
bool Drive::contains(const std::vector<Drive>& drives, const Drive& drive) {
    return std::find(drives.begin(), drives.end(), drive) != drives.end();
}

void Drive::dump() {
    for (const Drive& drive : drives()) {
        std::cout << "Name:" << drive.properties.name.c_str()
                  << " Title:" << drive.properties.title.c_str()
                  << " MountPoint:" << drive.mountPoint.c_str() << "\n";
    }
}

bool Drive::operator==(const Drive& other) const {
    // volumePath and valid take no part, nor does the icon, which the comparison of properties
    // leaves out.
    return type == other.type && properties == other.properties && mountPoint == other.mountPoint;
}

}  // namespace lumo::eos
