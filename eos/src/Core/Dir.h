#pragma once

#include <vector>

#include "eos/src/Core/AbstractDirHelper.h"

namespace lumo::eos {

// A node of a file-system tree over its helper, keeping its children as further nodes once
// they are asked for.
class Dir {
public:
    using String = text::FastString<char>;

    // Over this machine's helper for the path.
    explicit Dir(const String& path);
    // Adopts the helper.
    explicit Dir(AbstractDirHelper* helper);
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;
    ~Dir();

    static String sep();
    // This machine's helper (`DirHelperMac`), owned by the caller.
    static AbstractDirHelper* createDirHelper(const String& path);

    // Drops the helper and the children and reads the same path afresh.
    void reset();
    const FileProperties& properties() const { return helper->properties; }
    // Listed on the first call; later calls answer the same list whatever the argument.
    const std::vector<Dir*>& children(bool visibleFoldersOnly);
    bool containsChildren(bool visibleFoldersOnly) {
        return helper->containsChildren(visibleFoldersOnly);
    }
    bool isRoot() const { return helper->isRoot(); }
    bool exists() const { return helper->exists(); }

    String name() const { return properties().name; }
    String title() const { return properties().title; }
    String fullPath() const { return properties().fullPath; }
    String targetPath() const { return properties().targetPath; }
    bool isAlias() const { return properties().isFlagSet(FP_ALIAS); }
    bool isUnresolvedAlias() const { return properties().isFlagSet(FP_UNRESOLVED_ALIAS); }
    bool isLink() const { return properties().isFlagSet(FP_LINK); }
    bool isHidden() const { return properties().isFlagSet(FP_HIDDEN); }
    bool isReadOnly() const { return properties().isFlagSet(FP_READ_ONLY); }
    bool isDir() const { return properties().isFlagSet(FP_DIRECTORY); }

    // Two lines about the node on standard output, then, when recursive, each child (all of
    // them) the same way without recursion.
    void dump(bool recursive);

private:
    void deleteChildren();

    AbstractDirHelper* helper;
    bool childrenLoaded = false;
    std::vector<Dir*> childNodes;
};

}  // namespace lumo::eos
