#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"

namespace lumo::eos {
class ModuleMac;
}
namespace lumo::plugin_common {
class InitCleanupBase;
class PluginConstantsStore;
}  // namespace lumo::plugin_common

namespace lumo::sorrel {

class OrlenApplicationPhotoshop;

// The film product's host object for one filter run: it makes the product application over
// the bundle's resources, runs it with its window, silently or for the About box, and records
// the dialog result, the settings and the camera's name when it goes. Main thread only.
class PhotoshopBrisa : public photoshop::PhotoshopFilterInterface {
public:
    // The suffix of the recorded camera name.
    static const char* const kNameSuffix;

    PhotoshopBrisa(const photoshop::PhotoshopFilterRecord::Ptr& record, intptr_t* data,
                   int16_t* result);
    ~PhotoshopBrisa() override;

    int32_t runAbout() override;
    int32_t runInteractive() override;
    int32_t runScripted() override;
    // RGB colour and RGB 48.
    bool isImageModeSupported(int16_t mode) const override;
    // The developer setting "INTERN"/"maxMemPS": 0 without it.
    int64_t requiredBufferSpace(int64_t maxSpace) const override;

    // The bundle folder that holds this code; empty outside a bundle.
    static std::string bundleFolder();

private:
    // Creates the application unless there is one; false after its ExitException.
    bool ensureApplication();
    // The recorded settings into the application, on the main thread while the window shows.
    void restoreRecordedSettings();
    void recordAtTeardown();

    int32_t _windowResult = 0;
    util::SharedPtr<eos::ModuleMac> _module;
    util::SharedPtr<plugin_common::PluginConstantsStore> _constants;
    util::SharedPtr<plugin_common::InitCleanupBase> _initCleanup;
    util::SharedPtr<OrlenApplicationPhotoshop> _app;
};

}  // namespace lumo::sorrel
