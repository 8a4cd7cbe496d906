#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/app/BaseApplication.h"

namespace lumo::sorrel {

class FilterItemNameStore;
class OrlenApplicationController;

// The film product's application: its controller with the product's filter modules, list
// controller and serializer, its window form and shortcuts (K shows the Camera Kit), tiles of
// 512 on CPU and GPU unless the settings say otherwise, and at every start the suite's
// "Startup"/"ShowMLW2PromoScreen" cleared. Main thread only.
class OrlenApplication : public plugin_common::BaseApplication {
public:
    // The name store is held for the application's whole life.
    OrlenApplication(const util::SharedPtr<plugin_common::PluginConstantsStore>& store,
                     uint32_t runMode,
                     const util::SharedPtr<eos::SystemInformation>& systemInformation,
                     const util::SharedPtr<FilterItemNameStore>& names);
    ~OrlenApplication() override;

    void init() override;

protected:
    void createApplicationController() override;
    void createMainWindowForm() override;
    void createKeyboardInteractionLayer(gui::GenericViewport* viewport) override;
    int defaultGPUPreferredTileSize() const override;
    int defaultCPUPreferredTileSize() const override;

    // Registers `controller` as the process's controller, gives it the product's list
    // controller, module registry and serializer, and keeps it.
    void wireProductServices(const util::SharedPtr<OrlenApplicationController>& controller);

private:
    util::SharedPtr<FilterItemNameStore> _names;
};

}  // namespace lumo::sorrel
