/*
 * Checks how ByteCursor reads, moves and reports failure over plain memory and over a paged array.
 * Failure shows in two places: multi-byte reads set the caller's error word, while byteAt,
 * advance, subCursor and extractBytes change the cursor's own status. The tests use const cursors
 * for many reads, so a status can change on a const object. Expectations within a test therefore
 * depend on their order.
 */
#include "metadata/ByteCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lumo::binary_parse {
namespace {

// 0x12 0x34 tells the byte orders apart, 0xFF 0xFE is negative as a signed value, and the tail has
// one string ended by a zero and one ended by the end of the data.
const uint8_t kBytes[] = {0x12, 0x34, 0xFF, 0xFE, 'a', 'b', 0, 'c'};

TEST(ByteCursorTest, NullAddressIsAnInvalidCursor) {
    const ByteCursor cursor(nullptr, 8);
    EXPECT_EQ(cursor.status(), CursorError);
    int32_t word = 0;
    EXPECT_EQ(cursor.readUInt16(true, &word), 0);
    EXPECT_EQ(word, 1);
    EXPECT_EQ(cursor.byteAt(0), 0);
    // The word read above left the status at CursorError; it is byteAt that turns it into
    // CursorOverflow.
    EXPECT_EQ(cursor.status(), CursorOverflow);
    EXPECT_EQ(ByteCursor().status(), CursorError);
}

TEST(ByteCursorTest, ReadsInBothByteOrders) {
    const ByteCursor cursor(kBytes, sizeof kBytes);
    int32_t word = 0;
    EXPECT_EQ(cursor.readUInt16(true, &word), 0x1234);
    EXPECT_EQ(cursor.readUInt16(false, &word), 0x3412);
    EXPECT_EQ(cursor.readUInt32(true, &word), 0x1234FFFEu);
    // The error word is optional: null is accepted.
    EXPECT_EQ(cursor.readUInt32(false, nullptr), 0xFEFF3412u);
    ByteCursor signedValue(cursor);
    signedValue.advance(2);
    // 0xFFFE is 65534 unsigned, and 65534 - 65536 = -2.
    EXPECT_EQ(signedValue.readInt16(true, &word), -2);
    EXPECT_EQ(word, 0);
    // Reads do not move the cursor; only advance does.
    EXPECT_EQ(cursor.position(), 0u);
}

TEST(ByteCursorTest, SignedReadsGiveZeroOnceTheWordIsSet) {
    const ByteCursor cursor(kBytes, sizeof kBytes);
    int32_t word = 5;
    // The bytes are readable, yet the word set beforehand forces 0 and stays 5. A caller can thus
    // chain reads and test the word once at the end.
    EXPECT_EQ(cursor.readInt16(true, &word), 0);
    EXPECT_EQ(cursor.readInt32(true, &word), 0);
    EXPECT_EQ(word, 5);
}

TEST(ByteCursorTest, ShortReadsSetTheWordButLeaveTheCursorOk) {
    ByteCursor cursor(kBytes, sizeof kBytes);
    // One byte is left where two are needed; further down, three are left where four are needed.
    cursor.advance(7);
    int32_t word = 0;
    EXPECT_EQ(cursor.readUInt16(true, &word), 0);
    EXPECT_EQ(word, 1);
    EXPECT_EQ(cursor.status(), CursorOk);

    ByteCursor three(kBytes, sizeof kBytes);
    three.advance(5);
    word = 0;
    EXPECT_EQ(three.readUInt32(false, &word), 0u);
    EXPECT_EQ(word, 1);
    EXPECT_EQ(three.status(), CursorOk);
}

TEST(ByteCursorTest, AdvancePastTheEndOverflowsAndStays) {
    ByteCursor cursor(kBytes, sizeof kBytes);
    // Standing exactly at the end is allowed. One step more is refused and the position stays at
    // 8.
    cursor.advance(8);
    EXPECT_EQ(cursor.status(), CursorOk);
    EXPECT_EQ(cursor.remainingLength(), 0u);
    cursor.advance(1);
    EXPECT_EQ(cursor.status(), CursorOverflow);
    EXPECT_EQ(cursor.position(), 8u);
}

TEST(ByteCursorTest, SubCursorKeepsAbsolutePositionsAndItsBounds) {
    ByteCursor cursor(kBytes, sizeof kBytes);
    const ByteCursor sub = cursor.subCursor(2, 6);
    ASSERT_EQ(sub.status(), CursorOk);
    EXPECT_EQ(sub.position(), 2u);
    EXPECT_EQ(sub.offsetInRange(), 0u);
    EXPECT_EQ(sub.remainingLength(), 6u);
    // Byte 5 of the range is byte 2 + 5 = 7 of the array, its last.
    EXPECT_EQ(sub.byteAt(5), 'c');
    EXPECT_EQ(sub.byteAt(6), 0);
    EXPECT_EQ(sub.status(), CursorOverflow);

    const ByteCursor inner = cursor.subCursor(1, 2).subCursor(0, 2);
    EXPECT_EQ(inner.byteAt(1), 0xFF);
    // The array has a byte there, but the inner range of two ends before it.
    EXPECT_EQ(inner.byteAt(2), 0);
    EXPECT_EQ(cursor.status(), CursorOk);

    // 2 + 7 = 9 exceeds the 8 bytes. The refusal marks the parent cursor as well, so this check
    // comes last.
    const ByteCursor tooLong = cursor.subCursor(2, 7);
    EXPECT_EQ(tooLong.status(), CursorError);
    EXPECT_EQ(cursor.status(), CursorError);
}

TEST(ByteCursorTest, ExtractBytesRefusesWrappingRanges) {
    const ByteCursor cursor(kBytes, sizeof kBytes);
    EXPECT_EQ(cursor.extractBytes(2, 3), (std::vector<uint8_t>{0xFF, 0xFE, 'a'}));
    // 4 + (2^64 - 2) wraps to 2, which would look like an end inside the array.
    EXPECT_TRUE(cursor.extractBytes(4, UINT64_MAX - 1).empty());
    EXPECT_EQ(cursor.status(), CursorOverflow);
}

TEST(ByteCursorTest, StringsAndComparisons) {
    ByteCursor cursor(kBytes, sizeof kBytes);
    cursor.advance(4);
    EXPECT_EQ(cursor.stringLength(), 2u);
    // substring goes by the length asked for and keeps the zero byte, whereas stringLength stops
    // at it.
    EXPECT_EQ(cursor.substring(0, 4), std::string("ab\0c", 4));
    EXPECT_EQ(cursor.compareString("ab"), 0);
    EXPECT_LT(cursor.compareString("ac"), 0);
    ByteCursor end(kBytes, sizeof kBytes);
    end.advance(7);
    // Without a terminator the length runs to the end of the data, and that is not an overflow.
    EXPECT_EQ(end.stringLength(), 1u);
    EXPECT_EQ(end.status(), CursorOk);

    const uint8_t letters[] = {'x', 'y', 'z'};
    const ByteCursor unterminated(letters, 3);
    EXPECT_EQ(unterminated.stringLength(), 3u);
    EXPECT_EQ(unterminated.compareString("xyzw"), -1);
    EXPECT_EQ(unterminated.status(), CursorOverflow);

    const ByteCursor a(kBytes, sizeof kBytes);
    ByteCursor b(kBytes, sizeof kBytes);
    EXPECT_EQ(a.compareBytes(b, 4), 0);
    b.advance(1);
    EXPECT_NE(a.compareBytes(b, 4), 0);
    // b has only seven bytes left, so comparing eight gives -1.
    EXPECT_EQ(a.compareBytes(b, 8), -1);
}

TEST(ByteCursorTest, EmptyBufferIsOkButHoldsNothing) {
    // A real address with length 0 is valid, unlike the null address tested above. The array has
    // one element because C++ has no arrays of size zero.
    const uint8_t none[1] = {0};
    const ByteCursor cursor(none, 0);
    EXPECT_EQ(cursor.status(), CursorOk);
    EXPECT_EQ(cursor.remainingLength(), 0u);
    cursor.byteAt(0);
    EXPECT_EQ(cursor.status(), CursorOverflow);
}

TEST(ByteCursorTest, EqualityIsTheSameArrayAndPosition) {
    const ByteCursor a(kBytes, sizeof kBytes);
    ByteCursor copy(a);
    EXPECT_EQ(a, copy);
    copy.advance(1);
    EXPECT_NE(a, copy);
    // Same bytes and same position, but a separately built cursor is not equal; only copies share
    // the array.
    EXPECT_NE(a, ByteCursor(kBytes, sizeof kBytes));
}

// Pages of three bytes; page 1 can be made to come back short.
class ThreeBytePages : public PagedByteArray {
public:
    explicit ThreeBytePages(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t length() const override { return bytes_.size(); }
    uint64_t pageSize() const override { return 3; }
    void getPage(uint64_t index, const uint8_t** begin, const uint8_t** end,
                 std::shared_ptr<const void>* holder) const override {
        // Counts page requests so that the test can see when a cursor reuses a page.
        ++loads;
        const uint64_t start = index * 3;
        uint64_t stop = std::min<uint64_t>(start + 3, bytes_.size());
        // Page 1 covers bytes 3 to 5; cut short, it lacks byte 5.
        if (index == 1 && shortPage) {
            --stop;
        }
        *begin = bytes_.data() + start;
        *end = bytes_.data() + stop;
        // No holder is needed: the bytes belong to this object, which outlives the cursors in the
        // test.
        holder->reset();
    }
    bool shortPage = false;
    mutable int loads = 0;

private:
    std::vector<uint8_t> bytes_;
};

TEST(ByteCursorTest, ReadsAcrossPagesAndRefusesShortPages) {
    ThreeBytePages pages({1, 2, 3, 4, 5, 6, 7, 8});
    const ByteCursor cursor(&pages);
    int32_t word = 0;
    ByteCursor across(cursor);
    across.advance(2);
    // Starts on the last byte of page 0 and takes the other three from page 1.
    EXPECT_EQ(across.readUInt32(true, &word), 0x03040506u);
    EXPECT_EQ(cursor.byteAt(7), 8);
    EXPECT_EQ(cursor.byteAt(6), 7);
    const int loads = pages.loads;
    EXPECT_EQ(cursor.byteAt(6), 7);
    // Byte 6 is on the page just used, so no new request is made.
    EXPECT_EQ(pages.loads, loads);

    pages.shortPage = true;
    // A new cursor has no page left over from the reads above.
    const ByteCursor fresh(&pages);
    EXPECT_EQ(fresh.byteAt(1), 2);
    // Byte 4 is present even in the shortened page, but a page of the wrong length is refused as a
    // whole.
    EXPECT_EQ(fresh.byteAt(4), 0);
    EXPECT_EQ(fresh.status(), CursorOverflow);

    ByteCursor acrossShort(&pages);
    acrossShort.advance(2);
    word = 0;
    EXPECT_EQ(acrossShort.readUInt16(true, &word), 0);
    EXPECT_EQ(word, 1);
}

}  // namespace
}  // namespace lumo::binary_parse
