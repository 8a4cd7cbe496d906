#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

class TimerHandleObj;

// Told of every repeat step of a scroll button, before the button's own signal.
class IScrollButtonListener {
public:
    virtual ~IScrollButtonListener() = default;
    virtual void scrollButtonRepeat(bool tag, double amount) = 0;
};

// An arrow button that repeats while it is held: one step on the press, then steps at an
// interval that is divided at each step down to a minimum.
class ScrollButton : public Pusher {
public:
    ScrollButton(const String& stylePart, bool tag);
    ~ScrollButton() override;

    // One repeat step: the tag and the step factor times the current interval.
    util::Signal2<bool, double> OnRepeat;

    // Applies from the next press.
    void setInitialInterval(double seconds);
    void setMinimumInterval(double seconds) { _minimumInterval = seconds; }
    void setIntervalDivisor(double divisor) { _intervalDivisor = divisor; }
    void setStepFactor(double factor) { _stepFactor = factor; }
    void setListener(IScrollButtonListener* listener) { _listener = listener; }
    void stopRepeat();

private:
    void connectRepeat();
    void repeatStep(double interval);
    void cancelPendingTimer();

    bool _tag;
    double _initialInterval = 0.5;
    double _minimumInterval = 0.05;
    double _intervalDivisor = 1.5;
    double _stepFactor = 2;
    IScrollButtonListener* _listener = nullptr;
    util::Connection _pressConnection;
    util::SharedPtr<TimerHandleObj> _pendingTimer;
    bool _inStep = false;
    bool _stopRequested = false;
};

// A horizontal (0) or vertical (1) scroll bar: arrow buttons at both ends, a track piece before
// and after a draggable thumb. Its model is a range, a visible range and a value between 0 and
// range - visible range; the thumb's placement is the source of truth for the value.
class ScrollBar : public Control {
public:
    // A track piece: a pusher that reports primary-button presses.
    class ScrollBarBackground : public Pusher {
    public:
        explicit ScrollBarBackground(const String& trackPart);

        util::Signal1<MouseButtonEvent> OnPressed;

        bool onMouseDown(const MouseButtonEvent& event) override;
    };

    // A vertical bar uses the first six names, a horizontal one the first and the last five.
    ScrollBar(int orientation, const String& scrollBarPart, const String& vButtonDownPart,
              const String& vButtonUpPart, const String& vBackPart, const String& vThumbPart,
              const String& vBackgroundPart, const String& hButtonRightPart,
              const String& hButtonLeftPart, const String& hBackPart, const String& hThumbPart,
              const String& hBackgroundPart);
    ~ScrollBar() override;

    // After every thumb movement (each animation frame too) and after a range change.
    util::Signal1<double> OnValueChanged;
    // After each user action and each stepBy / stepBackBy, with the thumb's target value.
    util::Signal1<double> OnUserScrolled;

    // Raised to at least 1.
    void setRange(double r);
    void setVisibleRange(double vr);
    void setValue(bool animated, double v);
    double value() const;
    // Where the thumb is going: the end of a running animation.
    double thumbValue() const;
    void stepBy(bool animated, double delta);
    void stepBackBy(bool animated, double delta);
    double pageStep() const;
    void setIntegerSteps(bool on) { _integerSteps = on; }
    int orientation() const { return _orientation; }
    double range() const { return _range; }
    double buttonSize() const { return _buttonSize; }
    double trackLength() const;
    double thumbLength() const;
    // The coordinate of the thumb's start edge for the value v.
    double thumbPositionForValue(double v) const;
    // Not clamped above.
    double valueForThumbPosition(double p) const;
    void layoutParts();
    void jumpToPoint(const Vec& viewportPoint);

    Vec preferredSize() override;
    void onResize() override { layoutParts(); }
    void childMoved(Widget* child) override;
    void styleChanged() override;

protected:
    // The parts, for bars that add their own children among them.
    Pusher* thumb() const { return _thumb; }
    Widget* startButton() const { return _startButton; }
    Widget* endButton() const { return _endButton; }

private:
    double length() const { return _orientation == 1 ? height() : width(); }
    double crossSize() const { return _orientation == 1 ? width() : height(); }
    double coordinate(const Vec& p) const { return _orientation == 1 ? p.y : p.x; }
    double stepSize() const;
    void page(const MouseButtonEvent& event, Widget* piece, double direction);

    int _orientation;
    bool _integerSteps = false;
    double _range = 100;
    double _vrange = 100;
    double _value = 0;
    Vec _dragStart{0, 0};
    ScrollButton* _endButton;
    ScrollBarBackground* _afterThumb;
    Pusher* _thumb;
    ScrollBarBackground* _beforeThumb;
    ScrollButton* _startButton;
    bool _layingOut = false;
    double _size = 0;
    double _minThumbSize = 0;
    double _buttonSize = 0;
    double _thumbOffset = 0;
    double _thumbWidth = 0;
    String _scrollBarPart;
};

}  // namespace lumo::gui
