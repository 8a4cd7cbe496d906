#pragma once

#include <string>

namespace lumo {
namespace eos {

class DirHelperMac {
public:
    // Paths of the OS layer pass through here; the root disk needs no rewriting.
    static std::string normalizePath(const std::string& path);
};

}  // namespace eos
}  // namespace lumo
