#pragma once

#include "gui/Canvas.h"
#include "gui/widgets/Slider.h"

namespace lumo::gui {

// The circular slider: a small ring showing how far the value lies from the default value,
// green clockwise above it and red counter-clockwise below it, changed by dragging
// horizontally anywhere over the ring.
class DialSlider : public SliderBase {
public:
    DialSlider(bool focusOnClick, const String& backgroundPart, const String& metricsElement);

    void setMetricsElement(const String& element);
    void setText(const String& text) { _text = text; }
    void setResetOnDoubleClick(bool on) { _resetOnDoubleClick = on; }
    void setNonLinearDrag(bool on) { _nonLinearDrag = on; }
    void setDragDistance(double pixels) { _dragDistance = pixels; }
    double innerRadius() const { return _innerRadius; }
    double circleWidth() const { return _circleWidth; }
    // -1 at the minimum, 0 at the default value, +1 at the maximum, each side scaled apart.
    double deviation() const;
    // The value a horizontal drag of dx pixels from the drag start leads to, before clamping.
    double valueForDrag(double dx) const;

    Vec preferredSize() override;
    bool acceptsClicks(const Vec& p) override;
    void paint(Canvas& canvas) override;
    void onResize() override { repaint(); }
    bool onMouseMove(const MouseEvent& event) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onMouseUp(const MouseButtonEvent& event) override;
    bool onDragStart(const MouseEvent& event) override;
    bool onDrag(const MouseEvent& event) override;
    bool onDragEnd(const MouseEvent& event) override;
    void styleChanged() override;
    bool isDragging() const override { return _dragging; }

    virtual void updateCursor(const Vec& p);

protected:
    void onValueChanged(double) override { repaint(); }
    void onRangeChanged() override { repaint(); }

private:
    bool mirroredX() const;
    bool paintImageSector(Canvas& canvas, double d);
    void paintArc(Canvas& canvas, double d);

    String _backgroundPart;
    String _metricsElement;
    double _innerRadius = 7;
    double _circleWidth = 5;
    double _dragDistance = 300;
    double _dragStartValue = 0;
    CanvasColor _green{0.2f, 1.0f, 0.2f, 1.0f};
    CanvasColor _red{1.0f, 0.2f, 0.0f, 1.0f};
    String _greenImage;
    String _redImage;
    String _text;
    bool _dragging = false;
    bool _nonLinearDrag = true;
    bool _resetOnDoubleClick = true;
};

}  // namespace lumo::gui
