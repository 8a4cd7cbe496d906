#pragma once

#include <vector>

#include "eos/src/Core/FileProperties.h"

namespace lumo::eos {

enum DriveType : int {
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveNetwork = 4,
    DriveOptical = 5,  // CD or DVD
    DriveVirtual = 6,
};

// A mounted volume. The list and the look-up are this machine's (`DriveMacHelper`).
class Drive {
public:
    using String = text::FastString<char>;

    Drive(DriveType type, const FileProperties& properties, const String& mountPoint,
          const String& volumePath = String());

    static std::vector<Drive> drives();
    static std::vector<Drive> drivesImplMac();
    // No such volumes on this machine: always empty.
    static std::vector<Drive> drivesImplWin();
    static Drive fromDrivePath(const String& path);
    static bool contains(const std::vector<Drive>& drives, const Drive& drive);
    // One line per drive on standard output.
    static void dump();

    const FileProperties& getProperties() const { return properties; }
    // Type, properties and mount point.
    bool operator==(const Drive& other) const;

    String volumePath;  // the "file://" URL of a volume that is not fixed, else empty
    DriveType type;
    FileProperties properties;
    String mountPoint;  // the folder that holds the volume's mount point
    bool valid = true;
};

}  // namespace lumo::eos
