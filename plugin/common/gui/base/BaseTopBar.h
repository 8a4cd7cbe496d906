#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

class SeparatorLine;
class ZoomAndPanControlButtonInterface;

// The strip across the top of the product window: the left panel's toggle, the three
// compare views, the "Compare" button that shows the original while held, and at the right
// end the zoom buttons (when the window has a zoom-and-pan control), the background colour
// and the right panel's toggle. It keeps no state of its own: every control mirrors or sets
// a value of the application controller. Needs a registered controller. GUI thread only.
class BaseTopBar : public gui::FrameLayout {
public:
    BaseTopBar();
    ~BaseTopBar() override;

    // 0 single image, 1 split, 2 side by side; anything else counts as 0.
    virtual void setCompareView(unsigned index);
    virtual void cycleBackgroundColor();

    gui::ToggleButton& leftPanelToggle() { return _leftToggle; }
    gui::MultiToggleButtonGroup& compareViews() { return _compareViews; }
    gui::Button& compareButton() { return _compareButton; }
    gui::ToggleButton& rightPanelToggle() { return _rightToggle; }
    gui::Button& backgroundButton() { return _backgroundButton; }
    const util::SharedPtr<ZoomAndPanControlButtonInterface>& zoomButtons() const {
        return _zoomButtons;
    }

protected:
    // Binds the controls to the controller; the constructor's last step.
    virtual void connectToController();

private:
    SeparatorLine* newSeparator(SeparatorLine* line);
    void showPreviewCategory(int category);

    gui::ToggleButton _leftToggle;
    gui::MultiToggleButtonGroup _compareViews;
    gui::Button _compareButton;
    util::SharedPtr<ZoomAndPanControlButtonInterface> _zoomButtons;
    gui::ToggleButton _rightToggle;
    gui::Button _backgroundButton;
    std::vector<util::SharedPtr<SeparatorLine>> _separators;
    WidgetIdContainer _registeredNames;
    bool _showingMode = false;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
