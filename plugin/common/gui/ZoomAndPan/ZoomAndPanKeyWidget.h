#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// Watches the space bar for the hand tool. It shows nothing; added to the image area, it hears
// the keys of its window that no focused widget consumed. A space held when the widget leaves
// its window, or when the window loses the keyboard focus (the release then goes elsewhere),
// counts as released.
class ZoomAndPanKeyWidget : public gui::Widget {
public:
    static constexpr int kSpaceKey = 32;

    ZoomAndPanKeyWidget();
    ~ZoomAndPanKeyWidget() override;

    bool isSpaceDown() const { return _spaceDown; }

    util::Signal0 spacePressed;
    util::Signal0 spaceReleased;

    void viewportChanged(gui::GenericViewport* viewport) override;

private:
    void watchKeyDown(const gui::KeyEvent& event);
    void watchKeyUp(const gui::KeyEvent& event);
    void releaseSpace();

    bool _spaceDown = false;
    std::vector<ScopedConnection> _viewportConnections;
};

}  // namespace lumo::plugin_common
