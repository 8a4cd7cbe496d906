/*
 * Keeps the memory of objects near a page limit by moving their content between pages and a swap
 * file. alloc() only creates the record; pages come with a lock, through makeResident() and
 * obtainPages(). A lock files the object on the recent list, or on the releasable list if it is
 * temporary. writeAheadPass() moves objects from the first list to the second, writing dirty
 * content to swap, and evictionPass() frees the pages of those on the second. Both passes get each
 * victim with its mutex held and must unlock it.
 */
#include "memorymanager/CacheManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/memory/Memory.h"
#include "common/libs/stdlib/thread/Atomic.h"
#include "memorymanager/BlockPool.h"

namespace lumo::memorymanager {

namespace {

constexpr uint64_t kMegabyte = 1ull << 20;

// The pages of every object up to tile size, reused: free blocks keep their pages while they
// and the objects' pages stay within the physical limit (see room()), and never more than an
// eighth of the machine's memory. Never destroyed: objects may be freed until the process ends.
BlockPool& tileBlocks() {
    static BlockPool* const pool =
        new BlockPool(size_t(memory::SystemMem::MemGetPhysicalMemSize() / 8));
    return *pool;
}

// Never destroyed, so that a shutdown at process exit still finds it.
thread::Mutex& instanceMutex() {
    static thread::Mutex* s_instanceMutex = new thread::Mutex;
    return *s_instanceMutex;
}

std::atomic<CacheManager*> s_manager{nullptr};
std::atomic<IMemoryManagerObserver*> s_observer{nullptr};

// Subtracts `amount`, stopping at 0; false when the counter held less.
bool subtractClamped(std::atomic<uint64_t>& counter, uint64_t amount) {
    uint64_t previous = counter.load();
    // A failed exchange reloads `previous`, so the result is worked out again from the current
    // value. Taking 8 from 5 leaves 0 and returns false.
    while (!counter.compare_exchange_weak(previous, previous >= amount ? previous - amount : 0)) {
    }
    return previous >= amount;
}

// With several bits in `flag`, one set bit is enough.
bool hasFlag(const CacheItem* item, int flag) {
    return (thread::atomicLoad(&item->flags) & flag) != 0;
}

// Releases the object's mutex when the scope ends.
class ItemGuard {
public:
    explicit ItemGuard(CacheItem* item) : _item(item) { pthread_mutex_lock(&item->mutex); }
    ~ItemGuard() { pthread_mutex_unlock(&_item->mutex); }
    ItemGuard(const ItemGuard&) = delete;
    ItemGuard& operator=(const ItemGuard&) = delete;

private:
    CacheItem* _item;
};

}  // namespace

CacheManager& CacheManager::instance() {
    CacheManager* manager = s_manager.load();
    if (manager) {
        return *manager;
    }
    thread::ScopedLock<thread::Mutex> guard(instanceMutex());
    manager = s_manager.load();
    if (!manager) {
        manager = new CacheManager;
        s_manager.store(manager);
    }
    return *manager;
}

void CacheManager::shutdown() {
    thread::ScopedLock<thread::Mutex> guard(instanceMutex());
    // The pointer is null before the delete runs, so an instance() call arriving now waits for the
    // mutex until the old manager is gone, and only then creates a new one.
    delete s_manager.exchange(nullptr);
}

void CacheManager::setObserver(IMemoryManagerObserver* observer) {
    s_observer.store(observer);
}

IMemoryManagerObserver* CacheManager::observer() {
    return s_observer.load();
}

CacheManager::CacheManager() : _pageSize(memory::SystemMem::MemGetPageSize()) {
    setLimitPages(32 * kMegabyte / _pageSize);
    const char* temp = std::getenv("TEMP");
    _swapDirectory = temp ? temp : "/tmp";
    _worker.reset(new thread::Thread(util::Function0<void>([this] { runWorker(); })));
}

CacheManager::~CacheManager() {
    // Stop is set before the wake-up, so that the woken worker finds it once its passes are done.
    // The join keeps the members alive until then.
    _stopEvent.set(true);
    // Wakes the worker at once instead of at the end of its current wait.
    _wakeEvent.set(true);
    _worker->join();
}

// With 4 KB pages a 32 MB limit is 8192 pages, the high mark 6144 (a quarter less) and the low
// mark 5632 (another 2 MB less). From 200 MB up, the high mark stays 50 MB below the limit. The
// passes hold both marks against the recent list, not against all used pages.
void CacheManager::setLimitPages(uint64_t limitPages) {
    const uint64_t p50 = 52428800 / _pageSize;
    const uint64_t p2 = 2097152 / _pageSize;
    const uint64_t high = limitPages - std::min(limitPages / 4, p50);
    _limitPages.exchange(limitPages);
    _highWaterPages.exchange(high);
    _lowWaterPages.exchange(high > p2 ? high - p2 : 0);
}

nmError CacheManager::setSwapPath(const char* directory) {
    thread::ScopedLock<thread::Mutex> guard(_configMutex);
    _swapDirectory = directory ? directory : "";
    return NM_SUCCESS;
}

const char* CacheManager::swapPath() {
    thread::ScopedLock<thread::Mutex> guard(_configMutex);
    return _swapDirectory.c_str();
}

void CacheManager::setPhysicalLimit(uint32_t megabytes) {
    setLimitPages(static_cast<uint64_t>(megabytes) * kMegabyte / _pageSize);
    enforceLimit();
    // The trim follows the eviction, because room() grows as objects give up their pages and more
    // free blocks may then keep theirs.
    tileBlocks().trim(room(_limitPages.load()));
}

SwapFile& CacheManager::swapFile() {
    thread::ScopedLock<thread::Mutex> guard(_configMutex);
    if (!_swapFile) {
        // Built once, from the directory held at this moment; a later setSwapPath() does not build
        // it again. alloc() asks for it before it creates an item.
        _swapFile.reset(new SwapFile(_swapDirectory));
    }
    return *_swapFile;
}

// Content is dirty when memory holds the only copy and losing it matters: kSwapCopyValid means it
// can be read back, kTemporary that it may be dropped.
bool CacheManager::isDirty(const CacheItem* item) {
    const int flags = thread::atomicLoad(&item->flags);
    return (flags & (kContentInMemory | kSwapCopyValid | kTemporary)) == kContentInMemory;
}

nmError CacheManager::alloc(uint32_t size, int32_t priority, nmHandle* handle, const char* name) {
    if (!handle) {
        return NM_INVALID_PARAMETER;
    }
    swapFile();
    CacheItem* item = new (std::nothrow) CacheItem;
    if (!item) {
        *handle = nullptr;
        return NM_ERROR_OUTOFMEMORY;
    }
    // An empty object still gets a page, so that locking it gives a valid pointer.
    item->pages = std::max<uint64_t>(1, (size + _pageSize - 1) / _pageSize);
    // With 4 KB pages a size of 4097 becomes 2 pages, or 8192 bytes. No pages are taken until the
    // first lock.
    item->byteSize = item->pages * _pageSize;
    item->flags = (priority < 0 ? kTemporary : 0) | (priority == NM_PRIORITY_PINNED ? kPinned : 0);
    ++_objectCount;
    if (IMemoryManagerObserver* watcher = observer()) {
        watcher->onAlloc(item, size, priority, name);
    }
    *handle = item;
    return NM_SUCCESS;
}

nmError CacheManager::free(CacheItem* item) {
    IMemoryManagerObserver* watcher = observer();
    if (watcher) {
        watcher->onBeforeFree(item);
    }
    {
        ItemGuard guard(item);
        if (item->lockCount > 0) {
            if (watcher) {
                watcher->onError(item, "free", NM_OBJECT_IS_LOCKED);
            }
            return NM_OBJECT_IS_LOCKED;
        }
        swapFile().dropItem(item);
        // The passes find objects through the lists, so this one must be off its list before it is
        // deleted.
        ObjectList::remove(item);
        if (item->data) {
            releasePages(item);
        }
    }
    --_objectCount;
    if (watcher) {
        watcher->onFree(item);
    }
    pthread_mutex_destroy(&item->mutex);
    delete item;
    return NM_SUCCESS;
}

nmError CacheManager::setPriority(CacheItem* item, int32_t priority) {
    ItemGuard guard(item);
    // Read before the flags change, since only a newly temporary object moves to the releasable
    // list. One that stops being temporary stays where it is; if evictionPass() takes it before
    // its next lock, its content counts as dirty and is written first.
    const bool wasTemporary = hasFlag(item, kTemporary);
    const bool temporary = priority < 0;
    const bool pinned = priority == NM_PRIORITY_PINNED;
    thread::atomicAnd(&item->flags, ~(kTemporary | kPinned));
    thread::atomicOr(&item->flags, (temporary ? kTemporary : 0) | (pinned ? kPinned : 0));
    if (pinned) {
        // A pinned object must not be found by the passes that take pages away.
        ObjectList::remove(item);
    } else if (temporary && !wasTemporary) {
        _releasableList.pushNewest(item);
    }
    return NM_SUCCESS;
}

nmError CacheManager::lock(CacheItem* item, int32_t mode, void** data) {
    IMemoryManagerObserver* watcher = observer();
    if (!item || !data) {
        if (watcher) {
            watcher->onError(item, "lock", NM_INVALID_PARAMETER);
        }
        return NM_INVALID_PARAMETER;
    }
    {
        ItemGuard guard(item);
        // A new or cleared object has neither flag, so there is nothing to read; it first needs a
        // lock in another mode.
        if (mode == NM_LOCK_READ && !hasFlag(item, kSwapCopyValid | kContentInMemory)) {
            if (watcher) {
                watcher->onError(item, "lock", NM_OBJECT_CLEARED);
            }
            return NM_OBJECT_CLEARED;
        }
        // The count goes up before pages are sought and must come down on failure, or free() and
        // clear() would go on refusing the object.
        thread::atomicAdd(&item->lockCount, 1);
        if (!hasFlag(item, kContentInMemory) && !makeResident(item)) {
            thread::atomicAdd(&item->lockCount, -1);
            if (watcher) {
                watcher->onError(item, "lock", NM_ERROR_OUTOFMEMORY);
            }
            return NM_ERROR_OUTOFMEMORY;
        }
        // Writing makes the swap copy stale. It is dropped only now, because makeResident() may
        // just have read the content from it.
        if (mode == NM_LOCK_WRITE) {
            swapFile().dropItem(item);
        }
        // Each lock files the object as newest again, so that those unused for longest come up
        // first. Pinned objects are not filed, which keeps them out of the passes' reach.
        if (!hasFlag(item, kPinned)) {
            (hasFlag(item, kTemporary) ? _releasableList : _recentList).pushNewest(item);
        }
        *data = item->data;
        // Nested locks count once: three locks on a 2-page object add 2 pages here, and the last
        // unlock takes them off.
        if (item->lockCount == 1) {
            _lockedPages += item->pageCount();
        }
    }
    if (watcher) {
        watcher->onLock(item, mode);
    }
    return NM_SUCCESS;
}

nmError CacheManager::unlock(CacheItem* item) {
    IMemoryManagerObserver* watcher = observer();
    {
        ItemGuard guard(item);
        if (item->lockCount < 1) {
            if (watcher) {
                watcher->onError(item, "unlock", NM_OBJECT_IS_UNLOCKED);
            }
            return NM_OBJECT_IS_UNLOCKED;
        }
        if (thread::atomicAdd(&item->lockCount, -1) == 0) {
            subtractClamped(_lockedPages, item->pageCount());
        }
    }
    if (watcher) {
        watcher->onUnlock(item);
    }
    return NM_SUCCESS;
}

nmError CacheManager::clear(CacheItem* item) {
    IMemoryManagerObserver* watcher = observer();
    {
        ItemGuard guard(item);
        if (item->lockCount > 0) {
            if (watcher) {
                watcher->onError(item, "clear", NM_OBJECT_IS_LOCKED);
            }
            return NM_OBJECT_IS_LOCKED;
        }
        // The pages stay for now, at the oldest end of the releasable list. Without
        // kContentInMemory the object is not dirty, so evictionPass() frees them without a write.
        if (item->data) {
            _releasableList.pushOldest(item);
        }
        thread::atomicAnd(&item->flags, ~kContentInMemory);
        swapFile().dropItem(item);
    }
    if (watcher) {
        watcher->onClear(item);
    }
    return NM_SUCCESS;
}

nmError CacheManager::status(CacheItem* item) {
    nmError result;
    {
        ItemGuard guard(item);
        result = hasFlag(item, kContentInMemory) ? NM_OBJECT_IN_MEMORY
                 : hasFlag(item, kSwapCopyValid) ? NM_OBJECT_CACHED
                                                 : NM_OBJECT_CLEARED;
    }
    if (IMemoryManagerObserver* watcher = observer()) {
        watcher->onStatus(item, result);
    }
    return result;
}

void CacheManager::statistics(nmStatistics* statistics) {
    const SwapFile::Counters swap = SwapFile::counters();
    statistics->memoryObjectCount = static_cast<uint32_t>(_objectCount.load());
    statistics->pageSize = static_cast<uint32_t>(_pageSize);
    statistics->memoryLimit = _limitPages.load() * _pageSize;
    statistics->memoryAllocated = _usedPages.load() * _pageSize;
    statistics->memoryLocked = _lockedPages.load() * _pageSize;
    statistics->discAllocated = swap.blocksAllocated * SwapFile::kBlockSize;
    statistics->readOperations = swap.readOperations;
    statistics->writeOperations = swap.writeOperations;
    statistics->readKBytes = swap.readKBytes;
    statistics->writeKBytes = swap.writeKBytes;
    statistics->discardTemporary = static_cast<uint32_t>(_discardedTemporaries.load());
}

void CacheManager::clearUnlocked(uint32_t megabytes) {
    // Zero asks for half the limit: 8192 pages give a target of 4096. Only objects on the
    // releasable list are taken; those on the recent list keep their pages.
    const uint64_t target = megabytes == 0
                                ? _limitPages.load() / 2
                                : static_cast<uint64_t>(megabytes) * kMegabyte / _pageSize;
    evictionPass(target);
    // Memory is short: free blocks keep no pages above the target either.
    tileBlocks().trim(room(target));
}

size_t CacheManager::room(uint64_t limitPages) const {
    // Used pages can exceed the limit, and the subtraction would then wrap, so the answer is 0.
    // With a limit of 8192 pages of 4 KB and 6144 used, 8 MB are left.
    const uint64_t used = _usedPages.load();
    return size_t(limitPages > used ? (limitPages - used) * _pageSize : 0);
}

bool CacheManager::makeResident(CacheItem* item) {
    const bool fromSwap = !hasFlag(item, kContentInMemory) && hasFlag(item, kSwapCopyValid);
    if (!item->data) {
        obtainPages(item, fromSwap);
    }
    if (!item->data) {
        // Makes room 64 MB further below the limit each round, and at last below all of it.
        thread::ScopedLock<thread::Mutex> retry(_retryMutex);
        // With 4 KB pages the step is 16384 pages. A 1000 MB limit has its high mark at 243200, so
        // rounds 1 to 14 lower both by up to 229376 pages and round 15 sets the limit to 0 for one
        // last try. Under a 32 MB limit the first round already does that.
        const uint64_t step = 67108864 / _pageSize;
        for (uint64_t round = 1; !item->data; ++round) {
            uint64_t room;
            if (__builtin_mul_overflow(round, step, &room) || room > _limitPages.load() ||
                room > _highWaterPages.load()) {
                const uint64_t limit = _limitPages.exchange(0);
                obtainPages(item, fromSwap);
                _limitPages.store(limit);
                break;
            }
            _limitPages -= room;
            _highWaterPages -= room;
            obtainPages(item, fromSwap);
            _limitPages += room;
            _highWaterPages += room;
        }
        if (!item->data) {
            return false;
        }
    }
    if (fromSwap && !swapFile().readItem(item)) {
        // The pages were not zeroed for the read: what they held before must not show.
        std::memset(item->data, 0, item->byteSize);
        return false;
    }
    // Set only once the content is in place, so that after a failed read the object still counts
    // as not in memory.
    thread::atomicOr(&item->flags, kContentInMemory);
    return true;
}

void CacheManager::obtainPages(CacheItem* item, bool forSwapCopy) {
    const uint64_t pages = item->pageCount();
    uint64_t previous = _usedPages.load();
    do {
        if (previous > std::numeric_limits<uint64_t>::max() - pages) {
            return;
        }
    } while (!_usedPages.compare_exchange_weak(previous, previous + pages));

    // The new pages are already counted in _usedPages, so this makes room for them before they are
    // taken. Falling short does not stop the allocation, and the limit can be exceeded.
    enforceLimit();
    if (_recentList.totalPages() > _highWaterPages.load()) {
        _wakeEvent.set(true);
    }
    try {
        item->data = tileBlocks().take(item->byteSize, !forSwapCopy);
        // Pages kept for later objects give way to the pages of this one.
        tileBlocks().trim(room(_limitPages.load()));
    } catch (const std::bad_alloc&) {
        if (!subtractClamped(_usedPages, pages)) {
            LUMO_FAIL("prevValue >= item->pageCount()");
        }
    }
}

void CacheManager::releasePages(CacheItem* item) {
    // The count drops first, so that room() already treats these pages as free and the pool may
    // keep them.
    if (!subtractClamped(_usedPages, item->pageCount())) {
        LUMO_FAIL("prevPhysicalUsed >= item->pageCount()");
    }
    tileBlocks().give(item->data, item->byteSize, room(_limitPages.load()));
    item->data = nullptr;
    _withinLimitEvent.set(_usedPages.load() <= _limitPages.load());
    thread::atomicAnd(&item->flags, ~kContentInMemory);
}

bool CacheManager::enforceLimit() {
    thread::ScopedLock<thread::Mutex> guard(_limitMutex);
    if (_usedPages.load() <= _limitPages.load()) {
        return true;
    }
    // Objects on the releasable list go first. If they are not enough, writeAheadPass() moves
    // others over from the recent list and the second pass can take those.
    if (evictionPass(_limitPages.load())) {
        return true;
    }
    writeAheadPass();
    return evictionPass(_limitPages.load());
}

bool CacheManager::evictionPass(uint64_t targetPages) {
    // Within the target there is nothing to do: every allocation asks, and most find it so
    // without waiting for the pass that another thread may be running.
    if (_strategy.load() == 2) {
        return true;
    }
    if (_usedPages.load() <= targetPages) {
        _withinLimitEvent.set(true);
        return true;
    }
    thread::ScopedLock<thread::Mutex> guard(_evictMutex);
    while (_usedPages.load() > targetPages) {
        CacheItem* victim = _releasableList.takeVictim();
        if (!victim) {
            break;
        }
        // Worked out now, because releasePages() clears kContentInMemory.
        const bool discarded = (thread::atomicLoad(&victim->flags) &
                                (kContentInMemory | kTemporary)) == (kContentInMemory | kTemporary);
        if (victim->data) {
            // After a failed write the pages still hold the only copy, so the object keeps them,
            // returns to the recent list and the pass ends.
            if (isDirty(victim) && !swapFile().writeItem(victim)) {
                _recentList.pushNewest(victim);
                pthread_mutex_unlock(&victim->mutex);
                return false;
            }
            // Content that can still be read from swap is not counted as lost, though the observer
            // is told of the discard either way.
            if (discarded && !hasFlag(victim, kSwapCopyValid)) {
                ++_discardedTemporaries;
            }
            releasePages(victim);
        }
        pthread_mutex_unlock(&victim->mutex);
        if (discarded) {
            if (IMemoryManagerObserver* watcher = observer()) {
                watcher->onDiscard(victim);
            }
        }
    }
    const bool within = _usedPages.load() <= targetPages;
    _withinLimitEvent.set(within);
    return within;
}

void CacheManager::writeAheadPass() {
    if (_strategy.load() == 2) {
        return;
    }
    while (_recentList.totalPages() > _lowWaterPages.load()) {
        CacheItem* victim = _recentList.takeVictim();
        if (!victim) {
            return;
        }
        // Over the limit, an object with nothing to write gives up its pages at once. Otherwise it
        // is written if dirty and keeps its pages on the releasable list, where evictionPass() can
        // free them without another write.
        if (!_withinLimitEvent.get() && !isDirty(victim)) {
            if (victim->data) {
                releasePages(victim);
            }
        } else {
            if (isDirty(victim) && !swapFile().writeItem(victim)) {
                _recentList.pushNewest(victim);
                pthread_mutex_unlock(&victim->mutex);
                return;
            }
            _releasableList.pushNewest(victim);
        }
        pthread_mutex_unlock(&victim->mutex);
    }
}

void CacheManager::runWorker() {
    while (!_stopEvent.get()) {
        _wakeEvent.set(false);
        // obtainPages() can end this wait early; without it the passes still run after a second,
        // even when nobody allocates.
        _wakeEvent.timedWait(1.0);
        evictionPass(_limitPages.load());
        writeAheadPass();
    }
}

}  // namespace lumo::memorymanager
