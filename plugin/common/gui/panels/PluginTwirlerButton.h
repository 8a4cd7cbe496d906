#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::filtermodule {
class ParameterBase;
}

namespace lumo::plugin_common {

// The header row of a collapsible section: a disclosure toggle, an optional checkbox that
// switches the section's effect, the title (a toggle that also opens and closes the section)
// and a reset button at the right edge. The row only reports what the user does; the owner
// opens or closes the content, resets the settings or removes the filter.
class PluginTwirlerButton : public gui::FrameLayout {
public:
    // Each empty name keeps the default look of its part.
    struct StyleNames {
        String row;
        String title;
        String disclosure;
        String checkbox;
        String resetButton;
    };
    // A rule along the top and one along the bottom edge of the row.
    enum SeparatorFlags : uint32_t { SeparatorTop = 1, SeparatorBottom = 2 };

    // The checkbox is `parameter`'s own checkbox widget and shows the parameter's state.
    PluginTwirlerButton(filtermodule::ParameterBase* parameter, const String& title, bool collapsed,
                        bool hasResetButton, const StyleNames& styles, bool hasDisclosure,
                        uint32_t separators);
    // With `hasCheckbox` a plain checkbox that starts checked.
    PluginTwirlerButton(const String& title, bool collapsed, bool hasCheckbox, bool hasResetButton,
                        const StyleNames& styles, bool hasDisclosure, uint32_t separators);
    ~PluginTwirlerButton() override;

    util::Signal1<bool> collapsedChanged;
    util::Signal1<bool> effectToggled;
    util::Signal1<bool> effectToggledByUser;
    util::Signal0 resetClicked;
    util::Signal1<gui::MouseEvent> dragged;
    util::Signal1<gui::MouseEvent> dragStarted;
    util::Signal1<gui::MouseEvent> dragFinished;

    // Shows the state on both toggles without announcing it.
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return _collapsed; }
    void setEnabled(bool enabled);
    void setResetButtonVisible(bool visible);
    bool isEffectEnabled() const;
    void setEffectEnabled(bool enabled) { setEffectEnabled(enabled, true); }
    void setEffectEnabled(bool enabled, bool notify);
    String title() const;
    void setPreferredHeight(double height);
    // The first rule created takes `first`, the second (when there is one) `second`.
    void setSeparatorColors(const gui::CanvasColor& first, const gui::CanvasColor& second);
    // False when the row registered the name already or the registry refused it.
    bool registerCheckboxHelp(const String& name);
    bool registerResetButtonHelp(const String& name);

    Vec preferredSize() override;

    gui::ToggleButton& disclosureToggle() { return *_disclosure; }
    gui::ToggleButton& titleToggle() { return *_title; }
    gui::Checkbox* checkbox() const { return _checkbox.get(); }
    gui::Button& resetButton() { return *_reset; }

private:
    PluginTwirlerButton(gui::Checkbox* checkbox, bool checkOnStart, const String& title,
                        bool collapsed, bool hasResetButton, const StyleNames& styles,
                        bool hasDisclosure, uint32_t separators);
    void toggled(bool collapsed);
    void passOnDrags(gui::Pusher& source);

    std::unique_ptr<gui::ToggleButton> _disclosure;
    std::unique_ptr<gui::Checkbox> _checkbox;
    std::unique_ptr<gui::ToggleButton> _title;
    std::unique_ptr<gui::Button> _reset;
    bool _hasResetButton;
    bool _hasDisclosure;
    bool _collapsed;
    bool _inToggle = false;
    bool _enabled = true;
    double _preferredHeight = 30.0;
    std::vector<util::SharedPtr<SeparatorLine>> _separators;
    std::vector<ScopedConnection> _connections;
    WidgetIdContainer _helpIds;
};

}  // namespace lumo::plugin_common
