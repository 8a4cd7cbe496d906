#pragma once

namespace lumo::gui {
class Widget;
}

namespace lumo::plugin_common {

class ApplicationController;
class PluginTwirlerButton;

// The parts of the side panel that the product makes: the header of the loupe-and-histogram
// section and its content, and the filter-name panel. The panel asks the application
// controller for them (a controller implementing this interface, usually by asking its
// product factory). Every call makes a new object that the caller owns; null means "none".
class SidePanelParts {
public:
    virtual ~SidePanelParts() = default;

    virtual PluginTwirlerButton* createLoupeHistogramTwirler() = 0;
    virtual gui::Widget* createLoupeHistogramWidget() = 0;
    virtual gui::Widget* createFilterNamePanel() = 0;

    // `controller`'s parts, or null when it has none.
    static SidePanelParts* of(ApplicationController* controller);
};

}  // namespace lumo::plugin_common
