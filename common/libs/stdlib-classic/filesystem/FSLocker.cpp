/*
 * Grants and releases read and write locks on paths among the threads of this process. A path is
 * resolved to a node of a shared tree, buildRequest() turns the nodes and their ancestors into a
 * map of reads and writes, and lockNodes() waits until that map fits both the lock table and the
 * earlier waiters. unlockNodes() walks the same chains, undoes the counts and wakes the waiters.
 * Locks are keyed by node address, so the table keeps each locked node alive and a repeated lookup
 * of the path finds the same node. Each lock needs one matching unlock.
 */
#include "common/libs/stdlib-classic/filesystem/FSLocker.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/filesystem/FSException.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/thread/Condition.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

namespace lumo {
namespace filesystem {

using text::FastString;
using util::SharedPtr;

namespace {

typedef SharedPtr<FilesystemNode> NodePtr;

// Serves two purposes: in a Request it counts what one call asks for, in the LockTable what all
// holders have together. A node is either written or read, never both at once.
struct LockInfo {
    int readCount = 0;
    bool writeLocked = false;
    int writerThread = -1;
    std::list<int> readerThreads;
};

// A request, ordered by node address; its nodes are kept alive by the caller.
typedef std::map<FilesystemNode*, LockInfo> Request;

struct TableEntry {
    NodePtr node;
    LockInfo info;
};
typedef std::map<FilesystemNode*, TableEntry> LockTable;

// Points at the request on the waiting thread's stack, which stays valid because lockNodes()
// removes this entry before it returns.
struct WaitingLockRequest {
    const Request* request;
    int threadId;
};

// Guards every node's children. Recursive, because a node that dies while
// the table is being changed removes its own entry.
std::recursive_mutex& childrenMutex() {
    static std::recursive_mutex* s_mutex = new std::recursive_mutex;
    return *s_mutex;
}

// childrenMutex() guards the root and the excluded nodes; in normal use the mutex here guards the
// lock table and the waiting list.
struct LockerState {
    NodePtr g_rootNode;
    NodeList g_excludedNodes;
    LockTable g_lockedNodes;
    std::list<WaitingLockRequest> g_waitingRequests;
    thread::Mutex mutex;
    thread::ConditionVariable condition;
};

LockerState& locker() {
    static LockerState* s_state = new LockerState;
    return *s_state;
}

NodePtr rootNode() {
    std::lock_guard<std::recursive_mutex> guard(childrenMutex());
    LockerState& state = locker();
    if (!state.g_rootNode) {
        state.g_rootNode = FilesystemNode::makeRootNode(FastString<char>("/", text::MRM_REFERENCE));
    }
    return state.g_rootNode;
}

bool isExcluded(const NodePtr& node) {
    std::lock_guard<std::recursive_mutex> guard(childrenMutex());
    const NodeList& excluded = locker().g_excludedNodes;
    return std::find(excluded.begin(), excluded.end(), node) != excluded.end();
}

// The node of the path, or an empty pointer inside an excluded subtree.
NodePtr getNodeForUrl(const FastString<char>& path) {
    NodePtr node = rootNode();
    for (const FastString<char>& piece :
         text::split(normalizePathUnix(path), FastString<char>("/", text::MRM_REFERENCE))) {
        // Skipping empty pieces lets "/a//b" and "/a/b" reach the same node and so the same lock.
        if (piece.empty()) {
            continue;
        }
        node = node->getChild(piece);
        // Tested at each step down, so excluding /tmp also stops the lookup of /tmp/x. The root is
        // never tested and cannot be exempted.
        if (isExcluded(node)) {
            return NodePtr();
        }
    }
    return node;
}

NodeList nodesFor(const PathList& paths) {
    NodeList nodes;
    for (const FastString<char>& path : paths) {
        // An empty pointer keeps its place in the list, since buildRequest() pairs nodes and modes
        // by position.
        nodes.push_back(getNodeForUrl(path));
    }
    return nodes;
}

FSException incorrectRequest() {
    return FSException(FastString<char>("Incorrect lock request", text::MRM_REFERENCE));
}

Request buildRequest(const NodeList& nodes, const ModeList& modes) {
    LUMO_ASSERT(nodes.size() == modes.size());
    const int self = thread::getThreadId();
    Request request;
    auto mode = modes.begin();
    for (auto node = nodes.begin(); node != nodes.end() && mode != modes.end(); ++node, ++mode) {
        if (!*node) {
            continue;
        }
        // Each path marks its own node with its mode and every ancestor with one read. Reading
        // /a/b and writing /a/c gives two reads on / and on /a, one read on /a/b and a write on
        // /a/c.
        for (FilesystemNode* walk = node->get(); walk; walk = walk->parent().get()) {
            LockInfo& info = request[walk];
            // A written node may appear only once in a request. Writing /a and then reading /a/b
            // throws here; in the opposite order the readCount check below throws.
            if (info.writeLocked) {
                throw incorrectRequest();
            }
            if (walk == node->get() && *mode == FSLockWrite) {
                if (info.readCount > 0) {
                    throw incorrectRequest();
                }
                info.writeLocked = true;
                info.writerThread = self;
            } else {
                ++info.readCount;
                info.readerThreads.push_back(self);
            }
        }
    }
    return request;
}

// A node conflicts when the other side writes it, or when this request writes
// it and the other side reads it.
template <typename Map, typename InfoOf>
bool conflicts(const Request& request, const Map& other, InfoOf infoOf) {
    for (const auto& entry : request) {
        auto found = other.find(entry.first);
        if (found == other.end()) {
            continue;
        }
        const LockInfo& held = infoOf(found->second);
        // Thread ids play no part: a thread that reads a path and asks to write it conflicts with
        // its own lock.
        if (held.writeLocked || (entry.second.writeLocked && held.readCount > 0)) {
            return true;
        }
    }
    return false;
}

const LockInfo& tableInfo(const TableEntry& entry) {
    return entry.info;
}

const LockInfo& requestInfo(const LockInfo& info) {
    return info;
}

bool lockWithMap(LockTable& table, const Request& request, bool doLock) {
    // A dry run first makes the grant all or nothing: a conflict on the last node must not leave
    // earlier nodes locked. The caller holds the mutex, so the answer still stands in the second
    // pass.
    if (doLock && !lockWithMap(table, request, false)) {
        return false;
    }
    const int self = thread::getThreadId();
    for (const auto& entry : request) {
        auto found = table.find(entry.first);
        if (found == table.end()) {
            if (!doLock) {
                continue;
            }
            found = table.emplace(entry.first, TableEntry{entry.first->self(), LockInfo()}).first;
        }
        LockInfo& held = found->second.info;
        if (held.writeLocked) {
            LUMO_ASSERT(!doLock);
            return false;
        }
        if (entry.second.writeLocked) {
            if (held.readCount > 0) {
                LUMO_ASSERT(!doLock);
                return false;
            }
            if (doLock) {
                held.writeLocked = true;
                held.writerThread = self;
            }
        } else if (doLock) {
            // The whole count is added, as unlockNodes() takes off one per path. With /a/b and
            // /a/c in one request, /a gains two.
            held.readCount += entry.second.readCount;
            held.readerThreads.push_back(self);
        }
    }
    return true;
}

bool holdsExclusiveLock(const LockTable& table, int threadId) {
    for (const auto& entry : table) {
        if (entry.second.info.writeLocked && entry.second.info.writerThread == threadId) {
            return true;
        }
    }
    return false;
}

// Keeps arrival order: if a writer waits for /x, a later reader of /x waits behind it even while
// only readers hold /x, so a stream of readers cannot starve the writer. New waiters join at the
// end of the list, so the search stops at the thread's own entry; a thread not yet queued is
// checked against the whole list.
bool conflictsWithEarlierWaiter(const Request& request, int threadId) {
    for (const WaitingLockRequest& waiting : locker().g_waitingRequests) {
        if (waiting.threadId == threadId) {
            return false;
        }
        if (conflicts(request, *waiting.request, requestInfo)) {
            return true;
        }
    }
    return false;
}

bool lockNodes(const NodeList& nodes, const ModeList& modes, bool tryOnly) {
    const Request request = buildRequest(nodes, modes);
    if (request.empty()) {
        return true;
    }
    LockerState& state = locker();
    const int self = thread::getThreadId();
    thread::ScopedLock<thread::Mutex> guard(state.mutex);
    bool queued = false;
    for (;;) {
        // A thread with a write lock passes the queue, because an earlier waiter may need that
        // very lock. If thread 1 writes /a, thread 2 waits for /a and /b, and thread 1 then asks
        // for /b, queueing behind thread 2 would block both for good.
        const bool mayGo = !conflicts(request, state.g_lockedNodes, tableInfo) &&
                           (holdsExclusiveLock(state.g_lockedNodes, self) ||
                            !conflictsWithEarlierWaiter(request, self));
        if (mayGo) {
            break;
        }
        // Leaves before queueing, so a failed try does not hold up later requests. It also fails
        // when only an earlier waiter stands in the way.
        if (tryOnly) {
            return false;
        }
        if (!queued) {
            state.g_waitingRequests.push_back(WaitingLockRequest{&request, self});
            queued = true;
        }
        state.condition.wait(guard);
    }
    // Cannot fail: the mutex has been held since the conflict test that ended the loop.
    bool canLock = lockWithMap(state.g_lockedNodes, request, true);
    LUMO_ASSERT(canLock);
    if (queued) {
        auto& waiting = state.g_waitingRequests;
        auto mine =
            std::find_if(waiting.begin(), waiting.end(),
                         [self](const WaitingLockRequest& w) { return w.threadId == self; });
        bool succeeded = mine != waiting.end();
        LUMO_ASSERT(succeeded);
        if (succeeded) {
            waiting.erase(mine);
        }
    }
    return true;
}

void unlockNodes(const NodeList& nodes) {
    LockerState& state = locker();
    const int self = thread::getThreadId();
    // Entries that reach no count are released after the mutex, since a node
    // that dies takes the children lock.
    std::list<NodePtr> released;
    {
        thread::ScopedLock<thread::Mutex> guard(state.mutex);
        for (const NodePtr& node : nodes) {
            if (!node) {
                continue;
            }
            for (FilesystemNode* walk = node.get(); walk; walk = walk->parent().get()) {
                auto found = state.g_lockedNodes.find(walk);
                if (found == state.g_lockedNodes.end()) {
                    LUMO_ASSERT(0);
                    LUMO_LOG(debug::LOG_ERROR, "try to unlock non-locked path");
                    break;
                }
                LockInfo& info = found->second.info;
                if (info.writeLocked) {
                    info.writeLocked = false;
                    info.writerThread = -1;
                } else if (info.readCount > 0) {
                    --info.readCount;
                    auto reader =
                        std::find(info.readerThreads.begin(), info.readerThreads.end(), self);
                    if (reader != info.readerThreads.end()) {
                        info.readerThreads.erase(reader);
                    }
                } else {
                    LUMO_ASSERT(0);
                }
                if (info.readCount == 0 && !info.writeLocked) {
                    released.push_back(found->second.node);
                    state.g_lockedNodes.erase(found);
                }
            }
        }
        // One release can free several waiters, so all wake and repeat their tests in lockNodes().
        state.condition.notify_all();
    }
}

}  // namespace

FilesystemNode::FilesystemNode(const FastString<char>& name) : _name(name) {}

FilesystemNode::~FilesystemNode() {
    if (_parent) {
        std::lock_guard<std::recursive_mutex> guard(childrenMutex());
        auto entry = _parent->_children.find(_name);
        // The name may already belong to a newer node: getChild() replaces an expired entry while
        // this destructor still waits for the mutex. Only an entry that refers to this node is
        // removed.
        if (entry != _parent->_children.end() && entry->value.refersTo(this)) {
            _parent->_children.erase(entry);
        }
    }
}

NodePtr FilesystemNode::makeRootNode(const FastString<char>& name) {
    NodePtr root(new FilesystemNode(name));
    root->setSelfRef(root);
    return root;
}

void FilesystemNode::setSelfRef(const NodePtr& ref) {
    LUMO_ASSERT(ref.get() == this);
    _selfRef = ref;
}

NodePtr FilesystemNode::getChild(const FastString<char>& name) {
    std::lock_guard<std::recursive_mutex> guard(childrenMutex());
    NodePtr self = _selfRef.lock();
    LUMO_ASSERT(self.get() == this);
    auto found = _children.find(name);
    if (found != _children.end()) {
        NodePtr alive = found->value.lock();
        if (alive) {
            return alive;
        }
        _children.erase(found);
    }
    NodePtr child(new FilesystemNode(name));
    child->setSelfRef(child);
    child->_parent = self;
    _children.insert(name, util::WeakSharedPtr<FilesystemNode>(child));
    LUMO_ASSERT(_children.find(name) != _children.end());
    LUMO_ASSERT(_children.find(name)->value.refersTo(child.get()));
    return child;
}

FilesystemScopedLock::FilesystemScopedLock(const FastString<char>& path, FSLockMode mode)
    : FilesystemScopedLock(PathList{path}, ModeList{mode}) {}

FilesystemScopedLock::FilesystemScopedLock(const FastString<char>& path1, FSLockMode mode1,
                                           const FastString<char>& path2, FSLockMode mode2)
    : FilesystemScopedLock(PathList{path1, path2}, ModeList{mode1, mode2}) {}

FilesystemScopedLock::FilesystemScopedLock(const PathList& paths, const ModeList& modes)
    : _nodes(nodesFor(paths)) {
    // If this throws, nothing is locked yet and the destructor does not run, so no unlock follows.
    lockNodes(_nodes, modes, false);
}

FilesystemScopedLock::FilesystemScopedLock(const NodeList& lockedNodes) : _nodes(lockedNodes) {}

FilesystemScopedLock::~FilesystemScopedLock() {
    // Listeners of beforeUnlock still run under the locks, those of afterUnlock without them.
    beforeUnlock.emit();
    unlockNodes(_nodes);
    afterUnlock.emit();
}

bool FilesystemScopedLock::isReadLocked(const FastString<char>&) const {
    LUMO_ASSERT(0);
    return true;
}

bool FilesystemScopedLock::isWriteLocked(const FastString<char>&) const {
    LUMO_ASSERT(0);
    return true;
}

// Call it before the path is locked through fsLock(): fsUnlock() looks the path up again, gets an
// empty pointer for an excluded one and skips it.
void doNotLock(const FastString<char>& path) {
    NodePtr node = getNodeForUrl(path);
    if (!node) {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(childrenMutex());
    locker().g_excludedNodes.push_back(node);
}

bool fsLock(const FastString<char>& path, FSLockMode mode, bool tryOnly) {
    return fsLock(PathList{path}, ModeList{mode}, tryOnly);
}

bool fsLock(const FastString<char>& path1, FSLockMode mode1, const FastString<char>& path2,
            FSLockMode mode2, bool tryOnly) {
    return fsLock(PathList{path1, path2}, ModeList{mode1, mode2}, tryOnly);
}

bool fsLock(const PathList& paths, const ModeList& modes, bool tryOnly) {
    return lockNodes(nodesFor(paths), modes, tryOnly);
}

void fsUnlock(const FastString<char>& path) {
    fsUnlock(PathList{path});
}

void fsUnlock(const FastString<char>& path1, const FastString<char>& path2) {
    fsUnlock(PathList{path1, path2});
}

void fsUnlock(const PathList& paths) {
    unlockNodes(nodesFor(paths));
}

SharedPtr<FilesystemScopedLock> aquirePathLock(const FastString<char>& path, FSLockMode mode,
                                               bool tryOnly,
                                               const SharedPtr<FilesystemScopedLock>& existing) {
    return aquirePathLock(PathList{path}, ModeList{mode}, tryOnly, existing);
}

SharedPtr<FilesystemScopedLock> aquirePathLock(const PathList& paths, const ModeList& modes,
                                               bool tryOnly,
                                               const SharedPtr<FilesystemScopedLock>& existing) {
    // The existing lock is not compared with the paths or modes asked for.
    if (existing) {
        return existing;
    }
    NodeList nodes = nodesFor(paths);
    // Locks first and adopts the nodes afterwards, since the public constructors wait and have no
    // way to report a failed try.
    if (!lockNodes(nodes, modes, tryOnly)) {
        return SharedPtr<FilesystemScopedLock>();
    }
    return SharedPtr<FilesystemScopedLock>(new FilesystemScopedLock(nodes));
}

void fsLockerShutdown() {
    LockerState& state = locker();
    // Released after the children lock, which dying nodes take themselves.
    NodePtr root;
    NodeList excluded;
    LockTable table;
    {
        std::lock_guard<std::recursive_mutex> guard(childrenMutex());
        root = state.g_rootNode;
        // The LockerState itself stays, so a later lookup would build a new root.
        state.g_rootNode.reset();
        excluded.swap(state.g_excludedNodes);
        table.swap(state.g_lockedNodes);
        state.g_waitingRequests.clear();
    }
}

}  // namespace filesystem
}  // namespace lumo
