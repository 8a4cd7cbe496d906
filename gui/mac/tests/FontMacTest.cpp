/*
 * Checks the font back end against DejaVu files registered in a private font configuration: lookup
 * by family, size and style, glyph ids, kerning, rendered images and the geometry of clusters. The
 * fixture makes a new manager for each test, includes a regular and a bold file, and holds one
 * font reference that the next lookup replaces. Two tests work without the fixture: one sets up
 * and takes down the process-wide manager, the other feeds in files that are not fonts. Fallbacks
 * and failures are checked in the captured log as well as in the returned values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/text/utf.h"
#include "gui/FontMultiRes.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"

namespace font_mac_test {

using lumo::gui::FontMacCT;
using lumo::gui::GlyphInfo;
using Utf8 = lumo::text::FastString<char>;
using Utf32 = lumo::gui::Font::Utf32;

Utf8 utf8(const std::string& s) {
    return Utf8(s);
}

class FontMacTest : public ::testing::Test {
protected:
    // The private configuration is put in place before the first file is included. If a file can't
    // be included, the fatal assertion ends the set-up and gtest doesn't run the test's body.
    void SetUp() override {
        lumo::gui::testing::usePrivateFontConfig();
        ASSERT_TRUE(
            manager->includeFontFile(utf8(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        ASSERT_TRUE(
            manager->includeFontFile(utf8(lumo::gui::testing::dejaVuFile("DejaVuSans-Bold.ttf"))));
    }
    // Only the manager goes here. `_keep` is released later, with the fixture, so the last font
    // fetched outlives the manager that made it.
    void TearDown() override { manager.reset(); }

    // The returned pointer is backed only by `_keep`, which the next call overwrites, so a test
    // should finish with one font before it fetches another. The result is null when the lookup
    // fails or the font is of another class.
    FontMacCT* font(int size, uint32_t flags = 0) {
        _keep = manager->getFont(utf8("DejaVu Sans"), size, flags);
        return dynamic_cast<FontMacCT*>(_keep.get());
    }

    std::unique_ptr<lumo::gui::FontManagerMac> manager{new lumo::gui::FontManagerMac()};
    lumo::gui::Font::Ref _keep;
};

TEST_F(FontMacTest, FamiliesAreFoundByNameAndMissingStylesFallBackToRegular) {
    FontMacCT* regular = font(12);
    ASSERT_TRUE(regular);
    EXPECT_GT(regular->ascent(), 10);
    EXPECT_GT(regular->descent(), 2);
    EXPECT_GT(regular->capHeight(), 8);
    EXPECT_GT(regular->underlinePosition(), 0);

    FontMacCT* bold = font(12, lumo::gui::FontBold);
    ASSERT_TRUE(bold);
    EXPECT_NE(bold->file().find("DejaVuSans-Bold"), std::string::npos);

    // Capturing starts only now, so the warning checked below can't come from the regular or bold
    // lookup. No italic file was included, so the lookup is answered with the regular file.
    LogCapture log;
    FontMacCT* italic = font(12, lumo::gui::FontItalic);
    ASSERT_TRUE(italic);
    EXPECT_NE(italic->file().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_TRUE(log.contains("Cannot find version of font DejaVu Sans with style 0x2",
                             lumo::debug::WARNING));

    // Sizes of 0 and below fail in the same way as an unknown family: a null font and a logged
    // error, not a font of some substitute size.
    const struct {
        const char* family;
        int size;
    } missing[] = {{"No Such Family", 12}, {"DejaVu Sans", 0}, {"DejaVu Sans", -3}};
    for (const auto& m : missing) {
        SCOPED_TRACE(m.family);
        EXPECT_FALSE(manager->getFont(utf8(m.family), m.size));
        EXPECT_TRUE(log.contains("failed with 'FontMacCT: Couldn't create font'"));
    }
}

TEST_F(FontMacTest, WholeCodePointsFindTheirGlyphs) {
    FontMacCT* f = font(12);
    ASSERT_TRUE(f);
    // Beyond U+FFFF (Old Italic): the low 16 bits name the combining accents instead.
    const unsigned int beyond[] = {0x10300, 0x10301, 0x1030A};
    std::set<uint32_t> glyphs;
    for (unsigned int cp : beyond) {
        SCOPED_TRACE(cp);
        const uint32_t glyph = f->glyphForCharacter(cp);
        // Glyph 0 is what a font uses for characters it doesn't have.
        EXPECT_NE(glyph, 0u);
        // 0x10300 & 0xFFFF is 0x0300, so a lookup that cut the code point to 16 bits would return
        // the same glyph for both and fail here.
        EXPECT_NE(glyph, f->glyphForCharacter(cp & 0xFFFF));
        glyphs.insert(glyph);
        int32_t id = 0;
        EXPECT_TRUE(f->glyphIdForCodePoint(cp, id));
    }
    EXPECT_EQ(glyphs.size(), 3u);
    // The four bytes after "Ab" are U+10300 in UTF-8, so the string must be decoded to whole code
    // points before its glyphs are looked up.
    EXPECT_TRUE(f->hasGlyphs(utf8("Ab\xf0\x90\x8c\x80")));
    EXPECT_FALSE(f->hasGlyphs(utf8("\xe4\xb8\x80")));  // U+4E00
}

TEST_F(FontMacTest, KerningComesFromTheFontsKernTable) {
    FontMacCT* f = font(20);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->hasKerning());
    EXPECT_LT(f->kerning('A', 'V'), 0);
    EXPECT_EQ(f->kerning('a', 'a'), 0);
    // Halves round upwards, also below zero: -1.5 gives floor(-1.0) = -1, where std::round would
    // give -2.
    EXPECT_EQ(f->roundedKerning('A', 'V'), int(std::floor(f->kerning('A', 'V') + 0.5)));
    // Both strings begin with A, so their second characters start at the same place except for
    // kerning. The comparison relies on the pair A, H having none, which leaves the kerning of A,
    // V as the whole difference.
    std::vector<lumo::gui::Font::Point> kerned, plain;
    f->characterPositions(lumo::text::utf8_to_ucs4(utf8("AV")), kerned);
    f->characterPositions(lumo::text::utf8_to_ucs4(utf8("AH")), plain);
    EXPECT_DOUBLE_EQ(kerned[1].x, plain[1].x + f->kerning('A', 'V'));
}

TEST_F(FontMacTest, GlyphImagesHaveAMarginAndEncodeTheirCoverage) {
    // The cases vary the character, one flag bit and the fraction of a pixel by which the pen is
    // shifted. The space must still give an image though it need not leave ink, and U+4E00, which
    // the font lacks, must still draw something.
    const struct {
        unsigned int cp;
        uint32_t flags;
        double offset;
    } cases[] = {{'H', 0, 0}, {'H', 0, 0.5},  {'o', 0x20, 0.25},
                 {' ', 0, 0}, {0x4E00, 0, 0}, {'g', 0, 0.875}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp);
        FontMacCT* f = font(16, c.flags);
        ASSERT_TRUE(f);
        GlyphInfo info;
        ASSERT_TRUE(f->renderCodePoint(c.cp, info, c.offset));
        ASSERT_TRUE(info.imageData);
        EXPECT_GE(info.width, 2);
        EXPECT_GE(info.height, 2);
        EXPECT_EQ(info.imageData->width(), info.width);
        EXPECT_EQ(info.imageData->height(), info.height);
        int inked = 0;
        bool grey = true;
        for (int y = 0; y < info.height; ++y) {
            for (int x = 0; x < info.width; ++x) {
                const uint8_t* p = info.imageData->pixel(x, y);
                // The outermost ring of pixels. It has to be empty only in the case with flag
                // 0x20; the other cases are not held to this.
                const bool margin = x == 0 || y == 0 || x == info.width - 1 || y == info.height - 1;
                if (margin && (c.flags & 0x20)) {
                    EXPECT_EQ(p[3], 0) << x << "," << y;
                }
                inked += p[3] > 0 ? 1 : 0;
                // Stays true only while all four bytes agree in every pixel: a coverage of 128 has
                // to read 128, 128, 128, 128. This is required only with flag 0x20.
                grey = grey && p[0] == p[1] && p[1] == p[2] && p[2] == p[3];
            }
        }
        if (c.cp != ' ') {
            EXPECT_GT(inked, 4);
        }
        if (c.flags & 0x20) {
            EXPECT_TRUE(grey);
        }
    }
    // The shifted H may be one pixel wider; its bearings follow the pen.
    FontMacCT* f = font(16);
    GlyphInfo a, b;
    ASSERT_TRUE(f->renderCodePoint('H', a, 0));
    ASSERT_TRUE(f->renderCodePoint('H', b, 0.5));
    EXPECT_LE(std::abs(a.width - b.width), 1);
    // A sideways shift of the pen must change neither the vertical bearing nor the advance, or
    // text would move differently depending on where a glyph starts within a pixel.
    EXPECT_EQ(a.bearingY, b.bearingY);
    EXPECT_DOUBLE_EQ(a.advance.x, b.advance.x);
}

TEST_F(FontMacTest, ClusterRecordsHaveTheGeometryOfTheirImage) {
    FontMacCT* f = font(16);
    ASSERT_TRUE(f);
    const auto base = f->glyphFor(lumo::text::utf8_to_ucs4(utf8("e")), 0.0);
    // The string is e followed by the combining acute U+0301, two code points drawn as one
    // cluster. The accent raises the top of the image but adds nothing to the advance.
    const auto accented = f->glyphFor(lumo::text::utf8_to_ucs4(utf8("e\xcc\x81")), 0.0);
    ASSERT_TRUE(base && accented);
    EXPECT_GT(accented->info().bearingY, base->info().bearingY) << "the accent sits above";
    EXPECT_DOUBLE_EQ(accented->info().advance.x, base->info().advance.x);
    const auto image = accented->image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), lumo::math::Vec2i(accented->info().width, accented->info().height));
}

TEST(FontManagerMacTest, TheProcessWideManagerIsMultiResolutionOverThisBackEnd) {
    lumo::gui::testing::usePrivateFontConfig();
    lumo::gui::installFontBackEnd();
    lumo::gui::FontManager* manager = lumo::gui::fontManager();
    ASSERT_TRUE(dynamic_cast<lumo::gui::FontManagerMultiRes*>(manager));
    ASSERT_TRUE(manager->includeFontFile(utf8(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
    const lumo::gui::Font::Ref font = manager->getFont(utf8("DejaVu Sans"), 12);
    ASSERT_TRUE(font);
    auto* multi = dynamic_cast<lumo::gui::FontMultiRes*>(font.get());
    ASSERT_TRUE(multi);
    // The font from the process-wide manager is a wrapper; asked for scale 2, it must hand out a
    // font of this back end. The returned reference is a temporary, so the cast pointer is only
    // tested for null within this statement.
    EXPECT_TRUE(dynamic_cast<FontMacCT*>(multi->onScaleChanged(2).get()));
    // Manager and factory belong to the whole process, so both are taken away again to keep them
    // from reaching later tests.
    lumo::gui::releaseFontManager();
    lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
}

TEST(FontManagerMacTest, FilesThatAreNotFontsAreRecordedButNotRegistered) {
    lumo::gui::testing::usePrivateFontConfig();
    TempFolder folder;
    const std::string path = folder.file("notes.ttf");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the manager opens it.
    std::ofstream(path) << "not a font";
    LogCapture log;
    {
        // The manager lives in a scope of its own, so its destructor has run before the log is
        // searched for the failed unregistering of the recorded file.
        lumo::gui::FontManagerMac manager;
        EXPECT_FALSE(manager.includeFontFile(utf8(path)));
        EXPECT_FALSE(manager.includeFontFile(utf8(folder.file("missing.ttf"))));
        EXPECT_FALSE(manager.getFont(utf8("DejaVu Sans"), 12)) << "nothing registered";
    }
    EXPECT_TRUE(log.contains("Could not unregister the previously included font at '" + path,
                             lumo::debug::ERROR));
}

}  // namespace font_mac_test
