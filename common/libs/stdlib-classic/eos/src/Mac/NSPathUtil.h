#pragma once

#include <string>

// Root-disk helpers of the OS layer. There is no "/Volumes" folder here: the
// root disk is the file system mounted at "/", named by its label or device.
class LUMO_RMR2_NSPathUtil {
public:
    // True when lstat reports a symbolic link.
    static bool isLink(const std::string& path);
    // Computed once per process, then cached.
    static std::string getNameForRootDisk();
    static std::string normalizeToRootDisk(const std::string& path);
};

namespace lumo {
namespace eos {
namespace NSPathUtilNameSpace {

std::string nameForRootDisk();
std::string normalizeMacPathToRoot(const std::string& path);

}  // namespace NSPathUtilNameSpace
}  // namespace eos
}  // namespace lumo
