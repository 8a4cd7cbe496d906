/*
 * Runs the parser over small files of the container formats it knows, TIFF, JPEG, CIFF, MRW and
 * RAF, and over leading bytes it must reject. The files are assembled in memory, mostly from
 * nested pieces such as a TIFF stream inside a JPEG inside a RAF, and the tests then query
 * properties, image records, the colour profile or the maker note. Result codes matter as much as
 * values: 4 stands for input that cannot be read and 5 for an unknown format.
 */
#include "metadata/MetaDataParser.h"

#include <gtest/gtest.h>

#include "metadata/tests/Fixtures.h"

namespace lumo::metadata {
namespace {

using namespace test;

TEST(MetaDataParserTest, RecognisesFormatsByTheirLeadingBytes) {
    // The first row is a bare TIFF signature: the format is recognised, but the data ends too
    // early. "FUJIFILMCCD-RA" lacks the last letter of its signature, and the fourth row pairs a
    // first byte of 1 with "MRM", where the MRW test below uses 1 with "MRI" and 0 with "MRM".
    const struct {
        Bytes bytes;
        int32_t result;
        int32_t format;
    } cases[] = {
        {{0x49, 0x49, 0x2A, 0x00}, 7, 1},  {asBytes("FOVb and the rest"), 6, 7},
        {asBytes("FUJIFILMCCD-RA"), 5, 0}, {{0x01, 'M', 'R', 'M', 0, 0}, 5, 0},
        {asBytes("GIF89a"), 5, 0},
    };
    for (const auto& c : cases) {
        MetaDataParser parser;
        EXPECT_EQ(parse(parser, c.bytes), c.result);
        EXPECT_EQ(parser.formatCode(), c.format);
    }
    MetaDataParser parser;
    const uint8_t none = 0;
    // An empty buffer behind a valid pointer is an unknown format, whereas a null pointer counts
    // as unreadable whatever size is given.
    EXPECT_EQ(parser.parseBuffer(&none, 0), 5);
    EXPECT_EQ(parser.parseBuffer(nullptr, 10), 4);
    EXPECT_EQ(parser.parseFile("/nonexistent/orvane/file.tif"), 4);
}

TEST(MetaDataParserTest, TiffInBothByteOrders) {
    // The SHORTs and the 8-byte rational look different in the two orders, so equal results show
    // that values inside entries and behind them are both decoded correctly.
    for (bool big : {false, true}) {
        TiffBuilder tiff(big);
        tiff.directory({TiffField::shorts(256, {6000}), TiffField::ascii(271, "Canon"),
                        TiffField::shorts(274, {6}), TiffField::rationals(282, {300, 1})});
        MetaDataParser parser;
        ASSERT_EQ(parse(parser, tiff.bytes()), 0);
        EXPECT_EQ(valueOf(parser, "tiff:ImageWidth"), "6000");
        EXPECT_EQ(valueOf(parser, "tiff:Make"), "Canon");
        EXPECT_EQ(valueOf(parser, "tiff:Orientation"), "6");
        EXPECT_EQ(valueOf(parser, "tiff:XResolution"), "300/1");
        EXPECT_EQ(parser.imageRecord(0).width, 6000u);
        EXPECT_EQ(parser.imageRecord(0).orientation, 6);
        std::string text;
        // Returns the text's length without the terminator, and 0 when the tag is absent.
        EXPECT_EQ(parser.valueForTag(271, text), 5u);
        EXPECT_EQ(parser.valueForTag(19, text), 0u);
        ASSERT_EQ(parser.mainDirectories().size(), 1u);
        EXPECT_EQ(parser.mainDirectories()[0].byteOrder(), big ? 1 : 0);
    }
}

TEST(MetaDataParserTest, JpegExifIsReadInItsOwnByteOrderAndTheWalkGoesOn) {
    TiffBuilder tiff(false);
    tiff.directory({TiffField::ascii(271, "Nikon")});
    // The EXIF data is little-endian, while JPEG lengths are big-endian. If the inner order leaked
    // out, the two profile segments behind it would be read with swapped lengths.
    const Bytes file = jpeg(
        {test::exifSegment(tiff.bytes()),
         {0xFFE2, concat({asBytes(std::string("ICC_PROFILE\0", 12)), {1, 2}, asBytes("abc")})},
         {0xFFE2, concat({asBytes(std::string("ICC_PROFILE\0", 12)), {2, 2}, asBytes("defg")})}});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Nikon");
    EXPECT_EQ(parser.iccProfileSize(), 7u);
    std::vector<uint8_t> profile;
    parser.iccProfileBytes(profile);
    // Two bytes after the signature give a part's number and the number of parts. Parts 1 and 2 of
    // 2 are joined without these headers: 3 + 4 = 7 bytes.
    EXPECT_EQ(profile, asBytes("abcdefg"));
}

TEST(MetaDataParserTest, DirectoryProfileWinsOverSegments) {
    const Bytes directoryProfile = asBytes("directory profile");
    TiffBuilder tiff(true);
    tiff.directory({TiffField::bytes(34675, 7, directoryProfile)});
    const Bytes file =
        jpeg({test::exifSegment(tiff.bytes()),
              {0xFFE2,
               concat({asBytes(std::string("ICC_PROFILE\0", 12)), {1, 1}, asBytes("segment")})}});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    ASSERT_EQ(parser.iccProfileSize(), directoryProfile.size());
    std::vector<uint8_t> buffer(directoryProfile.size());
    EXPECT_EQ(parser.copyIccProfile(buffer.data(), buffer.size()), 0);
    EXPECT_EQ(buffer, directoryProfile);
    // A buffer one byte too small is refused with 10.
    EXPECT_EQ(parser.copyIccProfile(buffer.data(), buffer.size() - 1), 10);
}

TEST(MetaDataParserTest, JpegXmpSegmentGoesToThePacketScan) {
    const std::string packet =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
        "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:CreatorTool='Editor'/></rdf:RDF></x:xmpmeta>";
    const Bytes file = jpeg(
        {{0xFFE1,
          concat({asBytes(std::string("http://ns.adobe.com/xap/1.0/\0", 29)), asBytes(packet)})}});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    EXPECT_EQ(valueOf(parser, "xmp:CreatorTool"), "Editor");
}

// Builds a heap from the back: values first, then the directory, then a last word with the
// directory's offset. Entries are type, size and offset, and offsets count from the heap's start.
// Fourteen value bytes put the directory at 14 and make a heap with one entry 14 + 2 + 10 + 4 = 30
// bytes long.
Bytes ciffHeap(bool big, const std::vector<std::array<uint32_t, 3>>& entries, const Bytes& values,
               uint32_t declaredCount = 0) {
    ByteWriter heap(big);
    heap.bytes(values);
    const uint32_t directory = uint32_t(heap.size());
    // A non-zero declared count overrides the real one, so a directory can claim entries it does
    // not have.
    heap.u16(declaredCount ? declaredCount : uint32_t(entries.size()));
    for (const auto& e : entries) {
        heap.u16(e[0]).u32(e[1]).u32(e[2]);
    }
    heap.u32(directory);
    return heap.data();
}

Bytes ciffFile(const Bytes& heap) {
    ByteWriter file(false);
    // The header's own length, 2 + 4 + 8 = 14, is stored in it and tells where the heap begins.
    file.text("II").u32(14).text("HEAPCCDR");
    return concat({file.data(), heap});
}

TEST(MetaDataParserTest, CiffHeapsAndTheirLimits) {
    // One record holds both names, each closed by a zero byte, and is split into make and model.
    const Bytes names = asBytes(std::string("Canon\0EOS D30\0", 14));
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, ciffFile(ciffHeap(false, {{0x080A, 14, 0}}, names))), 0);
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Canon");
    EXPECT_EQ(valueOf(parser, "tiff:Model"), "EOS D30");

    MetaDataParser tooMany;
    EXPECT_EQ(parse(tooMany, ciffFile(ciffHeap(false, {}, {}, 101))), 1);

    // A nested heap whose last word points back at its parent's directory.
    ByteWriter nested(false);
    nested.u32(0).u32(0);
    const Bytes inner = nested.data();
    Bytes outer = ciffHeap(false, {{0x2800, 8, 0}}, inner);
    const uint32_t parentDirectory = 8;
    ByteWriter patch(false);
    patch.u32(parentDirectory);
    // The nested heap occupies bytes 0 to 7 of its parent, so its last word is at 4. Both heaps
    // start at the same place, so offset 8 means the parent's directory in either of them, and
    // following it would never end.
    std::copy(patch.data().begin(), patch.data().end(), outer.begin() + 4);
    MetaDataParser loop;
    EXPECT_EQ(parse(loop, ciffFile(outer)), 3);
}

TEST(MetaDataParserTest, MrwFirmwareAndThumbnailScan) {
    ByteWriter little(false);
    // The firmware text starts at 16 and ends at 24. After two zero bytes the pair DB FF stands at
    // 26, the position the scan reports.
    little.u8(1).text("MRI").u32(0).u32(0).u32(0).text("FW1.2345").u16(0).u8(0xDB).u8(0xFF);
    MetaDataParser parser;
    EXPECT_EQ(parse(parser, little.data()), 0);
    EXPECT_EQ(valueOf(parser, "aux:Firmware"), "FW1.2345");
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailOffset"), "26");

    ByteWriter big(true);
    big.u8(0).text("MRM").u32(0).u32(0).u32(0).text("FW000000");
    MetaDataParser none;
    EXPECT_EQ(parse(none, big.data()), 7);
    // Without a match the parse fails, and the offset is left at the last byte, 23 of 24, where no
    // further pair fits.
    EXPECT_EQ(valueOf(none, "exif:ThumbnailOffset"), std::to_string(big.size() - 1));
}

TEST(MetaDataParserTest, RafReadsItsJpegAndCfaContainer) {
    TiffBuilder exif(true);
    exif.directory({TiffField::ascii(271, "FUJIFILM"), TiffField::shorts(274, {8})});
    const Bytes embedded = jpeg({test::exifSegment(exif.bytes())});
    TiffBuilder container(true);
    container.directory({TiffField::longs(61441, {4000})});
    ByteWriter file(true);
    file.text("FUJIFILMCCD-RAW 0201FF383501");
    // Pads up to 108, the end of the last header field used here. The embedded JPEG therefore
    // starts right there.
    while (file.size() < 108) {
        file.u8(0);
    }
    const uint32_t jpegOffset = uint32_t(file.size());
    file.bytes(embedded);
    const uint32_t cfaOffset = uint32_t(file.size());
    file.bytes(container.bytes());
    // The header fields can be filled in only after both blocks are placed. Offset and length of
    // the JPEG go to 84 and 88, those of the container to 100 and 104.
    file.put32(84, jpegOffset);
    file.put32(88, uint32_t(embedded.size()));
    file.put32(100, cfaOffset);
    file.put32(104, uint32_t(container.bytes().size()));
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file.data()), 0);
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "FUJIFILM");
    EXPECT_EQ(parser.imageRecord(1).offset, jpegOffset);
    // The orientation comes from the EXIF data of the embedded JPEG and is stored with the record
    // of that JPEG. The container's value 4000 becomes the width of the next record.
    EXPECT_EQ(parser.imageRecord(1).orientation, 8);
    EXPECT_EQ(parser.imageRecord(2).width, 4000u);
}

TEST(MetaDataParserTest, MakerNoteKeepsItsBytesAndOffset) {
    TiffBuilder tiff(false);
    tiff.directory({TiffField::bytes(37500, 7, asBytes("maker note"))});
    MetaDataParser parser;
    // The buffer is a temporary that is gone after this statement, so the address fetched below
    // has to point to bytes the parser holds itself.
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    const uint8_t* address = nullptr;
    size_t size = 0;
    uint64_t offset = 0;
    parser.makerNote(&address, &size, &offset);
    ASSERT_EQ(size, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(address), size), "maker note");
    // The offset refers to the parsed data: the note spills to 8 + 2 + 12 + 4 = 26.
    EXPECT_EQ(tiff.bytes()[offset], 'm');
    EXPECT_EQ(parser.makerNoteCursor(&offset).compareString("maker"), 0);
    // The directory has no compression tag, and such a record still counts as known.
    EXPECT_TRUE(MetaDataParser::isKnownCompression(parser.imageRecord(0)));
    size_t index = 0;
    EXPECT_TRUE(MetaDataParser::findCompression(34713, &index));
    EXPECT_EQ(index, 24u);
}

}  // namespace
}  // namespace lumo::metadata
