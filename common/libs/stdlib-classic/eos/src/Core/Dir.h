#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/AbstractDirHelper.h"

#include <memory>
#include <vector>

namespace lumo {
namespace eos {

// A lazily expanded folder tree; a Dir owns its whole expanded subtree.
class Dir {
public:
    explicit Dir(const std::string& path);
    // Adopts the helper.
    explicit Dir(AbstractDirHelper* helper);
    ~Dir();
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;

    static AbstractDirHelper* createDirHelper(const std::string& path);
    static std::string sep() { return "/"; }

    // Computed on the first call and kept until reset(), whatever the later flag.
    const std::vector<Dir*>& children(bool visibleFoldersOnly);
    bool containsChildren(bool visibleFoldersOnly) const;
    bool isRoot() const { return _helper->isRoot(); }
    bool exists() const { return _helper->exists(); }
    const FileProperties& properties() const { return _helper->properties(); }
    std::string name() const { return properties().name; }
    std::string title() const { return properties().title; }
    std::string fullPath() const { return properties().fullPath; }
    std::string targetPath() const { return properties().targetPath; }
    bool isAlias() const { return properties().isFlagSet(FP_ALIAS); }
    bool isUnresolvedAlias() const { return properties().isFlagSet(FP_UNRESOLVED_ALIAS); }
    bool isLink() const { return properties().isFlagSet(FP_LINK); }
    bool isHidden() const { return properties().isFlagSet(FP_HIDDEN); }
    bool isReadOnly() const { return properties().isFlagSet(FP_READ_ONLY); }
    bool isDir() const { return properties().isFlagSet(FP_DIRECTORY); }

    // Forgets the children and reads the entry again.
    void reset();
    // Writes the entry (and, recursively, its children once) to standard output.
    void dump(bool recursive);

private:
    void clearChildren();

    std::unique_ptr<AbstractDirHelper> _helper;
    bool _childrenComputed = false;
    std::vector<Dir*> _children;
};

}  // namespace eos
}  // namespace lumo
