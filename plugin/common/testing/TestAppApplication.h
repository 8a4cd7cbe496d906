#pragma once

#include <memory>

#include "plugin/common/base/app/BaseApplication.h"

namespace stack_testing {
class StackModules;
}

namespace lumo::testapp {

// The test product's application: the framework's window over the two test filter modules
// ("Levels" and "Tone") and the original image.
class TestAppApplication : public plugin_common::BaseApplication {
public:
    TestAppApplication(const util::SharedPtr<plugin_common::PluginConstantsStore>& store,
                       const util::SharedPtr<eos::SystemInformation>& systemInformation);
    ~TestAppApplication() override;

    // The desktop's profile of the screen, kept on the root window on X; sRGB without one.
    util::SharedPtr<const icc::ColorProfile> screenColorProfile(const eos::Screen& screen) override;

protected:
    void createApplicationController() override;
    void createMainWindowForm() override;

private:
    std::unique_ptr<stack_testing::StackModules> _modules;
};

}  // namespace lumo::testapp
