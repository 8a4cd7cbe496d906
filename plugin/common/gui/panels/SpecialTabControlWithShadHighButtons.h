#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Value.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"

namespace lumo::plugin_common {

class ApplicationController;

// The tab control with two toggles at its top corners that switch the preview's marking of
// clipped shadows (left) and clipped highlights (right) through the controller. While the
// pointer rests on an unchecked toggle the marking shows without checking it. The tabs are
// centred between the toggles.
class SpecialTabControlWithShadHighButtons : public SpecialTabControl {
public:
    SpecialTabControlWithShadHighButtons();
    ~SpecialTabControlWithShadHighButtons() override;

    gui::ToggleButton& shadowsButton() { return *_shadows; }
    gui::ToggleButton& highlightsButton() { return *_highlights; }

    void layoutTabs() override;
    void onResize() override;
    void childResized(gui::Widget* child) override;
    void styleChanged() override;
    void onHoverEnter() override;
    void onHoverLeave() override;

private:
    void placeButtons();
    // Ties `button` to the controller value and previews the value while hovered.
    void bind(const util::SharedPtr<ApplicationController>& controller, gui::ToggleButton& button,
              util::Value<bool>& value, bool& hovered);

    std::unique_ptr<gui::ToggleButton> _shadows;
    std::unique_ptr<gui::ToggleButton> _highlights;
    std::vector<ScopedConnection> _connections;
    bool _shadowsHovered = false;
    bool _highlightsHovered = false;
    WidgetIdContainer _helpIds;
};

}  // namespace lumo::plugin_common
