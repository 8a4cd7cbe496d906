/*
 * Drives the browser through its selector entries, through signals of the controller and through
 * saved window states, and checks that the selector, the shown page and the preset list's tag stay
 * in step. The fixture puts one preset into each of two cameras, builds the browser and tells it
 * of the presets, so a test starts with Classic Camera shown. Tests with a table of cases run the
 * same browser through them in turn, so an earlier case can decide what a later one sees. The
 * browser must be destroyed before the base fixture takes the controller down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/sorrel/src/common/filter_module/filter_list_browser.h"
#include "plugin/sorrel/src/common/gui/window/combined_preset_browser.h"
#include "plugin/sorrel/src/common/gui/window/tests/FilmWindowTestKit.h"
#include "plugin/sorrel/src/common/preset_browser/preset_list_browser.h"

namespace film_window_test {

using lumo::sorrel::CombinedPresetBrowser;

// A camera browser over two cameras with presets, filled as the first load fills it.
class CameraBrowserTest : public FilmWindowTest {
protected:
    void SetUp() override {
        FilmWindowTest::SetUp();
        toy = addPreset("Toy Camera", "Toy 1", camera({"OrlenGlobalAdjustments"}));
        classic = addPreset("Classic Camera", "Classic 1", camera({"OrlenLensVignette"}));
        browser.reset(new CombinedPresetBrowser);
        root()->addChild(browser.get());
        browser->onPresetsChanged();
    }
    void TearDown() override {
        // The browser goes while the controller and the root widget, which belong to the base
        // fixtures, are still there.
        browser.reset();
        // The presets' thumbnails go on the toolkit's thread, which ends with the fixture.
        toy = {};
        classic = {};
        pump();
        FilmWindowTest::TearDown();
    }
    // Asked of the selector at each call, so the tests do not depend on how many entries come
    // before the kit.
    int64_t kit() const { return int64_t(browser->cameraComboBox().cameraKitIndex()); }
    // Returns the first entry with this text, or -1 when there is none; the tables pass that on,
    // so a test checks the index before it selects.
    int64_t indexOf(const char* text) const {
        for (uint64_t i = 0; i < browser->cameraComboBox().itemCount(); ++i) {
            if (str(browser->cameraComboBox().itemText(int64_t(i))) == text) {
                return int64_t(i);
            }
        }
        return -1;
    }
    // An empty string stands for a list without a tag, so a comparison fails instead of reading
    // through a null pointer.
    std::string shownTag() const {
        const auto tag = browser->presetList().currentTag();
        return tag ? str(tag->name()) : std::string();
    }
    long page() const { return browser->pages().currentIndex(); }

    pc::Preset::Ptr toy;
    pc::Preset::Ptr classic;
    std::unique_ptr<CombinedPresetBrowser> browser;
};

TEST_F(CameraBrowserTest, TheFirstLoadShowsTheFirstCamera) {
    // The selector lists the cameras in its own order: Classic Camera before Toy Camera.
    EXPECT_EQ(browser->cameraComboBox().currentIndex(), 0);
    EXPECT_EQ(shownTag(), "Classic Camera");
    EXPECT_EQ(str(browser->cameraComboBox().caption()), "Classic Camera");
    EXPECT_EQ(page(), CombinedPresetBrowser::PresetPage);
    // A second load does not list the cameras twice.
    const uint64_t entries = browser->cameraComboBox().itemCount();
    browser->onPresetsChanged();
    EXPECT_EQ(browser->cameraComboBox().itemCount(), entries);
}

TEST_F(CameraBrowserTest, EachEntryShowsItsPage) {
    // The entry right after the kit is the first single filter.
    const int64_t filter = kit() + 1;
    ASSERT_LT(filter, int64_t(browser->cameraComboBox().itemCount())) << "single filters follow";
    struct Case {
        const char* label;
        int64_t index;
        long page;
        const char* caption;
        const char* tag;
    };
    // The order matters. An entry on the kit page leaves the preset list alone, so the tag
    // expected there is the one from the case before: Toy Camera for the kit, Classic Camera for
    // the single filter.
    const Case cases[] = {
        {"a camera", indexOf("Toy Camera"), CombinedPresetBrowser::PresetPage, "Toy Camera",
         "Toy Camera"},
        {"the Camera Kit", kit(), CombinedPresetBrowser::CameraKitPage, "Camera Kit", "Toy Camera"},
        {"back to a camera", 0, CombinedPresetBrowser::PresetPage, "Classic Camera",
         "Classic Camera"},
        {"a single filter", filter, CombinedPresetBrowser::CameraKitPage, "Camera Kit",
         "Classic Camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Stops on a name the selector does not list, for which indexOf gave -1.
        ASSERT_GE(c.index, 0);
        browser->selectEntry(c.index);
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(str(browser->cameraComboBox().caption()), c.caption);
        EXPECT_EQ(shownTag(), c.tag);
    }
}

TEST_F(CameraBrowserTest, OnlyAPresetOfAnotherCameraSwitchesTheCamera) {
    struct Case {
        const char* tag;
        bool switches;
    };
    for (const Case c : {Case{"Custom", false}, Case{"Imported", false},
                         Case{"Classic Camera", false}, Case{"Toy Camera", true}}) {
        SCOPED_TRACE(c.tag);
        // Each case starts from Classic Camera again, whatever the case before switched to.
        browser->selectEntry(0);
        const pc::Preset::Ptr added = addPreset(c.tag, "New", camera({"OrlenGlobalAdjustments"}));
        // Emitted once the preset is already in the tag, so a list shown in response can find and
        // select it.
        film->presetDataController->presetAddedToTag.emit(
            film->presetDataController->getOrCreateTag(L(c.tag)), added);
        EXPECT_EQ(shownTag(), c.switches ? c.tag : "Classic Camera");
        if (c.switches) {
            EXPECT_EQ(browser->presetList().selectedPreset().get(), added.get());
        }
    }
}

TEST_F(CameraBrowserTest, TheCameraKitIsKeptInTheWindowStates) {
    struct Case {
        const char* label;
        int64_t shown;
        bool kitInState;
        long page;
    };
    // The four pairs of what is shown and what is restored, because the outcome must follow the
    // restored state and not the page shown before it.
    const Case cases[] = {
        {"kit shown, kit restored", kit(), true, CombinedPresetBrowser::CameraKitPage},
        {"camera shown, kit restored", indexOf("Toy Camera"), true,
         CombinedPresetBrowser::CameraKitPage},
        {"kit shown, camera restored", kit(), false, CombinedPresetBrowser::PresetPage},
        {"camera shown, camera restored", indexOf("Toy Camera"), false,
         CombinedPresetBrowser::PresetPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        browser->selectEntry(c.shown);
        pc::UiStateFlags saved;
        browser->fillUiState(saved);
        // The flag is read before applyUiState runs, so it reflects the entry just selected.
        EXPECT_EQ(saved.productFlag, c.shown == kit());
        pc::UiStateFlags wanted;
        wanted.productFlag = c.kitInState;
        browser->applyUiState(wanted);
        EXPECT_EQ(page(), c.page);
    }
    // Restoring a camera while the kit is shown goes to the first camera.
    EXPECT_EQ(shownTag(), "Toy Camera");
    // The last case kept Toy Camera because a camera was already shown. Coming from the kit, the
    // same request selects entry 0.
    browser->selectEntry(kit());
    browser->applyUiState(pc::UiStateFlags());
    EXPECT_EQ(shownTag(), "Classic Camera");
}

TEST_F(CameraBrowserTest, KShowsTheCameraKit) {
    // The request comes from the controller, not from a call on the browser, and the selector's
    // entry has to move along with the page.
    film->cameraKitRequested.emit();
    EXPECT_EQ(page(), CombinedPresetBrowser::CameraKitPage);
    EXPECT_EQ(browser->cameraComboBox().currentIndex(), kit());
}

TEST_F(CameraBrowserTest, AGoneBrowserIsNoLongerAskedForItsState) {
    // Shows that the area was registered while the browser lived; without this the null checks
    // below would also pass for an id that was never registered.
    EXPECT_NE(film->widgetRegistry->getWidget(L("OrlenCameraPresetArea")), nullptr);
    browser.reset();
    // A browser left registered would be read after its end here.
    const auto flags = film->collectUiStateFlags();
    ASSERT_TRUE(flags);
    EXPECT_FALSE(flags->productFlag);
    for (const char* id :
         {"OrlenPresetComboBox", "OrlenCameraPresetArea", "OrlenCameraKitFilterArea"}) {
        EXPECT_EQ(film->widgetRegistry->getWidget(L(id)), nullptr) << id;
    }
    // There is nothing to compare here: the signal must simply no longer call into the destroyed
    // browser.
    film->cameraKitRequested.emit();
}

}  // namespace film_window_test
