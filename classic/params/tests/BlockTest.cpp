// The host parameter block: the handle's life, and damaged blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/ByteOrder.h"
#include "classic/params/ControlPoint.h"
#include "classic/params/DynamicParametersExt.h"

namespace {

// Reads one 64-bit little-endian field of a block. The head has three: the total size at 0, the
// used size at 8 and the entry count at 16; the first entry follows at 24.
uint64_t Field(const std::string& block, size_t at) {
    return GetLE(reinterpret_cast<const unsigned char*>(block.data()) + at, 8);
}

// The constructor makes a handle for a null location, but the block is written by the destructor,
// so each step closes a scope before it looks at the bytes.
TEST(BlockTest, NewHandleIsMadeAndWrittenWhenTheStoreGoes) {
    FakeHost host;
    Handle handle = nullptr;
    {
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        EXPECT_EQ(store.GetResult(), 0);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(host.HandleBytes(handle).size(), 2048u);
        EXPECT_EQ(store.GetParamCount(), 0);
    }
    const std::string empty = host.HandleBytes(handle);
    EXPECT_EQ(Field(empty, 0), 2048u);
    // An empty block uses only its 24-byte head. The 8 bytes of tail are not part of the used
    // size, while the total is the whole handle.
    EXPECT_EQ(Field(empty, 8), 24u);
    EXPECT_EQ(Field(empty, 16), 0u);
    {
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        store.SetIntParam("a", 1, false);
        store.SetIntParam("b", 2, false);
    }
    EXPECT_EQ(Field(host.HandleBytes(handle), 16), 2u);
    EXPECT_EQ(host.LockedHandles(), 0u);
    EXPECT_EQ(host.Violations(), 0);
}

TEST(BlockTest, HandleGrowsInStepsOf2048AndNeverShrinks) {
    FakeHost host;
    Handle handle = host.NewHandle(std::string(2048, '\0'));
    {
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        // 32 bytes of head and tail and a 2938-byte entry: more than 2048.
        store.SetStringParam(wxString(2911, 'n'), "", false);
    }
    // The entry takes 24 bytes of entry head, 2912 for the name with its NUL and 2 for the value.
    // With the block's head and tail that makes 2970 bytes, rounded up to 2 * 2048 = 4096.
    EXPECT_EQ(host.HandleBytes(handle).size(), 4096u);
    EXPECT_EQ(Field(host.HandleBytes(handle), 0), 4096u);

    // 32 bytes would do for this empty store, yet the handle keeps its three steps of 2048 and the
    // total size field says so.
    Handle large = host.NewHandle(std::string(6144, '\0'));
    { DynamicParametersExt store(&large, host.Handles(), 2048); }
    EXPECT_EQ(host.HandleBytes(large).size(), 6144u);
    EXPECT_EQ(Field(host.HandleBytes(large), 0), 6144u);
    EXPECT_EQ(host.Violations(), 0);
}

TEST(BlockTest, FailedAllocationKeepsTheStoredSettings) {
    FakeHost host;
    Handle handle = nullptr;
    {
        DynamicParametersExt store(&handle, host.Handles(), 64);
        store.SetIntParam("kept", 42, false);
    }
    Handle before = handle;
    {
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        store.SetStringParam("big", wxString(5000, 'x'), false);
        // Allocations start to fail only after the set, so it is the write in the destructor that
        // can't grow the handle. The old block must then stay whole in the old handle.
        host.FailAllocations(true);
    }
    host.FailAllocations(false);
    EXPECT_EQ(handle, before);
    DynamicParametersExt store(&handle, host.Handles(), 2048);
    EXPECT_EQ(store.GetIntParam("kept"), 42) << "the last run's settings survive";
}

TEST(BlockTest, ConstructionResults) {
    FakeHost host;
    Handle handle = nullptr;
    DynamicParametersExt noSuite(&handle, nullptr, 2048);
    EXPECT_EQ(noSuite.GetResult(), -30100);
    DynamicParametersExt noLocation(nullptr, host.Handles(), 2048);
    EXPECT_EQ(noLocation.GetResult(), -30100);
    host.FailAllocations(true);
    {
        DynamicParametersExt noMemory(&handle, host.Handles(), 2048);
        EXPECT_EQ(noMemory.GetResult(), -108);
        // A store without memory still takes settings; its destructor must then leave the location
        // null and no handle behind.
        noMemory.SetIntParam("a", 1, false);
    }
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(host.LiveHandles(), 0u);
}

// A block of two entries written by a store, for damaging.
std::vector<char> GoodBlock() {
    // A store without a handle writes only to the buffer that StoreParams allocates with new[],
    // which the caller frees. The first field gives the buffer's size.
    DynamicParametersExt store;
    store.SetIntParam("first", 1, false);
    store.SetIntParam("second", 2, false);
    char* buffer = nullptr;
    store.StoreParams(&buffer);
    const size_t size = GetLE(reinterpret_cast<unsigned char*>(buffer), 8);
    std::vector<char> block(buffer, buffer + size);
    delete[] buffer;
    return block;
}

void Put(std::vector<char>& block, size_t at, uint64_t value) {
    PutLE(reinterpret_cast<unsigned char*>(block.data()) + at, value, 8);
}

TEST(BlockTest, DamagedBlocksReadNothingOutsideAndStop) {
    const std::vector<char> good = GoodBlock();
    // An entry begins with its own size, then the name length at 8, the kind at 16 and the name at
    // 24. "first" takes 24 + 6 + 9 = 39 bytes, so "second" starts at 63 and takes 40. The byte at
    // first + 24 + 5 is the NUL of "first".
    const size_t first = 24;
    const size_t firstSize = GetLE(reinterpret_cast<const unsigned char*>(good.data()) + first, 8);
    const size_t second = first + firstSize;
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        int expected;  // entries read
    };
    // Reading stops at the first bad entry and keeps those before it: damage to the first gives 0
    // although the second is intact. The count is only an upper limit, so a billion still gives
    // the two entries present, while 0xffffffff counts as -1 and gives none.
    const Case cases[] = {
        {"intact", [](std::vector<char>&) {}, 2},
        {"entry size 0", [&](std::vector<char>& b) { Put(b, first, 0); }, 0},
        {"entry size below its name", [&](std::vector<char>& b) { Put(b, first, 30); }, 0},
        {"entry size past the block", [&](std::vector<char>& b) { Put(b, second, 1u << 30); }, 1},
        {"entry size of 2^64 - 1", [&](std::vector<char>& b) { Put(b, second, ~0ull); }, 1},
        {"name length past the block", [&](std::vector<char>& b) { Put(b, first + 8, ~0ull); }, 0},
        {"name length 0", [&](std::vector<char>& b) { Put(b, first + 8, 0); }, 0},
        {"name without its NUL", [&](std::vector<char>& b) { b[first + 24 + 5] = 'x'; }, 0},
        {"count of a billion", [](std::vector<char>& b) { Put(b, 16, 1000000000); }, 2},
        {"negative count", [](std::vector<char>& b) { Put(b, 16, 0xffffffffu); }, 0},
        {"used size cuts the second entry", [&](std::vector<char>& b) { Put(b, 8, second + 10); },
         1},
        {"total size cuts the first entry", [&](std::vector<char>& b) { Put(b, 0, 30); }, 0},
        {"value too short for the kind",
         [&](std::vector<char>& b) {
             // The size drops from 40 to 36, which leaves 5 bytes where an integer needs 9: a flag
             // byte and 64 bits.
             Put(b, second, GetLE(reinterpret_cast<unsigned char*>(b.data()) + second, 8) - 4);
         },
         1},
    };
    for (const Case& test : cases) {
        std::vector<char> block = good;
        test.damage(block);
        DynamicParametersExt store;
        store.LoadParams(block.data(), false);
        EXPECT_EQ(store.GetParamCount(), test.expected) << test.what;
        if (test.expected > 0) {
            EXPECT_EQ(store.GetIntParam("first"), 1) << test.what;
        }
    }
}

// Unlike a damaged entry, one whose kind doesn't match the held parameter doesn't end the reading,
// so "after" still arrives.
TEST(BlockTest, EntriesOfUnknownOrOtherKindsAreSkipped) {
    DynamicParametersExt source;
    source.SetIntParam("same", 3, false);
    source.SetDoubleParam("other", 1.5, false);
    source.SetPreviewChildObjectParam("object", nullptr);
    source.SetIntParam("after", 9, false);
    char* buffer = nullptr;
    source.StoreParams(&buffer);
    EXPECT_EQ(GetLE(reinterpret_cast<unsigned char*>(buffer) + 16, 8), 3u)
        << "a preview object is not counted";

    DynamicParametersExt target;
    target.SetIntParam("other", 7, false);
    target.LoadParams(buffer, false);
    delete[] buffer;
    EXPECT_EQ(target.GetIntParam("other"), 7) << "an entry of another kind leaves the held one";
    EXPECT_EQ(target.GetIntParam("same"), 3);
    EXPECT_EQ(target.GetIntParam("after"), 9);
    EXPECT_EQ(target.GetPreviewChildObjectParam("object"), nullptr);
    EXPECT_EQ(target.GetParamCount(), 3);
}

// 24 bytes of entry head, 29 for the name with its NUL, 1 flag byte and 8 for the value make 62.
// The value starts at 24 + 29 + 1 = 54, and -2 is stored as 0xfffffffffffffffe.
TEST(BlockTest, EntryLayoutOfAnInteger) {
    DynamicParametersExt store;
    store.SetIntParam(wxString(28, 'i'), -2, false);
    char* buffer = nullptr;
    store.StoreParams(&buffer);
    const unsigned char* entry = reinterpret_cast<unsigned char*>(buffer) + 24;
    EXPECT_EQ(GetLE(entry, 8), 62u);
    EXPECT_EQ(GetLE(entry + 8, 8), 29u);
    EXPECT_EQ(entry[16], 1);
    EXPECT_EQ(entry[24 + 28], 0);
    EXPECT_EQ(GetLE(entry + 24 + 29 + 1, 8), ~uint64_t(1)) << "sign-extended to 64 bits";
    EXPECT_EQ(GetLE(reinterpret_cast<unsigned char*>(buffer), 8), 32u + 62u);
    delete[] buffer;
}

}  // namespace

namespace {

TEST(BlockTest, NegativeControlPointCountIsRefused) {
    const int values[2] = {1, 2};
    ControlPoint written(2, wxPoint(3, 4), 5, 6, values);
    DynamicParametersExt source;
    source.SetControlPointParam("p", &written);
    char* buffer = nullptr;
    source.StoreParams(&buffer);
    // The count follows the flag and four 32-bit fields of the value.
    unsigned char* count = reinterpret_cast<unsigned char*>(buffer) + 24 + 24 + 2 + 1 + 16;
    ASSERT_EQ(GetLE32(count), 2);
    PutLE32(count, -1);

    // The held point sits at (7,8) and the written one at (3,4), so a refused entry that changed
    // the held value would show. A store that doesn't hold the name must not gain a parameter from
    // it either.
    const int kept[1] = {9};
    ControlPoint held(1, wxPoint(7, 8), 1, 1, kept);
    DynamicParametersExt target;
    target.SetControlPointParam("p", &held);
    target.LoadParams(buffer, false);
    ASSERT_NE(target.GetControlPointParam("p"), nullptr);
    EXPECT_EQ(target.GetControlPointParam("p")->GetPosition(), wxPoint(7, 8));
    DynamicParametersExt fresh;
    fresh.LoadParams(buffer, false);
    EXPECT_EQ(fresh.GetParamCount(), 0);

    PutLE32(count, 1000);  // more values than the entry holds
    fresh.LoadParams(buffer, false);
    EXPECT_EQ(fresh.GetParamCount(), 0);
    delete[] buffer;
}

}  // namespace
