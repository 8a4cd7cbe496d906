/*
 * Keeps a number within bounds and shows it as a thumb on a horizontal track, with an optional
 * fill and, in the discrete variant, step marks. Value changes pass through applyValue, which
 * rounds, clamps, stores and then calls onValueChanged, where the slider moves its thumb. Clicks,
 * drags, arrow keys and the double-click reset enter through setValueByUser, which adds a signal
 * for real changes by the user. positionOfValue works with the thumb's centre and valueAtThumbEdge
 * with its left edge, so callers must convert by half a thumb width between them.
 */
#include "gui/widgets/Slider.h"

#include <cmath>

#include "gui/Canvas.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

double nearest(double x) {
    return std::floor(x + 0.5);
}

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

SliderBase::SliderBase(bool focusOnClick, bool acceptsClicks)
    : Control(focusOnClick, acceptsClicks) {}

void SliderBase::setRange(double minimum, double maximum) {
    _minimum = minimum;
    _maximum = maximum;
    onRangeChanged();
    // Brings the old value inside the new bounds without the OnValueSet signals.
    setValue(_value, false);
}

void SliderBase::setValue(double v, bool notify) {
    applyValue(v, notify);
}

// Rounds the current value again and announces it even if it stayed the same; a negative count
// turns rounding off.
void SliderBase::setDecimals(int n) {
    _decimals = n;
    applyValue(_value, true);
}

void SliderBase::setIntegerValues(bool on) {
    setDecimals(on ? 0 : -1);
}

void SliderBase::setKeyboardEnabled(bool on) {
    _keyboardEnabled = on;
}

void SliderBase::setSteps(float step, float largeStep) {
    _step = step;
    _largeStep = largeStep;
}

// Stored as given; a reset clamps it on use. It also serves as the fill's origin while no own
// origin is set.
void SliderBase::setDefaultValue(double v) {
    _defaultValue = v;
}

void SliderBase::setValueByUser(double v) {
    if (applyValue(v, true)) {
        OnUserValueChanged.emit(_value);
    }
}

// Returns whether the stored value changed. The notify signals go out even without a change,
// whereas onValueChanged runs for changes alone.
bool SliderBase::applyValue(double v, bool notify) {
    if (_decimals >= 0) {
        const double s = std::pow(10.0, -_decimals);
        // Two decimals turn 3.14159 into floor(314.159 + 0.5) * 0.01 = 3.14. Rounding comes before
        // clamping, so a bound such as 0.25 stays reachable with whole numbers.
        v = std::floor(v / s + 0.5) * s;
    }
    // A NaN value falls to the maximum and a NaN bound clamps nothing; a NaN that would still be
    // left (no usable bound) is never stored.
    double clamped = _minimum > v ? _minimum : std::fmin(_maximum, v);
    if (std::isnan(clamped)) {
        clamped = std::isnan(_minimum) ? 0 : _minimum;
    }
    const bool changed = !(clamped == _value);
    if (changed) {
        // Must be stored before the hook runs, because the slider's placeThumb reads value() and
        // not the argument.
        _value = clamped;
        onValueChanged(clamped);
    }
    if (notify) {
        OnValueSet.emit(_value);
        OnValueSetFloat.emit(static_cast<float>(_value));
    }
    return changed;
}

bool SliderBase::onKeyDown(const KeyEvent& event) {
    if (!_keyboardEnabled) {
        return false;
    }
    double direction;
    if (event.keyCode == KcLeft) {
        direction = -1;
    } else if (event.keyCode == KcRight) {
        direction = 1;
    } else {
        return false;
    }
    const GuiTransform& t = globalTransform();
    // Maps a unit step to the right into global coordinates; if it points left, the slider is
    // shown mirrored and the arrow keys swap, so the thumb still moves the way of the key.
    if ((t.map(Vec(1, 0)) - t.map(Vec(0, 0))).x < 0) {
        direction = -direction;
    }
    const double amount = (event.modifiers & ModShift) ? _largeStep : _step;
    // The key counts as handled even when the value is already at its bound.
    setValueByUser(_value + direction * amount);
    return true;
}

Slider::Slider(const String& trackPart, const String& thumbPart, const String& metricsElement,
               int flags)
    : SliderBase(true, true),
      _trackPart(trackPart),
      _metricsElement(metricsElement),
      _thumb(String(), thumbPart, name("Button"), true),
      _flags(flags) {
    addChild(&_thumb);
    _connections.push_back(_thumb.OnMouseDragStart.connect([this] { dragStarted(); }));
    _connections.push_back(
        _thumb.OnMouseDrag.connect([this](const Vec& offset, const Vec&) { dragged(offset); }));
    _connections.push_back(_thumb.OnMouseDragFinish.connect([this] { dragFinished(); }));
    _connections.push_back(_thumb.OnPress.connect([this](int n) { thumbPressed(n); }));
    _connections.push_back(_thumb.OnRelease.connect([this] { OnRelease.emit(); }));
    _connections.push_back(_thumb.OnMouseEnter.connect([this] { OnMouseEnter.emit(); }));
    _connections.push_back(_thumb.OnMouseLeave.connect([this] { OnMouseLeave.emit(); }));
    _thumb.resize(_thumbSize);
    // The width comes before the range and the value, since the thumb's position is computed from
    // it.
    resize(142, 12);
    setRange(0, 100);
    setValue(0, true);
    setKeyboardEnabled(false);
    if (_metricsElement.length() == 0) {
        _metricsElement = _trackPart;
    }
}

// The handlers capture the slider, so they are disconnected before its members go.
Slider::~Slider() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
}

// Changes the drawing alone: the metrics element stays, even if it was taken from the earlier
// track part.
void Slider::setTrackPart(const String& part) {
    _trackPart = part;
    repaint();
}

// Gives the thumb's centre for a value. With width 142, a thumb 12 wide and no margins, 130 pixels
// are free, so 50 in 0 to 100 lies at 65 + 6 = 71. An empty or reversed range gives the start.
// Values outside the range are not clamped.
double Slider::positionOfValue(double v) const {
    const double free = width() - _thumbSize.x - _leftMargin - _rightMargin;
    const double range = maximum() - minimum();
    double o = maximum() > minimum() ? (v - minimum()) * free / range : 0;
    if (!std::isfinite(o)) {
        // An infinite range has no place for any value: the thumb rests at the start.
        o = 0;
    }
    return _leftMargin + o + _thumbSize.x / 2;
}

// The inverse for the thumb's left edge: in the same 142 wide slider, 65 gives 50. Edges beyond
// the free track count as its ends.
double Slider::valueAtThumbEdge(double x) const {
    const double free = width() - _thumbSize.x - _leftMargin - _rightMargin;
    // With no room to move, a position says nothing about the value, so the current one is kept.
    if (free == 0) {
        return value();
    }
    const double t = x - _leftMargin;
    const double clamped = t < 0 ? 0 : std::fmin(free, t);
    const double v = minimum() + (maximum() - minimum()) * clamped / free;
    return std::isnan(v) ? value() : v;
}

// With ownOrigin false, paint starts the fill at the default value and ignores the origin given
// here.
void Slider::setFillOrigin(bool ownOrigin, double origin) {
    _ownOrigin = ownOrigin;
    _fillOrigin = origin;
}

void Slider::setFill(bool show, const String& fromMinimumPart, const String& fromOriginPart) {
    _showFill = show;
    _fillFromMinimumPart = fromMinimumPart;
    _fillFromOriginPart = fromOriginPart;
}

// The form without a marker part leaves an earlier marker part in place.
void Slider::setFill(bool show, const String& fromMinimumPart, const String& fromOriginPart,
                     const String& markerPart) {
    setFill(show, fromMinimumPart, fromOriginPart);
    _originMarkerPart = markerPart;
}

void Slider::forceStyleState(const String& state) {
    setStyleState(state);
    repaint();
}

void Slider::releaseStyleState() {
    setStyleState(name("normal"));
    repaint();
}

// The height comes from the track and its margins; a taller thumb does not add to it.
Widget::Vec Slider::preferredSize() {
    return Vec(width(), _topMargin + _bottomMargin + _backgroundHeight);
}

void Slider::paint(Canvas& canvas) {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    const double w = width();
    const double h = height();
    const double top = _topMargin;
    const double bottom = h - _bottomMargin;
    double left = _leftMargin;
    double right = w - _rightMargin;
    // The track then runs between the thumb's centres at both bounds instead of between the
    // margins: width 142 with a thumb 16 wide and no margins gives 8 to 134.
    if (_trackSpansValueRange) {
        left = nearest(positionOfValue(minimum()));
        right = nearest(positionOfValue(maximum()));
    }
    s->drawPart(canvas, Rect(Vec(left, top), Vec(right, bottom)), _trackPart, styleState(),
                String());
    if (!_showFill) {
        return;
    }
    const double origin = _ownOrigin ? _fillOrigin : defaultValue();
    const double o = nearest(positionOfValue(origin));
    const double p = nearest(positionOfValue(value()));
    const bool fromMinimum = origin <= minimum();
    // A fill that starts inside the range gets a marker one pixel wide at its origin; at the
    // minimum the marker needs the flag.
    if (!fromMinimum || (_flags & SfMarkerAtMinimum)) {
        const Rect marker(Vec(o, top - 1), Vec(o + 1, bottom));
        if (_originMarkerPart.length() > 0) {
            s->drawPart(canvas, marker, _originMarkerPart, styleState(), String());
        } else {
            const CanvasColor c(_originMarkerColor.x, _originMarkerColor.y, _originMarkerColor.z,
                                _originMarkerColor.w);
            canvas.fillRectGradient(marker, CornerColors{c, c, c, c});
        }
    }
    // The fill lies between origin and value, whichever comes first. To the right it starts one
    // pixel later, so it does not cover the marker.
    Rect fill = value() > origin ? Rect(Vec(o + 1, top), Vec(p, bottom))
                                 : Rect(Vec(p, top), Vec(o, bottom));
    if (fromMinimum) {
        if (!_trackSpansValueRange) {
            // Extends the fill to the track's left end, which lies half a thumb before the
            // position of the minimum.
            fill.mins.x = _leftMargin;
        }
        s->drawPart(canvas, fill, _fillFromMinimumPart, styleState(), String());
    } else {
        s->drawPart(canvas, fill, _fillFromOriginPart, styleState(), String());
    }
}

// A disabled slider consumes the press without acting on it.
bool Slider::onMouseDown(const MouseButtonEvent& event) {
    if (!isEnabledInHierarchy()) {
        return true;
    }
    if (focusOnClick()) {
        setFocus();
    }
    // Half a thumb is taken off so that the thumb's centre lands under the pointer: 71 with a
    // thumb 12 wide becomes edge 65.
    setValueByUser(valueAtThumbEdge(event.position.x - _thumbSize.x / 2));
    OnClick.emit();
    return true;
}

void Slider::styleChanged() {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    const String& e = _metricsElement;
    _thumbSize = Vec(s->metric(e, name("ThumbWidth"), 0), s->metric(e, name("ThumbHeight"), 0));
    _leftMargin = s->metric(e, name("LeftMargin"), 0);
    _rightMargin = s->metric(e, name("RightMargin"), 0);
    _topMargin = s->metric(e, name("TopMargin"), 0);
    _bottomMargin = s->metric(e, name("BottomMargin"), 0);
    _backgroundHeight = s->metric(e, name("BackgroundHeight"), 0);
    _thumbOffset = s->metric(e, name("ThumbOffset"), 0);
    // Placing and sizing come last because both use the metrics just read.
    placeThumb();
    updateAutoSize();
}

void Slider::onValueChanged(double) {
    placeThumb();
    // The track itself does not depend on the value, so without a fill there is nothing to repaint
    // here.
    if (_showFill) {
        repaint();
    }
}

// Rounds the position to whole pixels to keep the thumb's edges sharp: centre 71 with a thumb 13
// wide gives 71 - 7 = 64. Vertically the thumb is centred on the background, shifted by the
// offset.
void Slider::placeThumb() {
    _thumb.resize(_thumbSize);
    const double x = nearest(positionOfValue(value()) - std::floor(_thumbSize.x * 0.5 + 0.5));
    const double y =
        nearest(_backgroundHeight * 0.5 + _topMargin - _thumbSize.y * 0.5 + _thumbOffset);
    _thumb.setTransform(GuiTransform::fromTranslation(Vec(x, y)),
                        _animateThumb ? new SmoothFadeAnimation(0.3) : nullptr, WamMerge);
}

void Slider::dragStarted() {
    // The offsets in dragged are added to this fixed start, so clamping at one end does not build
    // up an error when the pointer comes back.
    _dragStartPosition = _thumb.transform().translation();
    _dragging = true;
    OnDragStart.emit();
}

void Slider::dragged(const Vec& offset) {
    setValueByUser(valueAtThumbEdge(_dragStartPosition.x + offset.x));
}

void Slider::dragFinished() {
    // The flag is still set while the handlers run, just as it is already set for OnDragStart.
    OnDragFinish.emit();
    _dragging = false;
}

void Slider::thumbPressed(int clickCount) {
    if (_resetOnDoubleClick && clickCount == 2) {
        // The reset comes before OnPress, so its handlers already see the default value.
        setValueByUser(defaultValue());
    }
    OnPress.emit();
}

namespace {

constexpr double kMinimumMarkSpacing = 4.0;

}  // namespace

DiscreteSlider::DiscreteSlider(const String& trackPart, const String& thumbPart,
                               const String& metricsElement)
    : Slider(trackPart, thumbPart, metricsElement, 0) {
    // The base constructor has already placed the thumb with its own settings; these apply from
    // the next placement, and the size holds until a style supplies its metrics.
    _trackSpansValueRange = true;
    _thumbSize = Vec(16, 16);
    _animateThumb = true;
}

void DiscreteSlider::paint(Canvas& canvas) {
    Slider::paint(canvas);
    const util::SharedPtr<Style>& s = style();
    // An infinite range has no whole steps to mark.
    if (!s || !(maximum() >= minimum()) || !std::isfinite(maximum() - minimum())) {
        return;
    }
    const double top = nearest(height() * 0.5 - 6);
    const String housing = name("SliderHousing");
    // A mark per whole step, but never closer than a few pixels: over a wide range the marks
    // go to every n-th step, so a paint costs at most one mark per few pixels of track.
    const double steps = std::floor(maximum() - minimum());
    const double span = std::fabs(positionOfValue(maximum()) - positionOfValue(minimum()));
    // For 0 to 1000 over 126 pixels the stride is ceil(1000 * 4 / 126) = 32, which gives 32 marks
    // about 4 pixels apart, the last one at 992. For 0 to 10 the stride is 1 and all 11 values get
    // a mark.
    const double stride =
        std::max(1.0, std::ceil(steps * kMinimumMarkSpacing / std::max(span, 1.0)));
    const double marks = std::floor(steps / stride) + 1;
    for (double i = 0; i < marks; i += 1) {
        const double left = nearest(positionOfValue(minimum() + i * stride) - 6);
        s->drawPart(canvas, Rect(Vec(left, top), Vec(left + 11, top + 11)), housing, styleState(),
                    String());
    }
}

}  // namespace lumo::gui
