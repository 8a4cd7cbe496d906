#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

class NotificationWidget;

// The place over the image widget where the notifications that anyone posts to the
// application controller are shown, one at a time and in the order posted.
class NotificationArea : public gui::FrameLayout {
public:
    // A new area, already listening to the controller (none: it shows nothing).
    static NotificationArea* create();

    // The notifications waiting, the shown one first.
    virtual size_t queueSize() const = 0;
    virtual util::SharedPtr<NotificationWidget> shown() const = 0;

protected:
    NotificationArea() : FrameLayout(false, false) {}
};

}  // namespace lumo::plugin_common
