#pragma once

#include <string>

#include "common/libs/stdlib/text/FastString.h"

// Path helpers of the platform layer. There is no "/Volumes" folder on this machine: the
// start-up disk is the file system mounted at "/", named by its label or its device.
class sorrelNSPathUtil {
public:
    // True when lstat succeeds and reports a symbolic link.
    static bool isLink(const std::string& path);
    // Computed on first use and kept for the life of the process.
    static std::string getNameForRootDisk();
    // Paths need no rewriting here: a copy of the argument.
    static std::string normalizeToRootDisk(const std::string& path);
};

namespace lumo::eos {

namespace NSPathUtilNameSpace {
text::FastString<char> normalizeMacPathToRoot(const text::FastString<char>& path);
text::FastString<char> nameForRootDisk();
}  // namespace NSPathUtilNameSpace

// The mounted-from device, the mount point and the file-system type of the file system that
// holds a path, each stored only when its out-argument is not null; false, with nothing
// stored, when the path cannot be examined.
bool deviceInfoForFilePath(const std::string& path, std::string* device, std::string* mountPoint,
                           std::string* fileSystem);

}  // namespace lumo::eos
