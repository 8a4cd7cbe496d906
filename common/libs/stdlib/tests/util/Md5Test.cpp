#include "common/libs/stdlib/util/Md5.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Exception.h"

using lumo::text::FastString;
using lumo::util::md5;
using lumo::util::Md5Digest;
using lumo::util::md5File;
using lumo::util::md5Hex;

namespace {

std::string hex(const Md5Digest& digest) {
    const FastString<char> text = lumo::util::toString(digest);
    return std::string(text.data(), text.length());
}

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 131 + 7);
    }
    return bytes;
}

// Reads through a real file and counts the reads, or pretends the file is larger than it is.
class CountingFile : public lumo::filesystem::RandomAccessFile {
public:
    CountingFile(const std::string& path, int64_t claimedSize = -1)
        : _file(FastString<char>(path), lumo::filesystem::RFRead), _claimedSize(claimedSize) {}

    bool Size(int64_t* size) const override {
        if (_claimedSize >= 0) {
            *size = _claimedSize;
            return true;
        }
        return _file.Size(size);
    }
    bool Flush() override { return true; }
    size_t Read(size_t count, void* dst) override {
        ++reads;
        return _file.Read(count, dst);
    }
    size_t Write(size_t, const void*) override { return 0; }
    bool Seek(int64_t offset, Origin origin) override { return _file.Seek(offset, origin); }
    bool Tell(int64_t* position) const override { return _file.Tell(position); }

    int reads = 0;

private:
    lumo::filesystem::RandomAccessFileStd _file;
    int64_t _claimedSize;
};

}  // namespace

TEST(Md5, DigestsMatchTheReferenceValues) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        // The test suite of RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // 55 and 56 bytes: the length still fits the last block, and no longer does.
        {"1234567890123456789012345678901234567890123456789012345",
         "c9ccf168914a1bcfc3229f1948e67da0"},
        {"12345678901234567890123456789012345678901234567890123456",
         "49f193adce178490e34d1b3a4ec0064c"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(md5Hex(text), c.digest) << c.text;
        EXPECT_EQ(hex(md5(FastString<char>(text))), c.digest) << c.text;
        EXPECT_EQ(hex(md5(text.data(), static_cast<int32_t>(text.size()))), c.digest) << c.text;
    }
}

TEST(Md5, PiecewiseFeedingGivesTheWholeDigest) {
    const std::string bytes = pattern(1000);
    for (size_t piece : {1u, 7u, 63u, 64u, 65u, 999u}) {
        lumo::util::Md5 digest;
        for (size_t at = 0; at < bytes.size(); at += piece) {
            digest.update(bytes.data() + at, std::min(piece, bytes.size() - at));
        }
        EXPECT_EQ(digest.finish(), md5(bytes)) << piece;
    }
}

TEST(Md5, DigestsCompareByteByByteAsUnsignedValues) {
    Md5Digest low, high;
    low.bytes[0] = 0x7f;
    high.bytes[0] = 0x80;
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    EXPECT_NE(low, high);
    std::map<Md5Digest, int> keyed{{md5(std::string("a")), 1}, {md5(std::string("b")), 2}};
    EXPECT_EQ(keyed.at(md5(std::string("b"))), 2);
    EXPECT_EQ(md5(std::string("abc"))[0], 0x90);
}

TEST(Md5File, ReadsOneBlockPerStartedKilobyte) {
    TempFolder folder;
    const struct {
        size_t size;
        int reads;
    } cases[] = {{0, 0}, {1, 1}, {1024, 1}, {2048, 2}, {2049, 3}};
    for (const auto& c : cases) {
        const std::string content = pattern(c.size);
        const std::string name = "f" + std::to_string(c.size);
        folder.write(name, content);
        CountingFile file(folder.file(name));
        uint8_t digest[16] = {};
        ASSERT_TRUE(md5File(&file, digest)) << c.size;
        EXPECT_EQ(file.reads, c.reads) << c.size;
        EXPECT_EQ(0, memcmp(digest, md5(content).bytes.data(), 16)) << c.size;
        EXPECT_EQ(md5File(folder.at(name)), md5(content)) << c.size;
    }
}

TEST(Md5File, AFileShorterThanItsSizeFailsWithALogLine) {
    TempFolder folder;
    folder.write("short", pattern(1500));
    CountingFile file(folder.file("short"), 4096);
    LogCapture log;
    uint8_t digest[16] = {};
    EXPECT_FALSE(md5File(&file, digest));
    EXPECT_EQ(file.reads, 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "could not read file");
    EXPECT_EQ(log.lines[0].level, lumo::debug::ERROR);
}

TEST(Md5File, MissingFilesAndNullArgumentsFail) {
    TempFolder folder;
    uint8_t digest[16] = {};
    EXPECT_FALSE(md5File(static_cast<lumo::filesystem::RandomAccessFile*>(nullptr), digest));
    {
        LogCapture log;
        EXPECT_FALSE(md5File(folder.at("missing"), digest));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text.rfind("Exception: ", 0), 0u) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("missing"), std::string::npos) << log.lines[0].text;
    }
    try {
        md5File(folder.at("missing"));
        FAIL() << "no exception";
    } catch (const lumo::Exception& e) {
        EXPECT_STREQ(e.what(), "I/O Error");
    }
}

TEST(Md5, TextFormIsThirtyTwoLowerCaseHexDigits) {
    const std::string text = hex(md5(pattern(77)));
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}
