#pragma once

#include "gui/WidgetAnimation.h"

namespace lumo::gui {

// Moves every part of the state on a straight line over the duration; a widget being shown or
// hidden fades in or out. A change of scale or rotation keeps the point that both transforms
// place alike where it is, and the scale grows evenly.
class LinearFadeAnimation : public WidgetAnimation {
public:
    explicit LinearFadeAnimation(double duration) : _duration(duration) {}

    double duration(double) const override { return _duration; }
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override { return new LinearFadeAnimation(_duration); }

protected:
    double _duration;
};

// The linear fade on an eased time: it starts and ends slowly (smoothstep, 3f^2 - 2f^3 of the
// elapsed fraction f).
class SmoothFadeAnimation : public LinearFadeAnimation {
public:
    explicit SmoothFadeAnimation(double duration) : LinearFadeAnimation(duration) {}

    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override { return new SmoothFadeAnimation(_duration); }
};

}  // namespace lumo::gui
