#include "common/libs/stdlib/filesystem/FSLocker.h"

#include <algorithm>
#include <map>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Thread.h"

namespace lumo {
namespace filesystem {

namespace {

using lumo::thread::ConditionVariable;
using lumo::thread::Mutex;
using lumo::thread::ScopedLock;
typedef FilesystemNode::Ptr NodePtr;
typedef std::list<NodePtr> NodeList;
typedef std::list<FSLockMode> ModeList;

struct LockInfo {
    int readCount = 0;
    bool writeLocked = false;
    int writerThread = -1;
    std::list<int> readers;
};

typedef std::map<NodePtr, LockInfo> LockMap;

struct Waiter {
    const LockMap* request;
    int threadId;
};

// The locker's state lives as long as the process; the mutexes are never destroyed because
// nodes released at exit still lock them.
NodePtr s_root;
NodeList s_doNotLock;
LockMap s_lockTable;
std::list<Waiter> s_waiters;

Mutex& s_lockerMutex() {
    static Mutex* mutex = new Mutex();
    return *mutex;
}

ConditionVariable& s_lockerCondition() {
    static ConditionVariable* condition = new ConditionVariable();
    return *condition;
}

bool excluded(const NodePtr& node) {
    return std::find(s_doNotLock.begin(), s_doNotLock.end(), node) != s_doNotLock.end();
}

NodePtr nodeForPath(const Path& path) {
    NodePtr node;
    {
        ScopedLock<Mutex> lock(FilesystemNode::s_mutex());
        if (!s_root) {
            s_root = FilesystemNode::makeRootNode(Path("/", lumo::text::MrmStatic));
        }
        node = s_root;
    }
    for (const Path& piece : lumo::text::split(path, Path("/", lumo::text::MrmStatic))) {
        if (piece.empty()) {
            continue;
        }
        node = node->getChild(piece);
        ScopedLock<Mutex> lock(FilesystemNode::s_mutex());
        if (excluded(node)) {
            return NodePtr();
        }
    }
    return node;
}

NodeList nodesForPaths(const std::vector<Path>& paths) {
    NodeList nodes;
    for (const Path& path : paths) {
        nodes.push_back(nodeForPath(path));
    }
    return nodes;
}

// Whether `request` fits beside the locks of `table`: it conflicts when either side writes a node
// that the other reads or writes.
bool fitsBeside(const LockMap& table, const LockMap& request) {
    for (const auto& entry : request) {
        const auto found = table.find(entry.first);
        if (found == table.end()) {
            continue;
        }
        const LockInfo& held = found->second;
        if (held.writeLocked || (entry.second.writeLocked && held.readCount > 0)) {
            return false;
        }
    }
    return true;
}

// Enters a request that fits into the table.
bool lockWithMap(LockMap& table, const LockMap& request) {
    if (!fitsBeside(table, request)) {
        LUMO_FAIL("!doLock");
        return false;
    }
    const int thread = lumo::thread::getThreadId();
    for (const auto& entry : request) {
        LockInfo& held = table[entry.first];
        if (entry.second.writeLocked) {
            held.writeLocked = true;
            held.writerThread = thread;
        } else {
            held.readCount += entry.second.readCount;
            if (std::find(held.readers.begin(), held.readers.end(), thread) == held.readers.end()) {
                held.readers.push_back(thread);
            }
        }
    }
    return true;
}

bool holdsWriteLock(int thread) {
    for (const auto& entry : s_lockTable) {
        if (entry.second.writeLocked && entry.second.writerThread == thread) {
            return true;
        }
    }
    return false;
}

LockMap buildRequest(const NodeList& nodes, const ModeList& modes) {
    LockMap request;
    const int thread = lumo::thread::getThreadId();
    auto mode = modes.begin();
    for (auto node = nodes.begin(); node != nodes.end() && mode != modes.end(); ++node, ++mode) {
        const bool write = *mode == FSLockWrite;
        for (NodePtr at = *node; at; at = at->parent()) {
            LockInfo& info = request[at];
            if (info.writeLocked) {
                throw FSException(Path("Incorrect lock request", lumo::text::MrmStatic));
            }
            if (at == *node && write) {
                if (info.readCount > 0) {
                    throw FSException(Path("Incorrect lock request", lumo::text::MrmStatic));
                }
                info.writeLocked = true;
                info.writerThread = thread;
            } else {
                info.readCount += 1;
                info.readers.push_back(thread);
            }
        }
    }
    return request;
}

bool lock(const NodeList& nodes, const ModeList& modes, bool tryOnly) {
    LUMO_ASSERT(nodes.size() == modes.size());
    const LockMap request = buildRequest(nodes, modes);
    if (request.empty()) {
        return true;
    }
    const int thread = lumo::thread::getThreadId();
    ScopedLock<Mutex> guard(s_lockerMutex());
    bool queued = false;
    for (;;) {
        bool canLock = fitsBeside(s_lockTable, request);
        // Earlier waiters stand in for granted locks, so a stream of compatible requests cannot
        // starve a waiting writer; a thread that already writes may overtake them.
        if (canLock && !holdsWriteLock(thread)) {
            for (const Waiter& waiter : s_waiters) {
                if (waiter.request == &request) {
                    break;
                }
                canLock = fitsBeside(*waiter.request, request);
                if (!canLock) {
                    break;
                }
            }
        }
        if (canLock) {
            canLock = lockWithMap(s_lockTable, request);
            LUMO_ASSERT(canLock);
            if (queued) {
                bool succeeded = false;
                for (auto it = s_waiters.begin(); it != s_waiters.end(); ++it) {
                    if (it->request == &request) {
                        s_waiters.erase(it);
                        succeeded = true;
                        break;
                    }
                }
                LUMO_ASSERT(succeeded);
            }
            return true;
        }
        if (tryOnly) {
            return false;
        }
        if (!queued) {
            s_waiters.push_back(Waiter{&request, thread});
            queued = true;
        }
        s_lockerCondition().wait(guard);
    }
}

// Releases every node of the request, even after a node that was not locked, and always wakes
// the waiters: stopping early would leave the remaining locks held and the waiters asleep.
void unlock(const NodeList& nodes) {
    const int thread = lumo::thread::getThreadId();
    ScopedLock<Mutex> guard(s_lockerMutex());
    for (const NodePtr& node : nodes) {
        for (NodePtr at = node; at; at = at->parent()) {
            auto found = s_lockTable.find(at);
            if (found == s_lockTable.end()) {
                LUMO_FAIL("0");
                LUMO_LOGF(ERROR, "try to unlock non-locked path");
                break;
            }
            LockInfo& info = found->second;
            if (info.writeLocked) {
                info.writeLocked = false;
                info.writerThread = -1;
            } else {
                info.readCount -= 1;
                auto reader = std::find(info.readers.begin(), info.readers.end(), thread);
                if (reader != info.readers.end()) {
                    info.readers.erase(reader);
                }
            }
            if (info.readCount <= 0 && !info.writeLocked) {
                s_lockTable.erase(found);
            }
        }
    }
    s_lockerCondition().notify_all();
}

std::vector<Path> pair(const Path& path1, const Path& path2) {
    return {path1, path2};
}

std::vector<FSLockMode> pair(FSLockMode mode1, FSLockMode mode2) {
    return {mode1, mode2};
}

ModeList modeList(const std::vector<FSLockMode>& modes) {
    return ModeList(modes.begin(), modes.end());
}

}  // namespace

FilesystemScopedLock::FilesystemScopedLock(const Path& path, FSLockMode mode)
    : FilesystemScopedLock(std::vector<Path>{path}, std::vector<FSLockMode>{mode}) {}

FilesystemScopedLock::FilesystemScopedLock(const Path& path1, FSLockMode mode1, const Path& path2,
                                           FSLockMode mode2)
    : FilesystemScopedLock(pair(path1, path2), pair(mode1, mode2)) {}

FilesystemScopedLock::FilesystemScopedLock(const std::vector<Path>& paths,
                                           const std::vector<FSLockMode>& modes)
    : _nodes(nodesForPaths(paths)) {
    lock(_nodes, modeList(modes), false);
}

FilesystemScopedLock::FilesystemScopedLock(const std::list<FilesystemNode::Ptr>& nodes, Granted)
    : _nodes(nodes) {}

FilesystemScopedLock::~FilesystemScopedLock() {
    _beforeUnlock.emit();
    unlock(_nodes);
    _afterUnlock.emit();
}

bool fsLock(const Path& path, FSLockMode mode, bool tryOnly) {
    return fsLock(std::vector<Path>{path}, std::vector<FSLockMode>{mode}, tryOnly);
}

bool fsLock(const Path& path1, FSLockMode mode1, const Path& path2, FSLockMode mode2,
            bool tryOnly) {
    return fsLock(pair(path1, path2), pair(mode1, mode2), tryOnly);
}

bool fsLock(const std::vector<Path>& paths, const std::vector<FSLockMode>& modes, bool tryOnly) {
    return lock(nodesForPaths(paths), modeList(modes), tryOnly);
}

void fsUnlock(const Path& path) {
    fsUnlock(std::vector<Path>{path});
}

void fsUnlock(const Path& path1, const Path& path2) {
    fsUnlock(pair(path1, path2));
}

void fsUnlock(const std::vector<Path>& paths) {
    unlock(nodesForPaths(paths));
}

PathLockPtr aquirePathLock(const Path& path, FSLockMode mode, bool tryOnly,
                           const PathLockPtr& existing) {
    return aquirePathLock(std::vector<Path>{path}, std::vector<FSLockMode>{mode}, tryOnly,
                          existing);
}

PathLockPtr aquirePathLock(const Path& path1, FSLockMode mode1, const Path& path2, FSLockMode mode2,
                           bool tryOnly, const PathLockPtr& existing) {
    return aquirePathLock(pair(path1, path2), pair(mode1, mode2), tryOnly, existing);
}

PathLockPtr aquirePathLock(const std::vector<Path>& paths, const std::vector<FSLockMode>& modes,
                           bool tryOnly, const PathLockPtr& existing) {
    if (existing) {
        return existing;
    }
    const NodeList nodes = nodesForPaths(paths);
    if (!lock(nodes, modeList(modes), tryOnly)) {
        return PathLockPtr();
    }
    return PathLockPtr(new FilesystemScopedLock(nodes, FilesystemScopedLock::Granted()));
}

void doNotLock(const Path& path) {
    const NodePtr node = nodeForPath(path);
    ScopedLock<Mutex> lock(FilesystemNode::s_mutex());
    if (node && !excluded(node)) {
        s_doNotLock.push_back(node);
    }
}

void fsLockerShutdown() {
    s_lockTable.clear();
    s_doNotLock.clear();
    s_root = NodePtr();
}

}  // namespace filesystem
}  // namespace lumo
