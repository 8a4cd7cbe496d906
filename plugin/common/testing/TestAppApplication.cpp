/*
 * Plugs the test product's own parts into the framework's application: the screen's colour
 * profile, the controller and the window form. The two create methods override hooks and fill
 * members that the base class holds. The test filter modules are made in the constructor, so they
 * exist before the controller they are installed into.
 */
#include "plugin/common/testing/TestAppApplication.h"

#include "common/libs/stdlib/debug/Log.h"
#include "icc/ColorProfile.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/tests/StackTestModules.h"
#include "plugin/common/testing/DisplayProfile.h"
#include "plugin/common/testing/TestAppApplicationController.h"
#include "plugin/common/testing/TestAppWindowForm.h"

namespace lumo::testapp {

namespace {

// A run of the editing window, not the About request.
constexpr uint32_t kEditingRun = 1;

}  // namespace

TestAppApplication::TestAppApplication(
    const util::SharedPtr<plugin_common::PluginConstantsStore>& store,
    const util::SharedPtr<eos::SystemInformation>& systemInformation)
    : BaseApplication(store, kEditingRun, systemInformation),
      _modules(new stack_testing::StackModules) {}

// Defined here because the header only forward-declares StackModules, and the unique_ptr needs the
// complete type to delete it.
TestAppApplication::~TestAppApplication() = default;

util::SharedPtr<const icc::ColorProfile> TestAppApplication::screenColorProfile(
    const eos::Screen& screen) {
    // An invalid screen is looked up as X screen 0. An empty profile fails the condition and falls
    // through to sRGB.
    if (const auto profile = displayProfile(screen.valid ? screen.index : 0)) {
        LUMO_LOGF(DEBUG, "Loading the profile of displayID '%*' from the root window.") %
            screen.displayID();
        return profile;
    }
    LUMO_LOGF(ERROR, "Did not get a color profile for the screen. Defaulting to sRGB.");
    return icc::ColorProfile::standard(icc::kSRGB);
}

void TestAppApplication::createApplicationController() {
    _applicationController = TestAppApplicationController::create(*this);
    if (applicationController()) {
        _modules->install(*applicationController());
    }
}

void TestAppApplication::createMainWindowForm() {
    _mainWindowForm = util::SharedPtr<plugin_common::BaseWindowForm>(new TestAppWindowForm);
    _mainWindowForm->initialize();
}

}  // namespace lumo::testapp
