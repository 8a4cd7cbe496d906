/*
 * Drives a real OrlenSidePanel against a film controller and a real filter module list, with only
 * the image loading and the keyboard modifiers replaced. Tests emit the widgets' signals in place
 * of mouse input, then check the controller's values, the undo history, the help registry or the
 * overlay ids. Since the panel rebuilds its sections from the main loop, a changed camera shows up
 * only after pump(), which setCamera calls and setCameraNow leaves out. Header pointers taken
 * before such a pump must not be used after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"
#include "plugin/sorrel/src/common/gui/side_panel/side_panel.h"

namespace orlen_side_panel_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using app_controller_testing::rampPicture;
using app_controller_testing::RecordingApplication;
using gui_test_kit::L;
using gui_test_kit::str;
using ModuleList = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

// Answers every path with a generated 48 by 32 picture, so opening "a.tif" needs no file on disk.
class FilmController : public lumo::sorrel::OrlenApplicationController {
public:
    explicit FilmController(pc::BaseApplication& application)
        : OrlenApplicationController(application) {}
    pc::ImageLoadResult::Ptr readImageFile(const String& path) override {
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            path, rampPicture(48, 32),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(new lumo::imgio::ImageMetaData),
            lumo::icc::ColorProfile::Ptr()));
    }
};

// A viewport whose keyboard modifiers the test sets.
class ModifierViewport : public gui_test_kit::Viewport {
public:
    unsigned currentModifiers() const override { return modifiers; }
    unsigned modifiers = 0;
};

// Sets up the controller, its filter module services and one open image before each test, so every
// test starts with an empty camera and the hint showing. The raw pointers film and keys are
// shortcuts: ref holds the controller and viewport owns the other.
class OrlenSidePanelTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        lumo::testkit::usePool(2);
        PanelTest::SetUp();
        // Replaces the viewport made by PanelTest, as the panel asks its viewport for the
        // modifiers when Vary is pressed.
        keys = new ModifierViewport;
        viewport.reset(keys);
        viewport->resize(gui::GenericViewport::Size(300, 900));
        controllerRef = {};
        home.reset(new TempSettingsHome);
        colorSpaces = pc::WorkingColorSpaceManager::create();
        colorSpaces->setUseInputAsWorkingColorSpace(true);
        pc::IStickyness::resetStickyStatesLoaded();
        names = lumo::sorrel::FilterItemNameStore::create();
        film = new FilmController(application);
        ref = lumo::util::SharedPtr<pc::ApplicationController>(film);
        // Has to precede the panel, whose constructor looks up the controller through getInstance
        // and connects to it there and then.
        pc::ApplicationController::setInstance(ref);
        list = lumo::sorrel::FilterModuleListController::create();
        film->filterModuleListController = list;
        film->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        film->filterModuleSerializer = OrlenFilterModuleSerializer::create();
        panel.reset(new lumo::sorrel::OrlenSidePanel);
        root()->addChild(panel.get());
        panel->resize(300, 900);
        panel->finishSetup();
        // A rebuild returns early while no image is available, so without this step neither the
        // hint nor any section would be built.
        film->openImageFiles({L("a.tif")});
        pump();
    }
    void TearDown() override {
        // The panel goes first, while the controller is still there: its destructor withdraws the
        // placeholder from the overlay manager.
        panel.reset();
        // Uses the raw pointer and therefore comes before ref is dropped; it also lets preset
        // loading end before the controller and the temporary settings folder go.
        film->presetDataController->waitForLoading();
        list = {};
        ref = {};
        names = {};
        colorSpaces = {};
        home.reset();
        PanelTest::TearDown();
    }
    // The modules are created in the given order, which becomes the order of the sections. An
    // empty list gives the empty camera.
    void setCamera(const std::vector<const char*>& ids) {
        ModuleList modules;
        for (const char* id : ids) {
            modules.push_back(film->filterModuleManager->createModule(L(id)));
        }
        list->setFilterModules(modules);
        pump();
    }
    // The same without running the main loop: as a handler inside the panel would.
    void setCameraNow(const std::vector<const char*>& ids) {
        ModuleList modules;
        for (const char* id : ids) {
            modules.push_back(film->filterModuleManager->createModule(L(id)));
        }
        list->setFilterModules(modules);
    }
    // Reads the headers and not the module list, so it shows what the panel has built, which lags
    // behind the list until the loop has run.
    std::vector<std::string> titles() const {
        std::vector<std::string> all;
        for (const auto& header : panel->sectionHeaders()) {
            all.push_back(str(header->title()));
        }
        return all;
    }
    // Gives the stored value of DisableFilter: 1 for a filter switched off, 0 for one that works.
    // The index must lie within the current list.
    float disabled(size_t index) {
        return film->filterModuleList.get()[index]
            ->model()
            ->getValue<float>(L("DisableFilter"))
            ->get();
    }
    // Description of the newest command, or an empty string when the history has none.
    std::string lastStep() {
        lumo::util::CommandManager& h = *film->commandManager.get();
        return h.numCommands() ? str(h.commandAt(h.numCommands() - 1)->description()) : "";
    }

    RecordingApplication application;
    ModifierViewport* keys = nullptr;
    FilmController* film = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> ref;
    lumo::util::SharedPtr<lumo::sorrel::FilterModuleListController> list;
    std::unique_ptr<TempSettingsHome> home;
    pc::WorkingColorSpaceManager::Ptr colorSpaces;
    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
    std::unique_ptr<lumo::sorrel::OrlenSidePanel> panel;
};

TEST_F(OrlenSidePanelTest, AnEmptyCameraShowsOnlyTheHintAndHidesTheBar) {
    EXPECT_TRUE(film->filterModuleList.get().empty());
    EXPECT_TRUE(panel->isEmptyState());
    // The hint is itself a panel of the list, hence one panel and not zero.
    EXPECT_EQ(panel->sectionList().panelCount(), 1u);
    EXPECT_EQ(str(panel->emptyLabel().caption()), "Please select an effect in the Camera Kit");
    EXPECT_FALSE(panel->topBar().visible());
    EXPECT_EQ(film->expandedFilterSection.get(), -1);
    pc::WidgetRegistryInterface& registry = *film->widgetRegistry;
    EXPECT_EQ(registry.getWidget(L("OrlenVaryButton")), &panel->varyButton());
    EXPECT_EQ(registry.getWidget(L("SorrelSavePresetButton")), &panel->saveButton());
    EXPECT_EQ(registry.getWidget(L("OrlenFilterUi")), &panel->sectionList());
}

TEST_F(OrlenSidePanelTest, OneSectionPerFilterWithItsHelpIdsAndTheFirstOpen) {
    setCamera({"OrlenGlobalAdjustments", "NewFilmType", "OrlenLensVignette"});
    EXPECT_FALSE(panel->isEmptyState());
    // The headers show the display names in capitals, while the ids below are built from the
    // identifiers.
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"BASIC ADJUSTMENTS", "FILM TYPE", "LENS VIGNETTE"}));
    EXPECT_TRUE(panel->topBar().visible());
    ASSERT_EQ(panel->sectionList().panelCount(), 3u);
    EXPECT_EQ(film->expandedFilterSection.get(), 0);
    EXPECT_FALSE(panel->sectionList().panelAt(0)->isCollapsed());
    EXPECT_TRUE(panel->sectionList().panelAt(1)->isCollapsed());
    pc::WidgetRegistryInterface& registry = *film->widgetRegistry;
    // Section ids put the identifier in front and the box and reset button put it at the end, so a
    // changed identifier changes all three.
    EXPECT_EQ(registry.getWidget(L("NewFilmType_FilterSection")),
              panel->sectionList().panelAt(1).get());
    EXPECT_EQ(registry.getWidget(L("SorrelFilterOnOffBoxNewFilmType")),
              panel->sectionHeaders()[1]->checkbox());
    EXPECT_EQ(registry.getWidget(L("SorrelFilterResetButtonOrlenLensVignette")),
              &panel->sectionHeaders()[2]->resetButton());
    // Opening another section makes it the expanded one; closing it leaves none.
    panel->sectionHeaders()[2]->collapsedChanged.emit(false);
    EXPECT_EQ(film->expandedFilterSection.get(), 2);
    panel->sectionHeaders()[2]->collapsedChanged.emit(true);
    EXPECT_EQ(film->expandedFilterSection.get(), -1);
    // An empty camera again brings the hint back.
    setCamera({});
    EXPECT_TRUE(panel->isEmptyState());
    // The ids of removed sections must be gone as well, or the registry would still point at
    // deleted widgets.
    EXPECT_EQ(registry.getWidget(L("NewFilmType_FilterSection")), nullptr);
}

TEST_F(OrlenSidePanelTest, TheOnOffBoxIsOneUndoStepAndFollowsUndo) {
    setCamera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    lumo::util::CommandManager& history = *film->commandManager.get();
    const size_t before = history.numCommands();
    // Emits what a click on the box emits; false asks for the filter to be switched off, which
    // stores 1.
    panel->sectionHeaders()[1]->effectToggledByUser.emit(false);
    EXPECT_EQ(disabled(1), 1.0f);
    EXPECT_EQ(history.numCommands(), before + 1);
    EXPECT_EQ(lastStep(), "LENS VIGNETTE\tFilter State\tDeactivate");
    history.undo();
    EXPECT_EQ(disabled(1), 0.0f);
    // The test does not touch the header after the undo, so this holds only if the header listens
    // to the value itself.
    EXPECT_TRUE(panel->sectionHeaders()[1]->isEffectEnabled());
    // Undo leaves the command in the history, ready to be redone, so the count stays one higher
    // than at the start.
    EXPECT_EQ(history.numCommands(), before + 1);
}

TEST_F(OrlenSidePanelTest, VaryPicksItsStrengthFromTheModifiersHeldAtThePress) {
    setCamera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    int newLists = 0;
    // Counts the requests for a new filter selection, which VaryFilterList is expected to raise
    // and the other modes are not.
    list->varyFilterSelection.connect([&] { ++newLists; });
    const struct {
        unsigned modifiers;
        // In the order listed the masks lead to VarySlightly, VaryChoices, VaryStrongly and
        // VaryFilterList.
        bool newList;
    } cases[] = {{0, false}, {0x20, false}, {0x10, false}, {0x10 | 0x20 | 0x40, true}};
    for (const auto& c : cases) {
        // Set before the press, because the handler reads the modifiers while OnPress is being
        // emitted.
        keys->modifiers = c.modifiers;
        newLists = 0;
        const std::string before = str(
            film->filterModuleSerializer->serializeModuleList(film->filterModuleList.get(), true)
                ->serialize());
        panel->varyButton().OnPress.emit(1);
        EXPECT_TRUE(
            static_cast<lumo::sorrel::OrlenApplicationController*>(film)->varyRequested.get());
        const std::string after = str(
            film->filterModuleSerializer->serializeModuleList(film->filterModuleList.get(), true)
                ->serialize());
        EXPECT_EQ(newLists, c.newList ? 1 : 0) << c.modifiers;
        // The two kinds exclude each other: a new selection is only asked for and leaves the
        // present list as it was, while the other modes alter parameters in it. Comparing the
        // serialized text catches a change in any of them.
        EXPECT_EQ(before == after, c.newList) << c.modifiers;
        // The undo step is checked only where parameters have changed.
        if (!c.newList) {
            EXPECT_EQ(lastStep(), "CAMERA\tVary") << c.modifiers;
        }
        // Brings varyRequested back to false, so the press of the next case is a change of the
        // value again.
        panel->varyButton().OnRelease.emit();
        EXPECT_FALSE(film->varyRequested.get());
    }
}

TEST_F(OrlenSidePanelTest, AListChangeInsideASectionsHandlerKeepsItsWidgetsUntilItReturns) {
    setCamera({"OrlenGlobalAdjustments", "OrlenLensVignette"});
    pc::PluginTwirlerButton* header = panel->sectionHeaders()[1].get();
    std::string seen;
    // A handler that replaces the camera, followed by one that still reads its header.
    header->resetClicked.connect([&] { setCameraNow({"Multilens"}); });
    header->resetClicked.connect([&] { seen = str(header->title()); });
    header->resetClicked.emit();
    // Still the old title, although the module list already holds the new camera: the rebuild is
    // waiting in the queue.
    EXPECT_EQ(seen, "LENS VIGNETTE");
    pump();
    // The queued rebuild has now replaced the sections, and header no longer points at a live
    // widget; only the new titles are read.
    EXPECT_EQ(titles(), std::vector<std::string>{"MULTILENS"});
}

TEST_F(OrlenSidePanelTest, SaveAsksOncePerClickAndThePinSaysWhatItDoes) {
    setCamera({"OrlenGlobalAdjustments"});
    int requests = 0;
    film->createPresetRequested.connect([&] { ++requests; });
    // Counts 1 and 2 together are what a double click sends, and the panel lets the first one
    // through.
    panel->saveButton().OnClick.emit(1);
    panel->saveButton().OnClick.emit(2);
    EXPECT_EQ(requests, 1);
    pc::PinToolButton& pin = panel->pinToolButton();
    EXPECT_EQ(str(pin.toolTip()), "Lock the position of the Loupe");
    // Emits the signal alone, which is enough because the tooltip follows the value it carries.
    pin.OnCheckedChanged.emit(true);
    EXPECT_EQ(str(pin.toolTip()), "Unlock the position of the Loupe");
    pin.OnCheckedChanged.emit(false);
    EXPECT_EQ(str(pin.toolTip()), "Lock the position of the Loupe");
}

}  // namespace orlen_side_panel_test

namespace orlen_side_panel_test {

// Runs the same drag with the option off and on. Without it the header's drag signals have no
// listener and the order stays; with it section 0 moves to the end, turning basic, vignette,
// multilens into vignette, multilens, basic.
TEST_F(OrlenSidePanelTest, SectionsMoveByHeaderDragsOnlyWithTheDeveloperOptions) {
    // The first header dragged far below the last section.
    gui::MouseEvent far(lumo::math::GenVec<int, 2>(5, 5), 0);
    // The height of 5000 lies well below the panel, which is 900 high, so the drop lands behind
    // the last section.
    far.position = gui::MouseEvent::Vec(5, 5000);
    const struct {
        bool developer;
        std::vector<std::string> after;
    } cases[] = {
        {false, {"BASIC ADJUSTMENTS", "LENS VIGNETTE", "MULTILENS"}},
        {true, {"LENS VIGNETTE", "MULTILENS", "BASIC ADJUSTMENTS"}},
    };
    for (const auto& c : cases) {
        configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), c.developer, true);
        // The sections are built anew with the option as it is now.
        setCamera({});
        setCamera({"OrlenGlobalAdjustments", "OrlenLensVignette", "Multilens"});
        pc::PluginTwirlerButton* header = panel->sectionHeaders()[0].get();
        // As the viewport delivers it: from the header's title.
        far.targetWidget = &header->titleToggle();
        // The full sequence of start, move and finish is needed, as the list tracks the drag
        // across the three calls.
        header->dragStarted.emit(far);
        header->dragged.emit(far);
        header->dragFinished.emit(far);
        // The drop changes the module list first; the titles follow once the queued rebuild has
        // run.
        pump();
        EXPECT_EQ(titles(), c.after) << c.developer;
        // Checks the controller's list next to the titles, to show that the filters themselves
        // have moved and not just their sections.
        EXPECT_EQ(str(film->filterModuleList.get().back()->name().identifier),
                  c.developer ? "OrlenGlobalAdjustments" : "Multilens");
    }
}

// Follows the id of the front overlay list through three states: no filter, an open filter, and
// that filter closed.
TEST_F(OrlenSidePanelTest, WithNoSectionOpenAPlaceholderTakesTheImagesControls) {
    pc::OverlayManager& overlays = *film->overlayManager;
    const pc::OverlayManager::Id empty = overlays.frontOverlayListId();
    EXPECT_NE(empty, 0u) << "the empty camera shows the placeholder";
    setCamera({"OrlenGlobalAdjustments"});
    const pc::OverlayManager::Id open = overlays.frontOverlayListId();
    EXPECT_NE(open, empty) << "the open filter's controls replace the placeholder";
    // Closing sets the index to -1, and the panel answers by pushing its placeholder again.
    panel->sectionHeaders()[0]->collapsedChanged.emit(true);
    EXPECT_EQ(film->expandedFilterSection.get(), -1);
    // Compared with the open filter's id and not with the first placeholder's: opening a section
    // withdraws that list, and the one pushed now may carry another id.
    EXPECT_NE(overlays.frontOverlayListId(), open) << "closing it brings a placeholder back";
    EXPECT_NE(overlays.frontOverlayListId(), 0u);
}

}  // namespace orlen_side_panel_test
