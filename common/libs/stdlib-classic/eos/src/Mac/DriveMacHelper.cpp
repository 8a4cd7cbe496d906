#include "common/libs/stdlib-classic/eos/src/Mac/DriveMacHelper.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"
#include "platform/machine/SysFiles.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace lumo {
namespace eos {

namespace {

const char* const kBlockRoot = "/sys/class/block";
const char* const kVolumeFolders[] = {"/media/", "/mnt/", "/run/media/"};
const char* const kNetworkFileSystems[] = {"nfs",        "nfs4", "cifs", "smb3", "smbfs",
                                           "fuse.sshfs", "9p",   "afs",  "ceph"};

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// The whole disk a block device belongs to: "sdb" for "/dev/sdb1".
std::string diskOf(const std::string& device, const std::string& blockRoot) {
    const std::string name = baseName(device);
    struct stat info;
    if (stat((blockRoot + "/" + name + "/partition").c_str(), &info) == 0) {
        char resolved[PATH_MAX];
        if (realpath((blockRoot + "/" + name + "/..").c_str(), resolved) != nullptr) {
            return baseName(resolved);
        }
    }
    return name;
}

DriveType typeOf(const orvane::machine::MountEntry& mount, const std::string& blockRoot) {
    for (const char* network : kNetworkFileSystems) {
        if (mount.fileSystem == network) {
            return DRIVE_NETWORK;
        }
    }
    // The root of a container (overlay) is its fixed disk; other device-less
    // mounts are virtual.
    if (!startsWith(mount.source, "/dev/")) {
        return mount.mountPoint == "/" ? DRIVE_FIXED : DRIVE_VIRTUAL;
    }
    const std::string disk = diskOf(mount.source, blockRoot);
    if (startsWith(disk, "loop")) {
        return DRIVE_VIRTUAL;
    }
    if (startsWith(disk, "sr")) {
        return DRIVE_CD_DVD;
    }
    return orvane::machine::firstLineOf(blockRoot + "/" + disk + "/removable") == "1"
               ? DRIVE_REMOVABLE
               : DRIVE_FIXED;
}

bool isVolume(const orvane::machine::MountEntry& mount) {
    if (mount.mountPoint == "/") {
        return true;
    }
    for (const char* folder : kVolumeFolders) {
        if (startsWith(mount.mountPoint, folder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Drive> DriveMacHelper::drives() {
    return drives(orvane::machine::readMountTable(), kBlockRoot);
}

Drive DriveMacHelper::driveFromPath(const std::string& path) {
    return driveFromPath(path, orvane::machine::readMountTable(), kBlockRoot);
}

std::string DriveMacHelper::nameForRootDisk() {
    return NSPathUtilNameSpace::nameForRootDisk();
}

std::vector<Drive> DriveMacHelper::drives(const std::vector<orvane::machine::MountEntry>& table,
                                          const std::string& blockRoot) {
    // A later mount on the same point hides the earlier one.
    std::map<std::string, std::size_t> order;
    std::vector<std::string> points;
    for (const orvane::machine::MountEntry& mount : table) {
        if (isVolume(mount) && order.emplace(mount.mountPoint, points.size()).second) {
            points.push_back(mount.mountPoint);
        }
    }
    std::vector<Drive> result;
    for (const std::string& point : points) {
        result.push_back(driveFromPath(point, table, blockRoot));
    }
    return result;
}

Drive DriveMacHelper::driveFromPath(const std::string& path,
                                    const std::vector<orvane::machine::MountEntry>& table,
                                    const std::string& blockRoot) {
    FileProperties properties;
    properties.name = path;
    properties.title = path == "/" ? nameForRootDisk() : baseName(path);
    properties.targetPath = path;
    properties.fullPath = path;
    properties.setFlag(FP_READ_ONLY, access(path.c_str(), W_OK) != 0);
    const orvane::machine::MountEntry* mount = orvane::machine::mountForPath(table, path);
    const DriveType type = mount != nullptr ? typeOf(*mount, blockRoot) : DRIVE_FIXED;
    Drive drive(type, properties, parentFolder(path));
    if (type != DRIVE_FIXED) {
        drive.setVolumePath("file://" + path + (path == "/" ? "" : "/"));
    }
    return drive;
}

}  // namespace eos
}  // namespace lumo
