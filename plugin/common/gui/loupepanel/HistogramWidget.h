#pragma once

#include <functional>

#include "guiext/widgets/HistogramWidget.h"

namespace lumo::plugin_common {

// The histogram of the loupe-and-histogram element (style "Histogram"). Before each paint it
// runs its paint hook, so that the histogram is brought up to date only when it is shown.
class HistogramWidget : public guiext::HistogramWidget {
public:
    HistogramWidget();

    void paint(gui::Canvas& canvas) override;

    // Empty at first.
    std::function<void()> _paintHook;
};

}  // namespace lumo::plugin_common
