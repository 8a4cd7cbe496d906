#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/MessageBoxCodes.h"

namespace lumo::gui {

// A message box of the platform: texts, an icon, a button set, an optional "do not show again"
// check box, and a modal run that answers the pressed button.
class IMessageBox {
public:
    using String = text::FastString<char>;

    virtual ~IMessageBox() = default;
    virtual void setMessageText(const String& text) = 0;
    virtual void setInformativeText(const String& text) = 0;
    virtual void setButtons(MessageBoxButtons buttons) = 0;
    virtual void setIcon(int icon) = 0;
    virtual void setShowDoNotShowAgain(bool show) = 0;
    virtual void setDoNotShowAgainText(const String& text) = 0;
    virtual bool showAgain() = 0;
    virtual MessageBoxResult run() = 0;

    util::Signal0 closed;
};

}  // namespace lumo::gui
