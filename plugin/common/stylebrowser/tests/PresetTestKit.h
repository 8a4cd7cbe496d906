#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetFolders.h"

namespace preset_testing {

namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;
using String = lumo::text::FastString<char>;
using Stack = lumo::util::SharedPtr<pc::FilterModuleXMLConfiguration>;

// The film product's run with a temporary preferences home and a controller that records
// the errors shown to the user; the data controller is made by the test.
class ErrorRecordingController : public gui_test_kit::RecordingController {
public:
    void showError(const String& text) override { errors.push_back(str(text)); }
    std::vector<std::string> errors;
};

class PresetTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        recorder = new ErrorRecordingController;
        controller = recorder;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(recorder);
        pc::ApplicationController::setInstance(controllerRef);
        home.reset(new TempSettingsHome);
    }
    void TearDown() override {
        if (controller) {
            controller->presetDataController = lumo::util::SharedPtr<pc::PresetDataController>();
        }
        home.reset();
        PanelTest::TearDown();
    }
    // The data controller of the run, registered with the application controller and loaded.
    pc::PresetDataController& data() {
        if (!controller->presetDataController) {
            controller->presetDataController = lumo::util::SharedPtr<pc::PresetDataController>(
                new pc::PresetDataController(*controller));
            controller->presetDataController->startLoading();
            controller->presetDataController->waitForLoading();
        }
        return *controller->presetDataController;
    }

public:
    static Stack stack(const char* name = nullptr) {
        Stack s(new pc::FilterModuleXMLConfiguration);
        if (name) {
            s->setProperty(L("general"), L("name"), L(name), true);
        }
        return s;
    }

protected:
    // A preset file of the product in `folder` (below the product's preferences folder); a
    // null name leaves the general group's name empty.
    std::string writePresetFile(const std::string& folder, const std::string& file,
                                const char* name, const char* root = "Marlow2_preset") {
        Stack s = stack(name ? name : "");
        s->setRootName(L(root));
        const std::string path = std::string(pc::presetUserFilesFolder().c_str()) + folder;
        lumo::filesystem::createDirectories(String(path));
        EXPECT_TRUE(s->writeToFile(String(path + "/" + file), true));
        return path + "/" + file;
    }
    static std::vector<std::string> names(const std::vector<pc::Preset::Ptr>& presets) {
        std::vector<std::string> out;
        for (const auto& p : presets) {
            out.push_back(str(p->name()));
        }
        return out;
    }
    static std::string leafOf(const pc::Preset::Ptr& p) {
        return str(lumo::filesystem::leaf(p->filePath()));
    }

    ErrorRecordingController* recorder = nullptr;
    std::unique_ptr<TempSettingsHome> home;
};

}  // namespace preset_testing
