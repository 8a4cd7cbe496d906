#include "memorymanager/SwapFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "memorymanager/UnnamedFile.h"
#include "memorymanager/tests/ManagedObjects.h"
#include "memorymanager/tests/SwapFolder.h"

using namespace lumo::memorymanager;

namespace {

// An object of `size` bytes whose content depends on `seed`.
struct TestItem {
    TestItem(size_t size, int seed) : buffer(size) {
        for (size_t i = 0; i < size; ++i) {
            buffer[i] = patternByte(i, seed);
        }
        item.data = buffer.data();
        item.byteSize = size;
    }

    bool holds(int seed) const {
        for (size_t i = 0; i < buffer.size(); ++i) {
            if (buffer[i] != patternByte(i, seed)) {
                return false;
            }
        }
        return true;
    }

    std::vector<unsigned char> buffer;
    CacheItem item;
};

off_t fileSize(int fd) {
    struct stat info {};
    fstat(fd, &info);
    return info.st_size;
}

}  // namespace

TEST(SwapFileTest, AnObjectGoesOutAndComesBackBitForBit) {
    SwapFolder folder;
    const uint64_t blocksBefore = SwapFile::counters().blocksAllocated;
    SwapFile::resetCounters();
    {
        SwapFile swap(folder.path());
        EXPECT_TRUE(folder.unnamedFiles().empty()) << "no file before the first write";
        TestItem object(1 << 20, 3);
        ASSERT_TRUE(swap.writeItem(&object.item));
        EXPECT_EQ(object.item.flags & kSwapCopyValid, kSwapCopyValid);
        EXPECT_EQ(swap.endBlock(), 2048u);
        EXPECT_EQ(swap.capacityBlocks(), 65536u);
        EXPECT_EQ(SwapFile::counters().blocksAllocated - blocksBefore, 2048u);

        std::fill(object.buffer.begin(), object.buffer.end(), 0);
        ASSERT_TRUE(swap.readItem(&object.item));
        EXPECT_TRUE(object.holds(3));
        const SwapFile::Counters counters = SwapFile::counters();
        EXPECT_EQ(counters.readOperations, 1u);
        EXPECT_EQ(counters.writeOperations, 1u);
        EXPECT_EQ(counters.readKBytes, 1024u);
        EXPECT_EQ(counters.writeKBytes, 1024u);

        const std::vector<int> files = folder.unnamedFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(fileSize(files[0]), 65536 * 512);
        swap.dropItem(&object.item);
        EXPECT_EQ(object.item.flags & kSwapCopyValid, 0);
        EXPECT_EQ(object.item.swapBlock, kNoSwapBlock);
        EXPECT_EQ(swap.endBlock(), 0u);
        EXPECT_EQ(fileSize(files[0]), 0);
        EXPECT_EQ(SwapFile::counters().blocksAllocated, blocksBefore);
    }
    EXPECT_TRUE(folder.unnamedFiles().empty()) << "the file is gone with its descriptor";
}

TEST(SwapFileTest, ExactRangesWinAndNeighboursMerge) {
    SwapFolder folder;
    SwapFile swap(folder.path());
    const uint64_t a = swap.allocateBlocks(8);
    swap.allocateBlocks(1);
    const uint64_t c = swap.allocateBlocks(4);
    swap.allocateBlocks(1);
    swap.freeBlocks(a, 8);
    swap.freeBlocks(c, 4);
    EXPECT_EQ(swap.endBlock(), 14u) << "a free in the middle keeps the end";
    EXPECT_EQ(swap.allocateBlocks(4), c);
    EXPECT_EQ(swap.allocateBlocks(2), a);
    EXPECT_EQ(swap.allocateBlocks(6), a + 2) << "the rest of the split range";

    SwapFile merged(folder.path());
    const uint64_t x = merged.allocateBlocks(3);
    const uint64_t y = merged.allocateBlocks(5);
    const uint64_t z = merged.allocateBlocks(7);
    merged.allocateBlocks(1);
    merged.freeBlocks(x, 3);
    merged.freeBlocks(z, 7);
    merged.freeBlocks(y, 5);
    EXPECT_EQ(merged.allocateBlocks(15), x) << "three neighbours became one range";
}

TEST(SwapFileTest, TheFileIsUnnamedPrivateAndFollowsNoPlantedName) {
    SwapFolder folder;
    const std::string victim = folder.path() + "/victim";
    std::ofstream(victim) << "keep me";
    symlink(victim.c_str(), (folder.path() + "/0000000000000000.tmp").c_str());

    SwapFile first(folder.path());
    SwapFile second(folder.path());
    TestItem one(8192, 1);
    TestItem two(8192, 2);
    ASSERT_TRUE(first.writeItem(&one.item));
    ASSERT_TRUE(second.writeItem(&two.item));
    EXPECT_EQ(one.item.swapBlock, two.item.swapBlock) << "each swap file is its own";
    ASSERT_TRUE(first.readItem(&one.item));
    ASSERT_TRUE(second.readItem(&two.item));
    EXPECT_TRUE(one.holds(1));
    EXPECT_TRUE(two.holds(2));

    EXPECT_EQ(folder.entryCount(), 2u) << "only the victim and the link";
    std::ifstream kept(victim);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
    for (int fd : folder.unnamedFiles()) {
        struct stat info {};
        fstat(fd, &info);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(SwapFileTest, TheNamedFallbackLeavesNoNameEither) {
    SwapFolder folder;
    const int fd = openNamedThenUnlinked(folder.path());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(folder.entryCount(), 0u);
    struct stat info {};
    fstat(fd, &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    close(fd);
    EXPECT_EQ(openNamedThenUnlinked(folder.path() + "/missing"), -1);
}

TEST(SwapFileTest, FailuresLeaveTheFileAndTheObjectAlone) {
    SwapFolder folder;
    SwapFile swap(folder.path());
    TestItem far(4096, 0);
    far.item.swapBlock = (1ull << 62);
    EXPECT_FALSE(swap.readItem(&far.item));
    EXPECT_TRUE(folder.unnamedFiles().empty()) << "the read failed before any system call";
    EXPECT_FALSE(swap.writeItem(&far.item));

    SwapFile nowhere(folder.path() + "/missing");
    TestItem object(4096, 0);
    object.item.flags = kSwapCopyValid;
    EXPECT_FALSE(nowhere.writeItem(&object.item));
    EXPECT_EQ(object.item.flags, kSwapCopyValid) << "a write that never began changes nothing";
    EXPECT_FALSE(nowhere.readItem(&object.item));
    EXPECT_EQ(nowhere.endBlock(), 0u);
}

TEST(SwapFileTest, AFullDiskFailsTheWriteWithoutChangingTheBlockMap) {
    SwapFolder folder;
    const int result = runWithFileSizeLimit(1 << 20, [&folder] {
        SwapFile swap(folder.path());
        TestItem object(65536, 4);
        object.item.flags = kSwapCopyValid;
        if (swap.writeItem(&object.item)) {
            return 1;
        }
        if (object.item.flags != 0 || swap.endBlock() != 0 || swap.capacityBlocks() != 0) {
            return 2;
        }
        return object.holds(4) ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}
