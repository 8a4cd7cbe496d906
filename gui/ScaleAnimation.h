#pragma once

#include "gui/WidgetAnimation.h"

namespace lumo::gui {

// The old state shrinks to nothing about the widget's centre, then the new one grows from it;
// a widget being shown or hidden fades with it. Always half a second.
class ScaleAnimation : public WidgetAnimation {
public:
    double duration(double) const override { return 0.5; }
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override { return new ScaleAnimation; }
};

}  // namespace lumo::gui
