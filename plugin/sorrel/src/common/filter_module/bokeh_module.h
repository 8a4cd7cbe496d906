#pragma once

#include <vector>

#include "plugin/common/base/OverlayManager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

namespace lumo::gui {
class MultiToggleButtonGroup;
}

namespace lumo::sorrel {

class OrlenSpinbox;

// The bokeh blur: its sharp area an ellipse or a tilt-shift band, chosen by "radius_mode",
// each with its own on-image control of which only the chosen one is shown, and a dezoraza
// shape stepped through a spin box with its live preview. The module shows its controls itself.
class BokehModule : public OrlenFilterModule {
public:
    ~BokehModule() override;

    void initialize(const String& id) override;
    UserInterface createUserInterface() override;
    void showStandardOnImageControls() override;
    void randomize(bool includeDiscrete, float amount) override;

    virtual plugin_common::OICInterface* createEllipseControl();
    virtual plugin_common::OICInterface* createTiltShiftControl();

    // A stored style other than 0 counts as the tilt-shift band.
    bool isEllipseStyle();
    // The stored dezoraza shape, kept to the eleven shapes 0 to 10.
    int dezorazaType();
    void selectPreviousDezorazaType();
    void selectNextDezorazaType();

private:
    gui::Widget* createPanel(plugin_common::OICInterface* ellipse,
                             plugin_common::OICInterface* tiltShift);
    gui::Widget* createStyleRow();
    void syncStyleButtons(gui::MultiToggleButtonGroup* group);
    void refreshDezorazaPreview(OrlenSpinbox* spinbox);
    void updateDezorazaSliders(gui::Widget* rotation, gui::Widget* variation);
    void showCurrentStyleControl();
    void onRadiusModeChanged();

    plugin_common::OverlayManager::Id _ellipseOverlayListId = 0;
    plugin_common::OverlayManager::Id _tiltShiftOverlayListId = 0;
    plugin_common::ScopedConnection _styleConnection;
    std::vector<plugin_common::ScopedConnection> _panelConnections;
    // Ends with the module, though the model may outlive it.
    plugin_common::ScopedConnection _radiusModeConnection;
};

filtermodule::IFilterModule::Ptr createBokehModule(const OrlenFilterModule::String& id);

}  // namespace lumo::sorrel
