/*
 * Feeds hand-built TIFF streams, one of them wrapped in a JPEG, to the parser to pin down how it
 * walks from directory to directory and into EXIF, GPS, interoperability and sub-directories. A
 * test builds its stream, patches pointers whose targets were not yet written, parses, then checks
 * the result code and the properties or image records left behind. Here 0 is success, 3 a refused
 * pointer and 7 a value outside the data. Values read before a result of 3 stay available.
 */
#include <gtest/gtest.h>

#include "metadata/MetaDataParser.h"
#include "metadata/tests/Fixtures.h"

namespace lumo::metadata {
namespace {

using namespace test;

TEST(DirectoryWalkTest, ChainsEndAtLoopsZeroEntriesAndTheLimit) {
    TiffBuilder loop(false);
    const uint32_t first = loop.directory({TiffField::ascii(271, "A")});
    const uint32_t second = loop.directory({TiffField::ascii(272, "B")}, first, false);
    // The directories sit at 8 and 26, as one entry takes 2 + 12 + 4 bytes. The second already
    // names the first as its successor, so this link closes the ring 8, 26, 8. It can be set only
    // now, since the second offset was unknown when the first was written.
    loop.link(first, second);
    MetaDataParser looping;
    EXPECT_EQ(parse(looping, loop.bytes()), 3);
    EXPECT_EQ(valueOf(looping, "tiff:Model"), "B");

    TiffBuilder ends(false);
    // The last entry has tag 0 and count 0, and the next offset is far outside the data. Success
    // shows that this offset is not followed after such an entry, while the tag before it is kept.
    const uint32_t head =
        ends.directory({TiffField::ascii(271, "A"), TiffField::bytes(0, 1, {})}, 0x7FFFFFF0);
    (void)head;
    MetaDataParser zeroLast;
    EXPECT_EQ(parse(zeroLast, ends.bytes()), 0);
    EXPECT_EQ(valueOf(zeroLast, "tiff:Make"), "A");

    TiffBuilder beyond(false);
    // The stream is 26 bytes long, so a next offset of 65536 points well past its end. That ends
    // the chain without an error, unlike a loop.
    beyond.directory({TiffField::ascii(271, "A")}, 0x10000);
    MetaDataParser limited;
    EXPECT_EQ(parse(limited, beyond.bytes()), 0);
    EXPECT_EQ(valueOf(limited, "tiff:Make"), "A");
}

TEST(DirectoryWalkTest, ExifGpsAndInteroperabilityDirectories) {
    TiffBuilder tiff(true);
    const uint32_t main =
        tiff.directory({TiffField::ascii(306, "2011:05:01 10:20:30"), TiffField::longs(34665, {0}),
                        TiffField::longs(34853, {0})});
    // Written before the EXIF directory so that its offset can go straight into tag 40965 there.
    // The EXIF and GPS pointers in the main directory start as 0 and are patched afterwards.
    const uint32_t interop = tiff.directory({TiffField::ascii(1, "R98")}, 0, false);
    const uint32_t exif =
        tiff.directory({TiffField::ascii(37520, "12"), TiffField::shorts(37385, {25}),
                        TiffField::longs(40965, {interop})},
                       0, false);
    const uint32_t gps = tiff.directory(
        {TiffField::ascii(1, "N"), TiffField::rationals(2, {35, 1, 42, 1, 1234, 100}),
         TiffField::rationals(7, {12, 1, 34, 1, 56, 1}), TiffField::ascii(29, "2011:05:01")},
        0, false);
    Bytes bytes = tiff.bytes();
    // The patch must use the same byte order as the stream, or the parser would read swapped
    // offsets.
    ByteWriter patch(true);
    patch.u32(exif).u32(gps);
    // The pointer values sit in the entries of the main directory: entries 1 and 2.
    std::copy(patch.data().begin(), patch.data().begin() + 4, bytes.begin() + main + 2 + 12 + 8);
    // An entry's value field lies 8 bytes into its 12, after tag, type and count. With the main
    // directory at 8, entry 1 has its value at 8 + 2 + 12 + 8 = 30 and entry 2 at 42.
    std::copy(patch.data().begin() + 4, patch.data().end(), bytes.begin() + main + 2 + 24 + 8);
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, bytes), 0);
    // The date is joined from two directories: tag 306 in the main one and the fraction "12" from
    // tag 37520 in the EXIF one.
    EXPECT_EQ(valueOf(parser, "xmp:ModifyDate"), "2011-05-01T10:20:30.12");
    // The flash value 25 is binary 11001, and the mode is bits 3 and 4: (25 >> 3) & 3 = 3.
    EXPECT_EQ(valueOf(parser, "exif:Flash/exif:Mode"), "3");
    EXPECT_EQ(valueOf(parser, "exif:InteroperabilityIndex"), "R98");
    // Seconds are folded into the minutes: 1234/100 = 12.34 seconds, 12.34 / 60 = 0.20567, giving
    // 42.20567. The letter comes from tag 1.
    EXPECT_EQ(valueOf(parser, "exif:GPSLatitude"), "35,42.20567N");
    EXPECT_EQ(valueOf(parser, "exif:GPSTimeStamp"), "2011-05-01T12:34:56");
    EXPECT_TRUE(parser.exifDirectory().has(37385));
}

TEST(DirectoryWalkTest, SecondExifPointerIsRefused) {
    TiffBuilder tiff(false);
    // The offsets can be computed ahead because no value spills out of its entry. The main
    // directory ends at 38 and the single-entry ones take 18 bytes each, so they start at 38, 56
    // and 74.
    const uint32_t exif = 8 + 2 + 2 * 12 + 4;
    tiff.directory({TiffField::longs(34665, {exif}), TiffField::longs(330, {exif + 18})});
    tiff.directory({TiffField::shorts(40961, {1})}, 0, false);
    // The sub-directory at 56 holds another EXIF pointer, to 74. That directory has not been
    // visited, so the refusal cannot come from meeting the same offset twice.
    tiff.directory({TiffField::longs(34665, {exif + 36})}, 0, false);
    tiff.directory({TiffField::shorts(40962, {1})}, 0, false);
    MetaDataParser parser;
    EXPECT_EQ(parse(parser, tiff.bytes()), 3);
    EXPECT_EQ(valueOf(parser, "exif:ColorSpace"), "1");
}

TEST(DirectoryWalkTest, JpegThumbnailDirectoryStoresOnlyTheThumbnail) {
    TiffBuilder tiff(false);
    const uint32_t main = tiff.directory({TiffField::shorts(256, {4000})});
    const uint32_t thumbnail = tiff.directory(
        {TiffField::shorts(256, {160}), TiffField::shorts(274, {8}), TiffField::shorts(259, {6}),
         TiffField::longs(513, {0}), TiffField::longs(514, {4})},
        0, false);
    tiff.link(main, thumbnail);
    Bytes exifTiff = tiff.bytes();
    const uint32_t thumbnailData = uint32_t(exifTiff.size());
    // The thumbnail's four bytes go behind the whole TIFF stream, at offset 92, which is why tag
    // 513 is patched after they have a place.
    exifTiff.insert(exifTiff.end(), {0xFF, 0xD8, 0xFF, 0xD9});
    ByteWriter patch(false);
    patch.u32(thumbnailData);
    std::copy(patch.data().begin(), patch.data().end(),
              exifTiff.begin() + thumbnail + 2 + 3 * 12 + 8);
    const Bytes file = jpeg({test::exifSegment(exifTiff)});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, file), 0);
    EXPECT_EQ(valueOf(parser, "tiff:ImageWidth"), "4000");
    EXPECT_FALSE(holds(parser, "tiff:Orientation"));
    // The reported offset counts from the start of the file, not of the TIFF stream. The stream
    // begins at 2 + 18 + 4 + 6 = 30, so the thumbnail lies at 30 + 92 = 122.
    const uint64_t position = std::stoull(valueOf(parser, "exif:ThumbnailOffset"));
    ASSERT_LT(position + 1, file.size());
    EXPECT_EQ(file[position], 0xFF);
    EXPECT_EQ(file[position + 1], 0xD8);
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailLength"), "4");
    // The thumbnail's width is kept in its own image record, so it does not replace the main
    // image's 4000 in tiff:ImageWidth.
    EXPECT_EQ(parser.imageRecord(18).width, 160u);
}

TEST(DirectoryWalkTest, VariantTiffSkipsLowTagsOfTheMainDirectory) {
    TiffBuilder tiff(false, 0x55);
    // Tags 1 and 18 carry GPS meanings in a GPS directory. Here they stand in the main directory
    // and must not turn into GPS properties, while 271 is still read.
    tiff.directory({TiffField::ascii(1, "N"), TiffField::ascii(18, "WGS-84"),
                    TiffField::ascii(271, "Panasonic")});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    EXPECT_EQ(parser.formatCode(), 3);
    EXPECT_FALSE(holds(parser, "exif:GPSMapDatum"));
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Panasonic");
}

TEST(DirectoryWalkTest, UnknownTypesAreSkippedAndValuesOutsideTheDataFail) {
    TiffBuilder tiff(false);
    // Type 14 is one past the last known type, so its entry is passed over and the walk goes on to
    // the next one.
    tiff.directory({TiffField::bytes(270, 14, asBytes("odd")), TiffField::ascii(271, "Sony")});
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    EXPECT_EQ(valueOf(parser, "tiff:Make"), "Sony");

    TiffBuilder broken(false);
    // The forced offset is written instead of the text, which never reaches the stream. Its 13
    // bytes, terminator included, are too many for the entry, so the parser has to follow the
    // offset and fails.
    broken.directory({TiffField::ascii(271, "Sony, beyond").withOffset(100000)});
    MetaDataParser failing;
    EXPECT_EQ(parse(failing, broken.bytes()), 7);
}

TEST(DirectoryWalkTest, StripsThenThumbnailLeaveTheThumbnailsPosition) {
    TiffBuilder tiff(true);
    // The stream is only 68 bytes long, so the positions 1000 and 2000 lie outside it. Parsing
    // still succeeds, and the numbers are recorded per image.
    const uint32_t main =
        tiff.directory({TiffField::longs(273, {1000}), TiffField::longs(279, {500})});
    const uint32_t second =
        tiff.directory({TiffField::longs(513, {2000}), TiffField::longs(514, {300})}, 0, false);
    tiff.link(main, second);
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailOffset"), "0");
    EXPECT_EQ(valueOf(parser, "exif:ThumbnailLength"), "300");
    EXPECT_FALSE(holds(parser, "tiff:StripOffset"));
    EXPECT_EQ(parser.imageRecord(0).offset, 1000u);
    EXPECT_EQ(parser.imageRecord(1).length, 300u);
}

TEST(DirectoryWalkTest, SubDirectoriesHangBelowTheirParent) {
    TiffBuilder tiff(false);
    // The main directory has one entry and no spilled values, so the child written next starts at
    // 8 + 2 + 12 + 4 = 26.
    const uint32_t child = 8 + 2 + 12 + 4;
    tiff.directory({TiffField::longs(330, {child})});
    tiff.directory({TiffField::shorts(254, {1}), TiffField::shorts(256, {320})}, 0, false);
    MetaDataParser parser;
    ASSERT_EQ(parse(parser, tiff.bytes()), 0);
    // The child is reached through tag 330 and not through the chain, so it must not be counted as
    // a second main directory, yet it still gets an image record of its own.
    ASSERT_EQ(parser.mainDirectories().size(), 1u);
    ASSERT_EQ(parser.mainDirectories()[0].subDirectories().size(), 1u);
    EXPECT_TRUE(parser.mainDirectories()[0].subDirectories()[0].has(256));
    EXPECT_EQ(parser.imageRecord(1).width, 320u);
    EXPECT_EQ(parser.imageRecord(1).subfileTypes, (std::vector<uint32_t>{1}));
}

}  // namespace
}  // namespace lumo::metadata
