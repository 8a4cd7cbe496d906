#pragma once

#include <list>
#include <vector>

#include "common/libs/stdlib/filesystem/FSException.h"
#include "common/libs/stdlib/filesystem/FilesystemNode.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

// Read and write locks on paths among the threads of this process. Locking a
// path read-locks each of its ancestors, so writing a folder excludes every
// lock below it. Requests are all-or-nothing and wait in arrival order behind
// earlier conflicting requests; they are not re-entrant. Paths are split at
// "/" without any other normalisation.
namespace lumo {
namespace filesystem {

enum FSLockMode { FSLockRead = 0, FSLockWrite = 1 };

// Holds its locks until it is destroyed.
class FilesystemScopedLock {
public:
    FilesystemScopedLock(const Path& path, FSLockMode mode);
    FilesystemScopedLock(const Path& path1, FSLockMode mode1, const Path& path2, FSLockMode mode2);
    FilesystemScopedLock(const std::vector<Path>& paths, const std::vector<FSLockMode>& modes);
    ~FilesystemScopedLock();

    FilesystemScopedLock(const FilesystemScopedLock&) = delete;
    FilesystemScopedLock& operator=(const FilesystemScopedLock&) = delete;

    lumo::util::Signal0& beforeUnlock() { return _beforeUnlock; }
    lumo::util::Signal0& afterUnlock() { return _afterUnlock; }

private:
    friend lumo::util::SharedPtr<FilesystemScopedLock> aquirePathLock(
        const std::vector<Path>&, const std::vector<FSLockMode>&, bool,
        const lumo::util::SharedPtr<FilesystemScopedLock>&);

    struct Granted {};
    // Takes over nodes whose locks were granted already.
    FilesystemScopedLock(const std::list<FilesystemNode::Ptr>& nodes, Granted);

    lumo::util::Signal0 _beforeUnlock;
    lumo::util::Signal0 _afterUnlock;
    std::list<FilesystemNode::Ptr> _nodes;
};

typedef lumo::util::SharedPtr<FilesystemScopedLock> PathLockPtr;

// True when granted; false when `tryOnly` and some path is busy. A request that
// conflicts with itself throws FSException "Incorrect lock request".
bool fsLock(const Path& path, FSLockMode mode, bool tryOnly);
bool fsLock(const Path& path1, FSLockMode mode1, const Path& path2, FSLockMode mode2, bool tryOnly);
bool fsLock(const std::vector<Path>& paths, const std::vector<FSLockMode>& modes, bool tryOnly);
// Releases one lock of each path; unlock as often, and with the same paths, as locked.
void fsUnlock(const Path& path);
void fsUnlock(const Path& path1, const Path& path2);
void fsUnlock(const std::vector<Path>& paths);

// `existing` when it is set; otherwise a new scoped lock, or null when a try failed.
PathLockPtr aquirePathLock(const Path& path, FSLockMode mode, bool tryOnly,
                           const PathLockPtr& existing);
PathLockPtr aquirePathLock(const Path& path1, FSLockMode mode1, const Path& path2, FSLockMode mode2,
                           bool tryOnly, const PathLockPtr& existing);
PathLockPtr aquirePathLock(const std::vector<Path>& paths, const std::vector<FSLockMode>& modes,
                           bool tryOnly, const PathLockPtr& existing);

// Requests lock nothing for this path and the paths below it from now on.
void doNotLock(const Path& path);
// Forgets every lock and exclusion; only when no other thread uses the locker.
void fsLockerShutdown();

}  // namespace filesystem
}  // namespace lumo
