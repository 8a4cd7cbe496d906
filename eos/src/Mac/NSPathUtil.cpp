/*
 * Answers path questions by handing them to the machine layer, with wrappers that convert between
 * the two string types. The mount look-up adds its own steps: it resolves the path, reads the
 * mount table afresh and copies out the fields that the caller asked for.
 */
#include "eos/src/Mac/NSPathUtil.h"

#include <limits.h>
#include <stdlib.h>

#include "platform/machine/FileEntry.h"
#include "platform/machine/MountTable.h"
#include "platform/machine/Volumes.h"

bool sorrelNSPathUtil::isLink(const std::string& path) {
    return orvane::machine::isSymbolicLink(path);
}

std::string sorrelNSPathUtil::getNameForRootDisk() {
    return orvane::machine::rootDiskName();
}

std::string sorrelNSPathUtil::normalizeToRootDisk(const std::string& path) {
    return path;
}

namespace lumo::eos {

namespace NSPathUtilNameSpace {

text::FastString<char> normalizeMacPathToRoot(const text::FastString<char>& path) {
    // Built from data and length, so the conversion does not rely on a terminating zero.
    return text::FastString<char>(
        sorrelNSPathUtil::normalizeToRootDisk(std::string(path.data(), path.length())));
}

text::FastString<char> nameForRootDisk() {
    return text::FastString<char>(sorrelNSPathUtil::getNameForRootDisk());
}

}  // namespace NSPathUtilNameSpace

bool deviceInfoForFilePath(const std::string& path, std::string* device, std::string* mountPoint,
                           std::string* fileSystem) {
    char resolved[PATH_MAX];
    // The mount is matched by path, so links must be resolved first: a link in "/home" that leads
    // to "/mnt/disk/x" is looked up as "/mnt/disk/x". realpath fails for a path that does not
    // exist, and the answer is then false.
    if (realpath(path.c_str(), resolved) == nullptr) {
        return false;
    }
    const std::vector<orvane::machine::MountEntry> table = orvane::machine::readMountTable();
    const orvane::machine::MountEntry* mount = orvane::machine::mountForPath(table, resolved);
    if (mount == nullptr) {
        return false;
    }
    if (device != nullptr) {
        *device = mount->source;
    }
    if (mountPoint != nullptr) {
        *mountPoint = mount->mountPoint;
    }
    if (fileSystem != nullptr) {
        *fileSystem = mount->fileSystem;
    }
    return true;
}

}  // namespace lumo::eos
