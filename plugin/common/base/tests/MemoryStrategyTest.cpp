/*
 * Checks how memory limits are worked out, read from the settings and applied to the caches.
 * Limits are handled in megabytes and turned into bytes only when applied, so the chosen values
 * sit where 32-bit arithmetic would wrap. The reading tests use a local Configuration, while the
 * last test changes global caches and has to release them.
 */
#include "plugin/common/base/MemoryStrategy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "imaging/ImageStorageManager.h"
#include "imaging/TileCache.h"
#include "memorymanager/CacheManager.h"
#include "plugin/common/io/Configuration.h"

namespace memory_strategy_test {

namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;
constexpr int64_t kMb = pc::MemorySettings::kBytesPerMegabyte;

TEST(MemoryStrategyTest, ThePhysicalLimitLeavesTheSystemItsShareWithoutWrappingBelowZero) {
    struct Case {
        int64_t installed;
        int64_t limit;
    };
    // 256 is what the query answers when it fails: 256 less 1,024 is below zero.
    const Case cases[] = {{16384, 12288}, {4096, 3072}, {3000, 1976},  {2048, 1024},
                          {1024, 512},    {256, 128},   {65536, 49152}};
    // The expected values fit three quarters from 4,096 up (16384 gives 12288), the installed size
    // less 1,024 for 3,000 (1976), and half for 1,024 and 256 (512 and 128).
    for (const Case& c : cases) {
        EXPECT_EQ(pc::defaultPhysicalMemoryLimit(c.installed), c.limit) << c.installed;
    }
}

TEST(MemoryStrategyTest, SettingsAndTheirDefaults) {
    struct Case {
        const char* name;
        std::optional<unsigned> physical;
        std::optional<unsigned> tileCache;
        int64_t defaultPhysical;
        pc::MemorySettings expected;
    };
    // The largest 32-bit unsigned value, held in 64 bits. With no tile cache set, 512 is taken off
    // the limit, but the result stays at 512 or more: 1976 gives 1464, while 600 would give 88 and
    // so becomes 512.
    const int64_t top = 4294967295LL;
    const Case cases[] = {
        {"nothing set, 3,000 MB installed", {}, {}, 1976, {1976, 1464, 1976}},
        {"a small limit keeps 512 MB of tiles", 600u, {}, 12288, {600, 512, 600}},
        {"4,096 MB does not wrap in bytes", 4096u, {}, 1976, {4096, 3584, 4096}},
        {"the largest unsigned limit", 4294967295u, {}, 1976, {top, top - 512, top}},
        {"0 MB falls back to the default", 0u, {}, 3072, {3072, 2560, 3072}},
        {"a tile cache set on its own", {}, 100u, 3072, {3072, 100, 3072}},
    };
    for (const Case& c : cases) {
        pc::Configuration configuration;
        // An empty optional leaves the key out altogether, which is a different case from a stored
        // 0, though both end at the default.
        if (c.physical) {
            configuration.setProperty(String("INTERN"), String("physicalMemoryLimit"), *c.physical,
                                      true);
        }
        if (c.tileCache) {
            configuration.setProperty(String("INTERN"), String("tileCacheSize"), *c.tileCache,
                                      true);
        }
        const pc::MemorySettings got = pc::MemorySettings::read(configuration, c.defaultPhysical);
        EXPECT_EQ(got.physicalMemoryLimit, c.expected.physicalMemoryLimit) << c.name;
        EXPECT_EQ(got.tileCacheSize, c.expected.tileCacheSize) << c.name;
        EXPECT_EQ(got.imageStorageLimitCpu, c.expected.imageStorageLimitCpu) << c.name;
    }
}

TEST(MemoryStrategyTest, ApplyingSetsTheByteLimitsIn64Bits) {
    // Three different values, so that a mix-up of the fields would show in the tile cache limit.
    const pc::MemorySettings settings{8192, 4096, 6144};
    settings.apply();
    lumo::imaging::TileCacheStatistics statistics;
    lumo::imaging::TileCache::statistics(statistics);
    // kMb is an int64_t, so the product is computed in 64 bits before the cast.
    EXPECT_EQ(statistics.maxMemory, static_cast<uint64_t>(4096 * kMb));
    auto& storage = lumo::imaging::ImageStorageManager::instance();
    EXPECT_TRUE(storage.hasMemoryLimit(lumo::imaging::ImageStorageManager::Cpu));
    // These caches outlive the test, so they are released to keep the limits from reaching later
    // tests.
    lumo::imaging::ImageStorageManager::releaseInstance();
    lumo::imaging::TileCache::release();
    lumo::memorymanager::CacheManager::shutdown();
}

}  // namespace memory_strategy_test
