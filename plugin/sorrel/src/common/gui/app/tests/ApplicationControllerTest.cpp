/*
 * Checks the film controller from end to end against pictures held in memory and a temporary
 * settings folder. The fixture builds a controller with its list controller, module manager,
 * serializer and presets; the tests then open images, press OK or switch images, and look at the
 * filter list, the undo history, the stored settings and the log. A new run of the program is
 * imitated by release() followed by make() over the same settings folder. Saves are recorded as
 * file names, and a counter makes the pre-processing fail on demand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtering/Filter.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/WrapperFilterModule.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmStacks.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"
#include "plugin/sorrel/src/common/scripting/orlen_command.h"

namespace orlen_controller_test {

namespace pc = lumo::plugin_common;
using app_controller_testing::rampPicture;
using app_controller_testing::RecordingApplication;
using gui_test_kit::L;
using gui_test_kit::str;
using ModuleList = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

// The smallest picture there can be, with three unequal channels. It lets the histogram test cover
// an image far smaller than a tile grid would like.
lumo::imaging::Image::Ptr onePixel() {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(1, 1);
    data->pixel(0, 0)[0] = 200;
    data->pixel(0, 0)[1] = 100;
    data->pixel(0, 0)[2] = 50;
    return lumo::imaging::Image::create(data);
}

// The film product's controller over ramps held in memory: paths starting with "bad" fail.
class FilmController : public lumo::sorrel::OrlenApplicationController {
public:
    explicit FilmController(pc::BaseApplication& application)
        : OrlenApplicationController(application) {}
    pc::ImageLoadResult::Ptr readImageFile(const String& path) override {
        // rfind() with position 0 can match only at the very start, so this is a prefix test:
        // "bad.tif" fails, "notbad.tif" does not. The null result stands for a file that cannot be
        // read.
        if (str(path).rfind("bad", 0) == 0) {
            return pc::ImageLoadResult::Ptr();
        }
        // Paths starting with "tiny" give the 1 x 1 picture, and the rest the 48 x 32 ramp. No
        // file needs to exist under the given name.
        const bool tiny = str(path).rfind("tiny", 0) == 0;
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            path, tiny ? onePixel() : rampPicture(48, 32),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(new lumo::imgio::ImageMetaData),
            lumo::icc::ColorProfile::Ptr()));
    }
    void writeSaveResult(const pc::ImageLoadResult::Ptr& result, const String&,
                         lumo::imaging::RawPixelFormat) override {
        // Takes the place of writing a file; the tests count the entries to see how many saves an
        // OK led to.
        saved.push_back(str(result->fileName));
    }
    void loadImagePostProcessing(pc::BaseImageHandler& handler) override {
        // Throws before the real work, so the handler gets no data. The counter drops by one with
        // each failure: a value of 1 spoils exactly the next pre-processing, and later ones go
        // through.
        if (failPreprocessing > 0) {
            --failPreprocessing;
            throw lumo::Exception("out of tiles");
        }
        OrlenApplicationController::loadImagePostProcessing(handler);
    }
    std::vector<std::string> saved;
    // The number of pre-processings still to fail.
    int failPreprocessing = 0;
};

class OrlenControllerTest : public gui_test_kit::PanelTest {
protected:
    // The settings folder, the colour spaces and the item names are in place before make(),
    // because the controller and its parts are built on top of them. controllerRef is emptied
    // first, as make() installs a controller of its own.
    void SetUp() override {
        lumo::testkit::usePool(2);
        PanelTest::SetUp();
        controllerRef = {};
        home.reset(new TempSettingsHome);
        colorSpaces = pc::WorkingColorSpaceManager::create();
        colorSpaces->setUseInputAsWorkingColorSpace(true);
        pc::IStickyness::resetStickyStatesLoaded();
        names = lumo::sorrel::FilterItemNameStore::create();
        make();
    }
    void TearDown() override {
        // The controller goes first and the settings folder after it, the reverse of SetUp(), so
        // that nothing the controller uses disappears while it is still held here.
        release();
        names = {};
        colorSpaces = {};
        home.reset();
        PanelTest::TearDown();
    }
    // A controller wired as the product's application wires it, its presets loaded.
    void make() {
        // `ref` takes ownership at once, and `film` is only a typed view of the same object. It
        // must not be used after release(), which sets it to null.
        film = new FilmController(application);
        ref = lumo::util::SharedPtr<pc::ApplicationController>(film);
        pc::ApplicationController::setInstance(ref);
        film->filterModuleListController = lumo::sorrel::FilterModuleListController::create();
        film->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        film->filterModuleSerializer = OrlenFilterModuleSerializer::create();
        film->presetDataController->setFilterList(film->filterModuleListController);
        // Loading is started and then waited for, so a test sees the complete set of presets and
        // does not depend on timing.
        film->presetDataController->startLoading();
        film->presetDataController->waitForLoading();
    }
    void release() {
        // May be called when there is no controller, as the pointer is checked. Waiting for the
        // loading to end keeps the reference from being dropped while presets are still being
        // read.
        if (film) {
            film->presetDataController->waitForLoading();
        }
        ref = {};
        film = nullptr;
    }
    ModuleList camera(const std::vector<const char*>& ids) {
        return film_module_test::cameraOf(*film->filterModuleManager, ids);
    }
    static std::vector<std::string> idsOf(const ModuleList& modules) {
        return film_module_test::idsOf(modules);
    }
    // Stores the modules as a preset through the serializer of the current controller, so make()
    // must have run. A failed assertion here returns from this helper only; the calling test goes
    // on and is marked as failed.
    void addPreset(const char* name, const ModuleList& modules) {
        const auto stack = lumo::util::dynamicPointerCast<pc::FilterModuleXMLConfiguration>(
            film->filterModuleSerializer->serializeModuleList(modules, true));
        ASSERT_TRUE(film->presetDataController->addPreset(L(name), stack, false));
    }
    // Reads the same section and key that stickyFilterModules() reads, which lets a test compare
    // the raw text without parsing it.
    std::string stickyText() const {
        return str(configuration->getPropertyAsString(L("Sticky Filter State"), L("filterConfig"),
                                                      String()));
    }

    RecordingApplication application;
    FilmController* film = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> ref;
    std::unique_ptr<TempSettingsHome> home;
    pc::WorkingColorSpaceManager::Ptr colorSpaces;
    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
};

TEST_F(OrlenControllerTest, TheFirstImageStartsWithTheDefaultCameraUnlessAScriptRuns) {
    const std::vector<std::string> classic = {"NewFilmType", "OrlenLensVignette",
                                              "OrlenTextureDirt"};
    // The script case has the preset as well, so an empty list there can only come from the script
    // and not from a missing camera.
    const struct {
        const char* label;
        bool preset;
        bool script;
        std::vector<std::string> stack;
        std::string startLabel;
    } cases[] = {
        {"the preset is there", true, false, classic, "Classic Camera 1"},
        {"no such preset", false, false, {}, ""},
        {"a script runs", true, true, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        release();
        // Presets of an earlier case stay in their own preferences folder.
        home.reset(new TempSettingsHome);
        // Only whether this text is empty matters to the controller, so "/tmp/run.txt" need not
        // exist. It is written before the image is opened, which is when the default camera is
        // decided on.
        configuration->setProperty(L("INTERN"), L("ScriptPath"), L(c.script ? "/tmp/run.txt" : ""),
                                   true);
        make();
        if (c.preset) {
            addPreset("Classic Camera 1",
                      camera({"NewFilmType", "OrlenLensVignette", "OrlenTextureDirt"}));
        }
        film->openImageFiles({L("a.tif")});
        EXPECT_EQ(idsOf(film->filterModuleList.get()), c.stack);
        EXPECT_EQ(str(film->startStateLabel.get()), c.startLabel);
        // The first filter of a new list is the expanded one.
        EXPECT_EQ(film->expandedFilterSectionFor(film->filterModuleList.get()),
                  c.stack.empty() ? -1 : 0);
    }
}

TEST_F(OrlenControllerTest, ScriptLinesBecomeTheFilmProductsCommands) {
    // The list starts with one entry, so the check below shows that the command appends to it and
    // does not replace it.
    film->filterModuleList.set(camera({"OrlenGlobalAdjustments"}));
    const auto add = film->createCommand(L("ADDFILTER(\"OrlenLensVignette\")"));
    ASSERT_TRUE(add);
    add->execute(1);
    EXPECT_EQ(idsOf(film->filterModuleList.get()),
              (std::vector<std::string>{"OrlenGlobalAdjustments", "OrlenLensVignette"}));
    // A keyword nobody knows only logs, so that a misspelt line does not stop a script.
    EXPECT_TRUE(dynamic_cast<lumo::sorrel::OrlenCommand*>(film->createCommand(L("VARY()")).get()));
}

TEST_F(OrlenControllerTest, OkKeepsTheListForTheLastFilteredStateOfTheNextRun) {
    film->openImageFiles({L("a.tif")});
    // OK with an empty list leaves the stored state alone.
    configuration->setProperty(L("Sticky Filter State"), L("filterConfig"), L("kept"), true);
    film->onOk();
    EXPECT_EQ(stickyText(), "kept");

    film->filterModuleListController->setFilterModules(
        camera({"OrlenGlobalAdjustments", "Multilens", "OrlenTextureFrame"}));
    film->onOk();
    // Both OKs saved the image: an empty list leaves the stored state alone but does not prevent
    // the save.
    EXPECT_EQ(film->saved.size(), 2u);
    EXPECT_NE(stickyText(), "kept");

    // The next run: a new controller over the same settings folder, so the list can only come back
    // through the stored text.
    release();
    make();
    film->openImageFiles({L("b.tif")});
    // Taken after the image is opened, because histories belong to images. `before` is both the
    // number of steps so far and, counting from zero, the index the next step will have.
    lumo::util::CommandManager& history = *film->commandManager.get();
    const size_t before = history.numCommands();
    film->applyStickyFilterState();
    EXPECT_EQ(
        idsOf(film->filterModuleList.get()),
        (std::vector<std::string>{"OrlenGlobalAdjustments", "Multilens", "OrlenTextureFrame"}));
    // One step for the whole restore, although three modules came in. If the command group were
    // not closed properly, the count or the description would differ.
    ASSERT_EQ(history.numCommands(), before + 1);
    EXPECT_EQ(str(history.commandAt(before)->description()), "PRESET\tLast Filtered State Applied");
    history.undo();
    EXPECT_TRUE(film->filterModuleList.get().empty());

    // An unreadable state restores nothing.
    configuration->setProperty(L("Sticky Filter State"), L("filterConfig"), L("<filters"), true);
    LogCapture log;
    EXPECT_TRUE(film->stickyFilterModules().empty());
    film->applyStickyFilterState();
    EXPECT_TRUE(film->filterModuleList.get().empty());
    // Still before + 1: the undone restore keeps its place in the count, and the failed attempt
    // adds nothing because the method returns before it opens a group.
    EXPECT_EQ(history.numCommands(), before + 1);
}

TEST_F(OrlenControllerTest, OkRendersTheImageNotAnInkingMask) {
    film->openImageFiles({L("a.tif")});
    const ModuleList modules = camera({"OrlenGlobalAdjustments"});
    auto* wrapper = dynamic_cast<pc::WrapperFilterModule*>(modules[0].get());
    ASSERT_NE(wrapper, nullptr);
    const auto model = wrapper->WrappedModule()->model();
    // Inking is switched on in the model before the list is installed, so the controller finds a
    // module that is already inking when OK is pressed.
    model->addControlPoint()->setParameterValue(L("inking"), 1.0f);
    film->filterModuleListController->setFilterModules(modules);
    film->onOk();
    // `model` is the object the test itself changed, so the 0 shows that OK cleared the flag in
    // the live module and not just in a copy made for saving.
    EXPECT_EQ(model->controlPoint(0)->parameterValue(L("inking")), 0.0f);
    EXPECT_EQ(film->saved.size(), 1u);
}

TEST_F(OrlenControllerTest, ListChangesAreUndoStepsButSwitchingImagesIsNot) {
    film->openImageFiles({L("a.tif"), L("b.tif")});
    lumo::util::CommandManager& first = *film->commandManager.get();
    film->filterModuleListController->setFilterModules(camera({"Multilens"}));
    // Opening the two images added no step, so the one counted here is the change just made. Undo
    // and redo below move through it without changing the count.
    ASSERT_EQ(first.numCommands(), 1u);
    first.undo();
    EXPECT_TRUE(film->filterModuleList.get().empty());
    first.redo();
    EXPECT_EQ(idsOf(film->filterModuleList.get()), std::vector<std::string>{"Multilens"});
    // Each image's history holds only the user's own changes.
    film->currentImageIndex.set(1);
    EXPECT_EQ(film->commandManager.get()->numCommands(), 0u);
    // The list is carried over to the second image while its history is empty, which is the case
    // that would fail if loading were recorded.
    EXPECT_EQ(idsOf(film->filterModuleList.get()), std::vector<std::string>{"Multilens"});
    film->currentImageIndex.set(0);
    EXPECT_EQ(film->commandManager.get()->numCommands(), 1u);
    // Undo goes on recording after the switches.
    film->filterModuleListController->setFilterModules(camera({"Multilens", "NewFilmType"}));
    // The first image had one step, and the new change makes it two. It would stay at one if
    // recording were not started again after a switch.
    EXPECT_EQ(film->commandManager.get()->numCommands(), 2u);
}

TEST_F(OrlenControllerTest, EachClippingToggleDrivesItsOwnMark) {
    const lumo::filtering::SharedFilter marker = film->clippingMarkerFilter();
    ASSERT_TRUE(marker);
    const auto mark = [&](const char* name) {
        // The read lock lasts only for this expression and the value is returned as a copy.
        // Holding it longer would get in the way of the toggles, whose slots take the write lock
        // on the same filter.
        return marker->readLock()->parameterValues(L(name))[0];
    };
    film->showClippedHighlights.set(true);
    EXPECT_EQ(mark("markHighlights"), 1.0f);
    EXPECT_EQ(mark("markShadows"), 0.0f);
    film->showClippedShadows.set(true);
    // At this point one toggle goes off while the other stays on; swapped or shared parameters
    // would show up in the two checks that follow.
    film->showClippedHighlights.set(false);
    EXPECT_EQ(mark("markHighlights"), 0.0f);
    EXPECT_EQ(mark("markShadows"), 1.0f);
}

TEST_F(OrlenControllerTest, EveryLoadedImageGetsItsSixTileHistogramSets) {
    const struct {
        const char* path;
        int width;
        int height;
    } cases[] = {{"a.tif", 48, 32}, {"tiny.tif", 1, 1}};
    for (const auto& c : cases) {
        film->openImageFiles({L(c.path)});
        const auto handler = film->imageHandler.get();
        ASSERT_TRUE(handler) << c.path;
        const pc::InputImageData data = handler->getInputImageData();
        // The data is keyed by picture size, so the lookup also proves that the entry was made for
        // the loaded picture: (48, 32) for the ramp and (1, 1) for the single pixel.
        const auto named = data.find(lumo::math::Vec2i(c.width, c.height));
        ASSERT_NE(named, data.end()) << c.path;
        // The names run from histogram0 to histogram5. They are expected for the single pixel too,
        // so a tiny image does not get a shorter set.
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(named->second.count("histogram" + std::to_string(i))) << c.path << i;
        }
    }
    EXPECT_TRUE(application.errors.empty());
}

TEST_F(OrlenControllerTest, AFailedPreprocessingIsAFailedLoad) {
    film->openImageFiles({L("a.tif"), L("b.tif")});
    ASSERT_EQ(film->imageCount.get(), 2u);
    // Set after opening, so the first image is already loaded. One failure is enough to spoil
    // b.tif, and returning to a.tif is not hit by it.
    film->failPreprocessing = 1;
    LogCapture log;
    film->currentImageIndex.set(1);
    // The log carries the path and the text of the exception, while the user is shown only the
    // general message checked on the next line.
    EXPECT_TRUE(log.contains("Could not pre-process image 'b.tif': out of tiles"));
    EXPECT_EQ(application.errors, std::vector<std::string>{"Could not load Image"});
    // The image leaves the list and the one shown before comes back.
    EXPECT_EQ(film->imageCount.get(), 1u);
    // The failed image was at index 1; with it removed, the index is back at 0, the only place
    // left.
    EXPECT_EQ(film->currentImageIndex.get(), 0u);
    EXPECT_TRUE(film->imageAvailable.get());
}

TEST_F(OrlenControllerTest, TheTourStartsOnTheFirstImageOfTheFirstRunOnly) {
    const String key = L("HelpTour_SorrelGettingStartedTour_Shown");
    {
        LogCapture log;
        film->openImageFiles({L("a.tif")});
        // The window's bubble is not there in this test: the manager says why it cannot start.
        EXPECT_TRUE(log.contains("can not star tour with id 'SorrelGettingStartedTour'"));
    }
    // The mark is stored even though the tour could not open its bubble, so it records the attempt
    // to start and not a finished tour.
    EXPECT_TRUE(configuration->getPropertyAsBool(L("HelpSystem"), key, false));
    release();
    make();
    // A new capture, begun after the first one has ended, so that it holds only messages of the
    // second run. Otherwise the line from the first run would make the check fail.
    LogCapture log;
    film->openImageFiles({L("a.tif")});
    EXPECT_FALSE(log.contains("SorrelGettingStartedTour"));
}

TEST_F(OrlenControllerTest, TheUsageReportCountsTheFilmParameters) {
    const std::vector<String> names = film->reportedParameterNames();
    std::vector<std::string> all;
    for (const String& n : names) {
        all.push_back(str(n));
    }
    // 67 single names and 115 from the numbered runs. Adding or removing a row of the table, or
    // changing the ends of a run, has to be matched here.
    EXPECT_EQ(all.size(), 182u);
    // A set drops duplicates, so equal sizes mean that no name is reported twice, for instance by
    // a single entry that also falls inside a run.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(all.front(), "BorderTypeCombo");
    EXPECT_EQ(all.back(), "zoomStrength");
    // The ends of several runs, where a loop that stops one too early or starts one too late would
    // lose a name.
    for (const char* name : {"angle0_4", "angle7", "centerY7", "length0", "onoff1", "onoff7",
                             "posX3_4", "scaleFactor2_0"}) {
        EXPECT_EQ(std::count(all.begin(), all.end(), name), 1) << name;
    }
    // Names just outside the runs: onoff starts at 1, length ends at 7, and the stems with an
    // underscore stop at angle3_.
    for (const char* name : {"onoff0", "angle4_0", "length8"}) {
        EXPECT_EQ(std::count(all.begin(), all.end(), name), 0) << name;
    }
}

}  // namespace orlen_controller_test
