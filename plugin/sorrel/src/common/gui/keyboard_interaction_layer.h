#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"

namespace lumo::sorrel {

// The film product's shortcuts: Command-1 and Command-Shift-Option-B have signals of their own,
// every other key keeps the framework's meaning. Nothing acts on the two yet, so they are
// consumed without a visible effect. GUI thread only.
class OrlenKeyboardInteractionLayer : public plugin_common::KeyboardInteractionLayer {
public:
    // Without a viewport the layer receives no keys.
    explicit OrlenKeyboardInteractionLayer(gui::GenericViewport* viewport);
    ~OrlenKeyboardInteractionLayer() override;

    util::Signal0 command1Pressed;
    util::Signal0 commandShiftOptionBPressed;

    bool onKeyDown(const gui::KeyEvent& event) override;

private:
    std::vector<plugin_common::ScopedConnection> _viewportConnections;
};

}  // namespace lumo::sorrel
