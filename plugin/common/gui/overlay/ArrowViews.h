#pragma once

#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::plugin_common {

// A direction arrow between two image points (or a point and an offset from it), shown while
// the control is active; it never takes input.
class AbstractArrowView : public NonInteractiveOverlayView {
public:
    AbstractArrowView(const OnImageParameter<2>::Ptr& start, const OnImageParameter<2>::Ptr& end,
                      bool endIsOffset);

    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    virtual void drawArrowShape(gui::Canvas* canvas, const Vec& start, const Vec& end) = 0;

    Vec mapParameterPoint(const math::GenVec<float, 2>& point);

private:
    OnImageParameter<2>::Ptr _start;
    OnImageParameter<2>::Ptr _end;
    bool _endIsOffset;
};

// From 50 pixels behind the light source to the point it shines at.
class LensFlareArrowView : public AbstractArrowView {
public:
    LensFlareArrowView(const OnImageParameter<2>::Ptr& start, const OnImageParameter<2>::Ptr& end)
        : AbstractArrowView(start, end, false) {}
    void drawArrowShape(gui::Canvas* canvas, const Vec& start, const Vec& end) override;
};

}  // namespace lumo::plugin_common
