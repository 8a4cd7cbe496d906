#pragma once

#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::plugin_common {

// Invisible: a click anywhere on the control writes its position in the pixels of both the
// original and the filtered image, each as one closed change.
class MouseClickPositionView : public BaseOverlayView {
public:
    MouseClickPositionView(const OnImageParameter<2>::Ptr& originalPosition,
                           const OnImageParameter<2>::Ptr& filteredPosition);

    void setCursorShape(int cursor) { _cursor = cursor; }
    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style*, gui::Canvas*, bool) override {}
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent&) override {}
    void onMouseUp(const OverlayMouseEvent&) override {}
    bool hitTest(const Vec& point) override;

private:
    int _cursor = 0;
    OnImageParameter<2>::Ptr _originalPosition;
    OnImageParameter<2>::Ptr _filteredPosition;
};

// The same, taking presses only inside one or both image areas (control coordinates kept in
// four parameters by the owning control): mode 0 the original image, 1 the filtered one, 2
// either. The cursor shows over the whole control.
class PerImageMouseClickPositionView : public BaseOverlayView {
public:
    PerImageMouseClickPositionView(const OnImageParameter<2>::Ptr& originalPosition,
                                   const OnImageParameter<2>::Ptr& filteredPosition,
                                   const OnImageParameter<2>::Ptr& originalMin,
                                   const OnImageParameter<2>::Ptr& originalMax,
                                   const OnImageParameter<2>::Ptr& filteredMin,
                                   const OnImageParameter<2>::Ptr& filteredMax);

    void setAreaMode(int mode) { _areaMode = mode; }
    void setCursorShape(int cursor) { _click.setCursorShape(cursor); }
    void setActive(bool active) override;
    void enable() override;
    void disable() override;
    void setControlToImageTransform(const gui::GuiTransform& t) override;
    void setImageToControlTransform(const gui::GuiTransform& t) override;
    void setSecondImageToControlTransform(const gui::GuiTransform& t) override;

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style*, gui::Canvas*, bool) override {}
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent&) override {}
    void onMouseUp(const OverlayMouseEvent&) override {}
    bool hitTest(const Vec& point) override;

private:
    bool inArea(const Vec& point, const OnImageParameter<2>::Ptr& min,
                const OnImageParameter<2>::Ptr& max);

    MouseClickPositionView _click;
    OnImageParameter<2>::Ptr _originalMin;
    OnImageParameter<2>::Ptr _originalMax;
    OnImageParameter<2>::Ptr _filteredMin;
    OnImageParameter<2>::Ptr _filteredMax;
    int _areaMode = 1;
};

}  // namespace lumo::plugin_common
