#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/helpsystem/help_menu_button.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

class SeparatorLine;

// The strip along the bottom of the product window: help, SETTINGS, a centred image
// navigation (PREVIOUS, "1 of 2 images", NEXT) shown while two or more images are edited,
// an optional BRUSH, CANCEL and OK (SAVE or SAVE ALL when the window edits image files). It
// keeps no editing state: each button asks the application controller, and the navigation
// reads and writes the controller's image index. GUI thread only.
class BaseBottomBar : public gui::FrameLayout {
public:
    // A new bar; with the navigation it is refreshed at once.
    static util::SharedPtr<BaseBottomBar> create(bool showImageNavigation,
                                                 bool helpButtonShowsMenu);

    BaseBottomBar(bool showImageNavigation, bool helpButtonShowsMenu);
    ~BaseBottomBar() override;

    // Adds the separator and BRUSH before CANCEL; once per bar.
    virtual void addBrushButton();
    // `position` is 1-based. Nothing happens without the navigation.
    virtual void setImageCounter(uint64_t position, uint64_t count);

    // The counter and the OK caption from the controller's images.
    void refresh();
    // SAVE for fewer than two images, else SAVE ALL.
    void setSaveCaption(uint64_t count);

    gui::Button& settingsButton() { return _settingsButton; }
    HelpMenuButton& helpButton() { return _helpButton; }
    gui::Button& cancelButton() { return _cancelButton; }
    gui::Button& okButton() { return _okButton; }
    gui::Button& brushButton() { return _brushButton; }
    gui::Button& previousButton() { return _previousButton; }
    gui::Button& nextButton() { return _nextButton; }
    gui::Label& imageCounter() { return _imageCounterLabel; }
    gui::FrameLayout& navigation() { return _navigationFrame; }

private:
    void addNavigation();
    void stepImage(int direction);

    gui::Button _settingsButton;
    HelpMenuButton _helpButton;
    gui::Button _cancelButton;
    gui::Button _okButton;
    gui::Button _brushButton;
    gui::Button _previousButton;
    gui::Button _nextButton;
    gui::Label _imageCounterLabel;
    gui::FrameLayout _navigationFrame;
    util::SharedPtr<SeparatorLine> _brushSeparator;
    std::vector<ScopedConnection> _connections;
    bool _showImageNavigation;
    WidgetIdContainer _registeredNames;
};

}  // namespace lumo::plugin_common
