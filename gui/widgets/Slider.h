#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

// The value holder of every slider: a double inside a range, optionally rounded to a number of
// decimals, with a default value, arrow-key steps and the signals owners follow the value by.
class SliderBase : public Control {
public:
    SliderBase(bool focusOnClick, bool acceptsClicks);

    // Every notifying value application, also when the value did not change.
    util::Signal1<double> OnValueSet;
    util::Signal1<float> OnValueSetFloat;
    // A user action (keys, drag, track click, reset) changed the value.
    util::Signal1<double> OnUserValueChanged;
    util::Signal0 OnDragStart;
    util::Signal0 OnDragFinish;
    util::Signal0 OnPress;
    util::Signal0 OnRelease;
    util::Signal0 OnMouseEnter;
    util::Signal0 OnMouseLeave;
    util::Signal0 OnClick;

    virtual double minimum() const { return _minimum; }
    virtual double maximum() const { return _maximum; }
    virtual double value() const { return _value; }
    virtual int decimals() const { return _decimals; }
    // Stores both bounds as given (their order is not checked), then clamps the value into them
    // without notification.
    virtual void setRange(double minimum, double maximum);
    virtual void setValue(double v, bool notify);
    // n >= 0 rounds to n decimals, -1 turns rounding off; the value is applied again, notifying.
    virtual void setDecimals(int n);
    virtual void setIntegerValues(bool on);
    virtual void setKeyboardEnabled(bool on);
    virtual void setSteps(float step, float largeStep);
    virtual void setDefaultValue(double v);
    virtual bool isDragging() const = 0;
    // Every user action goes through here.
    virtual void setValueByUser(double v);

    double defaultValue() const { return _defaultValue; }
    bool isKeyboardEnabled() const { return _keyboardEnabled; }

    bool onKeyDown(const KeyEvent& event) override;

protected:
    // Called when the value application stored a new value.
    virtual void onValueChanged(double) {}
    // Called by setRange before the value is clamped into the new range.
    virtual void onRangeChanged() {}

private:
    bool applyValue(double v, bool notify);

    double _value = 0;
    double _minimum = 0;
    double _maximum = 100.0;
    double _defaultValue = 0;
    int _decimals = -1;
    bool _keyboardEnabled = false;
    float _step = 1.0f;
    float _largeStep = 10.0f;
};

// The horizontal linear slider: a track, an optional value fill with an origin marker, and a
// draggable thumb (a child Pusher).
class Slider : public SliderBase {
public:
    // Bit 0 draws the origin marker even when the origin is at or below the minimum.
    enum Flags : int { SfMarkerAtMinimum = 1 };

    // An empty metrics element reads the metrics of the track part.
    Slider(const String& trackPart, const String& thumbPart, const String& metricsElement,
           int flags);
    ~Slider() override;

    // x of the thumb centre for the value v.
    double positionOfValue(double v) const;

    void setResetOnDoubleClick(bool on) { _resetOnDoubleClick = on; }
    const String& trackPart() const { return _trackPart; }
    void setTrackPart(const String& part);
    // The draggable thumb, for owners that hand it the keyboard focus.
    Pusher& thumb() { return _thumb; }
    void setFillOrigin(bool ownOrigin, double origin);
    void setFill(bool show, const String& fromMinimumPart, const String& fromOriginPart);
    void setFill(bool show, const String& fromMinimumPart, const String& fromOriginPart,
                 const String& markerPart);
    void setOriginMarkerColor(const Color& color) { _originMarkerColor = color; }
    void setAnimateThumb(bool on) { _animateThumb = on; }
    void forceStyleState(const String& state);
    void releaseStyleState();

    Vec preferredSize() override;
    void paint(Canvas& canvas) override;
    void onResize() override { placeThumb(); }
    bool onMouseDown(const MouseButtonEvent& event) override;
    void styleChanged() override;
    bool isDragging() const override { return _dragging; }

protected:
    void onValueChanged(double newValue) override;
    void onRangeChanged() override { placeThumb(); }

    Vec _thumbSize{12, 12};
    bool _trackSpansValueRange = false;
    bool _animateThumb = false;

private:
    void placeThumb();
    // The value for a thumb left edge at x; the current value when the track has no free length.
    double valueAtThumbEdge(double x) const;
    void dragStarted();
    void dragged(const Vec& offset);
    void dragFinished();
    void thumbPressed(int clickCount);

    std::vector<util::Connection> _connections;
    String _trackPart;
    String _metricsElement;
    Pusher _thumb;
    Vec _dragStartPosition{0, 0};
    double _leftMargin = 0;
    double _rightMargin = 0;
    double _topMargin = 0;
    double _bottomMargin = 0;
    double _backgroundHeight = 0;
    double _thumbOffset = 0;
    double _fillOrigin = 0;
    bool _ownOrigin = false;
    bool _resetOnDoubleClick = false;
    bool _showFill = false;
    bool _dragging = false;
    String _fillFromMinimumPart;
    String _fillFromOriginPart;
    String _originMarkerPart;
    Color _originMarkerColor{0.3f, 0.3f, 0.3f, 1.0f};
    int _flags;
};

// A slider with a mark at every whole step of its range, or at every n-th step where whole
// steps would lie closer than a few pixels. It does not snap values itself:
// owners that want whole steps set 0 decimals.
class DiscreteSlider : public Slider {
public:
    DiscreteSlider(const String& trackPart, const String& thumbPart, const String& metricsElement);

    void paint(Canvas& canvas) override;
};

}  // namespace lumo::gui
