#pragma once

#include <vector>

#include "gui/widgets/Button.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// The small button that turns the split line or the side-by-side arrangement between
// horizontal and vertical. Its style state follows the controller's background colour
// ("lightColor", "defaultColor", "darkColor", with ".hover" under the mouse); the preview mode
// chooses its part and size and places it, the edit pane handles its click.
class HorizontalToVerticalButton : public gui::Button {
public:
    HorizontalToVerticalButton();

protected:
    void updateState() override;

private:
    int _backgroundColor = 1;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
