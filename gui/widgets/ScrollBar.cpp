/*
 * Places a draggable thumb between two repeating arrow buttons and keeps a scroll value in step
 * with where the thumb stands. Arrow steps, track presses, drags and direct calls go through
 * setValue, which clamps the request and moves the thumb but stores nothing; childMoved then reads
 * the thumb's position, stores the value, lays out the pieces and emits OnValueChanged. During an
 * animation the stored value therefore trails the request, while thumbValue gives the end point.
 * The two conversions between value and thumb position must stay inverses of each other, or values
 * would drift on their way through the thumb.
 */
#include "gui/widgets/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "gui/GenericViewport.h"
#include "gui/LinearAccelerationAnimation.h"
#include "gui/Style.h"
#include "gui/TimerHandleObj.h"

namespace lumo::gui {

namespace {

Widget::String staticName(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

ScrollButton::ScrollButton(const String& stylePart, bool tag)
    : Pusher(String(), stylePart, staticName("Button"), false), _tag(tag) {
    connectRepeat();
}

// The timer callback holds a plain pointer to the button, so a pending step must not outlive it.
ScrollButton::~ScrollButton() {
    cancelPendingTimer();
    _pressConnection.disconnect();
}

void ScrollButton::setInitialInterval(double seconds) {
    _initialInterval = seconds;
    _pressConnection.disconnect();
    connectRepeat();
}

// The interval is captured by value, so a new one takes effect only through a new connection.
void ScrollButton::connectRepeat() {
    const double interval = _initialInterval;
    _pressConnection = OnPress.connect([this, interval](int) { repeatStep(interval); });
}

void ScrollButton::stopRepeat() {
    cancelPendingTimer();
    // During a step the timer for the next one is not started yet, so the request is kept for
    // repeatStep to find before it starts one.
    if (_inStep) {
        _stopRequested = true;
    }
}

void ScrollButton::cancelPendingTimer() {
    if (_pendingTimer) {
        // Without a viewport to stop the timer through, the handle itself is cancelled.
        if (viewport()) {
            viewport()->stopTimer(_pendingTimer);
        } else {
            _pendingTimer->cancel();
        }
        _pendingTimer = util::SharedPtr<TimerHandleObj>();
    }
}

// Runs one step and schedules the next after a shorter delay, until a step finds the button
// released. From 0.5 seconds with a divisor of 3 the delays are about 0.167, 0.056 and then the
// minimum of 0.05; the first amount is 2 * 0.5 = 1.
void ScrollButton::repeatStep(double interval) {
    if (!isPressed()) {
        return;
    }
    const double amount = _stepFactor * interval;
    _inStep = true;
    if (_listener) {
        _listener->scrollButtonRepeat(_tag, amount);
    }
    OnRepeat.emit(_tag, amount);
    _inStep = false;
    double next = interval / _intervalDivisor;
    // Drops the previous handle first, so that at most one timer is pending, even if the button
    // was pressed again meanwhile.
    cancelPendingTimer();
    if (!_stopRequested && viewport()) {
        next = std::max(_minimumInterval, next);
        _pendingTimer = viewport()->startTimer([this, next] { repeatStep(next); }, next);
    }
    _stopRequested = false;
}

ScrollBar::ScrollBarBackground::ScrollBarBackground(const String& trackPart)
    : Pusher(String(), trackPart, staticName("Button"), false) {}

bool ScrollBar::ScrollBarBackground::onMouseDown(const MouseButtonEvent& event) {
    if (!Pusher::onMouseDown(event)) {
        return false;
    }
    OnPressed.emit(event);
    return true;
}

ScrollBar::ScrollBar(int orientation, const String& scrollBarPart, const String& vButtonDownPart,
                     const String& vButtonUpPart, const String& vBackPart, const String& vThumbPart,
                     const String& vBackgroundPart, const String& hButtonRightPart,
                     const String& hButtonLeftPart, const String& hBackPart,
                     const String& hThumbPart, const String& hBackgroundPart)
    : _orientation(orientation), _scrollBarPart(scrollBarPart) {
    const bool vertical = orientation == 1;
    _endButton = new ScrollButton(vertical ? vButtonDownPart : hButtonRightPart, false);
    _afterThumb = new ScrollBarBackground(vertical ? vBackPart : hBackPart);
    _beforeThumb = new ScrollBarBackground(vertical ? vBackPart : hBackPart);
    _thumb = new Pusher(String(), vertical ? vThumbPart : hThumbPart, staticName("Button"), false);
    _startButton = new ScrollButton(vertical ? vButtonUpPart : hButtonLeftPart, false);
    addChild(_endButton);
    addChild(_afterThumb);
    addChild(_beforeThumb);
    addChild(_thumb);
    addChild(_startButton);
    setStylePart(vertical ? vBackgroundPart : hBackgroundPart);
    _endButton->setIntervalDivisor(3);
    _startButton->setIntervalDivisor(3);
    // The amount sent by the button is ignored: each step covers the same distance, and holding
    // the button speeds up scrolling through the shrinking delays alone.
    _endButton->OnRepeat.connect([this](bool, double) { stepBy(false, stepSize()); });
    _startButton->OnRepeat.connect([this](bool, double) { stepBackBy(false, stepSize()); });
    _afterThumb->OnPressed.connect([this](const MouseButtonEvent& e) { page(e, _afterThumb, 1); });
    _thumb->OnMouseDragStart.connect([this] { _dragStart = _thumb->transform().translation(); });
    // The delta is added to the position at the start of the drag, not to the last one, so a
    // pointer that overshoots the end meets the thumb at the same spot on its way back.
    _thumb->OnMouseDrag.connect([this](const Vec& delta, const Vec&) {
        setValue(false, valueForThumbPosition(coordinate(_dragStart) + coordinate(delta)));
        OnUserScrolled.emit(thumbValue());
    });
    _beforeThumb->OnPressed.connect(
        [this](const MouseButtonEvent& e) { page(e, _beforeThumb, -1); });
    _startButton->OnPress.connect([this](int) { stepBackBy(false, stepSize()); });
}

ScrollBar::~ScrollBar() {
    // The children's signals go with them, and with them the connections made above.
    delete _startButton;
    delete _beforeThumb;
    delete _thumb;
    delete _afterThumb;
    delete _endButton;
}

void ScrollBar::setRange(double r) {
    LUMO_ASSERT(!lumo::math::isNaN(r));
    // A NaN range would turn every position and value into NaN: it is not taken.
    if (lumo::math::isNaN(r) || r == _range) {
        return;
    }
    _range = std::max(r, 1.0);
    // Clamps the old value to the new range and moves the thumb to its new place; the layout
    // follows because the piece sizes depend on the range too.
    setValue(false, _value);
    onResize();
    OnValueChanged.emit(_value);
}

void ScrollBar::setVisibleRange(double vr) {
    LUMO_ASSERT(!lumo::math::isNaN(vr));
    if (lumo::math::isNaN(vr) || vr == _vrange) {
        return;
    }
    _vrange = vr;
    setValue(false, _value);
    onResize();
}

void ScrollBar::setValue(bool animated, double v) {
    LUMO_ASSERT(!lumo::math::isNaN(v));
    if (lumo::math::isNaN(v)) {
        return;
    }
    if (_integerSteps) {
        v = std::floor(v + 0.5);
    }
    // The largest value leaves a full visible range after it: with a range of 100 and a visible
    // range of 30, a request for 90 becomes 70. If everything is visible, 0 is left.
    const double c = v < 0 ? 0 : std::min(std::max(_range - _vrange, 0.0), v);
    LUMO_ASSERT(!lumo::math::isNaN(c));
    const double p = thumbPositionForValue(c);
    const Vec vec = _orientation == 1 ? Vec(_thumbOffset, p) : Vec(p, _thumbOffset);
    LUMO_ASSERT(!lumo::math::isNaN(vec.x) && !lumo::math::isNaN(vec.y));
    if (lumo::math::isNaN(vec.x) || lumo::math::isNaN(vec.y)) {
        // A thumb placed at NaN would carry every later value with it.
        return;
    }
    const GuiTransform placement(_thumb->targetState().transform.linearPart(), vec);
    if (animated) {
        _thumb->setTransform(placement, new LinearAccelerationAnimation(0.6), WamMerge, 0);
    } else {
        _thumb->setTransform(placement, nullptr, WamMerge, 0);
    }
}

double ScrollBar::value() const {
    return _integerSteps ? std::floor(_value + 0.5) : _value;
}

double ScrollBar::thumbValue() const {
    return valueForThumbPosition(coordinate(_thumb->targetState().transform.translation()));
}

// Starts from the thumb's target, so steps that arrive during an animation add up instead of
// starting from a halfway position.
void ScrollBar::stepBy(bool animated, double delta) {
    setValue(animated, thumbValue() + delta);
    OnUserScrolled.emit(thumbValue());
}

void ScrollBar::stepBackBy(bool animated, double delta) {
    setValue(animated, thumbValue() - delta);
    OnUserScrolled.emit(thumbValue());
}

double ScrollBar::pageStep() const {
    return _vrange > 0 ? _vrange : length();
}

double ScrollBar::trackLength() const {
    return length() - 2 * _buttonSize;
}

double ScrollBar::thumbLength() const {
    double t = trackLength() * (_vrange / _range);
    t = std::min(t, trackLength());
    // The minimum is applied last and wins, even over a shorter track.
    return std::max(t, _minThumbSize);
}

// Maps the value onto the track length that the thumb leaves free. With length 200, buttons of 20,
// range 100 and visible range 25 the thumb is 40 long, so value 37.5 gives 37.5 / 75 * 120 + 20 =
// 80. The tiny divisor avoids a division by zero when everything is visible.
double ScrollBar::thumbPositionForValue(double v) const {
    return v / std::max(_range - _vrange, 1e-10) * (trackLength() - thumbLength()) + _buttonSize;
}

double ScrollBar::valueForThumbPosition(double p) const {
    const double d = p - _buttonSize;
    if (d < 1e-10) {
        return 0;
    }
    return (_range - _vrange) * d / std::max(trackLength() - thumbLength(), 1e-10);
}

// Sizes the pieces around the current value but does not place the thumb, which setValue does.
// With length 200, buttons of 20, range 100, visible range 25 and value 37.5 the thumb spans 80 to
// 120. The flag makes nested calls return at once.
void ScrollBar::layoutParts() {
    if (_layingOut) {
        return;
    }
    _layingOut = true;
    LUMO_ASSERT(_value == _value);
    const double e = std::min(_vrange, _range);
    _value = _value < 0 ? 0 : std::min(std::max(_range - e, 0.0), _value);
    LUMO_ASSERT(_value == _value);
    const double b = _buttonSize;
    const double l = length();
    const double c = crossSize();
    const double endPos = l - b;
    const double track = endPos - b;
    double start = std::floor(track * _value / _range) + b;
    double end = std::floor((e + _value) * track / _range) + b;
    // A thumb at its minimum size would stick out over the end button here, so its start is pulled
    // back.
    if (start + _minThumbSize > endPos) {
        start = endPos - _minThumbSize;
    }
    if (_minThumbSize + start > end) {
        end = start + _minThumbSize;
    } else {
        end = std::min(endPos, end);
    }
    // Rectangles along the bar from `from` to `to`, across it over the whole cross size.
    const auto span = [this, c](double from, double to) {
        return _orientation == 1 ? Rect(Vec(0, from), Vec(c, to)) : Rect(Vec(from, 0), Vec(to, c));
    };
    _startButton->setGeometry(span(0, b), nullptr);
    _beforeThumb->setGeometry(span(b, start), nullptr);
    _thumb->resize(_orientation == 1 ? Vec(_thumbWidth, end - start)
                                     : Vec(end - start, _thumbWidth));
    _afterThumb->setGeometry(span(end, endPos), nullptr);
    _endButton->setGeometry(span(endPos, l), nullptr);
    _layingOut = false;
    repaint();
}

// The thumb's start edge, not its middle, goes to the point.
void ScrollBar::jumpToPoint(const Vec& viewportPoint) {
    const Vec p = viewportToWidgetTransform().map(viewportPoint);
    setValue(true, valueForThumbPosition(coordinate(p)));
}

Widget::Vec ScrollBar::preferredSize() {
    return _orientation == 1 ? Vec(_size, height()) : Vec(width(), _size);
}

void ScrollBar::childMoved(Widget* child) {
    if (child != _thumb) {
        return;
    }
    // Reads the current transform, not the target, so that the value follows an animation frame by
    // frame.
    _value = valueForThumbPosition(coordinate(_thumb->transform().translation()));
    LUMO_ASSERT(!lumo::math::isNaN(_value));
    if (_integerSteps) {
        _value = std::floor(_value + 0.5);
    }
    // This limit is looser than the one in layoutParts, which runs through onResize before the
    // signal goes out.
    _value = _value < 0 ? 0 : std::min(_range, _value);
    LUMO_ASSERT(!lumo::math::isNaN(_value));
    onResize();
    OnValueChanged.emit(_value);
}

void ScrollBar::styleChanged() {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    const auto read = [this, &s](const char* name) {
        return std::trunc(s->metric(_scrollBarPart, staticName(name), 0));
    };
    _size = read("Size");
    _minThumbSize = read("MinThumbSize");
    _buttonSize = read("ButtonSize");
    _thumbOffset = read("thumbPosX");
    _thumbWidth = read("thumbWidth");
    resize(_size, _size);
    // The thumb's place depends on the button size and offset just read, so it is set again for
    // the same value.
    setValue(false, _value);
}

// A tenth of the range, but no more than a page, so that no content is skipped: range 1000 with a
// visible range of 50 gives 50, not 100.
double ScrollBar::stepSize() const {
    double step = _range / 10;
    const double p = pageStep();
    if (p > 0 && p < step) {
        step = p;
    }
    return step;
}

void ScrollBar::page(const MouseButtonEvent& event, Widget* piece, double direction) {
    if (event.button != 1) {
        return;
    }
    // The second press of a double click jumps to the pointer, after the first has already moved
    // by a page.
    if (event.clickCount == 2) {
        jumpToPoint(piece->mapToViewport(event.position));
    } else {
        setValue(false, _value + direction * pageStep());
    }
    OnUserScrolled.emit(thumbValue());
}

}  // namespace lumo::gui
