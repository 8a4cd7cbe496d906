// Which files the name and content tests take for TIFF, JPEG and PNG.
#include <gtest/gtest.h>

#include "imgio/FileTypes.h"
#include "imgio/tests/MemoryFile.h"

namespace lumo::imgio {
namespace {

using Name = lumo::text::FastString<char>;

// An extension counts only when something precedes its dot within the last component, so ".tif"
// has none, with or without a folder. Both slashes separate components, letter case is ignored,
// and a dot in a folder's name does not matter.
TEST(NameTests, LookAtTheExtensionOfTheLastComponentOnly) {
    const struct {
        const char* name;
        bool tiff;
        bool jpeg;
    } cases[] = {
        {"scan.tif", true, false},      {"SCAN.TIFF", true, false},
        {"scan.Tif", true, false},      {"scan.tiff.bak", false, false},
        {"scan.tifx", false, false},    {"scan", false, false},
        {".tif", false, false},         {"folder/.tif", false, false},
        {"folder\\.tif", false, false}, {"pictures.tif/scan", false, false},
        {"photo.jpg", false, true},     {"photo.JPEG", false, true},
        {"photo.jpe", false, false},    {"a/b.c/photo.jpg", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTiff(Name(std::string(c.name))), c.tiff) << c.name;
        EXPECT_EQ(IsJpeg(Name(std::string(c.name))), c.jpeg) << c.name;
    }
}

// The byte order mark decides how 42 must be stored: 2A 00 after "II", 00 2A after "MM"; the
// swapped pairs are refused. Bytes after a signature do no harm, but one missing byte is enough to
// refuse.
TEST(ContentTests, NeedTheWholeSignatureInEitherByteOrder) {
    const struct {
        std::vector<unsigned char> bytes;
        bool tiff, jpeg, png;
    } cases[] = {
        {{0x49, 0x49, 0x2A, 0x00}, true, false, false},
        {{0x4D, 0x4D, 0x00, 0x2A, 0x00}, true, false, false},
        {{0x49, 0x49, 0x00, 0x2A}, false, false, false},
        {{0x4D, 0x4D, 0x2A, 0x00}, false, false, false},
        {{0xFF, 0xD8, 0xFF}, false, true, false},
        {{0xFF, 0xD8}, false, false, false},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, false, false, true},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, false, false, false},
        {{}, false, false, false},
    };
    for (const auto& c : cases) {
        // One file object serves all three checks, so each must look at the start of the file
        // wherever the one before it stopped reading.
        test::MemoryFile file(c.bytes);
        EXPECT_EQ(isTiffFile(file), c.tiff) << c.bytes.size() << " bytes";
        EXPECT_EQ(isJpegFile(file), c.jpeg) << c.bytes.size() << " bytes";
        EXPECT_EQ(isPngFile(file), c.png) << c.bytes.size() << " bytes";
    }
    test::MemoryFile tooShort(std::vector<unsigned char>{0x49, 0x49, 0x2A});
    EXPECT_FALSE(isTiffFile(tooShort));
    // Three bytes cannot hold the four-byte signature, so the size alone has to settle the answer.
    EXPECT_EQ(tooShort.reads, 0);
}

}  // namespace
}  // namespace lumo::imgio
