#pragma once

#include <memory>

#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"

namespace lumo::plugin_common {

// The tab control with the loupe's pin tool at its top-right corner. The pin fades in and out
// with the tabs; its tool tip says what a click will do, and each toggle returns to the first
// page (the loupe).
class SpecialTabControlWithPinTool : public SpecialTabControl {
public:
    SpecialTabControlWithPinTool();
    ~SpecialTabControlWithPinTool() override;

    PinToolButton& pinButton() { return *_pin; }

    void onResize() override;
    void onHoverEnter() override;
    void onHoverLeave() override;
    void childResized(gui::Widget* child) override;
    void childMoved(gui::Widget* child) override;
    void styleChanged() override;

private:
    void onPinToggled(bool checked);
    void placePinButton();

    std::unique_ptr<PinToolButton> _pin;
    ScopedConnection _toggled;
};

}  // namespace lumo::plugin_common
