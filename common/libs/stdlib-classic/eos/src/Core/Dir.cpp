#include "common/libs/stdlib-classic/eos/src/Core/Dir.h"

#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"

#include <iostream>

namespace lumo {
namespace eos {

Dir::Dir(const std::string& path) : _helper(createDirHelper(path)) {}

Dir::Dir(AbstractDirHelper* helper) : _helper(helper) {}

Dir::~Dir() {
    clearChildren();
}

AbstractDirHelper* Dir::createDirHelper(const std::string& path) {
    return new DirHelperMac(path);
}

const std::vector<Dir*>& Dir::children(bool visibleFoldersOnly) {
    if (!_childrenComputed) {
        for (AbstractDirHelper* child : _helper->children(visibleFoldersOnly)) {
            _children.push_back(new Dir(child));
        }
        _childrenComputed = true;
    }
    return _children;
}

bool Dir::containsChildren(bool visibleFoldersOnly) const {
    return _helper->containsChildren(visibleFoldersOnly);
}

void Dir::clearChildren() {
    for (Dir* child : _children) {
        delete child;
    }
    _children.clear();
    _childrenComputed = false;
}

void Dir::reset() {
    const std::string path = fullPath();
    _helper.reset();
    clearChildren();
    _helper.reset(createDirHelper(path));
}

void Dir::dump(bool recursive) {
    std::cout << "Name:" << name() << " Title:" << title() << " FullPath:" << fullPath()
              << " Target:" << targetPath() << '\n';
    std::cout << "IsRoot: " << isRoot() << " Exists:" << exists() << " IsAlias:" << isAlias()
              << " isUnresolvedAlias:" << isUnresolvedAlias() << " isLink:" << isLink()
              << " isHidden:" << isHidden() << " isReadOnly:" << isReadOnly() << '\n';
    if (recursive) {
        for (Dir* child : children(false)) {
            child->dump(false);
        }
    }
}

}  // namespace eos
}  // namespace lumo
