/*
 * Provides a fixture that runs the real application controller without files or dialogs.
 * RecordingApplication takes the place of the application and notes exit results, error texts and
 * file filters, while FileController generates pictures instead of reading them and stores what
 * would have been written. ControllerTest builds both afresh for each test and installs the
 * controller as the shared instance. Tests steer it through the public fields, such as
 * answerFiles, dates and failWrites, and then compare the recorded values.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "imaging/ImageData.h"
#include "imgio/ImageMetaData.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/base/app/tests/StackTestModules.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

// The real application controller over images held in memory: reading and writing are the
// two operations a product replaces, so the test replaces them and records what was asked.
namespace app_controller_testing {

namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;
using String = lumo::text::FastString<char>;

// The application side: records the window results, the errors and the dialogs' filters.
class RecordingApplication : public pc::BaseApplication {
public:
    void exitApplication(int result) override { results.push_back(result); }
    void showErrorMessage(const String& text) override { errors.push_back(str(text)); }
    void openSettings() override { ++settingsOpened; }
    lumo::gui::Window* mainWindow() override { return nullptr; }
    uint32_t runMode() const override { return mode; }
    // Stands in for the file dialog: it keeps the filters it was offered and returns the answer
    // the test prepared.
    std::vector<String> askForImageFiles(const FileFilters& filters) override {
        askedFilters = filters;
        return answerFiles;
    }
    String askForImageFile(const FileFilters& filters, const String&) override {
        askedFilters = filters;
        return answerFile;
    }
    void takeScreenshot(const String&) override {}

    std::vector<int> results;
    std::vector<std::string> errors;
    int settingsOpened = 0;
    uint32_t mode = 0;
    std::vector<String> answerFiles;
    String answerFile;
    FileFilters askedFilters;
};

// An 8-bit RGB picture whose channels ramp differently across it.
inline lumo::imaging::Image::Ptr rampPicture(int width, int height) {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Width and height must each be at least 2, or these divisions are by zero. At 24 by
            // 16 the last pixel (23, 15) gets 255, 255 and 38 * 127 / 38 = 127.
            data->pixel(x, y)[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            data->pixel(x, y)[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            data->pixel(x, y)[2] = static_cast<uint8_t>((x + y) * 127 / (width + height - 2));
        }
    }
    return lumo::imaging::Image::create(data);
}

class FileController : public pc::BaseApplicationController {
public:
    explicit FileController(pc::BaseApplication& application)
        : BaseApplicationController(application, lumo::util::SharedPtr<pc::BaseFactory>()) {}

    // Paths starting with "bad" fail to load; every other loads a ramp of `width` by `height`.
    pc::ImageLoadResult::Ptr readImageFile(const String& path) override {
        // Counted before the failure check, so failed attempts show up in `reads` as well.
        ++reads[str(path)];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (str(path).rfind("bad", 0) == 0) {
            return pc::ImageLoadResult::Ptr();
        }
        const auto metaData =
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(new lumo::imgio::ImageMetaData);
        const auto taken = dates.find(str(path));
        // Only paths listed in `dates` get a capture date; the others load with metadata that
        // lacks the property.
        if (taken != dates.end()) {
            metaData->setProperty(L("exif:DateTimeOriginal"), String(taken->second));
        }
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            path, rampPicture(width, height), metaData, lumo::icc::ColorProfile::Ptr()));
    }
    void writeSaveResult(const pc::ImageLoadResult::Ptr& result, const String& title,
                         lumo::imaging::RawPixelFormat) override {
        // Throws before anything is recorded, so a failed write leaves `saved` and `savedImages`
        // unchanged.
        if (failWrites) {
            throw lumo::Exception("disk full");
        }
        saved.emplace_back(str(result->fileName), str(title));
        savedImages.push_back(result->image);
    }
    std::map<std::string, int> reads;
    std::map<std::string, std::string> dates;
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<lumo::imaging::Image::Ptr> savedImages;
    bool failWrites = false;
    int width = 24;
    int height = 16;
};

class ControllerTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        lumo::testkit::usePool(2);
        PanelTest::SetUp();
        // Lets go of the panel fixture's controller before make() installs the real one as the
        // shared instance.
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        colorSpaces = pc::WorkingColorSpaceManager::create();
        colorSpaces->setUseInputAsWorkingColorSpace(true);
        // A static reset, so sticky state loaded by one test does not count as loaded in the next.
        pc::IStickyness::resetStickyStatesLoaded();
        make();
    }
    void TearDown() override {
        // The controller goes before the color space manager that was created ahead of it, the
        // reverse of SetUp.
        release();
        colorSpaces = pc::WorkingColorSpaceManager::Ptr();
        PanelTest::TearDown();
    }
    // `ref` takes ownership at once and `files` stays a plain pointer for access to the test
    // fields. The modules are installed before the list controller and the undo adapter are
    // created on top of them.
    void make() {
        files = new FileController(application);
        ref = lumo::util::SharedPtr<pc::ApplicationController>(files);
        pc::ApplicationController::setInstance(ref);
        modules.install(*files);
        files->filterModuleListController = pc::FilterModuleListControllerBase::create();
        undo.reset(new pc::FilterModuleUndoAdapter(*files));
    }
    void release() {
        // The adapter was built on *files, so it is destroyed before the reference to that
        // controller is dropped.
        undo.reset();
        ref = lumo::util::SharedPtr<pc::ApplicationController>();
        files = nullptr;
    }
    std::vector<String> paths(std::initializer_list<const char*> names) {
        std::vector<String> out;
        for (const char* name : names) {
            out.push_back(L(name));
        }
        return out;
    }
    pc::FilterModuleListControllerBase& list() { return *files->filterModuleListController; }
    pc::ApplicationController::ModuleList stack() { return files->filterModuleList.get(); }
    void select(uint64_t index) { files->currentImageIndex.set(index); }

    RecordingApplication application;
    FileController* files = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> ref;
    pc::WorkingColorSpaceManager::Ptr colorSpaces;
    stack_testing::StackModules modules;
    std::unique_ptr<pc::FilterModuleUndoAdapter> undo;
};

}  // namespace app_controller_testing
