#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "gui/GuiTransform.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/WidgetAnimation.h"

namespace lumo::plugin_common {

// A straight move at constant speed in 0.3 seconds: the linear fade between the widget's
// states, with the translation taken from `start` plus the elapsed share of `offset`.
class StraightMoveAnimation : public gui::LinearFadeAnimation {
public:
    using Vec = gui::GuiTransform::Vec;

    StraightMoveAnimation(const Vec& start, const Vec& offset)
        : LinearFadeAnimation(0.3), _start(start), _offset(offset) {}

    gui::WidgetState stateAt(const gui::WidgetState& from, const gui::WidgetState& to,
                             double elapsed) const override;
    gui::WidgetAnimation* clone() const override {
        return new StraightMoveAnimation(_start, _offset);
    }

private:
    Vec _start;
    Vec _offset;
};

// Moves the split line to its new place.
class SplitLineAnimation : public StraightMoveAnimation {
public:
    using StraightMoveAnimation::StraightMoveAnimation;
    gui::WidgetAnimation* clone() const override { return new SplitLineAnimation(*this); }
};

// Moves the orientation button along with the split line.
class HVButtonAnimation : public StraightMoveAnimation {
public:
    using StraightMoveAnimation::StraightMoveAnimation;
    gui::WidgetAnimation* clone() const override { return new HVButtonAnimation(*this); }
};

// The rectangles an image area and its image move between when the zoom changes, in the
// pane's coordinates: area and image at the start and at the target.
struct AreaAndImageMove {
    using Rect = math::GenRect<double>;
    Rect areaStart, areaTarget, imageStart, imageTarget;

    // At the share `t` of the move: the image's rectangle, and the part of it inside the
    // area (unclamped: an image outside its area gives a negative extent).
    Rect imageAt(double t) const;
    Rect visibleAt(double t) const;
};

// The 0.3-second moves of an area or its image between the rectangles of a zoom change.
class AreaMoveAnimation : public gui::WidgetAnimation {
public:
    explicit AreaMoveAnimation(const AreaAndImageMove& move) : _move(move) {}
    double duration(double) const override { return 0.3; }

protected:
    AreaAndImageMove _move;
};

// Moves an area widget so that it shows only the part of the moving image inside the moving
// area.
class ContainerAnimation : public AreaMoveAnimation {
public:
    using AreaMoveAnimation::AreaMoveAnimation;
    gui::WidgetState stateAt(const gui::WidgetState& from, const gui::WidgetState& to,
                             double elapsed) const override;
    gui::WidgetAnimation* clone() const override { return new ContainerAnimation(_move); }
};

// Moves the image widget inside such an area so that it stays at its interpolated place in
// the pane while the area moves and resizes.
class ImageAnimation : public AreaMoveAnimation {
public:
    using AreaMoveAnimation::AreaMoveAnimation;
    gui::WidgetState stateAt(const gui::WidgetState& from, const gui::WidgetState& to,
                             double elapsed) const override;
    gui::WidgetAnimation* clone() const override { return new ImageAnimation(_move); }
};

}  // namespace lumo::plugin_common
