/*
 * Tests the usage statistics screen from the choice of a row to the stored settings. The fixture
 * supplies the sizes through the style sheet, `make` builds a screen in the test viewport, and the
 * tests emit the buttons' signals directly. Results are read from three places: the recording
 * window's modal results, the configuration files opened afresh by `stored`, and the links caught
 * by `RecordingScreen`. Translations are global, so a test adds them before `make` and `TearDown`
 * releases them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/splashscreen/InstrumentationScreen.h"
#include "plugin/common/gui/splashscreen/tests/ScreenTestKit.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace instrumentation_screen_test {

using namespace screen_test_kit;
using Vec2i = lumo::math::GenVec<int, 2>;

// A screen whose suite configuration can be replaced and whose links are recorded.
class RecordingScreen : public pc::InstrumentationScreen {
public:
    explicit RecordingScreen(const pc::WindowFactory& f)
        : InstrumentationScreen(f, String("InstrumentationScreen")) {}
    void openUrl(const String& url) override { urls.push_back(str(url)); }
    // With `suite` unset the real configuration files are used; a test sets it to put its own
    // configuration in their place.
    lumo::util::SharedPtr<pc::Configuration> openSuiteConfiguration() override {
        return suite ? suite : InstrumentationScreen::openSuiteConfiguration();
    }
    void clickRow(pc::ClickableLayout& row) { row.button().OnClick.emit(1); }
    void clickProceed() { proceedButton()->OnClick.emit(1); }

    lumo::util::SharedPtr<pc::Configuration> suite;
    std::vector<std::string> urls;
};

class InstrumentationScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The fraction is there to show truncation: the window is expected to be 640 wide.
        sheet->metrics["InstrumentationScreen/TotalWidth"] = 640.6;
        sheet->metrics["InstrumentationScreen/TotalHeigth"] = 480;
    }
    void TearDown() override {
        // The screen goes first, before the base class takes down what the screen was attached to.
        screen.reset();
        lumo::i18n::releaseTranslations();
        ScreensTest::TearDown();
    }
    RecordingScreen& make() {
        // The new screen is constructed before `reset` deletes the previous one, so for a moment
        // both exist.
        screen.reset(new RecordingScreen(factory()));
        screen->prepare();
        // Joining the fixture's viewport brings in the sheet's style, and that builds the content;
        // before this call the screen has no buttons to click.
        screen->attachTo(viewport.get());
        return *screen;
    }
    static bool stored(const char* key, bool fallback) {
        // Opens the configuration anew on each call, so the answer comes from what was written and
        // not from an object the screen still holds.
        const pc::SharedConfigFile suite(pc::SharedConfigFile::ReadOnly);
        return suite.getPropertyAsBool(String("Instrumentation"), String(key), fallback);
    }

    TempSettingsHome home;
    std::unique_ptr<RecordingScreen> screen;
};

TEST_F(InstrumentationScreenTest, ProceedWaitsForAChoiceAndStoresTheLastOne) {
    auto& s = make();
    ASSERT_TRUE(s.initialized());
    EXPECT_EQ(windows[0]->clientSize, Vec2i(640, 480));
    ASSERT_TRUE(s.proceedButton());
    EXPECT_FALSE(s.proceedButton()->isEnabled());
    EXPECT_FALSE(s.yesRadioButton().isChecked());
    EXPECT_FALSE(s.noRadioButton().isChecked());
    // The signal is emitted on a disabled button, so this checks that the handler itself does
    // nothing while no choice is made.
    s.clickProceed();
    EXPECT_TRUE(windows[0]->results.empty());

    // A click anywhere on a row, its text as well, is the row's.
    s.clickRow(s.yesRow());
    EXPECT_TRUE(s.yesRadioButton().isChecked());
    EXPECT_TRUE(s.proceedButton()->isEnabled());
    s.clickRow(s.noRow());
    EXPECT_FALSE(s.yesRadioButton().isChecked());
    EXPECT_TRUE(s.noRadioButton().isChecked());
    s.clickProceed();
    EXPECT_EQ(windows[0]->results, std::vector<int>{1});
    // The fallback is the opposite of the expected value, here and below, so a key that was not
    // written fails the test as well.
    EXPECT_FALSE(stored("AllowSending", true));
    EXPECT_FALSE(stored("ShowInstrumentationScreen", true));
}

// What the pointer meets on a row, its radio button and its text alike, is the row's button,
// also once the content is built again for a new style.
TEST_F(InstrumentationScreenTest, APointerOnARowFindsTheRowsButton) {
    auto& s = make();
    // Builds the content a second time. The rows are fetched only after this, so the checks meet
    // the rebuilt layout.
    s.styleChanged();
    struct Case {
        const char* name;
        pc::ClickableLayout& row;
        lumo::gui::Widget& part;
    };
    // The third case uses the row as its own part, so the point tested is the middle of the whole
    // row.
    const Case cases[] = {{"yes radio button", s.yesRow(), s.yesRadioButton()},
                          {"no radio button", s.noRow(), s.noRadioButton()},
                          {"the middle of the no row, on its text", s.noRow(), s.noRow()}};
    for (const Case& c : cases) {
        // The button must cover its row completely, or parts of the row would not react to a
        // click.
        EXPECT_EQ(c.row.button().size(), c.row.size()) << c.name;
        const lumo::gui::Widget::Vec centre =
            c.part.mapToViewport(lumo::gui::Widget::Vec(c.part.width() / 2, c.part.height() / 2));
        EXPECT_EQ(viewport->widgetAt(true, centre), &c.row.button()) << c.name;
    }
}

TEST_F(InstrumentationScreenTest, AReadOnlyMachineCopyLeavesTheChoiceInTheUsersFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes read-only files";
    }
    const std::string machine = home.machine("/Corvia/Orvane/Orvane.cfg");
    std::filesystem::create_directories(std::filesystem::path(machine).parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // `chmod` removes the write permission.
    std::ofstream(machine) << "<configuration><group name=\"Instrumentation\"/></configuration>";
    chmod(machine.c_str(), 0444);

    auto& s = make();
    s.clickRow(s.yesRow());
    s.clickProceed();
    // The machine file exists but cannot be written, so the choice has to end up in a new user
    // file, and reading must then prefer that file's values.
    EXPECT_TRUE(std::filesystem::exists(home.user("/Corvia/Orvane/Orvane.cfg")));
    EXPECT_TRUE(stored("AllowSending", false));
    EXPECT_FALSE(stored("ShowInstrumentationScreen", true));
}

TEST_F(InstrumentationScreenTest, AFailedWriteIsReportedAndTheScreenStillCloses) {
    auto& s = make();
    // A configuration bound to no file cannot be written.
    s.suite = lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration);
    LogCapture log;
    s.clickRow(s.yesRow());
    s.clickProceed();
    EXPECT_EQ(log.count("Could not store the usage statistics choice"), 1);
    EXPECT_EQ(windows[0]->results, std::vector<int>{1});
    // The choice is set in the configuration object even though writing it out failed.
    EXPECT_TRUE(
        s.suite->getPropertyAsBool(String("Instrumentation"), String("AllowSending"), false));
}

TEST_F(InstrumentationScreenTest, TextsAreTranslatedAndTheLinkExplainsTheStatistics) {
    lumo::i18n::addTranslation(
        String("Not sure? You can always change your decision under %* > %*."), String(""),
        String("Unsicher? %* > %* ändert es."));
    lumo::i18n::addTranslation(String("Settings"), String(""), String("Einstellungen"));
    auto& s = make();
    // The placeholders are filled in order with separately translated names. "Settings" has a
    // translation here and "Improve the Orvane" has none, so the second stays in English.
    EXPECT_EQ(str(s.hintLabel().caption()),
              "Unsicher? Einstellungen > Improve the Orvane ändert es.");
    // `rfind` with position 0 can match only at the start, so this tests the beginning of the
    // caption and leaves the version open.
    EXPECT_EQ(str(s.welcomeLabel().caption()).rfind("Welcome to version ", 0), 0u);
    EXPECT_EQ(s.hintLabel().wrapMode(), 2);
    ASSERT_TRUE(s.learnMoreButton());
    s.learnMoreButton()->OnClick.emit(1);
    ASSERT_EQ(s.urls.size(), 1u);
    EXPECT_EQ(s.urls[0], str(pc::usageStatisticsInfoUrl()));
}

TEST_F(InstrumentationScreenTest, TheHeightIsReadUnderItsMisspeltKey) {
    sheet->metrics.erase("InstrumentationScreen/TotalHeigth");
    sheet->metrics["InstrumentationScreen/TotalHeight"] = 480;
    auto& s = make();
    // A height under the other spelling is ignored and reads as 0, while the width is still found.
    EXPECT_EQ(s.totalHeight(), 0);
    EXPECT_EQ(windows[0]->clientSize, Vec2i(640, 0));
}

}  // namespace instrumentation_screen_test
