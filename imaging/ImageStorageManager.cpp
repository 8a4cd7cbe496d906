/*
 * Counts the bytes of registered storage buffers per memory area and evicts redundant copies when
 * an area grows past its limit. Registering, resizing and unregistering all go through
 * setMemoryLocked(), which updates the counts and starts enforceLimits() when needed. That run
 * asks tiles and storages to give memory up, and their releases come back in through
 * unregisterStorage(). `_mutex` guards the maps and is released during these calls, while `_busy`
 * keeps a second run from starting inside or beside the first.
 */
#include "imaging/ImageStorageManager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {

using lumo::text::FastString;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

std::mutex s_instanceMutex;
// Read without the mutex by every storage access; written under it.
std::atomic<ImageStorageManager*> s_instance{nullptr};

bool noOpenGLThread() {
    return false;
}
bool (*s_isOpenGLThread)() = &noOpenGLThread;

}  // namespace

// The order list gets the largest possible capacity, since buffers are to leave it by
// unregistering and not by their number.
ImageStorageManager::ImageStorageManager() : _storageOrder(std::numeric_limits<uint64_t>::max()) {
    _storageInfo[storageTypeName<RawImageStorage>()] = Cpu;
}

ImageStorageManager& ImageStorageManager::instance() {
    if (ImageStorageManager* manager = s_instance.load()) {
        return *manager;
    }
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    // Checked again under the mutex: two threads may both have seen null above, and without this
    // test each would create a manager.
    if (!s_instance.load()) {
        s_instance.store(new ImageStorageManager());
    }
    return *s_instance.load();
}

// References from instance() dangle after this, so users must be done with them. A later
// instance() call builds a new manager that knows the CPU type and has no limits.
void ImageStorageManager::releaseInstance() {
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    delete s_instance.exchange(nullptr);
}

// Null puts the default back, so evict() can call the pointer without a test.
void ImageStorageManager::setOpenGLThreadCheck(bool (*isOpenGLThread)()) {
    s_isOpenGLThread = isOpenGLThread ? isOpenGLThread : &noOpenGLThread;
}

// `memoryArea` is a bit mask: a type registered with 3 counts toward both the CPU and the GPU
// area. The type has to be known before its first registerStorage() call, which otherwise tracks
// nothing.
void ImageStorageManager::registerStorageType(const FastString<char>& storageType,
                                              uint32_t memoryArea) {
    Lock lock(_mutex);
    LUMO_ASSERT(_storageInfo.find(storageType) == _storageInfo.end());
    _storageInfo[storageType] = memoryArea;
}

void ImageStorageManager::initMemoryLimit(uint32_t memoryArea, uint64_t bytes) {
    Lock lock(_mutex);
    const bool noLimit = _memoryLimit.find(memoryArea) == _memoryLimit.end();
    const bool noConsumption = _memoryConsumption.find(memoryArea) == _memoryConsumption.end();
    LUMO_ASSERT(_memoryLimit.find(memoryArea) == _memoryLimit.end());
    LUMO_ASSERT(_memoryConsumption.find(memoryArea) == _memoryConsumption.end());
    if (noLimit && noConsumption) {
        _memoryLimit[memoryArea] = bytes;
        _maxMemoryLimit[memoryArea] = bytes;
        // Counting starts at 0, so buffers registered before the area got its limit are not
        // included. Limits therefore belong before the first storages.
        _memoryConsumption[memoryArea] = 0;
        enforceLimits(lock);
    }
}

void ImageStorageManager::setMemoryLimit(uint32_t memoryArea, uint64_t bytes) {
    if (!hasMemoryLimit(memoryArea)) {
        initMemoryLimit(memoryArea, bytes);
        return;
    }
    Lock lock(_mutex);
    _memoryLimit[memoryArea] = bytes;
    _maxMemoryLimit[memoryArea] = bytes;
    enforceLimits(lock);
}

bool ImageStorageManager::hasMemoryLimit(uint32_t memoryArea) {
    Lock lock(_mutex);
    return _memoryLimit.find(memoryArea) != _memoryLimit.end();
}

// Areas without a limit are not tracked; the operations that move the current limit leave them so.
void ImageStorageManager::clampMemoryLimit(uint32_t memoryArea) {
    Lock lock(_mutex);
    const auto limit = _memoryLimit.find(memoryArea);
    if (limit == _memoryLimit.end()) {
        return;
    }
    // With 300 bytes held under a limit of 500, the limit becomes 300, and the next growth starts
    // an eviction. resetLimit() or setMemoryLimit() raises it again.
    limit->second = _memoryConsumption[memoryArea];
    enforceLimits(lock);
}

void ImageStorageManager::freeMemory(uint32_t memoryArea, uint64_t bytes) {
    Lock lock(_mutex);
    const auto consumption = _memoryConsumption.find(memoryArea);
    if (consumption == _memoryConsumption.end()) {
        return;
    }
    const uint64_t held = consumption->second;
    // With 300 bytes held, a request for 100 enforces 200. A request for 400 enforces 0, as the
    // unsigned subtraction would otherwise wrap to a huge limit.
    enforceOnce(lock, memoryArea, held > bytes ? held - bytes : 0);
}

void ImageStorageManager::resetLimit(uint32_t memoryArea) {
    Lock lock(_mutex);
    const auto maximum = _maxMemoryLimit.find(memoryArea);
    if (maximum == _maxMemoryLimit.end()) {
        return;
    }
    _memoryLimit[memoryArea] = maximum->second;
    enforceLimits(lock);
}

void ImageStorageManager::enforceLowered(uint32_t memoryArea, uint64_t bytes) {
    Lock lock(_mutex);
    const auto maximum = _maxMemoryLimit.find(memoryArea);
    if (maximum == _maxMemoryLimit.end()) {
        return;
    }
    const uint64_t max = maximum->second;
    // Starts from the configured maximum, even when clampMemoryLimit() has lowered the current
    // limit: a maximum of 1000 less 300 enforces 700.
    enforceOnce(lock, memoryArea, max > bytes ? max - bytes : 0);
}

// Callers first check that the area is tracked, because operator[] would create a limit for an
// unknown one.
void ImageStorageManager::enforceOnce(Lock& lock, uint32_t memoryArea, uint64_t limit) {
    const uint64_t current = _memoryLimit[memoryArea];
    _memoryLimit[memoryArea] = limit;
    enforceLimits(lock);
    _memoryLimit[memoryArea] = current;
}

void ImageStorageManager::registerStorage(const FastString<char>& storageType,
                                          const WeakSharedPtr<ImageStorage>& storage,
                                          RawPixelFormat pf, uint64_t bytes) {
    Lock lock(_mutex);
    const auto it = _storageInfo.find(storageType);
    LUMO_ASSERT(it != _storageInfo.end());
    LUMO_ASSERT(pf != PfInvalid);
    if (it == _storageInfo.end()) {
        return;
    }
    StorageEntry entry;
    entry.storageType = storageType;
    entry.storage = storage;
    // The tile is remembered here because eviction works through it. If the storage is already
    // gone, the tile stays null and evict() skips the entry.
    if (const SharedPtr<ImageStorage> alive = storage.lock()) {
        entry.tile = alive->parent();
    }
    entry.memoryArea = it->second;
    entry.pixelFormat = pf;
    const StorageKey key = keyOf(storage, pf);
    _storageOrder.insert(key, entry);
    // The entry went in with 0 bytes, so this call adds the full size to the areas exactly once.
    setMemoryLocked(lock, key, bytes);
}

void ImageStorageManager::setStorageMemory(const WeakSharedPtr<ImageStorage>& storage,
                                           RawPixelFormat pf, uint64_t bytes) {
    Lock lock(_mutex);
    setMemoryLocked(lock, keyOf(storage, pf), bytes);
}

void ImageStorageManager::unregisterStorage(const WeakSharedPtr<ImageStorage>& storage,
                                            RawPixelFormat pf) {
    Lock lock(_mutex);
    const StorageKey key = keyOf(storage, pf);
    // Has to come before the removal: the old size is read from the entry, and without it the
    // bytes would stay counted.
    setMemoryLocked(lock, key, 0);
    _storageOrder.remove(key);
}

void ImageStorageManager::touch(const WeakSharedPtr<ImageStorage>& storage, RawPixelFormat pf) {
    Lock lock(_mutex);
    _storageOrder.touch(keyOf(storage, pf));
}

uint64_t ImageStorageManager::memoryConsumption(uint32_t memoryArea) {
    Lock lock(_mutex);
    const auto it = _memoryConsumption.find(memoryArea);
    return it == _memoryConsumption.end() ? 0 : it->second;
}

// Replaces the old size of one buffer by `bytes` in each tracked area of its type. With 500
// counted, an old size of 100 and a new one of 250, the area goes to 750 and then to 650. An
// unchanged size returns early, and a key that was not registered changes nothing.
void ImageStorageManager::setMemoryLocked(Lock& lock, const StorageKey& key, uint64_t bytes) {
    StorageEntry entry;
    const bool ret = _storageOrder.get(key, entry);
    if (!ret) {
        LUMO_FAIL("ret");
        return;
    }
    if (bytes == entry.memoryConsumption) {
        return;
    }
    const auto itsi = _storageInfo.find(entry.storageType);
    if (itsi == _storageInfo.end()) {
        LUMO_FAIL("itsi != _storageInfo.end()");
        return;
    }
    bool overLimit = false;
    for (auto& [area, consumption] : _memoryConsumption) {
        if ((area & itsi->second) == 0) {
            continue;
        }
        consumption += bytes;
        LUMO_ASSERT(consumption >= entry.memoryConsumption);
        // The min keeps the unsigned count from wrapping below 0 when the old bytes were not part
        // of it.
        consumption -= std::min(consumption, entry.memoryConsumption);
        overLimit = overLimit || consumption > _memoryLimit[area];
    }
    const bool grew = bytes > entry.memoryConsumption;
    entry.memoryConsumption = bytes;
    // Written before enforcement, which copies the entries and then gives up the lock.
    _storageOrder.update(key, entry);
    // Shrinking does not start a run, so the releases that an eviction causes stay plain
    // bookkeeping.
    if (grew && overLimit) {
        enforceLimits(lock);
    }
}

// Bytes above the limit per tracked area; while the GPU area is over its
// limit, a run frees GPU memory only.
std::map<uint32_t, uint64_t> ImageStorageManager::excessLocked(bool gpuOnly) const {
    std::map<uint32_t, uint64_t> excess;
    for (const auto& [area, consumption] : _memoryConsumption) {
        const auto limit = _memoryLimit.find(area);
        const uint64_t allowed = limit == _memoryLimit.end() ? 0 : limit->second;
        // Stops at 0: 650 held with 600 allowed is an excess of 50, while 400 held is none.
        excess[area] = (gpuOnly && area != Gpu) ? 0 : consumption - std::min(consumption, allowed);
    }
    return excess;
}

// Frees one redundant copy; whether anything was freed.
bool ImageStorageManager::evict(const StorageEntry& entry) {
    // Works from the mildest step to the costliest: drop one buffer, drop the whole storage, or
    // first make a CPU copy and then drop it. The strong tile pointer keeps the tile alive
    // throughout.
    const SharedPtr<ImageTile> tile = entry.tile.lock();
    SharedPtr<ImageStorage> storage = entry.storage.lock();
    if (!tile || !storage) {
        return false;
    }
    if (storage->discardFormat(entry.pixelFormat)) {
        return true;
    }
    // Our own reference has to go first. It would make the storage count as shared, which stops a
    // CPU copy from being discarded and would keep the memory allocated.
    storage = SharedPtr<ImageStorage>();
    if (tile->tryDiscardData(entry.storageType)) {
        return true;
    }
    if (!s_isOpenGLThread()) {
        return false;
    }
    try {
        // The storage could not be dropped for lack of another copy. Reading it back may provide
        // one, so the discard is tried a second time.
        if (!tile->tryReadBackToCpu()) {
            return false;
        }
    } catch (const std::exception&) {
        LUMO_LOGF(DEBUG, "Failed to read back data. Continuing with other stores.");
        return false;
    }
    return tile->tryDiscardData(entry.storageType);
}

// Runs with the caller's lock held and releases it while storages and tiles
// are asked to give memory up, since they call back into the manager. The
// excess is measured again after each eviction, so only memory that was really
// freed counts, and the run goes on until no area is over its limit.
void ImageStorageManager::enforceLimits(Lock& lock) {
    // Evictions can register new buffers, for instance on a read back, and so come back here. Such
    // calls return at once, as do those from other threads, and the running pass carries on.
    if (_busy) {
        return;
    }
    _busy = true;
    // A copy is needed because the order list changes while the lock is released. It is reversed
    // so that the least recently used entries come first.
    std::vector<StorageEntry> snapshot;
    _storageOrder.forEach(
        [&](const StorageKey&, const StorageEntry& entry) { snapshot.push_back(entry); });
    std::reverse(snapshot.begin(), snapshot.end());
    const auto gpu = _memoryConsumption.find(Gpu);
    // Decided once for the whole run. Reading GPU data back can raise the CPU count, and in a GPU
    // run that growth is left out of the excess.
    const bool gpuOnly = gpu != _memoryConsumption.end() && excessLocked(false)[Gpu] > 0;
    std::map<uint32_t, uint64_t> excess = excessLocked(gpuOnly);
    lock.unlock();
    try {
        for (const StorageEntry& entry : snapshot) {
            bool anyExcess = false;
            bool entryExcess = false;
            for (const auto& [area, bytes] : excess) {
                anyExcess = anyExcess || bytes > 0;
                entryExcess = entryExcess || (bytes > 0 && (area & entry.memoryArea));
            }
            if (!anyExcess) {
                break;
            }
            // Entries outside the areas in excess are passed over: a CPU entry (1) frees nothing
            // for the GPU area (2).
            if (!entryExcess || !evict(entry)) {
                continue;
            }
            lock.lock();
            excess = excessLocked(gpuOnly);
            lock.unlock();
        }
    } catch (const std::exception& e) {
        LUMO_LOGF(DEBUG, "ImageStorageManger could not complete gracefully, caught exception: %*") %
            e.what();
    } catch (...) {
        LUMO_LOGF(DEBUG, "ImageStorageManager could not complete gracefully, Unknown exception");
    }
    // Callers expect the lock to be held again on return, also after an exception, and `_busy` may
    // change only under it.
    lock.lock();
    _busy = false;
}

}  // namespace imaging
}  // namespace lumo
