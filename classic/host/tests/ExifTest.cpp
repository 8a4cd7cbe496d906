/*
 * Feeds hand-built TIFF blocks to the EXIF reader and checks the text or maker note it finds.
 * ExifBlock lays out directories (IFDs) at fixed offsets, with longer values at 100, and the
 * search functions run straight on its bytes. The later tests hand the same kind of block to
 * FakeHost as a document property and go through the EXIF_ entry points, which adds the handling
 * of host suites and handles. Broken and cyclic blocks must end in an empty answer, not in an
 * endless walk or a read outside the block.
 */
#include "classic/host/Exif.h"

#include <gtest/gtest.h>

#include "classic/host/testing/FakeHost.h"
#include "classic/host/tests/ExifBlock.h"

namespace {

// TIFF field type codes: counting on from 1 makes kRational 5, and kSRational is 10. The cases use
// the bare number 11 for float, a type the reader does not format.
enum { kByte = 1, kAscii, kShort, kLong, kRational, kUndefined = 7, kSLong = 9, kSRational };
constexpr uint16_t kModel = 272;
constexpr uint16_t kIso = 34855;

wxString Search(ExifBlock& block, uint16_t tag) {
    return SearchEXIF(block.Data().data(), block.Data().size(), tag);
}

TEST(ExifTest, ValuesOfEveryTypeAreFormatted) {
    struct Case {
        const char* what;
        bool bigEndian;
        ExifBlock::Entry entry;
        std::string outside;  // bytes at offset 100
        const char* text;
    };
    // The explicit length keeps the zeros that a plain literal would lose. Of the 7 zeros the last
    // is dropped as the terminator and the other 6 become line breaks.
    const std::string model("ABC\0\0\0\0\0\0\0", 10);
    // Values of up to 4 bytes sit in the entry's value field, longer ones at the offset it holds.
    // Two shorts fill the field in block order, so the first is the low half in little-endian and
    // the high half in big-endian. Two longs at 250 would end at 258, past the 256-byte block.
    const Case cases[] = {
        {"model padded with zeros", false, {kModel, kAscii, 10, 100}, model, "ABC\n\n\n\n\n\n"},
        {"one short", false, {kIso, kShort, 1, 400}, "", "400"},
        {"two shorts", false, {kIso, kShort, 2, 100 | 200u << 16}, "", "100 200"},
        {"two shorts, big-endian", true, {kIso, kShort, 2, 100u << 16 | 200}, "", "100 200"},
        {"rational",
         false,
         {kIso, kRational, 1, 100},
         std::string("\1\0\0\0\xfa\0\0\0", 8),
         "1/250"},
        {"signed rational",
         true,
         {kIso, kSRational, 1, 100},
         std::string("\xff\xff\xff\xff\0\0\0\3", 8),
         "-1/3"},
        {"bytes inside the entry", false, {kIso, kByte, 3, 0x030201}, "", "1 2 3"},
        {"long", false, {kIso, kLong, 1, 4000000000u}, "", "4000000000"},
        {"signed long", false, {kIso, kSLong, 1, 0xfffffffeu}, "", "-2"},
        {"bytes above 127 as Latin-1",
         false,
         {kModel, kAscii, 5, 100},
         "\xe9t\xe9!",
         "\xc3\xa9t\xc3\xa9!"},
        {"short ASCII inside", false, ExifBlock::Inline(kModel, kAscii, 2, std::string("X\0", 2)),
         "", "X"},
        {"undefined", false, {kIso, kUndefined, 4, 0}, "", "UNDEFINED"},
        {"float is unknown", false, {kIso, 11, 1, 0}, "", "unknown type"},
        {"count 0", false, {kIso, kShort, 0, 5}, "", ""},
        {"values past the end", false, {kIso, kLong, 2, 250}, "", ""},
        {"offset far past the end", false, {kIso, kRational, 1, 0xfffffff0u}, "", ""},
    };
    for (const Case& test : cases) {
        ExifBlock block(test.bigEndian);
        // One entry at offset 8 ends, with its next-IFD link, at byte 26, so the bytes at 100
        // cannot overwrite it.
        block.Ifd(8, {test.entry}).Bytes(100, test.outside);
        EXPECT_EQ(Search(block, test.entry.tag), wxString::FromUTF8(test.text)) << test.what;
    }
}

TEST(ExifTest, WalkOrderAndChainRules) {
    // First IFD at 8, next IFD at 40, sub-IFD at 80.
    ExifBlock both;
    // Tag 34665 holds the offset of the sub-IFD. Two entries end at byte 38, which keeps clear of
    // the directories at 40 and 80.
    both.Ifd(8, {{kIso, kShort, 1, 100}, {34665, kLong, 1, 80}})
        .Ifd(80, {{kIso, kShort, 1, 200}, {kModel, kShort, 1, 7}});
    EXPECT_EQ(Search(both, kIso), "100") << "the first IFD wins over the sub-IFD";
    EXPECT_EQ(Search(both, kModel), "7") << "the sub-IFD is searched";

    ExifBlock chained;
    chained.Ifd(8, {{34665, kLong, 1, 80}}, 40)
        .Ifd(40, {{kIso, kShort, 1, 1}})
        .Ifd(80, {{kIso, kShort, 1, 2}});
    EXPECT_EQ(Search(chained, kIso), "1") << "the chain comes before the sub-IFD";

    ExifBlock tagZero;
    // Tag 0 stops the walk before the link to 40 is followed, yet the sub-IFD entry that comes
    // after it still counts, so the answer is 2 where the chained block gave 1.
    tagZero.Ifd(8, {{0, kShort, 1, 0}, {34665, kLong, 1, 80}}, 40)
        .Ifd(40, {{kIso, kShort, 1, 1}})
        .Ifd(80, {{kIso, kShort, 1, 2}});
    EXPECT_EQ(Search(tagZero, kIso), "2") << "tag 0 ends the chain; the sub-IFD is visited";
}

TEST(ExifTest, BrokenBlocksGiveEmptyText) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    ExifBlock good;
    good.Ifd(8, {{kIso, kShort, 1, 400}});
    // Three entries from offset 8 need 2 + 36 bytes and would end at 46, beyond the 40 here. The
    // ISO entry itself lies inside, but the whole directory is refused.
    ExifBlock overrun(false, 40);
    overrun.Ifd(8, {{kIso, kShort, 1, 400}});
    overrun.Put16(8, 3);  // three entries claimed, only part of them inside
    // The looping blocks do not contain the ISO tag, so the search cannot end early on a match and
    // has to notice the cycle itself.
    ExifBlock selfLoop;
    selfLoop.Ifd(8, {{1, kShort, 1, 1}}, 8);
    ExifBlock twoCycle;
    twoCycle.Ifd(8, {{1, kShort, 1, 1}}, 40).Ifd(40, {{2, kShort, 1, 1}}, 8);
    ExifBlock subLoop;
    subLoop.Ifd(8, {{34665, kLong, 1, 40}}).Ifd(40, {{34665, kLong, 1, 8}});
    ExifBlock farOffset;
    // Adding the 2 bytes of the entry count to this offset wraps to 0 in 32 bits, so a bounds
    // check done in that width would accept it.
    farOffset.Put32(4, 0xfffffffeu);
    ExifBlock nextFar;
    nextFar.Ifd(8, {{1, kShort, 1, 1}}, 0xfffffff8u);

    std::string magic43 = good.Text();
    magic43[2] = 43;
    std::string badOrder = good.Text();
    badOrder[0] = 'X';
    const Case cases[] = {
        {"7 bytes", good.Text().substr(0, 7)},
        {"unknown byte order", badOrder},
        {"magic 43", magic43},
        {"entries past the end", overrun.Text()},
        {"IFD pointing to itself", selfLoop.Text()},
        {"two IFDs in a cycle", twoCycle.Text()},
        {"sub-IFDs in a cycle", subLoop.Text()},
        {"first IFD far outside", farOffset.Text()},
        {"next IFD far outside", nextFar.Text()},
        {"empty", ""},
    };
    for (const Case& test : cases) {
        std::vector<unsigned char> bytes(test.bytes.begin(), test.bytes.end());
        EXPECT_EQ(SearchEXIF(bytes.data(), bytes.size(), kIso), "") << test.what;
        unsigned char* note = nullptr;
        unsigned long length = 0;
        // The maker-note search walks the directories too and must come to an end on the same
        // cycles.
        EXPECT_FALSE(SearchEXIF_MakerNote(bytes.data(), bytes.size(), &note, &length)) << test.what;
    }
    EXPECT_EQ(SearchEXIF(nullptr, 100, kIso), "");
}

TEST(ExifTest, MakerNoteMustLieInsideTheBlock) {
    ExifBlock block;
    // Tag 0 stands in the first IFD and the note in the next one, so the note is found only if the
    // chain is followed past tag 0, unlike in the tag search.
    block.Ifd(8, {{0, kShort, 1, 0}}, 40)
        .Ifd(40, {{37500, kUndefined, 5, 100}})
        .Bytes(100, "notes");
    unsigned char* note = nullptr;
    unsigned long length = 0;
    ASSERT_TRUE(SearchEXIF_MakerNote(block.Data().data(), block.Data().size(), &note, &length))
        << "tag 0 does not end the maker-note walk";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(note), length), "notes");

    ExifBlock outside;
    // 100 + 200 runs past the 256 bytes of the block, so the note is refused, not shortened.
    outside.Ifd(8, {{37500, kUndefined, 200, 100}});
    EXPECT_FALSE(
        SearchEXIF_MakerNote(outside.Data().data(), outside.Data().size(), &note, &length));
}

TEST(ExifTest, NamesOfTagsAndTypes) {
    EXPECT_EQ(tagName(272), "Equipment model");
    EXPECT_EQ(tagName(41989), "Focal length in 35 mm film");
    EXPECT_EQ(tagName(0xabc), "unknown(0abc)");
    // typeName reads a two-byte code in the given byte order: {10, 0} is 10 in little-endian and
    // {0, 5} is 5 in big-endian. Code 8 has no name here.
    unsigned char little[2] = {10, 0};
    unsigned char big[2] = {0, 5};
    unsigned char other[2] = {8, 0};
    EXPECT_EQ(typeName(little, false), "SRATIONAL");
    EXPECT_EQ(typeName(big, true), "RATIONAL");
    EXPECT_EQ(typeName(other, false), "unknown");
}

TEST(ExifTest, HostEntryPointsReadAndReleaseTheProperty) {
    FakeHost host;
    ExifBlock block;
    // The 3-byte note would fit inside the value field, but the field is still taken as an offset,
    // here 100.
    block.Ifd(8, {{kIso, kShort, 1, 800}, {37500, kUndefined, 3, 100}}).Bytes(100, "abc");
    host.SetExif(block.Text());
    EXPECT_EQ(EXIF_GetTag(host.Record(), kIso), "800");
    unsigned char* note = nullptr;
    unsigned long length = 0;
    ASSERT_TRUE(EXIF_GetMakerNote(host.Record(), &note, &length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(note), length), "abc");
    // The caller owns the returned array and frees it with delete[].
    delete[] note;
    // Both outputs may be null when the caller just wants to know whether a note exists.
    EXPECT_TRUE(EXIF_GetMakerNote(host.Record(), nullptr, nullptr));
    // The property arrives in a handle that the reader must dispose of; a count above 0 would be a
    // leak.
    EXPECT_EQ(host.LiveHandles(), 0u);
    EXPECT_EQ(host.Violations(), 0);

    host.SetExif("");
    EXPECT_EQ(EXIF_GetTag(host.Record(), kIso), "");
    EXPECT_FALSE(EXIF_GetMakerNote(host.Record(), &note, &length));
}

TEST(ExifTest, HostSuitesOfOtherShapesAreRefused) {
    FakeHost host;
    ExifBlock block;
    block.Ifd(8, {{kIso, kShort, 1, 800}});
    host.SetExif(block.Text());
    host.Properties()->numPropertyProcs = 3;
    EXPECT_EQ(EXIF_GetTag(host.Record(), kIso), "");
    // Restores the property suite first, so that the next refusal can come only from the handle
    // suite's version.
    host.Properties()->numPropertyProcs = 2;
    host.Handles()->handleProcsVersion = 2;
    EXPECT_EQ(EXIF_GetTag(host.Record(), kIso), "");
    EXPECT_FALSE(EXIF_GetMakerNote(host.Record(), nullptr, nullptr));
    EXPECT_EQ(EXIF_GetTag(nullptr, kIso), "");
    // The refused calls must not leave a property handle behind.
    EXPECT_EQ(host.LiveHandles(), 0u);
}

}  // namespace
