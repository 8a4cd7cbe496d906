#pragma once

#include "platform/machine/MountTable.h"

#include <string>
#include <vector>

namespace orvane::machine {

enum class VolumeKind { Removable = 2, Fixed = 3, Network = 4, Optical = 5, Virtual = 6 };

// A mounted volume as a browser shows it.
struct VolumeFacts {
    std::string path;
    std::string title;  // the root disk's name for "/", else the last component
    bool readOnly = false;
    VolumeKind kind = VolumeKind::Fixed;
    std::string volumeUrl;    // "file://" URL of a volume that is not fixed, else empty
    std::string mountFolder;  // the folder that holds the mount point
};

// The root file system, then the volumes mounted below /media, /mnt and /run/media, each
// mount point once.
std::vector<std::string> volumePaths(const std::vector<MountEntry>& table);
// The kind from the file system and the block devices under `blockRoot`
// (/sys/class/block): network file systems, loop and optical devices, the
// removable flag of the whole disk.
VolumeFacts describeVolume(const std::string& path, const std::vector<MountEntry>& table,
                           const std::string& blockRoot = "/sys/class/block");

// The name of the root file system's disk, computed once per process.
std::string rootDiskName();
// The label under `byLabelFolder` whose link leads to `device`, else the device's last name.
std::string diskNameForDevice(const std::string& device, const std::string& byLabelFolder);

}  // namespace orvane::machine
