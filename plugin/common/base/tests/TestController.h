/*
 * Provides a controller that tests can construct without an application. It overrides the
 * operations with empty bodies or neutral results and inherits the rest from
 * ApplicationController, including state such as imageAvailable, which the overlay tests set
 * directly to drive the code that listens to it. The one operation that leaves a trace is
 * setImageFileName.
 */
#pragma once

#include <utility>
#include <vector>

#include "plugin/common/base/ApplicationController.h"

namespace plugin_base_testing {

// A controller whose operations do nothing but record renamed images: the state alone, as the
// logic tests need it.
class TestController : public lumo::plugin_common::ApplicationController {
public:
    void executeCommand(const lumo::util::SharedPtr<lumo::plugin_common::scripting::Command>&,
                        uint64_t) override {}
    lumo::util::SharedPtr<lumo::plugin_common::scripting::Command> createCommand(
        const String&) override {
        // An empty pointer, so logic that goes on to use the created command can't be tested with
        // this class.
        return lumo::util::SharedPtr<lumo::plugin_common::scripting::Command>();
    }
    void applyUiState(const lumo::plugin_common::UiStateFlags&) override {}
    // Leaves the flags as the caller passed them in, so they need sensible values beforehand.
    void fillUiState(lumo::plugin_common::UiStateFlags&) override {}
    void cancel() override {}
    void finish() override {}
    void onOk() override {}
    void openImages() override {}
    void saveImageAs() override {}
    void saveFilterStateAsPreset() override {}
    void showHelp() override {}
    void applySelectively() override {}
    void reserved() override {}
    void showSettingsDialog() override {}
    void undo() override {}
    void redo() override {}
    void toggleSidePanels() override {}
    void cycleBackgroundColor() override {}
    void showError(const String&) override {}
    // There is no window, factory or control factory behind this controller; code under test has
    // to do without them.
    lumo::gui::Window* mainWindow() override { return nullptr; }
    bool isAboutRun() override { return false; }
    void beginImageFilterSetup() override {}
    void endImageFilterSetup() override {}
    lumo::plugin_common::BaseFactory* factory() override { return nullptr; }
    lumo::plugin_common::OnImageControlFactory* createOnImageControlFactory() override {
        return nullptr;
    }
    int expandedFilterSectionFor(const ModuleList&) override { return 0; }
    // Answers false and keeps no pointer, so the element is never called back from here.
    bool registerStatefulUiElement(lumo::plugin_common::StatefulUiElement*) override {
        return false;
    }
    bool unregisterStatefulUiElement(lumo::plugin_common::StatefulUiElement*) override {
        return false;
    }
    lumo::util::SharedPtr<lumo::plugin_common::UiStateFlags> collectUiStateFlags() override {
        // Empty rather than a set of default flags, so a caller has to check it before use.
        return lumo::util::SharedPtr<lumo::plugin_common::UiStateFlags>();
    }
    void applyUiStateFlags(const lumo::plugin_common::UiStateFlags&) override {}
    void setImageFileName(uint64_t imageIndex, const String& path) override {
        // Appends without looking for an earlier entry: renaming the same image twice leaves two
        // pairs, and the last one is the current name.
        renamedImages.emplace_back(imageIndex, path);
    }
    // What `setImageFileName` recorded, in order.
    std::vector<std::pair<uint64_t, String>> renamedImages;
};

}  // namespace plugin_base_testing
