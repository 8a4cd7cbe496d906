/*
 * Wraps a helper in a tree node that owns both it and the child nodes. The list is made on the
 * first request by wrapping each helper that the node's own helper returns. Deleting or resetting
 * a node deletes its whole subtree, so child pointers taken earlier die with it.
 */
#include "eos/src/Core/Dir.h"

#include <iostream>

namespace lumo::eos {

Dir::Dir(const String& path) : helper(createDirHelper(path)) {}

Dir::Dir(AbstractDirHelper* helper) : helper(helper) {}

Dir::~Dir() {
    deleteChildren();
    delete helper;
}

Dir::String Dir::sep() {
    return String("/", text::MrmStatic);
}

void Dir::deleteChildren() {
    for (Dir* child : childNodes) {
        delete child;
    }
    childNodes.clear();
    childrenLoaded = false;
}

void Dir::reset() {
    // A copy, since the original text dies with the helper deleted below.
    const String path = helper->properties.fullPath;
    deleteChildren();
    delete helper;
    // If making the new helper throws, the destructor then deletes null and not the old helper
    // again.
    helper = nullptr;
    helper = createDirHelper(path);
}

const std::vector<Dir*>& Dir::children(bool visibleFoldersOnly) {
    if (!childrenLoaded) {
        for (AbstractDirHelper* child : helper->children(visibleFoldersOnly)) {
            childNodes.push_back(new Dir(child));
        }
        childrenLoaded = true;
    }
    return childNodes;
}

void Dir::dump(bool recursive) {
    std::cout << "Name:" << name().c_str() << " Title:" << title().c_str()
              << " FullPath:" << fullPath().c_str() << " Target:" << targetPath().c_str() << "\n";
    std::cout << "IsRoot: " << isRoot() << " Exists:" << exists() << " IsAlias:" << isAlias()
              << " isUnresolvedAlias:" << isUnresolvedAlias() << " isLink:" << isLink()
              << " isHidden:" << isHidden() << " isReadOnly:" << isReadOnly() << "\n";
    if (recursive) {
        for (Dir* child : children(false)) {
            child->dump(false);
        }
    }
}

}  // namespace lumo::eos
