#pragma once

#include "gui/WidgetAnimation.h"

namespace lumo::gui {

// The widget turns about its vertical centre line in perspective: a widget being shown turns
// into view in the second half, one being hidden turns away in the first half.
class TurnCenterAnimation : public WidgetAnimation {
public:
    explicit TurnCenterAnimation(double duration) : _duration(duration) {}
    double duration(double) const override { return _duration; }
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override { return new TurnCenterAnimation(_duration); }

private:
    double _duration;
};

// The widget turns like the face of a cube: in from the right edge or away to the left one,
// visible throughout.
class TurnCubeAnimation : public WidgetAnimation {
public:
    explicit TurnCubeAnimation(double duration) : _duration(duration) {}
    double duration(double) const override { return _duration; }
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override { return new TurnCubeAnimation(_duration); }

private:
    double _duration;
};

}  // namespace lumo::gui
