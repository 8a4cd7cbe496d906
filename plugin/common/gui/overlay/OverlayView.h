#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/GuiTransform.h"

namespace lumo::gui {
class Canvas;
class Style;
class Widget;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The pointer as a control hands it to its views. `button` is the button-and-modifier word:
// bit 0 the primary button, bit 1 the secondary, then the modifier keys (8 control, 16 option,
// 32 shift, 64 command); a plain primary press is exactly 1.
struct OverlayMouseEvent {
    math::GenVec<double, 2> position;
    int32_t button = 0;
    bool isDrag = false;
    int32_t clickCount = 0;
};

// A mark on an on-image control that the user sees and drags: knobs, outlines, lines, arrows.
// Positions are control coordinates; parameters are image coordinates, mapped through the
// transforms the control hands every view.
class OverlayView {
public:
    using Vec = math::GenVec<double, 2>;
    typedef util::SharedPtr<OverlayView> Ptr;

    OverlayView() = default;
    OverlayView(const OverlayView&) = delete;
    OverlayView& operator=(const OverlayView&) = delete;
    virtual ~OverlayView() = default;

    // Sets the widget's cursor and answers true when the view wants the pointer.
    virtual bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) = 0;
    virtual void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) = 0;
    // True asks the control to clamp the drag positions of this press into the visible image.
    virtual bool onMouseDown(const OverlayMouseEvent& event) = 0;
    virtual void onMouseDrag(const OverlayMouseEvent& event) = 0;
    virtual void onMouseUp(const OverlayMouseEvent& event) = 0;
    virtual bool hitTest(const Vec& point) = 0;
    virtual void setControlToImageTransform(const gui::GuiTransform& t) = 0;
    virtual void setImageToControlTransform(const gui::GuiTransform& t) = 0;
    // The original (unfiltered) image of the comparison modes to control coordinates.
    virtual void setSecondImageToControlTransform(const gui::GuiTransform& t) = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() = 0;
    virtual void setActive(bool active) = 0;
    virtual bool isActive() = 0;
};

// The flags and transforms every view keeps.
class BaseOverlayView : public OverlayView {
public:
    void setControlToImageTransform(const gui::GuiTransform& t) override { _controlToImage = t; }
    void setImageToControlTransform(const gui::GuiTransform& t) override { _imageToControl = t; }
    void setSecondImageToControlTransform(const gui::GuiTransform& t) override {
        _secondImageToControl = t;
    }
    void enable() override { enabled_ = true; }
    void disable() override { enabled_ = false; }
    bool isEnabled() override { return enabled_; }
    void setActive(bool active) override { active_ = active; }
    bool isActive() override { return active_; }

    gui::GuiTransform controlToImageTransform() const { return _controlToImage; }
    gui::GuiTransform imageToControlTransform() const { return _imageToControl; }
    gui::GuiTransform secondImageToControlTransform() const { return _secondImageToControl; }

protected:
    bool active_ = false;
    bool enabled_ = true;

private:
    gui::GuiTransform _controlToImage;
    gui::GuiTransform _imageToControl;
    gui::GuiTransform _secondImageToControl;
};

// A view that never takes input.
class NonInteractiveOverlayView : public BaseOverlayView {
public:
    bool updateCursor(const OverlayMouseEvent&, gui::Widget*) override { return false; }
    bool onMouseDown(const OverlayMouseEvent&) override { return false; }
    void onMouseDrag(const OverlayMouseEvent&) override {}
    void onMouseUp(const OverlayMouseEvent&) override {}
    bool hitTest(const Vec&) override { return false; }
    void enable() override {}
    void disable() override {}
    bool isEnabled() override { return false; }
};

}  // namespace lumo::plugin_common
