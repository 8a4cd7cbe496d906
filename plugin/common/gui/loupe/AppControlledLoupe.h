#pragma once

#include <memory>
#include <vector>

#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/loupe/LoupeBase.h"

namespace lumo::plugin_common {

class BaseImageHandler;
class CrossHair;

// The loupe of the side panel, bound to the application controller: it shows the screen-scaled
// image of the controller's image handler, follows the mouse over the preview's image views,
// stands still while the pin tool holds it, and marks the asked-for point with a cross-hair
// while a control point is active. Needs a registered controller. GUI thread only.
class AppControlledLoupe : public LoupeBase {
public:
    AppControlledLoupe();
    ~AppControlledLoupe() override;

    gui::Widget& crossHair();

    void onResize() override;
    void childResized(gui::Widget* child) override;

private:
    void showImageOf(const util::SharedPtr<BaseImageHandler>& handler);
    void followMouse(int mouseOverState);
    void placeCrossHair();

    std::unique_ptr<CrossHair> _crossHair;
    ScopedConnection _mousePositionConnection;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
