/*
 * Checks two text helpers for an open image: the line that sums up its size, ISO value and model,
 * and the path it gets when the user types a new name. Both tests run tables, one row per input,
 * so a new case is a new row. The renaming test puts each name through the validity check and the
 * path builder, because the two may answer differently.
 */
#include "plugin/common/gui/base/ImageDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace pc = lumo::plugin_common;
using Text = pc::DescriptionText;

// Converts to std::string, so that EXPECT_EQ compares contents and prints readable text on a
// failure.
std::string str(const Text& t) {
    return t.c_str();
}

TEST(ImageDescriptionTest, MegapixelsAndTheDescriptionLine) {
    struct Case {
        int32_t width, height;
        const char* iso;
        const char* model;
        const char* expected;
    };
    // Megapixels are width times height over a million, with one decimal and halves going up:
    // 24350 x 1000 is 24.35 and reads 24.4, 50000 pixels read 0.1, 49999 read 0.0. An image of one
    // pixel or none loses the size part together with its comma, while two pixels still print 0.0
    // MP.
    const Case cases[] = {
        {4000, 3000, "", "", "12.0 MP"},
        {1234567, 1, "", "", "1.2 MP"},
        {24350, 1000, "", "", "24.4 MP"},
        {50000, 1, "", "", "0.1 MP"},
        {49999, 1, "", "", "0.0 MP"},
        {2, 1, "", "", "0.0 MP"},
        {1, 1, "", "", ""},
        {0, 5000, "", "", ""},
        {30000, 30000, "", "", "900.0 MP"},
        {2147483647, 2147483647, "", "", "4611686014132.4 MP"},  // no overflow
        {4000, 3000, "200", "Lumen X1", "12.0 MP, ISO 200, Lumen X1"},
        {4000, 3000, "", "Lumen X1", "12.0 MP, Lumen X1"},
        {1, 1, "200", "Lumen X1", "ISO 200, Lumen X1"},
        {1, 1, "", "Lumen X1", "Lumen X1"},
        {1, 1, "800", "", "ISO 800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected,
                  str(pc::imageDescriptionLine(c.width, c.height, Text(c.iso), Text(c.model))))
            << c.width << " x " << c.height;
    }
}

TEST(ImageDescriptionTest, FileNamesCannotLeaveTheFolder) {
    struct Case {
        const char* name;
        bool typable;
        const char* renamed;  // from /photos/summer/beach.tif
    };
    // A name may be typable and still give no path. The empty name, "." and ".." pass the check,
    // since a user passes through them on the way to a name like ".hidden", but the path builder
    // answers them with an empty text.
    const Case cases[] = {
        {"dunes", true, "/photos/summer/dunes.tif"},
        {"dunes 2 (edited)", true, "/photos/summer/dunes 2 (edited).tif"},
        {"Küste", true, "/photos/summer/Küste.tif"},
        {".hidden", true, "/photos/summer/.hidden.tif"},
        {"a.b", true, "/photos/summer/a.b.tif"},
        {"", true, ""},
        {".", true, ""},
        {"..", true, ""},
        {"dunes:1", false, ""},
        {"../escape", false, ""},
        {"sub/dunes", false, ""},
        {"/etc/passwd", false, ""},
        {"back\\slash", false, ""},
        {"tab\there", false, ""},
        {"line\nbreak", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.typable, pc::isValidFileName(Text(c.name))) << c.name;
        EXPECT_EQ(c.renamed,
                  str(pc::renamedImagePath(Text("/photos/summer/beach.tif"), Text(c.name))))
            << c.name;
    }
    // The limit is inclusive: 250 letters pass and 251 fail.
    EXPECT_TRUE(pc::isValidFileName(Text(std::string(250, 'a').c_str())));
    EXPECT_FALSE(pc::isValidFileName(Text(std::string(251, 'a').c_str())));
    // Without an extension the name stands alone.
    EXPECT_EQ("/photos/raw", str(pc::renamedImagePath(Text("/photos/IMG"), Text("raw"))));
}

}  // namespace
