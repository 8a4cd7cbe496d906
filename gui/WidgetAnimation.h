#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/GuiTransform.h"

namespace lumo::gui {

// The placement of a widget that changes and animates: transform in the parent, colour
// multiplier, visibility and size. A plain value.
struct WidgetState {
    GuiTransform transform;
    math::GenVec<float, 4> color{1.0f, 1.0f, 1.0f, 1.0f};
    bool visible = true;
    math::GenVec<double, 2> size{0.0, 0.0};
};

// How a change meets an animation that is already running.
enum WidgetAnimationMode : int { WamReplace = 0, WamMerge = 1, WamEnqueue = 2 };

// Computes a widget's state between a start and a target state. It holds no progress: the
// widget keeps the states and the elapsed time.
class WidgetAnimation {
public:
    virtual ~WidgetAnimation() = default;

    virtual double duration(double elapsed) const = 0;
    virtual WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                                double elapsed) const = 0;
    // A new animation of the same kind and settings, owned by the caller.
    virtual WidgetAnimation* clone() const = 0;
};

}  // namespace lumo::gui
