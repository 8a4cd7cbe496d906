#include "common/libs/stdlib-classic/eos/src/Core/AbstractDirHelper.h"

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace eos {

AbstractDirHelper::AbstractDirHelper(const std::string& path) {
    _properties.fullPath = path;
    if (path.size() >= 4 && path.back() == '/') {
        _properties.fullPath.pop_back();
    }
}

bool AbstractDirHelper::containsChildren(bool) {
    LUMO_ASSERT(false);
    return false;
}

bool AbstractDirHelper::isRoot() const {
    return _properties.fullPath == _properties.name;
}

}  // namespace eos
}  // namespace lumo
