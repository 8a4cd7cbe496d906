#pragma once

#include <list>

#include "common/libs/stdlib-classic/container/HashMap.h"
#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"
#include "common/libs/stdlib-classic/util/Signal0.h"

namespace lumo {
namespace filesystem {

// Process-wide locks on paths, held only in memory: nothing outside the
// process is locked. A lock on a path also holds every folder above it for
// reading, so an exclusive lock on a folder excludes every lock inside it.
// Conflicting requests wait in arrival order.
enum FSLockMode {
    FSLockRead = 0,
    FSLockWrite = 1,
};

// One path component. A child keeps its parent alive; the parent knows its
// children weakly, and a node that nobody holds leaves the tree.
class FilesystemNode {
public:
    ~FilesystemNode();
    FilesystemNode(const FilesystemNode&) = delete;
    FilesystemNode& operator=(const FilesystemNode&) = delete;

    static util::SharedPtr<FilesystemNode> makeRootNode(const text::FastString<char>& name);
    // The child of that name, made when missing.
    util::SharedPtr<FilesystemNode> getChild(const text::FastString<char>& name);

    const text::FastString<char>& name() const { return _name; }
    const util::SharedPtr<FilesystemNode>& parent() const { return _parent; }
    util::SharedPtr<FilesystemNode> self() const { return _selfRef.lock(); }

private:
    explicit FilesystemNode(const text::FastString<char>& name);
    void setSelfRef(const util::SharedPtr<FilesystemNode>& ref);

    util::WeakSharedPtr<FilesystemNode> _selfRef;
    text::FastString<char> _name;
    util::SharedPtr<FilesystemNode> _parent;
    container::HashMap<text::FastString<char>, util::WeakSharedPtr<FilesystemNode>,
                       container::StringHasher>
        _children;
};

typedef std::list<text::FastString<char>> PathList;
typedef std::list<FSLockMode> ModeList;
typedef std::list<util::SharedPtr<FilesystemNode>> NodeList;

// Holds its locks from construction to destruction. Throws FSException
// "Incorrect lock request" for a request that contradicts itself.
class FilesystemScopedLock {
public:
    FilesystemScopedLock(const text::FastString<char>& path, FSLockMode mode);
    FilesystemScopedLock(const text::FastString<char>& path1, FSLockMode mode1,
                         const text::FastString<char>& path2, FSLockMode mode2);
    FilesystemScopedLock(const PathList& paths, const ModeList& modes);
    ~FilesystemScopedLock();
    FilesystemScopedLock(const FilesystemScopedLock&) = delete;
    FilesystemScopedLock& operator=(const FilesystemScopedLock&) = delete;

    // Not supported: they assert and answer true.
    bool isReadLocked(const text::FastString<char>& path) const;
    bool isWriteLocked(const text::FastString<char>& path) const;

    util::Signal0 beforeUnlock;
    util::Signal0 afterUnlock;

private:
    friend util::SharedPtr<FilesystemScopedLock> aquirePathLock(
        const PathList&, const ModeList&, bool, const util::SharedPtr<FilesystemScopedLock>&);
    // Adopts nodes that are locked already.
    explicit FilesystemScopedLock(const NodeList& lockedNodes);

    NodeList _nodes;
};

// Exempts the path and everything below it from locking (the root excepted).
void doNotLock(const text::FastString<char>& path);

// True when the locks are held now; false only when tryOnly is set and the
// request would have to wait.
bool fsLock(const text::FastString<char>& path, FSLockMode mode, bool tryOnly);
bool fsLock(const text::FastString<char>& path1, FSLockMode mode1,
            const text::FastString<char>& path2, FSLockMode mode2, bool tryOnly);
bool fsLock(const PathList& paths, const ModeList& modes, bool tryOnly);
void fsUnlock(const text::FastString<char>& path);
void fsUnlock(const text::FastString<char>& path1, const text::FastString<char>& path2);
void fsUnlock(const PathList& paths);

// Returns existing unchanged when it is set; otherwise a new scoped lock, or
// an empty pointer when tryOnly is set and the request would wait.
util::SharedPtr<FilesystemScopedLock> aquirePathLock(
    const text::FastString<char>& path, FSLockMode mode, bool tryOnly,
    const util::SharedPtr<FilesystemScopedLock>& existing);
util::SharedPtr<FilesystemScopedLock> aquirePathLock(
    const PathList& paths, const ModeList& modes, bool tryOnly,
    const util::SharedPtr<FilesystemScopedLock>& existing);

// For the end of the process, when no thread holds or waits for a path lock.
void fsLockerShutdown();

}  // namespace filesystem
}  // namespace lumo
