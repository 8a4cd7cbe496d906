#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Widget.h"

namespace lumo::plugin_common {

// A widget that hands its placement transform, size and visibility on to a paired widget, its
// twin, as they change. The edit pane's image widgets and the areas that clip them are such
// widgets; overlays pair their own layers with them so that what they draw follows the image.
class TwinSource {
public:
    virtual ~TwinSource() = default;

    // The widget whose geometry the twin follows.
    virtual gui::Widget& twinSourceWidget() = 0;
    virtual const util::SharedPtr<gui::Widget>& twin() const = 0;
    // Stores the twin (empty: none); it follows from the next change on.
    virtual void setTwin(const util::SharedPtr<gui::Widget>& twin) = 0;
};

}  // namespace lumo::plugin_common
