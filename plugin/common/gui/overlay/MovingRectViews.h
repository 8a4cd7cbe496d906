#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "plugin/common/gui/overlay/KnobViews.h"

namespace lumo::plugin_common {

// The centre and size of a movable rectangle, made once by the owning control.
struct MovingRectParameters {
    MovingRectParameters();

    OnImageParameter<2>::Ptr center;
    OnImageParameter<1>::Ptr width;
    OnImageParameter<1>::Ptr height;
};

// A rectangular region moved by the knob at its centre; the rectangle is only a guide, drawn
// while the control is active.
class AbstractMovingRectView : public BaseOverlayView {
public:
    AbstractMovingRectView(const OnImageParameter<2>::Ptr& centre,
                           const OnImageParameter<1>::Ptr& width,
                           const OnImageParameter<1>::Ptr& height);

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;
    bool hitTest(const Vec& point) override;
    void setControlToImageTransform(const gui::GuiTransform& t) override;
    void setImageToControlTransform(const gui::GuiTransform& t) override;
    void enable() override { _knob.enable(); }
    void disable() override { _knob.disable(); }
    bool isEnabled() override { return _knob.isEnabled(); }
    void setActive(bool active) override;

    virtual void drawRect(gui::Canvas* canvas, const math::GenRect<double>& rect) = 0;

    math::GenRect<double> rectInControl();

private:
    LargeDragKnobView _knob;
    OnImageParameter<2>::Ptr _center;
    OnImageParameter<1>::Ptr rectwidth_param_;
    OnImageParameter<1>::Ptr rectheight_param_;
};

// Shows the rectangle's outline only while its knob is pressed or dragged.
class FadingMovingRectView : public AbstractMovingRectView {
public:
    using AbstractMovingRectView::AbstractMovingRectView;

    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;
    void drawRect(gui::Canvas* canvas, const math::GenRect<double>& rect) override;

private:
    bool _showRect = false;
};

}  // namespace lumo::plugin_common
