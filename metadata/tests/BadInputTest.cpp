/*
 * Feeds damaged, oversized and deeply nested TIFF, JPEG and CIFF data to MetaDataParser and checks
 * the result code, what was kept, or simply that parsing ends. Small inputs come from TiffBuilder,
 * whose withCount lets an entry claim more values than it carries; larger ones are written field
 * by field with ByteWriter, so their offsets are worked out by hand. The last two tests go through
 * real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "metadata/FileByteArray.h"
#include "metadata/MetaDataParser.h"
#include "metadata/tests/Fixtures.h"

namespace lumo::metadata {
namespace {

using namespace test;

// A TIFF with a main directory and an EXIF directory behind it, so that truncation can hit
// headers, entries, values and the second directory.
Bytes richTiff() {
    TiffBuilder tiff(false);
    // After the directory come its values: the make, two rationals and the date.
    const uint32_t exif = 8 + 2 + 5 * 12 + 4 + 6 + 16 + 20;
    // The EXIF offset has to be known before the directory is written: 8 header bytes, 2 for the
    // count, 60 for five entries, 4 for the link and 42 for the values make 116.
    tiff.directory({TiffField::ascii(271, "Maker"), TiffField::rationals(282, {72, 1, 5, 3}),
                    TiffField::longs(34665, {exif}), TiffField::shorts(274, {1}),
                    TiffField::ascii(306, "2011:05:01 10:20:30")});
    tiff.directory({TiffField::shorts(37385, {25}), TiffField::ascii(37521, "5")}, 0, false);
    return tiff.bytes();
}

TEST(BadInputTest, EveryTruncationEndsWithAResult) {
    const Bytes tiff = richTiff();
    const Bytes file = jpeg({test::exifSegment(tiff)});
    for (const Bytes* whole : {&tiff, &file}) {
        for (size_t length = 0; length <= whole->size(); ++length) {
            MetaDataParser parser;
            // Each prefix is copied into a buffer of exactly that length, so reading beyond the
            // cut is reading beyond the buffer.
            const Bytes cut(whole->begin(), whole->begin() + length);
            const int32_t result =
                parser.parseBuffer(cut.empty() ? whole->data() : cut.data(), cut.size());
            // Every shortened TIFF must fail. For the JPEG no particular code is demanded, only
            // that each parse returns.
            if (length < whole->size() && whole == &tiff) {
                EXPECT_NE(result, 0) << length;
            }
        }
    }
    MetaDataParser parser;
    // The uncut TIFF must parse, otherwise the failures above would prove nothing about the cuts.
    EXPECT_EQ(parse(parser, tiff), 0);
}

TEST(BadInputTest, CorruptStructuresGiveTheirCodes) {
    TiffBuilder cyclic(true);
    const uint32_t first = cyclic.directory({TiffField::shorts(274, {1})});
    // The directory's next link points back to the directory itself.
    cyclic.link(first, first);

    TiffBuilder pastEnd(false);
    pastEnd.directory({TiffField::shorts(274, {1})}, 5000);
    Bytes pastEndBytes = pastEnd.bytes();
    // Adds zero bytes behind the directory; the next link, 5000, still lies past the end. The
    // table expects 0 here, but 7 when the first directory is out of reach.
    pastEndBytes.resize(pastEndBytes.size() + 16);

    TiffBuilder firstPastEnd(false);
    // Byte 4 of the TIFF header holds the offset of the first directory.
    firstPastEnd.writer().put32(4, 0xFFFFFFF0);

    TiffBuilder overflowingShort(false);
    // 0x80000000 values of 2 bytes are 2^32 bytes, which would wrap to 0 in 32 bits.
    overflowingShort.directory({TiffField::shorts(258, {8, 8, 8}).withCount(0x80000000)});
    TiffBuilder tooManyTiles(false);
    tooManyTiles.directory({TiffField::longs(324, {1, 2}).withCount(200000)});

    TiffBuilder hugeProfile(false);
    hugeProfile.directory({TiffField::bytes(34675, 7, asBytes("abcd1234")).withCount(0xFFFFFFFF)});
    TiffBuilder hugeNote(false);
    hugeNote.directory({TiffField::bytes(37500, 7, asBytes("abcd1234")).withCount(0x7FFFFFFF)});
    TiffBuilder hugePacket(false);
    hugePacket.directory({TiffField::bytes(700, 7, asBytes("<?xpacket")).withCount(0xFFFFFFF0)});
    TiffBuilder manyCounts(false);
    manyCounts.directory({TiffField::shorts(258, {8}).withCount(100000)});

    // The explicit length 12 keeps the terminating zero of the signature. With one byte more the
    // segment has 13 bytes, one short of the 14 that signature, chunk number and chunk count take.
    const Bytes shortIcc =
        jpeg({{0xFFE2, concat({asBytes(std::string("ICC_PROFILE\0", 12)), {1}})}});
    // The segment claims 0xFFF0 bytes, but only four follow.
    const Bytes truncatedSegment = Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 'E', 'x', 'i', 'f'};

    const struct {
        const char* what;
        Bytes bytes;
        int32_t result;
    } cases[] = {
        {"cyclic chain", cyclic.bytes(), 3},
        {"next directory past the end", pastEndBytes, 0},
        {"first directory past the end", firstPastEnd.bytes(), 7},
        {"short count overflowing 32 bits", overflowingShort.bytes(), 4},
        {"too many tile offsets", tooManyTiles.bytes(), 4},
        {"huge profile", hugeProfile.bytes(), 4},
        {"huge maker note", hugeNote.bytes(), 4},
        {"huge packet", hugePacket.bytes(), 7},
        {"count above 99999", manyCounts.bytes(), 4},
        {"ICC segment shorter than its header", shortIcc, 4},
        {"truncated EXIF segment", truncatedSegment, 4},
        {"byte-order mark only", {0x49, 0x49}, 5},
    };
    for (const auto& c : cases) {
        MetaDataParser parser;
        EXPECT_EQ(parse(parser, c.bytes), c.result) << c.what;
    }
}

TEST(BadInputTest, ValueSizesDoNotWrapAt32Bits) {
    // 2^30 LONG values claim 2^32 bytes: wrapped to 32 bits that would be no bytes at all.
    TiffBuilder tiff(false);
    tiff.directory(
        {TiffField::longs(60001, {1, 2}).withCount(0x40000000), TiffField::ascii(271, "Maker")});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    // The oversized entry is dropped alone: the parse still gives 0 and the entry after it is
    // kept.
    EXPECT_FALSE(parser.mainDirectories().at(0).has(60001));
    EXPECT_TRUE(parser.mainDirectories().at(0).has(271));
}

TEST(BadInputTest, DeepNestingIsRefusedBeforeTheStackRunsOut) {
    // Each GPS directory points to the next one: 20000 directories deep.
    ByteWriter out(false);
    out.text("II").u16(42).u32(8);
    const uint32_t depth = 20000;
    for (uint32_t i = 0; i < depth; ++i) {
        const uint32_t here = uint32_t(out.size());
        // One directory takes 18 bytes: 2 for the count, 12 for its entry and 4 for the link. The
        // entry therefore points to here + 18, the start of the next one, and the last one holds
        // 0.
        out.u16(1).u16(34853).u16(4).u32(1).u32(i + 1 < depth ? here + 18 : 0).u32(0);
    }
    MetaDataParser parser;
    EXPECT_EQ(parse(parser, out.data()), 3);

    // Heaps nested in heaps, each the first entry of its parent.
    ByteWriter heap(false);
    // The header is 14 bytes long and names 14 as the start of the outermost heap.
    heap.text("II").u32(14).text("HEAPCCDR");
    const uint32_t heaps = 5000;
    // The innermost heap is four zero bytes: its directory offset is 0, and the count read there
    // is 0 as well.
    Bytes inner = {0, 0, 0, 0};
    for (uint32_t i = 0; i < heaps; ++i) {
        ByteWriter level(false);
        level.bytes(inner);
        const uint32_t directory = uint32_t(inner.size());
        // Each level puts the inner heap at offset 0, then a directory with one entry for it, then
        // the directory's offset in the last four bytes. That adds 16 bytes a level: 4, 20, 36 and
        // so on.
        level.u16(1).u16(0x2800).u32(uint32_t(inner.size())).u32(0).u32(directory);
        inner = level.data();
    }
    MetaDataParser ciff;
    EXPECT_EQ(parse(ciff, concat({heap.data(), inner})), 3);
}

TEST(BadInputTest, OverlappingEntriesCannotRunForEver) {
    // 65535 entries that each claim the same 200000 bytes as 99999 SHORT values of a mapped
    // tag: converting them all would take billions of steps.
    const uint32_t entries = 65535;
    ByteWriter out(false);
    out.text("II").u16(42).u32(8).u16(entries);
    // The shared values start behind the directory, at 8 + 2 + 786420 + 4 = 786434.
    const uint32_t values = 8 + 2 + 12 * entries + 4;
    for (uint32_t i = 0; i < entries; ++i) {
        // 99999 is the highest count not refused for its size alone (100000 is, in the table
        // above), so the work has to be limited across entries.
        out.u16(258).u16(3).u32(99999).u32(values);
    }
    out.u32(0);
    out.bytes(Bytes(200000, 1));
    MetaDataParser parser;
    EXPECT_EQ(parse(parser, out.data()), 4);
}

TEST(BadInputTest, DirectoriesKeepBoundedValueBytes) {
    // Unmapped tags that each claim the same megabyte of values.
    const uint32_t entries = 2000;
    const uint32_t size = 1 << 20;
    ByteWriter out(false);
    out.text("II").u16(42).u32(8).u16(entries);
    const uint32_t values = 8 + 2 + 12 * entries + 4;
    for (uint32_t i = 0; i < entries; ++i) {
        // The tags run from 60000 to 60999 twice, so duplicates are covered too. Together the
        // entries claim 2000 times the one megabyte present.
        out.u16(60000 + (i % 1000)).u16(7).u32(size).u32(values);
    }
    out.u32(0);
    out.bytes(Bytes(size, 2));
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, out.data()), 0);
    uint64_t kept = 0;
    for (const auto& [tag, entry] : parser.mainDirectories().at(0).entries()) {
        kept += entry.value.size();
    }
    // Something must be kept, so dropping every value would not pass as staying within the budget.
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, MetaDataParser::kDirectoryValueBudget);
}

// A TIFF whose EXIF directory lies beyond the first pages of the file.
Bytes largeTiff() {
    TiffBuilder tiff(false);
    const uint32_t exif = 300000;
    tiff.directory({TiffField::longs(34665, {exif})});
    ByteWriter& out = tiff.writer();
    // Pads with zeros until the next byte written is at 300000, where the EXIF entry points.
    while (out.size() < exif) {
        out.u8(0);
    }
    out.u16(1).u16(40961).u16(3).u32(1).u32(2).u32(0);
    return tiff.bytes();
}

TEST(BadInputTest, FilesAreReadPageByPageWithBounds) {
    const test::TempFolder folder;
    const Bytes tiff = largeTiff();
    const std::string path = folder.write("large.tif", tiff);
    MetaDataParser whole;
    ASSERT_EQ(whole.parseFile(path), 0);
    std::string text;
    whole.valueForName("exif:ColorSpace", text);
    EXPECT_EQ(text, "2");

    // A file shorter than its directory claims.
    const std::string shorter = folder.write("short.tif", Bytes(tiff.begin(), tiff.begin() + 40));
    // The 40 bytes hold the main directory, but its EXIF offset of 300000 is far outside.
    MetaDataParser truncated;
    EXPECT_EQ(truncated.parseFile(shorter), 7);

    MetaDataParser folderParser;
    EXPECT_EQ(folderParser.parseFile(folder.path("")), 4);
}

TEST(BadInputTest, FileThatShrinksWhileItIsReadFailsItsReads) {
    const test::TempFolder folder;
    const Bytes tiff = largeTiff();
    const std::string path = folder.write("shrinking.tif", tiff);
    std::unique_ptr<binary_parse::FileByteArray> file = binary_parse::FileByteArray::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->length(), tiff.size());
    // The file is opened and measured before it shrinks, so offset 300000 lies within the measured
    // length but beyond the 100000 bytes left. The read itself has to notice.
    std::filesystem::resize_file(path, 100000);
    MetaDataParser parser;
    EXPECT_EQ(parser.parse(binary_parse::ByteCursor(file.get())), 7);
    std::string text;
    EXPECT_EQ(parser.valueForName("exif:ColorSpace", text), 0u);
}

}  // namespace
}  // namespace lumo::metadata
