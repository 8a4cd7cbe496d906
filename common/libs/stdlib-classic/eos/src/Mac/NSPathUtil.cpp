#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"

#include "platform/machine/FileEntry.h"
#include "platform/machine/Volumes.h"

bool LUMO_RMR2_NSPathUtil::isLink(const std::string& path) {
    return orvane::machine::isSymbolicLink(path);
}

std::string LUMO_RMR2_NSPathUtil::getNameForRootDisk() {
    return orvane::machine::rootDiskName();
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

}  // namespace NSPathUtilNameSpace
}  // namespace eos
}  // namespace lumo
