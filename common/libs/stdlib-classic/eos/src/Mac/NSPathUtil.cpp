#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"

#include "platform/machine/MountTable.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <cctype>

namespace {

std::string realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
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

bool LUMO_RMR2_NSPathUtil::isLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string LUMO_RMR2_NSPathUtil::getNameForRootDisk() {
    static const std::string name = [] {
        const auto table = orvane::machine::readMountTable();
        const orvane::machine::MountEntry* root = orvane::machine::mountForPath(table, "/");
        return root != nullptr ? lumo::eos::NSPathUtilNameSpace::diskNameForDevice(
                                     root->source, "/dev/disk/by-label")
                               : std::string("/");
    }();
    return name;
}

std::string LUMO_RMR2_NSPathUtil::normalizeToRootDisk(const std::string& path) {
    return path;
}

namespace lumo {
namespace eos {
namespace NSPathUtilNameSpace {

std::string nameForRootDisk() {
    return LUMO_RMR2_NSPathUtil::getNameForRootDisk();
}

std::string normalizeMacPathToRoot(const std::string& path) {
    return LUMO_RMR2_NSPathUtil::normalizeToRootDisk(path);
}

std::string diskNameForDevice(const std::string& device, const std::string& byLabelFolder) {
    const std::string target = realPathOf(device);
    if (DIR* folder = opendir(byLabelFolder.c_str())) {
        std::string label;
        while (dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && realPathOf(byLabelFolder + "/" + name) == target) {
                label = decodeLabel(name);
                break;
            }
        }
        closedir(folder);
        if (!label.empty()) {
            return label;
        }
    }
    const std::size_t slash = device.rfind('/');
    return slash == std::string::npos ? device : device.substr(slash + 1);
}

}  // namespace NSPathUtilNameSpace
}  // namespace eos
}  // namespace lumo
