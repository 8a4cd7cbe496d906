#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"

namespace lumo {
namespace eos {

std::string DirHelperMac::normalizePath(const std::string& path) {
    return NSPathUtilNameSpace::normalizeMacPathToRoot(path);
}

}  // namespace eos
}  // namespace lumo
