#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

// A page of the settings dialog. A page reads the configuration once, when it is built, and
// writes it only when the dialog closes with OK.
class OptionsDialogPage : public gui::FrameLayout {
public:
    using String = text::FastString<char>;

    OptionsDialogPage();

    // Writes the widgets' state to the configuration.
    virtual void applySettings() = 0;
    // Sets the widgets from the configuration.
    virtual void loadSettings() = 0;
    // Sets the widgets to the page's defaults, writing nothing.
    virtual void restoreDefaults() = 0;
    // The translated title.
    virtual String title() = 0;
};

}  // namespace lumo::plugin_common
