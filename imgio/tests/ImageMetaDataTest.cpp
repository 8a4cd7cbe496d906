// Filling image metadata from whole files and XMP packets, the colour profile the metadata
// implies, writing the properties back into a file, and the copies the loaders hand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Exception.h"
#include "imgio/ImageMetaData.h"
#include "imgio/tests/FileFixtures.h"
#include "imgio/tests/LogLines.h"
#include "imgio/tests/MemoryFile.h"
#include "metadata/ByteCursor.h"

namespace lumo::imgio {
namespace image_meta_data_test {

using lumo::icc::ColorProfile;
using Text = ImageMetaData::Text;
using test::Bytes;

// Tag numbers of the TIFF standard. The directory builder writes entries in the order given, so
// the lower tag has to be listed first.
constexpr uint16_t kMake = 271;
constexpr uint16_t kOrientation = 274;

// Built on the first call and shared from then on; C++ makes that initialisation thread-safe,
// which the test with threads relies on. The stream has 52 bytes: a 38-byte directory part and the
// 14 bytes of the text with its closing zero.
const Bytes& cameraTiff() {
    static const Bytes s_bytes =
        test::tiffDirectory({{kMake, 0, "Orvane camera"}, {kOrientation, 6, nullptr}});
    return s_bytes;
}

// The attributes land inside the opening tag of rdf:Description, written as name='value'. A value
// must therefore hold no single quote or markup, and the prefixes at hand are those declared here:
// xmp, exif and photoshop besides x and rdf.
std::string xmpPacket(const std::string& attributes) {
    return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
           "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
           "xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' " +
           attributes + "/></rdf:RDF></x:xmpmeta>";
}

// The cursor is made from a bare pointer and size, so the bytes have to live until the call
// returns; a temporary passed as the argument does.
bool load(ImageMetaData& metaData, const Bytes& bytes, const std::string& xmp = std::string()) {
    return metaData.loadFromBytes(lumo::binary_parse::ByteCursor(bytes.data(), bytes.size()),
                                  Text(xmp));
}

// A property that is missing leaves the preset text in place, which tells it apart from one that
// is present but empty.
std::string valueOf(const ImageMetaData& metaData, const char* name) {
    Text value("<absent>");
    metaData.getProperty(Text(name), value);
    return value.c_str();
}

// A file over bytes whose size query or reading can be made to fail.
class FaultyFile : public test::MemoryFile {
public:
    FaultyFile(const Bytes& bytes, bool sizeFails, size_t readLimit)
        : MemoryFile(bytes), _sizeFails(sizeFails), _readLimit(readLimit) {}
    bool Size(int64_t* size) const override { return !_sizeFails && MemoryFile::Size(size); }
    // The limit holds for each call, not for the file: at 10 a request for 52 bytes yields 10, and
    // a further request would yield more. SIZE_MAX leaves requests as they are.
    size_t Read(size_t count, void* dst) override {
        return MemoryFile::Read(std::min(count, _readLimit), dst);
    }

private:
    bool _sizeFails;
    size_t _readLimit;
};

TEST(ImageMetaDataLoading, TakesTheFilesPropertiesInPlaceOfEarlierOnes) {
    ImageMetaData metaData;
    metaData.setProperty(Text("dc:title"), Text("earlier"));
    ASSERT_TRUE(load(metaData, cameraTiff()));
    EXPECT_EQ(valueOf(metaData, "tiff:Make"), "Orvane camera");
    EXPECT_EQ(valueOf(metaData, "tiff:Orientation"), "6");
    EXPECT_EQ(valueOf(metaData, "dc:title"), "<absent>");

    // Loads into the same object again: properties of the packet and of the file have to end up
    // side by side.
    ASSERT_TRUE(load(metaData, cameraTiff(), xmpPacket("xmp:CreatorTool='Packet tool'")));
    EXPECT_EQ(valueOf(metaData, "xmp:CreatorTool"), "Packet tool");
    EXPECT_EQ(valueOf(metaData, "tiff:Make"), "Orvane camera");
}

TEST(ImageMetaDataLoading, RefusesUnparsableMetadataAndKeepsWhatItHeld) {
    // A copy, since the shared bytes serve the other tests too. Changing the lowest byte of the
    // little-endian offset turns 8 into 240, past the 52 bytes there are.
    Bytes outside = cameraTiff();
    outside[4] = 0xF0;  // the first directory lies beyond the end
    // The cut EXIF case keeps 20 bytes: header, count and 10 of the first entry's 12 bytes. The
    // JPEG around it is intact, so the fault lies in the segment's contents alone. Where the
    // expected text stops at the opening quote, the error code is left open.
    const struct {
        const char* name;
        Bytes bytes;
        std::string xmp;
        const char* logged;
    } cases[] = {
        {"no known format", test::bytesOf("plain text, no image"), "",
         "Error while parsing metadata. Errorcode: '5'"},
        {"directory outside the data", outside, "", "Error while parsing metadata. Errorcode: '"},
        {"EXIF segment cut short",
         test::jpegWith(
             8, 8,
             {{0xE1, test::exifSegment(Bytes(cameraTiff().begin(), cameraTiff().begin() + 20))}}),
         "", "Error while parsing metadata. Errorcode: '"},
        {"broken packet", cameraTiff(), "<x:xmpmeta xmlns:x='adobe:ns:meta/'><unclosed",
         "loadXMPData returned error: '8'"},
    };
    for (const auto& c : cases) {
        ImageMetaData metaData;
        metaData.setProperty(Text("dc:title"), Text("earlier"));
        test::LogLines log;
        EXPECT_FALSE(load(metaData, c.bytes, c.xmp)) << c.name;
        EXPECT_TRUE(log.has(c.logged)) << c.name;
        // Holds for the broken packet as well, although its file parses: nothing may be replaced
        // until both sources have been read.
        EXPECT_EQ(metaData.propertyNames(), std::vector<Text>{Text("dc:title")}) << c.name;
    }
}

TEST(ImageMetaDataLoading, SurvivesEveryCutOfAJpegWithMetadata) {
    const Bytes jpeg = test::jpegWith(
        8, 8, {{0xE1, test::exifSegment(cameraTiff())}, {0xE2, test::iccSegment(Bytes(64, 7))}});
    // The two segments take 62 + 82 = 144 bytes near the start of the file, so 400 cuts go through
    // every byte of them and into the tables behind, without running over the whole image.
    for (size_t size = 0; size < 400 && size < jpeg.size(); ++size) {
        ImageMetaData metaData;
        try {
            // The result does not matter here. The 64 equal bytes are no profile, so cuts that
            // leave that segment whole may throw; an exception of another type or with another
            // text fails the test.
            load(metaData, Bytes(jpeg.begin(), jpeg.begin() + size));
        } catch (const lumo::Exception& e) {
            EXPECT_STREQ(e.what(), "Could not open given memory color profile");
        }
    }
}

TEST(ImageMetaDataLoading, ReadsTheWholeFileOrReportsWhyNot) {
    // An empty file counts as success yet leaves the earlier properties alone, as both failures
    // do. The short read is expected to fail although further reads would deliver the rest, so the
    // loader must not go on with a partial buffer.
    const struct {
        const char* name;
        Bytes bytes;
        bool sizeFails;
        size_t readLimit;
        bool result;
        const char* make;
    } cases[] = {
        {"whole file", cameraTiff(), false, SIZE_MAX, true, "Orvane camera"},
        {"empty file", Bytes(), false, SIZE_MAX, true, "earlier"},
        {"size unknown", cameraTiff(), true, SIZE_MAX, false, "earlier"},
        {"short read", cameraTiff(), false, 10, false, "earlier"},
    };
    for (const auto& c : cases) {
        FaultyFile file(c.bytes, c.sizeFails, c.readLimit);
        // Moves off the start, so that loading works only if it does not depend on the position it
        // finds.
        file.Seek(3, lumo::filesystem::RandomAccessFile::OriginBegin);
        ImageMetaData metaData;
        metaData.setProperty(Text("tiff:Make"), Text("earlier"));
        EXPECT_EQ(metaData.loadFromFile(file), c.result) << c.name;
        EXPECT_EQ(valueOf(metaData, "tiff:Make"), c.make) << c.name;
    }
}

TEST(ImageMetaDataLoading, KeepsTheToolkitReadyForParsersOneAfterTheOtherAndSideBySide) {
    // Each parser is gone before the next round begins, so whatever ends with one must not keep
    // the next from working. The threads below then have parsers overlap.
    for (int round = 0; round < 3; ++round) {
        ImageMetaData metaData;
        ASSERT_TRUE(load(metaData, cameraTiff(), xmpPacket("xmp:CreatorTool='Round'")));
        EXPECT_EQ(valueOf(metaData, "xmp:CreatorTool"), "Round");
    }
    std::vector<std::thread> threads;
    std::vector<std::string> tools(8);
    for (size_t i = 0; i < tools.size(); ++i) {
        // Every thread writes only its own element of a vector that no longer grows, so no lock is
        // needed. The index is captured by value because the loop goes on changing it.
        threads.emplace_back([&tools, i] {
            for (int round = 0; round < 20; ++round) {
                ImageMetaData metaData;
                const std::string tool = "Tool " + std::to_string(i);
                if (load(metaData, cameraTiff(), xmpPacket("xmp:CreatorTool='" + tool + "'"))) {
                    tools[i] = valueOf(metaData, "xmp:CreatorTool");
                }
            }
        });
    }
    // The results may be read only after all threads have been joined.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(tools[i], "Tool " + std::to_string(i));
    }
}

// The built-in profile a case expects: -1 none, else the StandardColorProfile.
void expectProfile(const ColorProfile::Ptr& profile, int standard, const std::string& name) {
    if (standard < 0) {
        EXPECT_FALSE(profile) << name;
        return;
    }
    // A fatal assertion leaves this helper only, so the caller's loop still goes on to its next
    // case.
    ASSERT_TRUE(profile) << name;
    // Compares the profiles' bytes, so the two need not be the same object.
    EXPECT_EQ(
        profile->data(),
        ColorProfile::standard(static_cast<lumo::icc::StandardColorProfile>(standard))->data())
        << name;
}

TEST(ImageMetaDataProfile, FollowsTheExifColourSpaceMarkersInTheirOrder) {
    const int none = -1;
    const int srgb = lumo::icc::kSRGB;
    const int adobe = lumo::icc::kAdobeRGBCompatible;
    // The interoperability index comes first: R03 gives Adobe RGB against a colour space of 1, and
    // R98 gives sRGB against 2. An unknown index such as R99 falls through to the colour space,
    // and a lower-case r98 is not recognised. The value 65535 gives no profile; a Photoshop
    // profile name beside it adds a log line but still no profile.
    const struct {
        const char* attributes;
        int profile;
        bool logged;
    } cases[] = {
        {"exif:InteroperabilityIndex='R03' exif:ColorSpace='1'", adobe, false},
        {"exif:InteroperabilityIndex='R98' exif:ColorSpace='2'", srgb, false},
        {"exif:InteroperabilityIndex='THM'", srgb, false},
        {"exif:InteroperabilityIndex='r98'", none, false},
        {"exif:InteroperabilityIndex='R99' exif:ColorSpace='2'", adobe, false},
        {"exif:ColorSpace='1'", srgb, false},
        {"exif:ColorSpace='65535'", none, false},
        {"exif:ColorSpace='65535' photoshop:ICCProfile='sRGB IEC61966-2.1'", none, true},
        {"xmp:CreatorTool='no marker'", none, false},
    };
    for (const auto& c : cases) {
        ImageMetaData metaData;
        // A fresh log for each case, so that a line from an earlier one cannot count.
        test::LogLines log;
        ASSERT_TRUE(load(metaData, cameraTiff(), xmpPacket(c.attributes))) << c.attributes;
        expectProfile(metaData.colorProfile(), c.profile, c.attributes);
        EXPECT_EQ(log.has("Photoshop xmp has ICCProfile info but embedded profile wasremoved"),
                  c.logged)
            << c.attributes;
    }
}

TEST(ImageMetaDataProfile, TakesTheEmbeddedProfileFirstAndThrowsWhenItCannotBeOpened) {
    // The embedded profile is Adobe RGB while the packet's colour space of 1 stands for sRGB, so
    // the bytes that come back tell which of the two won.
    const Bytes adobe = ColorProfile::standard(lumo::icc::kAdobeRGBCompatible)->data();
    const Bytes exif = test::exifSegment(test::tiffDirectory({{kMake, 0, "Orvane camera"}}));
    ImageMetaData metaData;
    ASSERT_TRUE(load(metaData,
                     test::jpegWith(8, 8, {{0xE1, exif}, {0xE2, test::iccSegment(adobe)}}),
                     xmpPacket("exif:ColorSpace='1'")));
    ASSERT_TRUE(metaData.colorProfile());
    EXPECT_EQ(metaData.colorProfile()->data(), adobe);

    // Grey images have no profile, whatever was stored.
    metaData.setProperty(Text("tiff:SamplesPerPixel"), Text("1"));
    // The property was changed after loading, so the answer has to follow the properties at the
    // time of the call.
    EXPECT_FALSE(metaData.colorProfile());

    ImageMetaData broken;
    broken.setProperty(Text("dc:title"), Text("earlier"));
    try {
        load(broken, test::jpegWith(8, 8, {{0xE1, exif}, {0xE2, test::iccSegment(Bytes(200, 9))}}));
        ADD_FAILURE() << "an unreadable embedded profile must throw";
    } catch (const lumo::Exception& e) {
        EXPECT_STREQ(e.what(), "Could not open given memory color profile");
    }
    // Unlike a refusal, which keeps the earlier properties, this exception comes after they were
    // replaced: the file's maker is there and the earlier title is gone.
    EXPECT_EQ(valueOf(broken, "tiff:Make"), "Orvane camera");
    EXPECT_EQ(valueOf(broken, "dc:title"), "<absent>");
}

TEST(ImageMetaDataWriting, PutsThePropertiesIntoTheFilesXmp) {
    TempFolder folder;
    const Bytes jpeg = test::jpegWith(16, 8, {});
    // Built from iterators, because a JPEG holds zero bytes that would end a C string.
    folder.write("image.jpg", std::string(jpeg.begin(), jpeg.end()));
    ImageMetaData written;
    written.setProperty(Text("xmp:CreatorTool"), Text("Orvane writer"));
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the B of "Bob" would become part of it.
    written.setProperty(Text("dc:creator"), Text("Ann\x1F"
                                                 "Bob"));
    ASSERT_TRUE(written.writeToFile(folder.at("image.jpg")));

    // The JPEG was made without metadata segments, so what a new object reads back can only come
    // from the write.
    test::MemoryFile file(folder.read("image.jpg"));
    ImageMetaData read;
    ASSERT_TRUE(read.loadFromFile(file));
    EXPECT_EQ(valueOf(read, "xmp:CreatorTool"), "Orvane writer");
    EXPECT_EQ(valueOf(read, "dc:creator"),
              "Ann\x1F"
              "Bob");

    // A file that is not there is reported through the result, not by an exception.
    EXPECT_FALSE(written.writeToFile(folder.at("missing.jpg")));
}

TEST(ImageMetaDataCopies, HaveTheirOwnPropertiesAndShareTheProfile) {
    ImageMetaData original;
    original.setProperty(Text("tiff:Make"), Text("first"));
    original.setColorProfile(ColorProfile::standard(lumo::icc::kSRGB));
    ImageMetaData copy(original);
    copy.setProperty(Text("tiff:Make"), Text("second"));
    EXPECT_EQ(valueOf(original, "tiff:Make"), "first");
    // Compares pointers, not contents: a copy refers to the very same profile object, while its
    // properties are its own.
    EXPECT_EQ(copy.colorProfile().get(), original.colorProfile().get());

    ImageMetaData assigned;
    assigned = copy;
    EXPECT_TRUE(assigned.removeProperty(Text("tiff:Make")));
    // The second removal finds nothing and says so; the object assigned from keeps its value.
    EXPECT_FALSE(assigned.removeProperty(Text("tiff:Make")));
    EXPECT_EQ(valueOf(copy, "tiff:Make"), "second");
    EXPECT_EQ(assigned.colorProfile().get(), original.colorProfile().get());
}

}  // namespace image_meta_data_test
}  // namespace lumo::imgio
