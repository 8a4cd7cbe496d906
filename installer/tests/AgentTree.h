#pragma once

#include <filesystem>
#include <string>

#include "installer/tests/HostTree.h"

namespace orvane::installer::testing {

// Places the update agent's registration tool into a tree, and a "sudo" that only runs its
// command (the tests run with the user's rights) in a folder for PATH.
inline void installAgent(const HostTree& tree) {
    const std::string macos =
        tree.mkdir("/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle/Contents/MacOS");
    std::filesystem::copy_file(ORVANE_DWADMIN, macos + "/dwadmin");
}

inline std::string sudoFolder(const HostTree& tree) {
    const std::string sudo = tree.put("/bin-test/sudo", "#!/bin/sh\nexec \"$@\"\n");
    std::filesystem::permissions(sudo, std::filesystem::perms(0755));
    return tree.folder.path() + "/bin-test";
}

inline std::string registrations(const HostTree& tree) {
    return tree.folder.read("Library/Corvia/DriftwayAgent/Registrations.txt");
}

}  // namespace orvane::installer::testing
