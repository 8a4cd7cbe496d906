#pragma once

#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::plugin_common {

// A view drawn and hit-tested in a frame turned about `rotationCenter` by its rotation
// parameter (percentage p is the angle 2 pi p) and a base rotation added to it. Events reach
// the "local" operations already turned back into that frame.
class AbstractRotatableOverlayView : public BaseOverlayView {
public:
    explicit AbstractRotatableOverlayView(const OnImageParameter<1>::Ptr& rotation);
    AbstractRotatableOverlayView(const OnImageParameter<1>::Ptr& rotation,
                                 const OnImageParameter<1>::Ptr& baseRotation);

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;
    bool hitTest(const Vec& point) override;

    virtual bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) = 0;
    virtual void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) = 0;
    virtual bool onMouseDownLocal(const OverlayMouseEvent& event) = 0;
    virtual void onMouseDragLocal(const OverlayMouseEvent& event) = 0;
    virtual void onMouseUpLocal(const OverlayMouseEvent& event) = 0;
    virtual bool hitTestLocal(const Vec& point) = 0;
    virtual Vec rotationCenter() = 0;

    double rotationAngle();
    void setRotationAngle(double angle);
    double baseRotationAngle();
    void setInvertRotation(bool invert) { _invertRotation = invert; }
    bool invertRotation() const { return _invertRotation; }
    void resetRotation();
    void startRotationChange();
    void finishRotationChange();

protected:
    // Local frame to control coordinates, and back.
    gui::GuiTransform localToControl();
    gui::GuiTransform controlToLocal();
    OverlayMouseEvent toLocal(const OverlayMouseEvent& event);

    OnImageParameter<1>::Ptr _rotation;
    OnImageParameter<1>::Ptr _baseRotation;

private:
    bool _invertRotation = false;
};

}  // namespace lumo::plugin_common
