#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/FileProperties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {
namespace eos {

enum DriveType : std::int32_t {
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_NETWORK = 4,
    DRIVE_CD_DVD = 5,
    DRIVE_VIRTUAL = 6,
};

// A mounted volume.
class Drive {
public:
    Drive(DriveType type, const FileProperties& properties, const std::string& mountFolder);

    static std::vector<Drive> drives();
    static std::vector<Drive> drivesImplMac();
    static std::vector<Drive> drivesImplWin();
    static Drive fromDrivePath(const std::string& path);
    static bool contains(const std::vector<Drive>& drives, const Drive& drive);
    // One line per drive on standard output.
    static void dump();

    const FileProperties& properties() const { return _properties; }
    DriveType type() const { return _type; }
    const std::string& mountFolder() const { return _mountFolder; }
    const std::string& volumePath() const { return _volumePath; }
    void setVolumePath(const std::string& path) { _volumePath = path; }
    bool isValid() const { return _valid; }
    // Type, properties and mount folder.
    bool operator==(const Drive& other) const;

private:
    std::string _volumePath;
    DriveType _type;
    FileProperties _properties;
    std::string _mountFolder;
    bool _valid = true;
};

}  // namespace eos
}  // namespace lumo
