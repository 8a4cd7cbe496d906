#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/container/LRUCache.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageStorage.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

// The process-wide account of the memory image storages hold, per memory area
// (bits: 1 CPU, 2 GPU). Every storage buffer is registered with its bytes; when
// an area passes its limit, redundant copies are evicted, least recently used
// first. Data held only once is never destroyed.
class ImageStorageManager {
public:
    enum MemoryArea : uint32_t { Cpu = 1, Gpu = 2 };

    static ImageStorageManager& instance();
    static void releaseInstance();

    // Whether the calling thread is the OpenGL thread, where GPU data can be
    // read back during eviction; none is registered until the renderer sets it.
    static void setOpenGLThreadCheck(bool (*isOpenGLThread)());

    void registerStorageType(const lumo::text::FastString<char>& storageType, uint32_t memoryArea);
    // An area has a configured maximum and a current limit, which eviction enforces. Setting the
    // limit sets both; the operations below move the current limit only.
    void initMemoryLimit(uint32_t memoryArea, uint64_t bytes);
    void setMemoryLimit(uint32_t memoryArea, uint64_t bytes);
    bool hasMemoryLimit(uint32_t memoryArea);
    // The current limit becomes the area's consumption, and stays: the area held all it could.
    void clampMemoryLimit(uint32_t memoryArea);
    // One eviction down to the consumption less `bytes`; the current limit is then restored.
    void freeMemory(uint32_t memoryArea, uint64_t bytes);
    // The current limit goes back to the configured maximum, which is enforced.
    void resetLimit(uint32_t memoryArea);
    // One eviction down to the configured maximum less `bytes`; the current limit is then
    // restored.
    void enforceLowered(uint32_t memoryArea, uint64_t bytes);

    void registerStorage(const lumo::text::FastString<char>& storageType,
                         const lumo::util::WeakSharedPtr<ImageStorage>& storage, RawPixelFormat pf,
                         uint64_t bytes);
    void setStorageMemory(const lumo::util::WeakSharedPtr<ImageStorage>& storage, RawPixelFormat pf,
                          uint64_t bytes);
    void unregisterStorage(const lumo::util::WeakSharedPtr<ImageStorage>& storage,
                           RawPixelFormat pf);
    void touch(const lumo::util::WeakSharedPtr<ImageStorage>& storage, RawPixelFormat pf);

    // The bytes counted toward an area that has a limit (0 otherwise).
    uint64_t memoryConsumption(uint32_t memoryArea);

private:
    struct StorageKey {
        const void* identity;
        RawPixelFormat format;
        bool operator<(const StorageKey& other) const {
            return identity < other.identity ||
                   (identity == other.identity && format < other.format);
        }
    };

    struct StorageEntry {
        uint64_t memoryConsumption = 0;
        lumo::text::FastString<char> storageType;
        lumo::util::WeakSharedPtr<ImageStorage> storage;
        lumo::util::WeakSharedPtr<ImageTile> tile;
        uint32_t memoryArea = 0;
        RawPixelFormat pixelFormat = PfInvalid;
    };

    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    ImageStorageManager();

    static StorageKey keyOf(const lumo::util::WeakSharedPtr<ImageStorage>& storage,
                            RawPixelFormat pf) {
        return StorageKey{storage.count(), pf};
    }

    void setMemoryLocked(Lock& lock, const StorageKey& key, uint64_t bytes);
    // Enforces `limit` in one run, then restores the current limit.
    void enforceOnce(Lock& lock, uint32_t memoryArea, uint64_t limit);
    std::map<uint32_t, uint64_t> excessLocked(bool gpuOnly) const;
    void enforceLimits(Lock& lock);
    bool evict(const StorageEntry& entry);

    lumo::thread::Mutex _mutex;
    bool _busy = false;
    std::map<lumo::text::FastString<char>, uint32_t> _storageInfo;
    lumo::container::LRUCache<StorageKey, StorageEntry> _storageOrder;
    std::map<uint32_t, uint64_t> _memoryConsumption;
    std::map<uint32_t, uint64_t> _memoryLimit;
    std::map<uint32_t, uint64_t> _maxMemoryLimit;
};

}  // namespace imaging
}  // namespace lumo
