/*
 * Checks how font requests are turned into text identifiers, how a manager shares fonts, and how
 * the process-wide manager comes and goes. The counting manager makes dummy fonts, so the number
 * of createFont() calls tells a shared font from a new one. The last test replaces the
 * process-wide factory and has to clear it before its local counters go out of scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/FontManager.h"

namespace font_manager_test {

using lumo::gui::Font;
using lumo::gui::FontDescriptor;
using lumo::gui::FontManager;
using Utf8 = lumo::text::FastString<char>;

class NullFont : public Font {
public:
    Rect boundingBox(const Utf32&) const override { return Rect(); }
    Point textAdvance(const Utf32&) const override { return Point(0, 0); }
    void characterPositions(const Utf32&, std::vector<Point>&) const override {}
    size_t charactersFitting(const Utf32&, bool, double) const override { return 0; }
    void drawText(lumo::gui::Canvas&, const Rect&, const Utf32&, const Color&, int32_t) override {}
    void drawText(lumo::gui::Canvas&, const Point&, const Utf32&, const Color&, int32_t) override {}
};

// Makes fonts of every family except "Missing", counting its attempts.
class CountingManager : public FontManager {
public:
    // The counter rises before the family is looked at, so refused requests count too.
    Font::Ref createFont(const FontDescriptor& d) override {
        ++created;
        return std::string(d.family.c_str()) == "Missing" ? Font::Ref() : Font::Ref(new NullFont());
    }
    int created = 0;
};

// The identifier is family@size:flags:leading:spacing. Flags are written in decimal, so 0x20
// becomes 32, and a spacing of 0 has no decimal point.
TEST(FontManagerTest, IdentifiersNameEveryFieldOfTheRequest) {
    const struct {
        const char* family;
        int size;
        uint32_t flags;
        int leading;
        float spacing;
        const char* id;
    } cases[] = {
        {"Ardena-Regular", 12, 1, 0, 0, "Ardena-Regular@12:1:0:0"},
        {"Ardena-Bold", 14, 5, -2, 0.25f, "Ardena-Bold@14:5:-2:0.25"},
        {"Ardena-Bold", 14, 5, -2, 0, "Ardena-Bold@14:5:-2:0"},
        {"DejaVu Sans", 9, 0x20, 3, 0.1f, "DejaVu Sans@9:32:3:0.1"},
    };
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string returned by setlocale() may be overwritten by the next
    // call.
    const std::string saved = before ? before : "C";
    // With a decimal comma in force, 0.25 must still be written with a point. If the locale is not
    // installed the call changes nothing and the cases still run.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where installed
    for (const auto& c : cases) {
        FontDescriptor d;
        d.family = Utf8(c.family, lumo::text::MrmCopy);
        d.size = c.size;
        d.flags = c.flags;
        d.leadingOffset = c.leading;
        d.letterSpacing = c.spacing;
        EXPECT_STREQ(d.identifier().c_str(), c.id);
    }
    // The checks above are EXPECT and not ASSERT, so a failed case still gets here and the locale
    // is put back.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FontManagerTest, EqualRequestsShareOneFontAndFailuresAreTriedAgain) {
    CountingManager manager;
    const Utf8 regular("Ardena-Regular", lumo::text::MrmStatic);
    const Font::Ref twelve = manager.getFont(regular, 12);
    EXPECT_TRUE(twelve);
    EXPECT_EQ(manager.getFont(regular, 12).get(), twelve.get());
    EXPECT_NE(manager.getFont(regular, 13).get(), twelve.get());
    // Three requests, two fonts: the second request for size 12 was answered from the first.
    EXPECT_EQ(manager.created, 2);

    const Utf8 missing("Missing", lumo::text::MrmStatic);
    EXPECT_FALSE(manager.getFont(missing, 12));
    EXPECT_FALSE(manager.getFont(missing, 12));
    // The empty result is not remembered, so both requests for "Missing" reach createFont(): 2 + 2
    // = 4.
    EXPECT_EQ(manager.created, 4);
    EXPECT_FALSE(manager.includeFontFile(Utf8("/nowhere.ttf", lumo::text::MrmStatic)));
}

TEST(FontManagerTest, TheProcessWideManagerIsMadeOnFirstUseAndReleasedWithItsFonts) {
    lumo::gui::releaseFontManager();  // without an instance: nothing but the pointer
    int made = 0;
    int releases = 0;
    // Both lambdas hold references to locals of this test, so the instances and the factory have
    // to be gone before it returns.
    lumo::gui::setFontManagerFactory(lumo::util::Function0<FontManager*>([&]() -> FontManager* {
        ++made;
        auto* m = new CountingManager();
        m->releaseSignal().connect(lumo::util::Function0<void>([&] { ++releases; }));
        return m;
    }));
    FontManager* first = lumo::gui::fontManager();
    ASSERT_TRUE(first);
    EXPECT_EQ(lumo::gui::fontManager(), first);
    EXPECT_TRUE(first->getFont(Utf8("A", lumo::text::MrmStatic), 10));
    lumo::gui::releaseFontManager();
    EXPECT_EQ(releases, 1);
    FontManager* second = lumo::gui::fontManager();
    ASSERT_TRUE(second);
    EXPECT_EQ(made, 2);
    // A count of 0 shows a fresh manager, as the first one had already made the font "A".
    EXPECT_EQ(static_cast<CountingManager*>(second)->created, 0);
    lumo::gui::releaseFontManager();
    lumo::gui::setFontManagerFactory(lumo::util::Function0<FontManager*>());

    LogCapture log;
    // Without a factory the answer is null and a log message, not a crash.
    EXPECT_EQ(lumo::gui::fontManager(), nullptr);
    EXPECT_TRUE(log.contains("no font back end"));
}

}  // namespace font_manager_test
