/*
 * Computes the states that widgets pass through while a pane rearranges itself over 0.3 seconds.
 * Each stateAt starts from the toolkit's linear interpolation and then overwrites the translation
 * with a value of its own. For a zoom change, the container takes the visible part of the moving
 * image as its place and size, and the image inside it is shifted to make up for that, so both
 * animations have to be given the same AreaAndImageMove.
 */
#include "plugin/common/gui/PaneAnimations.h"

#include <algorithm>

namespace lumo::plugin_common {

namespace {

using Rect = AreaAndImageMove::Rect;
using Vec = gui::GuiTransform::Vec;

// Has to equal the 0.3 that AreaMoveAnimation::duration returns, or the share elapsed /
// kMoveDuration would not be 1 when the animation ends.
constexpr double kMoveDuration = 0.3;

// `from` plus the share `t` of the way to `to`.
Vec along(const Vec& from, const Vec& to, double t) {
    return Vec(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
}

Rect lerp(const Rect& from, const Rect& to, double t) {
    return Rect(along(from.mins, to.mins, t), along(from.maxs, to.maxs, t));
}

Rect intersection(const Rect& a, const Rect& b) {
    return Rect(Vec(std::max(a.mins.x, b.mins.x), std::max(a.mins.y, b.mins.y)),
                Vec(std::min(a.maxs.x, b.maxs.x), std::min(a.maxs.y, b.maxs.y)));
}

// The linear interpolation of the toolkit between the two states.
gui::WidgetState interpolated(const gui::WidgetState& from, const gui::WidgetState& to,
                              double elapsed) {
    return gui::LinearFadeAnimation(kMoveDuration).stateAt(from, to, elapsed);
}

}  // namespace

gui::WidgetState StraightMoveAnimation::stateAt(const gui::WidgetState& from,
                                                const gui::WidgetState& to, double elapsed) const {
    gui::WidgetState state = LinearFadeAnimation::stateAt(from, to, elapsed);
    const Vec at = along(_start, _start + _offset, elapsed / _duration);
    state.transform.setTranslation(at.x, at.y);
    return state;
}

Rect AreaAndImageMove::imageAt(double t) const {
    return lerp(imageStart, imageTarget, t);
}

Rect AreaAndImageMove::visibleAt(double t) const {
    return intersection(lerp(areaStart, areaTarget, t), imageAt(t));
}

gui::WidgetState ContainerAnimation::stateAt(const gui::WidgetState& from,
                                             const gui::WidgetState& to, double elapsed) const {
    gui::WidgetState state = interpolated(from, to, elapsed);
    const Rect visible = _move.visibleAt(elapsed / kMoveDuration);
    state.transform.setTranslation(visible.mins.x, visible.mins.y);
    state.size = visible.maxs - visible.mins;
    return state;
}

gui::WidgetState ImageAnimation::stateAt(const gui::WidgetState& from, const gui::WidgetState& to,
                                         double elapsed) const {
    gui::WidgetState state = interpolated(from, to, elapsed);
    const double t = elapsed / kMoveDuration;
    // The image's translation counts from its container's corner, not from the pane's. With the
    // image at x = -50 and the area at 0, the visible part starts at 0 and the image goes to -50
    // inside it.
    const Vec corner = _move.imageAt(t).mins - _move.visibleAt(t).mins;
    state.transform.setTranslation(corner.x, corner.y);
    return state;
}

}  // namespace lumo::plugin_common
