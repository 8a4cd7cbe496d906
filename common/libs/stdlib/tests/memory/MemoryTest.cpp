/*
 * Checks aligned heap blocks, page mappings and the estimate of physical memory, including the
 * limit a control group sets. Expected values come from arithmetic on the inputs or from sysconf,
 * so the tests hold on machines with other page or memory sizes. The control group tests build a
 * small directory tree in a temporary folder and pass its paths in, which keeps them independent
 * of the real system files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/libs/stdlib/memory/Memory.h"
#include "common/libs/stdlib/memory/PhysicalMemory.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/tests/util/Reports.h"

using namespace lumo::memory;

TEST(AlignedMemoryTest, BlocksAreAlignedAndKeepTheirStartInFront) {
    for (size_t alignment : {8, 16, 32, 64, 4096}) {
        for (size_t size : {0, 1, 100, 10000}) {
            void* block = allocAligned(size, alignment);
            ASSERT_NE(block, nullptr);
            const uintptr_t address = reinterpret_cast<uintptr_t>(block);
            EXPECT_EQ(address % alignment, 0u) << alignment;
            // The pointer-sized slot just before the block holds the address malloc returned,
            // which freeAligned needs to release it.
            const uintptr_t start = reinterpret_cast<uintptr_t>(static_cast<void**>(block)[-1]);
            EXPECT_GE(address, start + 8);
            // The block begins at most alignment + 7 bytes after malloc's start: for 32, the
            // 8-byte slot plus up to 31 bytes of rounding make 39.
            EXPECT_LE(address + size, start + size + alignment + 7);
            if (alignment == 8) {
                EXPECT_EQ(address, start + 8) << "malloc's blocks start on 8 bytes";
            }
            std::memset(block, 0xab, size);
            freeAligned(block);
        }
    }
    freeAligned(nullptr);
    // Adding the alignment and the slot to this size would wrap around size_t, so the request has
    // to fail instead of yielding a tiny block.
    EXPECT_EQ(allocAligned(SIZE_MAX - 4, 32), nullptr);
}

TEST(VirtualMemoryTest, PagesAreWholeAlignedAndZeroed) {
    const size_t pageSize = SystemMem::MemGetPageSize();
    EXPECT_EQ(pageSize, static_cast<size_t>(sysconf(_SC_PAGESIZE)));
    auto* pages = static_cast<unsigned char*>(MemVirtual::Alloc(3 * pageSize, MemAccessReadWrite));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pages) % pageSize, 0u);
    size_t nonZero = 0;
    for (size_t i = 0; i < 3 * pageSize; ++i) {
        nonZero += pages[i] != 0;
    }
    EXPECT_EQ(nonZero, 0u);
    EXPECT_TRUE(MemVirtual::Free(pages, 3 * pageSize));

    LogCapture capture;
    EXPECT_THROW(MemVirtual::Alloc(0, MemAccessReadWrite), std::bad_alloc);
    EXPECT_EQ(countReports(capture, "memSize > 0"), 1);
    EXPECT_THROW(MemVirtual::Alloc(SIZE_MAX - pageSize, MemAccessReadWrite), std::bad_alloc);
}

TEST(PhysicalMemoryTest, WholeMegabytesCappedByTheLimitWithAFallback) {
    const uint64_t mb = 1ull << 20;
    // A negative page count or page size, as sysconf returns on failure, leads to the fallback of
    // 256 MB.
    EXPECT_EQ(physicalMemoryFrom(-1, 4096, 0), 268435456u);
    EXPECT_EQ(physicalMemoryFrom(1000, -1, 0), 268435456u);
    // 262144 pages of 4096 bytes are 1024 MB; the extra 100 pages are less than a megabyte and are
    // rounded away.
    EXPECT_EQ(physicalMemoryFrom(262144 + 100, 4096, 0), 1024 * mb);
    // A limit of 0 means none. Otherwise the smaller of limit and memory counts, also rounded
    // down, so 300 MB + 5 bytes gives 300 MB.
    EXPECT_EQ(physicalMemoryFrom(262144, 4096, 300 * mb + 5), 300 * mb);
    EXPECT_EQ(physicalMemoryFrom(262144, 4096, 2048 * mb), 1024 * mb);
    const uint64_t machine = SystemMem::MemGetPhysicalMemSize();
    EXPECT_EQ(machine % mb, 0u);
    EXPECT_LE(machine, static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
}

TEST(PhysicalMemoryTest, TheSmallestLimitOfTheGroupAndItsParentsCounts) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    const fs::path root = folder.path();
    auto write = [](const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    };
    // The group's own file says "max", no limit, so the walk up to its parents decides: 2 GB in
    // app is smaller than 4 GB in user.
    write(root / "self", "0::/user/app/run\n");
    write(root / "mnt/user/app/run/memory.max", "max\n");
    write(root / "mnt/user/app/memory.max", "2147483648\n");
    write(root / "mnt/user/memory.max", "4294967296\n");
    EXPECT_EQ(cgroupMemoryLimit((root / "mnt").string(), (root / "self").string()), 2147483648u);

    write(root / "mnt/user/app/run/memory.max", "1073741824\n");
    EXPECT_EQ(cgroupMemoryLimit((root / "mnt").string(), (root / "self").string()), 1073741824u);

    struct Case {
        const char* membership;
        uint64_t limit;
    };
    // Each of these gives 0, no limit. The first names /user, whose memory.max does hold a limit,
    // but only a line starting with "0::" is followed.
    const Case cases[] = {{"12:memory:/user\n", 0},
                          {"0::/\n", 0},
                          {"0::/../user\n", 0},
                          {"0::/elsewhere\n", 0},
                          {"", 0}};
    for (const Case& c : cases) {
        write(root / "self", c.membership);
        EXPECT_EQ(cgroupMemoryLimit((root / "mnt").string(), (root / "self").string()), c.limit)
            << c.membership;
    }
    EXPECT_EQ(cgroupMemoryLimit((root / "mnt").string(), (root / "missing").string()), 0u);
}
