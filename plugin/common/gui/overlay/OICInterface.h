#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "guiext/velm/IOnImageControl.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// An on-image control as its container sees it: it takes its ranges from the image, asks to be
// activated when pressed, and keeps its activation, raising and auto-hiding flags.
class OICInterface : public guiext::IOnImageControl {
public:
    // Recomputes the parameter ranges from the container's image size.
    virtual void updateFromImage() = 0;
    virtual util::Connection connectActivationRequested(
        const util::Function1<void, gui::MouseEvent>& slot) = 0;
    virtual void addConnection(const ScopedConnection& connection) = 0;
    virtual void setActive(bool active) = 0;
    virtual bool isActive() = 0;
    // Controls that follow this one's activation.
    virtual void addMirror(OICInterface* mirror) = 0;
    virtual void removeMirror(OICInterface* mirror) = 0;
    virtual void setRaiseOnActivate(bool raise) = 0;
    virtual bool raiseOnActivate() = 0;
    virtual void setAutoHide(bool autoHide) = 0;
    virtual bool autoHide() = 0;
};

}  // namespace lumo::plugin_common
