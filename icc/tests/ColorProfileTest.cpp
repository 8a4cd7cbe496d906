/*
 * Tests how a ColorProfile is made from memory and from files, and what a failure leaves behind.
 * Inputs are lcms2 profiles, whole or damaged, written to the test's temporary directory where a
 * path is needed. fromMemory and fromFile report failure with an empty pointer, fromMemoryOrThrow
 * with an exception, and the file cases also check the logged error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/Exception.h"
#include "icc/ColorProfile.h"
#include "icc/tests/LcmsProfiles.h"

namespace lumo {
namespace icc {
namespace {

using testing::Bytes;

std::string writeFile(const std::string& name, const Bytes& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

text::FastString<char> fast(const std::string& text) {
    return text::FastString<char>(text);
}

TEST(ColorProfile, FromMemoryKeepsEveryByte) {
    Bytes bytes = testing::lcmsSrgb(4.3);
    bytes.push_back(0xAB);  // beyond the declared length
    const ColorProfile::Ptr profile = ColorProfile::fromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->data(), bytes);
    const Bytes gray = testing::lcmsGray();
    const ColorProfile::Ptr grayProfile = ColorProfile::fromMemory(gray.data(), gray.size());
    ASSERT_TRUE(grayProfile);
    // find takes the dots literally: the description shows one between the letters of the two-byte
    // text.
    EXPECT_NE(std::string(grayProfile->description()).find("G.r.a.y"), std::string::npos);
}

TEST(ColorProfile, FailuresAreLoggedAndGiveNoProfile) {
    const Bytes good = testing::lcmsSrgb(4.3);
    // Half the bytes remain, while the header still declares the full length.
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes oversized(0x400001, 0);
    Bytes limit(0x400000, 0);
    // The declared length is the big-endian number in the first four bytes, so 00 40 00 00 reads
    // as 0x400000.
    limit[1] = 0x40;  // declares 4 MiB: the file limit allows it, the reader does not
    const std::string missing = ::testing::TempDir() + "no-such-profile.icc";
    // An empty logged text means that only the number of errors is checked for that case.
    struct Case {
        const char* name;
        std::string path;
        std::string logged;
    };
    const Case cases[] = {
        {"missing file", missing, "Could not open file " + missing + "."},
        {"directory", ::testing::TempDir(),
         "Color profile " + ::testing::TempDir() + " is too large."},
        {"above 4 MiB", writeFile("big.icc", oversized), ""},
        {"empty file", writeFile("empty.icc", {}), ""},
        {"truncated profile", writeFile("half.icc", truncated), "Could not read color profile."},
        {"4 MiB declared", writeFile("limit.icc", limit), "Could not read color profile."},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one error from including those of earlier
        // cases.
        LogCapture log;
        EXPECT_FALSE(ColorProfile::fromFile(fast(c.path))) << c.name;
        const std::vector<std::string> errors = log.texts(debug::ERROR);
        // ASSERT rather than EXPECT, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        if (!c.logged.empty()) {
            EXPECT_EQ(errors[0], c.logged) << c.name;
        }
    }
    LogCapture log;
    EXPECT_TRUE(ColorProfile::fromFile(fast(writeFile("good.icc", good))));
    EXPECT_TRUE(log.texts(debug::ERROR).empty());
}

TEST(ColorProfile, AShortReadIsAFailure) {
    // Kernel attribute files report a size of a page but hold a few bytes.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat status;
    // The test needs a file whose reported size is at least a page; where the kernel offers none,
    // it is skipped rather than failed.
    if (stat(path.c_str(), &status) != 0 || status.st_size < 4096) {
        GTEST_SKIP() << "no file that reads shorter than its size";
    }
    LogCapture log;
    EXPECT_FALSE(ColorProfile::fromFile(fast(path)));
    const std::vector<std::string> errors = log.texts(debug::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // This message names the path, unlike the one for a file that was read in full but did not
    // parse.
    EXPECT_EQ(errors[0], "Could not read color profile file " + path + ".");
}

TEST(ColorProfile, FromMemoryOrThrowThrowsOnBadBytes) {
    // The length field of these bytes reads 0x07070707, far more than the 200 bytes present.
    const Bytes junk(200, 7);
    // A try block is used instead of EXPECT_THROW so that the message can be checked as well as
    // the type.
    try {
        ColorProfile::fromMemoryOrThrow(junk.data(), junk.size());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Could not open given memory color profile");
    }
    const Bytes good = testing::lcmsSrgb(2.1);
    EXPECT_TRUE(ColorProfile::fromMemoryOrThrow(good.data(), good.size()));
}

}  // namespace
}  // namespace icc
}  // namespace lumo
