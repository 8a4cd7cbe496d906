/*
 * Tests that both buttons of the announcement close it and store that it is not to be shown again,
 * and that missing sizes in the style are harmless to the build. `make` attaches a fresh screen to
 * the test viewport, the tests emit button signals, and `stored` reads the setting back from the
 * files. `RecordingPromo` catches links so that no browser opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/splashscreen/Mlw2PromoScreen.h"
#include "plugin/common/gui/splashscreen/tests/ScreenTestKit.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace promo_screen_test {

using namespace screen_test_kit;
using Vec2i = lumo::math::GenVec<int, 2>;

class RecordingPromo : public pc::Mlw2PromoScreen {
public:
    explicit RecordingPromo(const pc::WindowFactory& f) : Mlw2PromoScreen(f, String("Promo")) {}
    void openUrl(const String& url) override { urls.push_back(str(url)); }
    std::vector<std::string> urls;
};

class PromoScreenTest : public ScreensTest {
protected:
    void TearDown() override {
        screen.reset();
        lumo::i18n::releaseTranslations();
        ScreensTest::TearDown();
    }
    RecordingPromo& make() {
        screen.reset(new RecordingPromo(factory()));
        screen->prepare();
        screen->attachTo(viewport.get());
        return *screen;
    }
    // The stored answer, "missing" when the key is absent.
    static std::string stored() {
        // An absent key returns the fallback, so asking with both fallbacks tells the three states
        // apart: true and false mean "missing", while a stored value gives the same answer twice.
        const pc::SharedConfigFile suite(pc::SharedConfigFile::ReadOnly);
        const bool a =
            suite.getPropertyAsBool(String("Startup"), String("ShowMLW2PromoScreen"), true);
        const bool b =
            suite.getPropertyAsBool(String("Startup"), String("ShowMLW2PromoScreen"), false);
        return a != b ? "missing" : (a ? "true" : "false");
    }

    TempSettingsHome home;
    std::unique_ptr<RecordingPromo> screen;
};

TEST_F(PromoScreenTest, EitherButtonClosesAndClearsTheSettingAlsoWithoutAFileOrGroup) {
    sheet->metrics["Promo/TotalWidth"] = 700.9;
    sheet->metrics["Promo/TotalHeight"] = 420;
    for (const bool learnMore : {false, true}) {
        SCOPED_TRACE(learnMore ? "Learn more" : "Okay, got it");
        // The first round leaves a stored "false" behind. Removing the user folder makes the
        // second round start without a file too, which the next line confirms.
        std::filesystem::remove_all(home.folder.file("user"));
        ASSERT_EQ(stored(), "missing");
        // Drops the pointers to earlier windows, which go with the old screen when `make` replaces
        // it.
        windows.clear();
        auto& s = make();
        ASSERT_TRUE(s.initialized());
        // 700.9 is cut to 700, not rounded.
        EXPECT_EQ(windows.back()->clientSize, Vec2i(700, 420));
        ASSERT_TRUE(s.dismissButton() && s.learnMoreButton());
        EXPECT_EQ(str(s.dismissButton()->caption()), "Okay, got it");
        EXPECT_EQ(str(s.introductionLabel().caption()), "Introducing");
        EXPECT_EQ(str(s.availabilityLabel().caption()), "Now available in your Orvane.");
        (learnMore ? s.learnMoreButton() : s.dismissButton())->OnClick.emit(1);
        EXPECT_EQ(windows.back()->results, std::vector<int>{1});
        EXPECT_EQ(stored(), "false");
        // Each round has a new screen and so an empty list: "Learn more" must add exactly one
        // link, the other button none.
        EXPECT_EQ(s.urls, learnMore ? std::vector<std::string>{str(pc::homePageUrl())}
                                    : std::vector<std::string>());
    }
}

TEST_F(PromoScreenTest, AStyleWithoutSizesAsksForNoneAndZeroWideButtonAreasStayZeroWide) {
    auto& s = make();
    ASSERT_TRUE(s.initialized());
    EXPECT_EQ(windows.back()->clientSize, Vec2i(0, 0)) << "the read replaces the declared 100";
    // A maximum of 0 keeps the area from growing, so a missing width does not turn into a free
    // one.
    EXPECT_EQ(s.leftButtonArea().maximumSize().x, 0);
    EXPECT_EQ(s.rightButtonArea().maximumSize().x, 0);
}

}  // namespace promo_screen_test
