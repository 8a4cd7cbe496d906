#pragma once

namespace lumo::plugin_common {

class ApplicationController;
class LoupeBase;
class SpecialTabControl;

// The replaceable parts of the side panel's loupe-and-histogram element: its loupe and the tab
// control over its two pages. A controller that implements this interface (usually by asking
// its product factory) gives a product's own parts; otherwise the framework's own are used.
class LoupePanelParts {
public:
    virtual ~LoupePanelParts() = default;

    // Owned: the loupe page's loupe, an `AppControlledLoupe` by default.
    virtual LoupeBase* createLoupe();
    // Owned: the tab control, the one with the loupe's pin by default.
    virtual SpecialTabControl* createSideTabControl();

    // `controller`'s parts when it has its own, else the framework's.
    static LoupePanelParts& of(ApplicationController* controller);
};

}  // namespace lumo::plugin_common
