/*
 * Derives the memory limits of a run and hands them to the cache manager, the tile cache and the
 * image storage. The physical limit is settled first because the defaults of the other two come
 * from it. read() only computes and apply() only sets, so the values can be looked at or changed
 * in between.
 */
#include "plugin/common/base/MemoryStrategy.h"

#include <algorithm>
#include <limits>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/memory/Memory.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/TileCache.h"
#include "memorymanager/CacheManager.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

constexpr int64_t kLeftToTheSystem = 1024;
constexpr int64_t kSmallest = 512;

int64_t setting(const Configuration& configuration, const char* key, int64_t fallback) {
    // The configuration takes an unsigned default; without the clamp a fallback of -1 would turn
    // into 4,294,967,295.
    const auto clamped = static_cast<unsigned>(
        std::clamp<int64_t>(fallback, 0, std::numeric_limits<unsigned>::max()));
    return configuration.getPropertyAsUnsignedInt(String("INTERN"), String(key), clamped);
}

}  // namespace

int64_t defaultPhysicalMemoryLimit(int64_t installedMegabytes) {
    // 16,384 MB gives 12,288. For 2,048 the three quarters leave only 512 to the system, so the
    // limit drops to 1,024. For 1,024 that step gives 0, below the smallest limit, so half is
    // used: 512.
    int64_t limit = installedMegabytes * 3 / 4;
    if (installedMegabytes - limit < kLeftToTheSystem) {
        limit = installedMegabytes - kLeftToTheSystem;
    }
    return limit < kSmallest ? installedMegabytes / 2 : limit;
}

int64_t installedMemoryMegabytes() {
    return static_cast<int64_t>(memory::SystemMem::MemGetPhysicalMemSize());
}

MemorySettings MemorySettings::read(const Configuration& configuration,
                                    int64_t defaultPhysicalLimit) {
    MemorySettings settings;
    settings.physicalMemoryLimit =
        setting(configuration, "physicalMemoryLimit", defaultPhysicalLimit);
    if (settings.physicalMemoryLimit == 0) {
        LUMO_LOGF(WARNING, "A physicalMemoryLimit of 0 MB leaves no memory; using %* MB.") %
            defaultPhysicalLimit;
        settings.physicalMemoryLimit = defaultPhysicalLimit;
    }
    // A limit of 4,096 gives 3,584, and one of 600 gives 512 instead of 88. The minimum applies to
    // the default only; a configured size is taken as it is.
    settings.tileCacheSize = setting(configuration, "tileCacheSize",
                                     std::max(settings.physicalMemoryLimit - kSmallest, kSmallest));
    settings.imageStorageLimitCpu =
        setting(configuration, "imageStorageLimitCpu", settings.physicalMemoryLimit);
    return settings;
}

void MemorySettings::apply() const {
    LUMO_LOGF(INFO, "Setting physicalMemoryLimit to %* MB") % physicalMemoryLimit;
    // The manager takes 32 bits, so a larger limit is capped rather than wrapped round to a small
    // one.
    memorymanager::CacheManager::instance().setPhysicalLimit(static_cast<uint32_t>(
        std::min<int64_t>(physicalMemoryLimit, std::numeric_limits<uint32_t>::max())));
    LUMO_LOGF(INFO, "Setting tileCacheSize to %* MB") % tileCacheSize;
    imaging::TileCache::setMaxMemory(static_cast<uint64_t>(tileCacheSize * kBytesPerMegabyte));
    LUMO_LOGF(INFO, "Setting imageStorageLimitCpu to %* MB") % imageStorageLimitCpu;
    imaging::ImageStorageManager::instance().initMemoryLimit(
        imaging::ImageStorageManager::Cpu,
        static_cast<uint64_t>(imageStorageLimitCpu * kBytesPerMegabyte));
}

}  // namespace lumo::plugin_common
