/*
 * Drives a cache of memory mappings through its bounds, exact-size lookup and bulk release, then
 * checks the allocator's promise about reused pages. The cache tests hand in addresses of one-byte
 * arrays with made-up sizes, which works because the cache is asked only to store and return the
 * pointers. The last test goes through MemVirtual alone and cycles four mappings of one size.
 */
#include "common/libs/stdlib/memory/MappingCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/libs/stdlib/memory/Memory.h"

using lumo::memory::MappingCache;
using lumo::memory::MemVirtual;

TEST(MappingCache, HandsBackOnlyExactSizesWithinItsBounds) {
    // The first limit is the total and the second the largest single mapping: 300 + 300 + 400
    // fills 1000 exactly, so even one more byte is refused.
    MappingCache cache(1000, 400);
    char a[1], b[1], c[1], d[1];
    EXPECT_TRUE(cache.keep(a, 300));
    EXPECT_TRUE(cache.keep(b, 300));
    EXPECT_FALSE(cache.keep(c, 401));  // larger than one mapping may be
    EXPECT_TRUE(cache.keep(c, 400));
    EXPECT_FALSE(cache.keep(d, 1));  // full
    EXPECT_EQ(cache.bytes(), 1000u);
    EXPECT_EQ(cache.take(200), nullptr);
    EXPECT_EQ(cache.take(400), c);
    void* first = cache.take(300);
    void* second = cache.take(300);
    // Which of two equal-sized mappings comes out first is left open.
    EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
    EXPECT_EQ(cache.take(300), nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(MappingCache, ReleasesEverythingItKeeps) {
    MappingCache cache(1000, 1000);
    char a[1], b[1];
    cache.keep(a, 100);
    cache.keep(b, 200);
    std::vector<void*> released;
    EXPECT_EQ(cache.releaseAll([&](void* pages, size_t) { released.push_back(pages); }), 300u);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.take(100), nullptr);
}

TEST(MemVirtual, AReusedMappingReadsAsZerosLikeAFreshOne) {
    const size_t size = 3 * 4096 + 17;
    std::vector<void*> mappings;
    for (int i = 0; i < 4; ++i) {
        void* pages = MemVirtual::Alloc(size, lumo::memory::MemAccessReadWrite);
        // The pages are dirtied so that one handed out again uncleared would show 0xA5.
        std::memset(pages, 0xA5, size);
        mappings.push_back(pages);
    }
    for (void* pages : mappings) {
        MemVirtual::Free(pages, size);
    }
    for (int i = 0; i < 4; ++i) {
        const unsigned char* pages = static_cast<const unsigned char*>(
            MemVirtual::Alloc(size, lumo::memory::MemAccessReadWrite));
        for (size_t k = 0; k < size; ++k) {
            ASSERT_EQ(pages[k], 0) << "byte " << k;
        }
        MemVirtual::Free(const_cast<unsigned char*>(pages), size);
    }
}
