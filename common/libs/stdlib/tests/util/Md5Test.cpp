#include "common/libs/stdlib/util/Md5.h"

#include <gtest/gtest.h>

using lumo::util::md5;
using lumo::util::md5Hex;

TEST(Md5, DigestsMatchTheReferenceValues) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // 55 and 56 bytes: the length still fits the last block, and no longer does.
        {"1234567890123456789012345678901234567890123456789012345",
         "c9ccf168914a1bcfc3229f1948e67da0"},
        {"12345678901234567890123456789012345678901234567890123456",
         "49f193adce178490e34d1b3a4ec0064c"},
        // More than one 64-byte block.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
    }
}

TEST(Md5, RawDigestIsTheHexadecimalOneByteByByte) {
    const auto digest = md5("abc");
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}
