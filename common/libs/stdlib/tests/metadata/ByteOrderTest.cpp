/*
 * Tests reading integers in either byte order, from raw memory and through a reader object, and
 * turning rationals into doubles. A status value threads through the calls: it starts at 0, the
 * first failure sets it, and later calls leave it as it is. This lets a caller make a run of reads
 * and check once at the end. The small reader class stands in for a parser's cursor and can be
 * told to fail from the start.
 */
#include "common/libs/stdlib/metadata/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumo::metadata;

namespace {

// A range-checked cursor as the metadata parser's byte reader behaves: a read past the end
// or on a failed reader yields 0 and sets the status it is given to 1 (when that is 0).
class FakeByteReader {
public:
    FakeByteReader(std::vector<uint8_t> bytes, size_t position = 0, bool failed = false)
        : _bytes(std::move(bytes)), _position(position), _failed(failed) {}

    uint16_t readUInt16(bool bigEndian, int32_t* status) const {
        // The name is qualified because the member of the same name would otherwise hide the free
        // function.
        return available(2, status) ? lumo::metadata::readUInt16(at(), bigEndian) : 0;
    }
    uint32_t readUInt32(bool bigEndian, int32_t* status) const {
        return available(4, status) ? lumo::metadata::readUInt32(at(), bigEndian) : 0;
    }

private:
    bool available(size_t n, int32_t* status) const {
        // A reader marked as failed refuses even when it has enough bytes.
        if (!_failed && _position + n <= _bytes.size()) {
            return true;
        }
        if (status && *status == 0) {
            *status = 1;
        }
        return false;
    }
    const uint8_t* at() const { return _bytes.data() + _position; }

    std::vector<uint8_t> _bytes;
    size_t _position;
    bool _failed;
};

}  // namespace

TEST(ByteOrderTest, PlainBytesInBothOrders) {
    // The leading 0x77 is filler that shifts the values off the start of the array.
    const uint8_t bytes[] = {0x77, 0x12, 0x34, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(0x1234, readUInt16(bytes + 1, true));
    EXPECT_EQ(0x3412, readUInt16(bytes + 1, false));
    EXPECT_EQ(0x01020304u, readUInt32(bytes + 3, true));
    EXPECT_EQ(0x04030201u, readUInt32(bytes + 3, false));
    // An odd address: the bytes are taken one by one.
    EXPECT_EQ(0x12340102u, readUInt32(bytes + 1, true));
    const uint8_t high[] = {0xFF, 0xFE, 0xFD, 0xFC};
    EXPECT_EQ(0xFFFEFDFCu, readUInt32(high, true));
}

TEST(ByteOrderTest, ReaderFormsAndSignedValues) {
    int32_t status = 0;
    const FakeByteReader word({0x12, 0x34});
    EXPECT_EQ(0x1234, readUInt16(word, true, &status));
    EXPECT_EQ(0x3412, readUInt16(word, false, nullptr));
    const FakeByteReader minusTwo16({0xFF, 0xFE});
    EXPECT_EQ(-2, readInt16(minusTwo16, true, &status));
    // Read in little-endian order the bytes form 0xFEFF, 65279 unsigned, which as a signed 16-bit
    // value is 65279 - 65536 = -257.
    EXPECT_EQ(-257, readInt16(minusTwo16, false, &status));
    const FakeByteReader minusTwo32({0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_EQ(-2, readInt32(minusTwo32, true, &status));
    EXPECT_EQ(-16777217, readInt32(minusTwo32, false, &status));  // 0xFEFFFFFF
    EXPECT_EQ(0xFEFFFFFFu, readUInt32(minusTwo32, false, &status));
    EXPECT_EQ(0, status);
}

TEST(ByteOrderTest, TheFirstErrorOfARunStays) {
    const FakeByteReader failed({0x12, 0x34}, 0, true);
    const FakeByteReader good({0x00, 0x05, 0x00, 0x00});
    // Three bytes are one short of a 32-bit read, so this fails by range and not by the failed
    // flag.
    const FakeByteReader shortOne({0x01, 0x02, 0x03}, 0);

    int32_t status = 0;
    EXPECT_EQ(0, readUInt16(failed, true, &status));
    EXPECT_EQ(kStatusReadFailed, status);

    status = 0;
    EXPECT_EQ(0u, readUInt32(shortOne, true, &status));
    EXPECT_EQ(kStatusReadFailed, status);

    // Status 1 plays an error from an earlier call, which the failing read must not replace.
    status = 1;
    EXPECT_EQ(0, readUInt16(failed, true, &status));
    EXPECT_EQ(1, status);
    // An earlier error makes the signed forms answer 0 even for a good read.
    EXPECT_EQ(0, readInt16(good, true, &status));
    EXPECT_EQ(0, readInt32(good, true, &status));
    EXPECT_EQ(1, status);
    // The unsigned forms still return what the reader read.
    EXPECT_EQ(5, readUInt16(good, true, &status));

    // Without a status the failure goes unreported.
    EXPECT_EQ(0, readUInt16(failed, true, nullptr));
    EXPECT_EQ(0u, readUInt32(failed, false, nullptr));

    status = 0;
    EXPECT_EQ(0, readInt16(FakeByteReader({0xFF}), true, &status));
    EXPECT_EQ(kStatusReadFailed, status);
}

TEST(ByteOrderTest, Rationals) {
    int32_t status = 0;
    const Rational third{1, 3};
    // Exact comparison works because both sides are one division of the same two doubles.
    EXPECT_EQ(1.0 / 3.0, rationalToDouble(&third, &status));
    // The largest 32-bit value needs 32 bits, well within a double's 53, so nothing is rounded.
    const Rational largest{4294967295u, 1};
    EXPECT_EQ(4294967295.0, rationalToDouble(&largest, &status));
    const SignedRational minusHalf{-1, 2};
    EXPECT_EQ(-0.5, signedRationalToDouble(&minusHalf, &status));
    const SignedRational bothNegative{-3, -4};
    EXPECT_EQ(0.75, signedRationalToDouble(&bothNegative, &status));
    EXPECT_EQ(0, status);

    const Rational zero{5, 0};
    EXPECT_EQ(0.0, rationalToDouble(&zero, &status));
    EXPECT_EQ(kStatusZeroDenominator, status);
    // A valid rational also yields 0.0 once the status holds an error, so a result means something
    // only while the status is 0.
    EXPECT_EQ(0.0, rationalToDouble(&third, &status));
    EXPECT_EQ(kStatusZeroDenominator, status);

    status = 0;
    const SignedRational signedZero{-5, 0};
    EXPECT_EQ(0.0, signedRationalToDouble(&signedZero, &status));
    EXPECT_EQ(kStatusZeroDenominator, status);
    EXPECT_EQ(0.0, signedRationalToDouble(&minusHalf, &status));

    // Here two errors meet, and the earlier read failure wins over the zero denominator.
    status = kStatusReadFailed;
    EXPECT_EQ(0.0, rationalToDouble(&zero, &status));
    EXPECT_EQ(kStatusReadFailed, status);
}
