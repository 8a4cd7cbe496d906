/*
 * Tests the directory container on its own, with entries added by hand as raw bytes and no parser
 * involved. An entry keeps its bytes undecoded, and the typed getters interpret them in the byte
 * order given to the constructor, 1 for big-endian and 0 for little-endian. A getter that cannot
 * deliver returns false and leaves the caller's variable alone, which the tests check by filling
 * it beforehand.
 */
#include "metadata/ImageFileDirectory.h"

#include <gtest/gtest.h>

namespace lumo::binary_parse {
namespace {

using metadata::Rational;
using metadata::SignedRational;

TEST(ImageFileDirectoryTest, SizeOfTypeKnowsTheThirteenTypes) {
    bool ok = true;
    EXPECT_EQ(sizeOfType(13, &ok), 4u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(sizeOfType(5, &ok), 8u);
    EXPECT_EQ(sizeOfType(0, &ok), 0u);
    EXPECT_FALSE(ok);
    // Reset to true so that the next check proves the call itself clears the flag for 14, just
    // above the valid range, as it did for 0, just below.
    ok = true;
    EXPECT_EQ(sizeOfType(14, &ok), 0u);
    EXPECT_FALSE(ok);
}

TEST(ImageFileDirectoryTest, GettersDecodeInTheDirectorysByteOrder) {
    ImageFileDirectory big(1);
    big.addEntry(256, TiffShort, 2, 0, {0x01, 0x02, 0x00, 0x10});
    big.addEntry(282, TiffRational, 1, 0, {0, 0, 0, 72, 0, 0, 0, 1});
    // Four 0xFF bytes are -1 only when read as signed. An unsigned reading would give 4294967295.
    big.addEntry(37380, TiffSRational, 1, 0, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3});
    big.addEntry(271, TiffAscii, 6, 0, {'C', 'a', 'n', 'o', 'n', 0});
    std::vector<uint32_t> values;
    ASSERT_TRUE(big.getUnsignedVector(256, &values));
    EXPECT_EQ(values, (std::vector<uint32_t>{0x0102, 0x10}));
    Rational r{};
    ASSERT_TRUE(big.getRational(282, &r));
    EXPECT_EQ(r.numerator, 72u);
    EXPECT_EQ(r.denominator, 1u);
    SignedRational s{};
    ASSERT_TRUE(big.getSignedRational(37380, &s));
    EXPECT_EQ(s.numerator, -1);
    EXPECT_EQ(s.denominator, 3);
    std::string text;
    ASSERT_TRUE(big.getString(271, &text));
    // The text keeps its terminator: the count is 6, so the string has 6 characters and does not
    // equal "Canon".
    EXPECT_EQ(text, std::string("Canon\0", 6));

    ImageFileDirectory little(0);
    little.addEntry(256, TiffShort, 1, 0, {0x01, 0x02});
    uint32_t one = 0;
    ASSERT_TRUE(little.getUnsigned(256, &one));
    EXPECT_EQ(one, 0x0201u);
    std::vector<Rational> asRationals;
    // A SHORT is accepted where rationals are asked for and becomes a fraction over 1.
    ASSERT_TRUE(little.getRationalVector(256, &asRationals));
    EXPECT_EQ(asRationals[0].denominator, 1u);
}

TEST(ImageFileDirectoryTest, GettersRefuseWrongTypesCountsAndZeroDenominators) {
    ImageFileDirectory d(1);
    // The values are 1/2 and 5/0. One zero denominator rejects the whole list, so the valid first
    // value is not delivered either.
    d.addEntry(282, TiffRational, 2, 0, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0});
    d.addEntry(258, TiffShort, 2, 0, {0, 8, 0, 8});
    d.addEntry(700, TiffSByte, 1, 0, {7});
    // Three SHORTs need 6 bytes and only 2 are given, so reading by the count alone would run past
    // the data.
    d.addEntry(259, TiffShort, 3, 0, {0, 1});
    std::vector<Rational> rationals{{9, 9}};
    EXPECT_FALSE(d.getRationalVector(282, &rationals));
    EXPECT_EQ(rationals.size(), 1u);
    std::vector<uint32_t> values;
    EXPECT_FALSE(d.getUnsignedVector(282, &values));
    uint32_t one = 77;
    // The single-value getter refuses an entry with two values instead of returning the first.
    EXPECT_FALSE(d.getUnsigned(258, &one));
    EXPECT_EQ(one, 77u);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(d.getBytes(700, &bytes));
    EXPECT_FALSE(d.getUnsignedVector(259, &values));
    EXPECT_FALSE(d.getUnsignedVector(9999, &values));
    EXPECT_TRUE(values.empty());
}

TEST(ImageFileDirectoryTest, SecondEntryOfATagWinsAndBothStayInTheOrder) {
    ImageFileDirectory d(0);
    d.addEntry(274, TiffShort, 1, 10, {1, 0});
    d.addEntry(274, TiffShort, 1, 20, {6, 0});
    ImageFileDirectory child(0);
    child.addEntry(1, TiffByte, 1, 0, {1});
    d.addSubDirectory(child);
    uint32_t orientation = 0;
    ASSERT_TRUE(d.getUnsigned(274, &orientation));
    EXPECT_EQ(orientation, 6u);
    // A lookup by tag finds the later entry, but the order list keeps a place for both.
    EXPECT_EQ(d.tagOrder(), (std::vector<uint32_t>{274, 274}));
    uint32_t offset = 0, length = 0;
    ASSERT_TRUE(d.offsetAndLength(274, TiffShort, &offset, &length));
    EXPECT_EQ(offset, 20u);
    // The length is in bytes: one SHORT gives 2. The type has to match as well, so asking for the
    // same tag as a LONG fails.
    EXPECT_EQ(length, 2u);
    EXPECT_FALSE(d.offsetAndLength(274, TiffLong, &offset, &length));
    ASSERT_EQ(d.subDirectories().size(), 1u);
    EXPECT_TRUE(d.subDirectories()[0].has(1));
}

}  // namespace
}  // namespace lumo::binary_parse
