#include "platform/machine/Volumes.h"

#include "platform/machine/SysFiles.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <set>

namespace orvane::machine {

namespace {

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

std::string realPathOr(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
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

VolumeKind kindOf(const MountEntry& mount, const std::string& blockRoot) {
    for (const char* network : kNetworkFileSystems) {
        if (mount.fileSystem == network) {
            return VolumeKind::Network;
        }
    }
    // The root of a container (overlay) is its fixed disk; other device-less
    // mounts are virtual.
    if (!startsWith(mount.source, "/dev/")) {
        return mount.mountPoint == "/" ? VolumeKind::Fixed : VolumeKind::Virtual;
    }
    const std::string disk = diskOf(mount.source, blockRoot);
    if (startsWith(disk, "loop")) {
        return VolumeKind::Virtual;
    }
    if (startsWith(disk, "sr")) {
        return VolumeKind::Optical;
    }
    return firstLineOf(blockRoot + "/" + disk + "/removable") == "1" ? VolumeKind::Removable
                                                                     : VolumeKind::Fixed;
}

bool isVolume(const MountEntry& mount) {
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

// udev writes a label's unsafe bytes as "\xNN".
std::string decodeLabel(const std::string& name) {
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            label.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            label.push_back(name[i]);
        }
    }
    return label;
}

}  // namespace

std::vector<std::string> volumePaths(const std::vector<MountEntry>& table) {
    std::set<std::string> seen;
    std::vector<std::string> points;
    for (const MountEntry& mount : table) {
        if (isVolume(mount) && seen.insert(mount.mountPoint).second) {
            points.push_back(mount.mountPoint);
        }
    }
    return points;
}

VolumeFacts describeVolume(const std::string& path, const std::vector<MountEntry>& table,
                           const std::string& blockRoot) {
    VolumeFacts facts;
    facts.path = path;
    facts.title = path == "/" ? rootDiskName() : baseName(path);
    facts.readOnly = access(path.c_str(), W_OK) != 0;
    const MountEntry* mount = mountForPath(table, path);
    facts.kind = mount != nullptr ? kindOf(*mount, blockRoot) : VolumeKind::Fixed;
    if (facts.kind != VolumeKind::Fixed) {
        facts.volumeUrl = "file://" + path + (path == "/" ? "" : "/");
    }
    facts.mountFolder = parentFolder(path);
    return facts;
}

std::string rootDiskName() {
    static const std::string name = [] {
        const auto table = readMountTable();
        const MountEntry* root = mountForPath(table, "/");
        return root != nullptr ? diskNameForDevice(root->source, "/dev/disk/by-label")
                               : std::string("/");
    }();
    return name;
}

std::string diskNameForDevice(const std::string& device, const std::string& byLabelFolder) {
    const std::string target = realPathOr(device);
    for (const std::string& name : listFolder(byLabelFolder)) {
        if (realPathOr(byLabelFolder + "/" + name) == target) {
            const std::string label = decodeLabel(name);
            if (!label.empty()) {
                return label;
            }
        }
    }
    const std::size_t slash = device.rfind('/');
    return slash == std::string::npos ? device : device.substr(slash + 1);
}

}  // namespace orvane::machine
