/*
 * Exercises the real application controller from opening images to saving them, over generated
 * pictures. Tests change the current index through select(), which makes the controller load that
 * image and swap in its filter stack and undo history, and then check the read counts, saved
 * files, error texts and window results recorded by the fixture. Failures are provoked in three
 * ways: a path starting with "bad", failWrites, or a module manager that cannot make a filter in
 * use. The later tests compare rendered pixels, histogram bins, preset values and usage counters
 * with independently derived ones.
 */
#include "plugin/common/base/app/BaseApplicationController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filters/HistogramFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/common/base/app/HistogramControl.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/statsreport/Metrics.h"

namespace base_application_controller_test {

using namespace app_controller_testing;
using namespace stack_testing;
using Controller = pc::BaseApplicationController;

TEST_F(ControllerTest, StartsWithNoImageAndTheDefaultWindowState) {
    // SetUp has already built a controller, so it is dropped and built again while the log is
    // captured; otherwise assertions raised during construction would go unseen.
    release();
    LogCapture log;
    make();
    EXPECT_EQ(log.count("assertion failed"), 0);
    EXPECT_EQ(Controller::getInstance().get(), files);
    EXPECT_EQ(files->currentImageIndex.get(), Controller::kNoImage);
    EXPECT_EQ(files->imageCount.get(), 0u);
    EXPECT_EQ(files->expandedFilterSection.get(), -1);
    EXPECT_FALSE(files->imageAvailable.get());
    EXPECT_EQ(files->backgroundColor.get(), pc::ApplicationController::Gray);
    EXPECT_TRUE(files->helpPanelShown.get());
    EXPECT_FALSE(files->leftPanelCollapsed.get());
    EXPECT_EQ(files->pinToolState.get(), pc::ApplicationController::FollowMouse);
    ASSERT_TRUE(files->previewMode.get());
    EXPECT_EQ(files->previewMode.get()->category(), pc::PreviewMode::SingleCategory);
    EXPECT_TRUE(files->commandManager.get());
    EXPECT_TRUE(files->imageHandler.get());
    EXPECT_TRUE(files->overlayManager);
    EXPECT_TRUE(files->factory());
    EXPECT_EQ(files->expandedFilterSectionFor({}), -1);
    // With no modules there is no section to expand, hence -1 above; two modules give 1, the index
    // of the last one.
    EXPECT_EQ(files->expandedFilterSectionFor({modules.make("Levels"), modules.make("Tone")}), 1);
}

TEST_F(ControllerTest, PanelsToggleTogetherAndTheBackgroundCycles) {
    struct Case {
        bool left, right, leftAfter, rightAfter;
    };
    // The panels open only when both are collapsed. In any other state both end up collapsed, so a
    // window with one panel folded first folds the other instead of swapping the two.
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, true, true},
                          Case{false, true, true, true}, Case{true, true, false, false}}) {
        files->leftPanelCollapsed.set(c.left);
        files->rightPanelCollapsed.set(c.right);
        files->toggleSidePanels();
        EXPECT_EQ(files->leftPanelCollapsed.get(), c.leftAfter);
        EXPECT_EQ(files->rightPanelCollapsed.get(), c.rightAfter);
    }
    // The cycle runs 0, 1, 2 and back to 0. The value 7 lies outside it and is followed by 1, just
    // as 0 is.
    for (const auto& c : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {7, 1}}) {
        files->backgroundColor.set(
            static_cast<pc::ApplicationController::BackgroundColor>(c.first));
        files->cycleBackgroundColor();
        EXPECT_EQ(files->backgroundColor.get(), c.second) << c.first;
    }
}

TEST_F(ControllerTest, PlacingThePinShowsItsControlUntilThePinIsSet) {
    const auto front = [this] { return files->overlayManager->frontOverlayListId(); };
    const auto before = front();
    files->pinToolState.set(pc::ApplicationController::PlacingPin);
    // Placing a pin must not switch on control point mode, although both put something in front of
    // the image.
    EXPECT_FALSE(files->controlPointActive.get());
    const auto placing = front();
    EXPECT_NE(placing, before);
    files->pinToolState.set(pc::ApplicationController::Pinned);
    // The list that was in front before returns as soon as the pin is set, and going on to
    // FollowMouse leaves it there.
    EXPECT_EQ(front(), before);
    files->pinToolState.set(pc::ApplicationController::FollowMouse);
    EXPECT_EQ(front(), before);
}

TEST_F(ControllerTest, CancelAndFinishEndTheWindow) {
    files->imageAvailable.set(true);
    files->cancel();
    EXPECT_FALSE(files->imageAvailable.get());
    files->finish();
    // The results appear in call order: cancel() ends the window with 2 and finish() with 1.
    EXPECT_EQ(application.results, (std::vector<int>{2, 1}));
}

TEST_F(ControllerTest, OpeningSelectsTheFirstImageAndAddingSkipsKnownPaths) {
    files->openImageFiles(paths({"a.tif", "b.tif", "c.tif"}));
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    EXPECT_EQ(files->imageCount.get(), 3u);
    EXPECT_TRUE(files->imageAvailable.get());
    EXPECT_EQ(files->reads["a.tif"], 1);
    // Paths are compared with case: "b.tif" is already open and skipped, while "B.tif" and "d.tif"
    // are new, so 3 becomes 5. The selection stays where it was.
    files->addImageFiles(paths({"b.tif", "B.tif", "d.tif"}));
    EXPECT_EQ(files->imageCount.get(), 5u);
    EXPECT_EQ(files->currentImageIndex.get(), 0u);

    application.answerFiles = paths({"e.tif"});
    files->openImages();
    EXPECT_EQ(str(application.askedFilters.at(0).first), "Image Files (*.JPEG, *.JPG)");
    // Opening replaces the list, whereas adding extends it, so the count drops from 5 to 1.
    EXPECT_EQ(files->imageCount.get(), 1u);
    EXPECT_EQ(files->reads["e.tif"], 1);
    // The current index is 0 before and after this call, so the load cannot depend on the index
    // changing.
    files->openImageFiles(paths({"e.tif"}));
    EXPECT_EQ(files->reads["e.tif"], 2) << "a second open loads image 0 again";
}

// Each image keeps its own filter stack and undo history; a new image starts with a copy.
TEST_F(ControllerTest, EveryImageKeepsItsOwnStackAndHistory) {
    files->openImageFiles(paths({"a.tif", "b.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    const auto first = stack();
    ASSERT_EQ(first.size(), 1u);
    // The value starts at 0.5, which is what the undo further down brings back.
    setFloat(first[0], "amount", 0.8f);
    const auto historyA = files->commandManager.get();
    EXPECT_GE(historyA->numCommands(), 1u);

    select(1);
    const auto second = stack();
    ASSERT_EQ(second.size(), 1u);
    // The first visit to b.tif copies the stack of a.tif: the modules are different objects with
    // the same setting, 0.8. Sharing them would let an edit of one image change the other.
    EXPECT_NE(second[0], first[0]);
    EXPECT_FLOAT_EQ(floatOf(second[0], "amount"), 0.8f);
    const auto historyB = files->commandManager.get();
    EXPECT_NE(historyB, historyA);
    // Two edits give this history a step of its own to undo, from 0.3 to 0.2, which cannot be
    // mistaken for the step from 0.8 to 0.5 in the history of a.tif.
    setFloat(second[0], "amount", 0.2f);
    setFloat(second[0], "amount", 0.3f);

    select(0);
    // Coming back yields the very same module objects, not new copies, so the commands in that
    // image's history still act on the modules in use.
    EXPECT_EQ(stack(), first);
    EXPECT_FLOAT_EQ(floatOf(first[0], "amount"), 0.8f);
    EXPECT_EQ(files->commandManager.get(), historyA);
    files->undo();
    EXPECT_FLOAT_EQ(floatOf(first[0], "amount"), 0.5f);

    select(1);
    EXPECT_EQ(stack(), second);
    files->undo();
    EXPECT_FLOAT_EQ(floatOf(second[0], "amount"), 0.2f);
    files->redo();
    EXPECT_FLOAT_EQ(floatOf(second[0], "amount"), 0.3f);
    EXPECT_EQ(str(files->historyStateName.get()), "INITIAL STATE");
}

TEST_F(ControllerTest, AFailedLoadReturnsToTheImageShownBeforeAndLoadsItOnce) {
    files->openImageFiles(paths({"a.tif", "bad.tif", "c.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    const auto stackA = stack();
    LogCapture log;
    select(1);
    EXPECT_EQ(log.count("Could not load image: 'bad.tif'.", lumo::debug::ERROR), 1);
    EXPECT_EQ(application.errors, std::vector<std::string>{"Could not load Image"});
    EXPECT_EQ(files->imageFilePaths(), paths({"a.tif", "c.tif"}));
    EXPECT_EQ(files->imageCount.get(), 2u);
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    EXPECT_TRUE(files->imageAvailable.get());
    // One read is from opening and one from the return after the failure; a third would mean that
    // the image was loaded twice on the way back.
    EXPECT_EQ(files->reads["a.tif"], 2);
    EXPECT_EQ(stack(), stackA);

    // With bad.tif removed, index 1 is now c.tif. Visiting it and returning shows that the records
    // still match their paths after the removal.
    select(1);
    select(0);
    EXPECT_EQ(stack(), stackA) << "the image after the failed one keeps its own stack";
    EXPECT_TRUE(application.results.empty());
}

TEST_F(ControllerTest, AFailedFirstOrLastImageGivesWayToItsNeighbour) {
    files->openImageFiles(paths({"bad1.tif", "b.tif", "bad2.tif"}));
    // No image was shown before bad1.tif failed, so there is none to return to; b.tif moves into
    // index 0 and is loaded for the first time.
    EXPECT_EQ(files->imageFilePaths(), paths({"b.tif", "bad2.tif"}));
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    EXPECT_EQ(files->reads["b.tif"], 1);
    select(1);
    EXPECT_EQ(files->imageFilePaths(), paths({"b.tif"}));
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    // The failed image was the last one, so the controller goes back to b.tif and reads it again.
    EXPECT_EQ(files->reads["b.tif"], 2);
    EXPECT_TRUE(application.results.empty());
}

// The removal moves the images after the failed one down a place; the one shown comes back.
TEST_F(ControllerTest, AFailedLoadBeforeTheShownImageReturnsToThatImage) {
    files->openImageFiles(paths({"a.tif", "bad.tif", "c.tif", "d.tif"}));
    select(3);
    list().appendFilterModuleByName(L("Tone"));
    const auto stackD = stack();
    select(1);
    EXPECT_EQ(files->imageFilePaths(), paths({"a.tif", "c.tif", "d.tif"}));
    // d.tif was at index 3 and stands at 2 once bad.tif is gone from index 1. Restoring the old
    // number would point past the end of the three remaining images.
    EXPECT_EQ(files->currentImageIndex.get(), 2u);
    EXPECT_EQ(files->reads["d.tif"], 2);
    EXPECT_EQ(stack(), stackD);
}

TEST_F(ControllerTest, WhenNoImageLoadsTheWindowIsCancelled) {
    files->openImageFiles(paths({"bad1.tif", "bad2.tif"}));
    EXPECT_EQ(files->imageCount.get(), 0u);
    // Each failing image reports its own error, and once the list is empty the window ends with 2,
    // the result of a cancel.
    EXPECT_EQ(application.errors.size(), 2u);
    EXPECT_EQ(application.results, std::vector<int>{2});
}

TEST_F(ControllerTest, OkSavesTheCurrentImageFirstWithNumberedTitles) {
    struct Case {
        uint64_t current;
        std::vector<std::string> order;
    };
    // The expected orders are the opened list with its first and current entries exchanged: for
    // index 2, a b c becomes c b a, and for index 1 it becomes b a c.
    for (const Case& c :
         {Case{2, {"c.tif", "b.tif", "a.tif"}}, Case{1, {"b.tif", "a.tif", "c.tif"}}}) {
        files->openImageFiles(paths({"a.tif", "b.tif", "c.tif"}));
        select(c.current);
        // The same controller serves both cases, so the records of the previous round are cleared.
        files->saved.clear();
        application.results.clear();
        files->onOk();
        ASSERT_EQ(files->saved.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(files->saved[k].first, c.order[k]);
            // The number counts saves in the order they are made, not positions in the list: with
            // index 2 current, c.tif is titled 1 / 3.
            EXPECT_EQ(files->saved[k].second, "Saving image ( " + std::to_string(k + 1) + " / 3 )");
        }
        EXPECT_EQ(application.results, std::vector<int>{1});
    }
}

TEST_F(ControllerTest, ASingleImageAndSaveAsCarryNoNumber) {
    files->openImageFiles(paths({"a.tif", "b.tif"}));
    application.answerFile = L("copy.jpg");
    files->saveImageAs();
    // Two images are open, but only the current one is written, which is why the title has no
    // number.
    ASSERT_EQ(files->saved.size(), 1u);
    EXPECT_EQ(files->saved[0],
              std::make_pair(std::string("copy.jpg"), std::string("Saving image")));
    // The chosen name stays with the image as its target, so a later save goes to the copy.
    EXPECT_EQ(str(files->targetFileName(0)), "copy.jpg");
    // Index 5 is past the end of the list and gives an empty name.
    EXPECT_TRUE(files->targetFileName(5).empty());
    EXPECT_FALSE(files->saveImage(2, 0));

    files->openImageFiles(paths({"a.tif"}));
    files->saved.clear();
    files->onOk();
    ASSERT_EQ(files->saved.size(), 1u);
    EXPECT_EQ(files->saved[0].second, "Saving image");
}

TEST_F(ControllerTest, AFailedSaveIsShownAndKeepsTheWindowOpen) {
    // With no image open, OK neither saves nor closes the window.
    files->onOk();
    EXPECT_TRUE(application.results.empty()) << "nothing to save";

    files->openImageFiles(paths({"a.tif", "b.tif"}));
    files->failWrites = true;
    files->onOk();
    EXPECT_TRUE(application.results.empty());
    // The first failure does not stop the run: the second image is attempted too and reports its
    // own error. The window stays open because not every save succeeded.
    ASSERT_EQ(application.errors.size(), 2u);
    EXPECT_EQ(application.errors[0],
              "File cannot be written. Please check to ensure you have write access. The "
              "location that the file was tried to access was 'a.tif'.");
}

// A module that cannot be made again would leave the saved image without it.
TEST_F(ControllerTest, AnImageWhoseFiltersCannotBeMadeIsNotSaved) {
    files->openImageFiles(paths({"a.tif", "b.tif"}));
    list().appendFilterModuleByName(L("Tone"));
    const auto all = modules.manager;
    const lumo::util::SharedPtr<fm::FilterModuleManager> withoutTone(new fm::FilterModuleManager);
    // Swapped in only after Tone is in the stack. b.tif has not been shown, so saving it needs new
    // copies of the modules, and this manager cannot make them.
    files->filterModuleManager = withoutTone;
    EXPECT_FALSE(files->saveAllImages());
    ASSERT_EQ(files->saved.size(), 1u) << "the shown image renders its own modules";
    ASSERT_EQ(application.errors.size(), 1u);
    EXPECT_NE(application.errors[0].find("Tone"), std::string::npos) << application.errors[0];
}

void setCurve(const fm::IFilterModule::Ptr& module, const char* name, float low, float gamma) {
    using Data = lumo::pluginfilter::LacDataValue::Data;
    // The cast is to a reference, so naming a parameter of another type throws std::bad_cast
    // instead of going on with a null pointer.
    auto& curve = dynamic_cast<lumo::pluginfilter::LacDataValue&>(*parameter(module, name).value());
    // The curve runs from (low, 0) to (1, 1) with the given gamma; a raised low point or a gamma
    // other than 1 is what makes the stack change the picture.
    curve.set(Data(Data::Point(low, 0.0f), Data::Point(1.0f, 1.0f), nullptr, 0, gamma));
}

using RGBA32F = lumo::filtering::kit::Flat<lumo::imaging::PfRGBA32F>;

RGBA32F pixelsOf(const lumo::imaging::Image::Ptr& image) {
    return lumo::filtering::kit::toFlat<lumo::imaging::PfRGBA32F>(image);
}

// An image saved without being shown is rendered with copies of the filters; the saved pixels
// are the full-size level of its preview.
TEST_F(ControllerTest, TheFinalRenderEqualsThePreviewsFullSizeLevel) {
    files->openImageFiles(paths({"a.tif", "b.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    list().appendFilterModuleByName(L("Tone"));
    setCurve(stack()[0], "lacdataRGB", 0.2f, 0.6f);
    setCurve(stack()[1], "lacdataR", 0.1f, 1.8f);
    // Equals the default width and height of FileController, so the level selected is the
    // full-size one.
    const lumo::math::Vec2i full(24, 16);
    const RGBA32F shownA = pixelsOf(files->imageHandler.get()->selectResultLevel(full, 0));
    const RGBA32F inputA = pixelsOf(files->imageHandler.get()->selectInputLevel(full, 0));
    // Guards the comparisons below: if the filters had no effect, they would pass even for an
    // image saved without its stack.
    EXPECT_FALSE(lumo::filtering::kit::sameBits(shownA.samples, inputA.samples))
        << "the stack changes the picture";

    // a.tif is current and therefore saved first, so savedImages[0] is a.tif and savedImages[1] is
    // b.tif, which has not been shown at this point.
    ASSERT_TRUE(files->saveAllImages());
    ASSERT_EQ(files->savedImages.size(), 2u);
    EXPECT_TRUE(
        lumo::filtering::kit::sameBits(pixelsOf(files->savedImages[0]).samples, shownA.samples));
    // Shown only after the save, so the saved pixels of b.tif came from copied filters and are now
    // checked against its own preview.
    select(1);
    ASSERT_EQ(stack().size(), 2u);
    const RGBA32F shownB = pixelsOf(files->imageHandler.get()->selectResultLevel(full, 0));
    EXPECT_TRUE(
        lumo::filtering::kit::sameBits(pixelsOf(files->savedImages[1]).samples, shownB.samples));
    // Both files load the same ramp and b.tif starts with a copy of the stack, so the two previews
    // must agree bit for bit.
    EXPECT_TRUE(lumo::filtering::kit::sameBits(shownB.samples, shownA.samples));
}

TEST_F(ControllerTest, TheShownHistogramIsTheFiltersResultOnTheSmallLevel) {
    // Large enough for a reduced level that still measures at least 100 by 100; the default 24 by
    // 16 picture has none.
    files->width = 400;
    files->height = 300;
    files->openImageFiles(paths({"a.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    list().appendFilterModuleByName(L("Tone"));
    setCurve(stack()[0], "lacdataRGB", 0.2f, 0.6f);
    setCurve(stack()[1], "lacdataG", 0.1f, 1.8f);

    pc::HistogramControl control;
    int deliveries = 0;
    control.histogramChanged.connect([&deliveries] { ++deliveries; });
    // Marks the histogram stale by hand, because requestUpdate() computes only when the image has
    // changed since the last computation.
    files->imageHandler.get()->screenScaledImage()->changed.emit();
    control.requestUpdate();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The computation starts after a delay on the pool and is delivered on the main thread, so the
    // loop keeps pumping events. The limit of 30 seconds turns a lost notification into a failure
    // instead of a hang.
    while (deliveries == 0 && std::chrono::steady_clock::now() < end) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(deliveries, 1);

    const auto handler = files->imageHandler.get();
    const auto level = handler->selectResultLevel(lumo::math::Vec2i(100, 100), 0);
    ASSERT_GE(level->size().x, 100);
    ASSERT_GE(level->size().y, 100);
    ASSERT_LT(level->size().x, 400) << "a smaller level than the full size is measured";
    const auto filter =
        lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::HistogramFilter);
    // Set to the control's 256 bins, so that bin i here and bin i there cover the same range.
    filter->writeLock()->setParameter(String("histogramWidth"), 256.0f);
    const RGBA32F expected = pixelsOf(filter->readLock()->createResultImage({level}));
    const RGBA32F input = pixelsOf(filter->readLock()->createResultImage(
        {handler->selectInputLevel(lumo::math::Vec2i(100, 100), 0)}));
    EXPECT_FALSE(lumo::filtering::kit::sameBits(expected.samples, input.samples))
        << "the stack changes the histogram";
    const auto shown = control.histogram();
    ASSERT_TRUE(shown);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Exact equality is right for these floats: the same filter runs on the same level, so
            // any difference means another level or other settings were measured.
            ASSERT_EQ(shown->pixel(i, 0)[c], expected.at(i, 0, c)) << i << " " << c;
        }
    }
}

TEST_F(ControllerTest, APresetSetsTheStackOnceTheImageIsShown) {
    // Builds the preset by hand: a name in the "general" section, then Levels at 0.9 and Tone,
    // serialized in the order in which the stack is expected to hold them.
    const auto warm = lumo::util::SharedPtr<pc::FilterModuleXMLConfiguration>(
        new pc::FilterModuleXMLConfiguration);
    warm->setProperty(L("general"), L("name"), L("Warm"), true);
    const auto levels = modules.make("Levels");
    setFloat(levels, "amount", 0.9f);
    files->filterModuleSerializer->serializeModule(levels, *warm, true);
    files->filterModuleSerializer->serializeModule(modules.make("Tone"), *warm, true);
    files->presetDataController->addPresets({warm}, pc::BuiltIn);

    list().setCurrentPresetName(L("Before"));
    list().applyPreset(L("Warm"), true);
    // Before an image is open, applying a preset changes neither the stack nor the current preset
    // name.
    EXPECT_TRUE(stack().empty()) << "no image yet";
    EXPECT_EQ(str(list().currentPresetName()), "Before");

    files->openImageFiles(paths({"a.tif"}));
    list().applyPreset(L("Warm"), true);
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_FLOAT_EQ(floatOf(stack()[0], "amount"), 0.9f);
    EXPECT_EQ(str(list().currentPresetName()), "Warm");
    const auto installed = stack();
    // Moves the value away from 0.9, so the next call has something to restore; the module objects
    // must survive it.
    setFloat(installed[0], "amount", 0.1f);
    list().applyPreset(L("Warm"), false);
    EXPECT_EQ(stack(), installed) << "the same filters take the preset's settings in place";
    EXPECT_FLOAT_EQ(floatOf(installed[0], "amount"), 0.9f);
    // No preset of this name was added, so the call leaves the current name alone.
    list().applyPreset(L("Cold"), false);
    EXPECT_EQ(str(list().currentPresetName()), "Warm");
}

TEST_F(ControllerTest, AnImageWhoseFiltersCannotBeCopiedIsNotOpened) {
    files->openImageFiles(paths({"a.tif", "b.tif"}));
    list().appendFilterModuleByName(L("Tone"));
    const auto stackA = stack();
    // An empty manager set after Tone was added: the first visit to b.tif has to copy the stack of
    // a.tif, and that copy now fails.
    files->filterModuleManager =
        lumo::util::SharedPtr<fm::FilterModuleManager>(new fm::FilterModuleManager);
    select(1);
    ASSERT_EQ(application.errors.size(), 1u);
    EXPECT_NE(application.errors[0].find("Tone"), std::string::npos);
    // Handled like a failed load: b.tif leaves the list and a.tif returns with its existing
    // modules, which need no new copies.
    EXPECT_EQ(files->imageFilePaths(), paths({"a.tif"}));
    EXPECT_EQ(files->currentImageIndex.get(), 0u);
    EXPECT_TRUE(files->imageAvailable.get());
    EXPECT_EQ(stack(), stackA);
}

std::string metaDate(int64_t millisFromNow) {
    // The timestamp counts milliseconds, so the sum is divided by 1000 to give the seconds time_t
    // holds here.
    const std::time_t at = static_cast<std::time_t>(
        (lumo::time::Timestamp::now().unitsFromRefTime() + millisFromNow) / 1000);
    std::tm parts{};
    // Local time, since the text written below carries no time zone. It takes 19 characters and
    // the terminator, well within the buffer.
    localtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

TEST_F(ControllerTest, AFileIsCountedOnceWithItsAge) {
    // Set up before the first open, because opening shows image 0 and already counts it.
    const auto collection = lumo::stats_report::MetricCollection::Init();
    constexpr int64_t hour = 3600000;
    // Ages are whole days cut off toward zero: 36 hours ahead is -1.5 and gives -1, 12 hours ahead
    // is -0.5 and gives 0, 23 hours ago gives 0, and 366 days less one hour gives 365.
    files->dates = {{"future36.tif", metaDate(36 * hour)},
                    {"past23.tif", metaDate(-23 * hour)},
                    {"future12.tif", metaDate(12 * hour)},
                    {"year.tif", metaDate(-366 * 24 * hour + hour)}};
    files->openImageFiles(
        paths({"future36.tif", "past23.tif", "future12.tif", "undated.tif", "year.tif"}));
    // Opening has shown image 0, so the last two steps are repeat visits; the total of 5 proves
    // that they add nothing.
    for (uint64_t i : {1, 2, 3, 4, 0, 1}) {
        select(i);
    }
    const auto count = [](const char* name) {
        return lumo::stats_report::MetricCollection::GetCountMetric(name)->value();
    };
    EXPECT_EQ(count("ImageCount8"), 5);
    // One of the two is future36.tif; the other is undated.tif, as a file without a date is
    // counted under -1.
    EXPECT_EQ(count("IMAGE_AGE_-1"), 2);
    EXPECT_EQ(count("IMAGE_AGE_0"), 2);
    EXPECT_EQ(count("IMAGE_AGE_365"), 1);
}

}  // namespace base_application_controller_test
