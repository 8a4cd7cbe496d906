/*
 * Checks the metadata blocks that travel inside JPEG and TIFF files: Photoshop resources with IPTC
 * records and thumbnails, and XMP packets. Small helpers nest the layers from the inside out, iptc
 * into resource into app13 into jpeg, and the tests read back the merged properties. Damaged or
 * cut resource blocks are expected to end quietly with result 0, whereas malformed XMP gives 8.
 * The last test goes the other way and writes properties into a file before reading them again.
 */
#include <gtest/gtest.h>

#include "metadata/MetaDataParser.h"
#include "metadata/XMPInterface.h"
#include "metadata/tests/Fixtures.h"

namespace lumo::metadata {
namespace {

using namespace test;

// A dataset is a five-byte header and its text: the marker 0x1C, record 2, the dataset number and
// a big-endian 16-bit length. {25, "one"} becomes 1C 02 19 00 03 followed by the three letters.
Bytes iptc(const std::vector<std::pair<uint32_t, std::string>>& datasets) {
    ByteWriter out(true);
    for (const auto& [dataset, text] : datasets) {
        out.u8(0x1C).u8(2).u8(dataset).u16(uint32_t(text.size())).text(text);
    }
    return out.data();
}

Bytes resource(uint32_t number, const Bytes& data) {
    ByteWriter out(true);
    // The header takes 12 bytes: signature, number, an empty name padded to two bytes, and the
    // length. The length leaves out the pad byte, so "odd" is stored with length 3 but fills 4
    // bytes.
    out.text("8BIM").u16(number).u16(0).u32(uint32_t(data.size())).bytes(data);
    if (data.size() % 2 == 1) {
        out.u8(0);
    }
    return out.data();
}

// An APP13 segment: the Photoshop signature and the resources.
test::Segment app13(const Bytes& resources) {
    // The explicit length 14 keeps the closing zero byte, which a string built from the bare
    // literal would lose.
    return {0xFFED, concat({asBytes(std::string("Photoshop 3.0\0", 14)), resources})};
}

TEST(EmbeddedBlocksTest, IptcKeepsTheFirstOfRepeatedDatasetsAndStopsAtTheEnd) {
    // The tail is a stray zero and the start of a dataset 80 without length or text. Parsing must
    // still succeed, and dc:creator, which that dataset would fill, stays empty.
    const Bytes records = concat({iptc({{25, "one"},
                                        {25, "two"},
                                        {25, "three"},
                                        {5, "Title"},
                                        {90, "Paris"},
                                        {55, "20110501"}}),
                                  {0, 0x1C, 2, 80}});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, jpeg({app13(resource(1028, records))})), 0);
    EXPECT_EQ(valueOf(parser, "dc:subject"), "one");
    // Datasets carry no terminator: each text ends with its own length.
    EXPECT_EQ(valueOf(parser, "dc:title"), "Title");
    EXPECT_EQ(valueOf(parser, "photoshop:City"), "Paris");
    // Its kind comes from the EXIF table, which does not name it: the date stays as written.
    EXPECT_EQ(valueOf(parser, "photoshop:DateCreated"), "20110501");
    EXPECT_EQ(valueOf(parser, "dc:creator"), "");
}

TEST(EmbeddedBlocksTest, ResourcesWithPadBytesAndThumbnails) {
    Bytes thumbnail(40, 0x11);
    // The JPEG start marker sits after a 28-byte thumbnail header, so the image proper is the
    // remaining 12 of the 40 bytes.
    thumbnail[28] = 0xFF;
    thumbnail[29] = 0xD8;
    const Bytes resources = concat({resource(1000, asBytes("odd")), resource(1036, thumbnail),
                                    resource(1028, iptc({{120, "Caption"}}))});
    const Bytes file = jpeg({app13(resources)});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    EXPECT_EQ(valueOf(parser, "dc:description"), "Caption");
    // The offset is a position in the file. The resources start at 38, the odd one takes 16 bytes
    // with its pad, and the thumbnail's header 12 more, so the marker is at 38 + 16 + 12 + 28 =
    // 94.
    const uint64_t offset = std::stoull(valueOf(parser, "exif:ThumbnailOffset"));
    EXPECT_EQ(file[offset], 0xFF);
    EXPECT_EQ(file[offset + 1], 0xD8);
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailLength"), std::to_string(40 - 28));

    // Two bytes after an odd resource the walk gives up quietly.
    ByteWriter gap(true);
    // One zero is the regular pad byte and the second shifts the next signature by one. The
    // caption behind it is therefore not found, but this is no error.
    gap.text("8BIM").u16(1000).u16(0).u32(3).text("odd").u16(0).bytes(
        resource(1028, iptc({{120, "Lost"}})));
    MetaDataParser quiet;
    ASSERT_EQ(parse(quiet, jpeg({app13(gap.data())})), 0);
    EXPECT_EQ(valueOf(quiet, "dc:description"), "");
}

TEST(EmbeddedBlocksTest, ThumbnailWithoutStartMarker) {
    const Bytes file = jpeg({app13(resource(1036, Bytes(300, 0x11)))});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailOffset"), "0");
    // The resource's data starts 12 bytes after its signature, which follows the JFIF
    // segment, the APP13 header and its 14-byte signature.
    const uint64_t data = 2 + 18 + 4 + 14 + 12;
    // With no start marker the offset stays 0 and the length runs from there to the end of the
    // resource's data: 50 + 300 = 350.
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailLength"), std::to_string(300 + data));
}

TEST(EmbeddedBlocksTest, ResourcesThatEndTheDataEndQuietly) {
    // Resources are read in the file's byte order, so the file is big-endian like them.
    TiffBuilder tiff(true);
    // One LONG fits into its entry, so its value field can hold the offset of the block. It is
    // patched below, once the block has been appended at 43.
    tiff.directory({TiffField::ascii(271, "Leaf"), TiffField::longs(34377, {0})});
    Bytes bytes = tiff.bytes();
    const uint32_t blockOffset = uint32_t(bytes.size());
    const Bytes block = resource(1028, iptc({{120, "At the end"}}));
    bytes.insert(bytes.end(), block.begin(), block.end());
    ByteWriter patch(true);
    patch.u32(blockOffset);
    std::copy(patch.data().begin(), patch.data().end(), bytes.begin() + 8 + 2 + 12 + 8);
    // The dataset is 5 + 10 = 15 bytes, so the resource ends with a pad byte. Cutting one byte
    // removes just that pad, and the caption must be read in both cases.
    for (size_t cut : {size_t(0), size_t(1)}) {
        MetaDataParser parser;
        const Bytes data(bytes.begin(), bytes.end() - cut);
        ASSERT_EQ(parse(parser, data), 0) << cut;
        EXPECT_EQ(valueOf(parser, "dc:description"), "At the end");
    }
}

// Make and CreatorTool compete with directory tags 271 and 305 in the merge test. The creator is a
// list of two, and the title is a language alternative.
const char* const kPacket =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
    "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
    "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
    "xmlns:tiff='http://ns.adobe.com/tiff/1.0/' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
    "xmlns:dc='http://purl.org/dc/elements/1.1/' tiff:Make='Other' xmp:CreatorTool='Packet'>"
    "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>"
    "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Title</rdf:li></rdf:Alt></dc:title>"
    "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";

TEST(EmbeddedBlocksTest, XmpPacketMergesWithDirectoryValues) {
    TiffBuilder tiff(false);
    // The 1000 spaces in front make the parser search for the packet instead of finding it at the
    // start of the value.
    tiff.directory({TiffField::ascii(271, "Canon"), TiffField::ascii(305, "Firmware"),
                    TiffField::bytes(700, 7, concat({Bytes(1000, ' '), asBytes(kPacket)}))});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    // Precedence differs by property: the directory's make wins over the packet's "Other", but the
    // packet's creator tool wins over "Firmware" from tag 305.
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Canon");
    EXPECT_EQ(valueOf(parser, "xmp:CreatorTool"), "Packet");
    // List items are joined with the byte 0x1F. The literal is split because a hex escape takes in
    // every hex digit that follows, and the B of "Bob" is one.
    EXPECT_EQ(valueOf(parser, "dc:creator"),
              "Ann\x1F"
              "Bob");
    EXPECT_EQ(valueOf(parser, "dc:title"), "Title");
}

TEST(EmbeddedBlocksTest, PacketTextSearchAndFailures) {
    MetaDataParser parser;
    EXPECT_EQ(parser.parseXmpText(kPacket), 0);
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Other");

    // The packet lies beyond the length the tag gives.
    TiffBuilder tiff(false);
    tiff.directory(
        {TiffField::bytes(700, 7, concat({Bytes(50, ' '), asBytes(kPacket)})).withCount(40)});
    MetaDataParser beyond;
    EXPECT_EQ(parse(beyond, tiff.bytes()), 0);
    EXPECT_EQ(valueOf(beyond, "xmp:CreatorTool"), "");

    MetaDataParser broken;
    EXPECT_EQ(broken.parseXmpText("<x:xmpmeta xmlns:x='adobe:ns:meta/'><unclosed"), 8);
    MetaData::PropertyMap properties;
    broken.propertyMap(properties);
    // Text that fails to parse must leave no partial properties behind.
    EXPECT_TRUE(properties.empty());
}

TEST(EmbeddedBlocksTest, WriterPutsTheRecordIntoTheFile) {
    const test::TempFolder folder;
    const std::string path = folder.write("saved.jpg", jpeg({}));
    MetaDataParser writer;
    // The image width is left out of the written record and the call still returns true. Rationals
    // are written as given, without reducing 28/10.
    EXPECT_TRUE(writer.writePropertiesToFile(
        {{"xmp:CreatorTool", "Orvane"}, {"tiff:ImageWidth", "10"}, {"exif:FNumber", "28/10"}},
        path));
    MetaDataParser reader;
    ASSERT_EQ(reader.parseFile(path), 0);
    EXPECT_EQ(valueOf(reader, "xmp:CreatorTool"), "Orvane");
    EXPECT_EQ(valueOf(reader, "exif:FNumber"), "28/10");
    EXPECT_EQ(valueOf(reader, "tiff:ImageWidth"), "");
    // Writing needs an existing file: with none at this path the call reports failure.
    EXPECT_FALSE(writer.writePropertiesToFile({{"xmp:CreatorTool", "x"}}, folder.path("none.jpg")));
}

}  // namespace
}  // namespace lumo::metadata
