/*
 * Draws a ring of spokes whose brightness rotates with elapsed time, and supplies the shared beat
 * that requests its repaints. A running icon connects to the ticker's signal and registers as a
 * runner, lending its viewport; the first runner starts the timer and the last one to leave
 * cancels it. Each firing emits the tick and then schedules the next. Hiding the icon or taking it
 * off its viewport ends its registration, but the icon keeps its ticker for a later start.
 */
#include "gui/widgets/WaitIcon.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

double fractional(double x) {
    // Floor rather than truncation keeps negative input within 0 to 1: -0.125 becomes 0.875, which
    // anticlockwise phases rely on.
    return x - std::floor(x);
}

}  // namespace

WaitIconTicker::WaitIconTicker(GenericViewport* viewport, double intervalSeconds)
    : _interval(intervalSeconds), _usable(viewport != nullptr), _self(new WaitIconTicker*(this)) {
    if (!_usable) {
        LUMO_FAIL("_vp");
        return;
    }
    tick.emit();
}

WaitIconTicker::~WaitIconTicker() {
    *_self = nullptr;
    cancelPending();
}

void WaitIconTicker::addRunner(GenericViewport* viewport) {
    ++_runners;
    // A null viewport still counts as a runner but leaves the borrowed viewport unchanged.
    if (viewport) {
        _viewport = viewport;
    }
    if (!isTicking()) {
        schedule();
    }
}

void WaitIconTicker::removeRunner() {
    // A surplus call is ignored, as decrementing the unsigned count at zero would wrap.
    if (_runners == 0) {
        return;
    }
    if (--_runners == 0) {
        cancelPending();
        _viewport = nullptr;
    }
}

void WaitIconTicker::fire() {
    tick.emit();
    // Runs after the listeners: if one of them removed the last runner, schedule finds none and
    // the beat ends.
    schedule();
}

void WaitIconTicker::schedule() {
    if (!_usable || _runners == 0 || !_viewport) {
        return;
    }
    // A weak reference lets the timer outlast the ticker: once the cell is gone the lock fails,
    // and a cell still held elsewhere has been set to null by the destructor.
    const std::weak_ptr<WaitIconTicker*> weak(_self);
    _pending = _viewport->startTimer(
        [weak] {
            const std::shared_ptr<WaitIconTicker*> self = weak.lock();
            if (self && *self) {
                (*self)->fire();
            }
        },
        _interval);
}

void WaitIconTicker::cancelPending() {
    if (!_pending.isNull()) {
        // Through the handle: its timers may have gone with their viewport.
        _pending->cancel();
        _pending = util::SharedPtr<TimerHandleObj>();
    }
}

WaitIcon::WaitIcon(const String& stylePart, size_t spokeCount, bool clockwise, int shape,
                   double turnsPerSecond)
    : Widget(false, false),
      _spokeCount(spokeCount),
      _clockwise(clockwise),
      _speed(turnsPerSecond),
      _lastPaint(time::Timestamp::now()),
      _shape(shape) {
    setStylePart(stylePart);
}

WaitIcon::~WaitIcon() {
    stop();
}

void WaitIcon::leaveTicker() {
    if (_tickConnection.connected()) {
        _tickConnection.disconnect();
    }
    _tickConnection = util::Connection();
    // The flag ensures that an icon gives back exactly the one registration it made, however often
    // it is stopped.
    if (_runsOnTicker && !_ticker.isNull()) {
        _ticker->removeRunner();
    }
    _runsOnTicker = false;
}

void WaitIcon::start(const util::SharedPtr<WaitIconTicker>& ticker) {
    _running = true;
    // A different ticker is adopted only after leaving the held one, so the old beat loses this
    // runner. Passing the held ticker itself changes nothing here.
    if (!ticker.isNull() && ticker.get() != _ticker.get()) {
        leaveTicker();
        _ticker = ticker;
    }
    if (_ticker.isNull() && viewport()) {
        _ticker = util::SharedPtr<WaitIconTicker>(new WaitIconTicker(viewport(), 0.05));
    }
    // Without a viewport or a ticker the icon is only marked as running; viewportChanged starts it
    // properly on arrival.
    if (_ticker.isNull()) {
        repaint();
        return;
    }
    if (!_tickConnection.connected()) {
        _tickConnection = _ticker->tick.connect([this] { repaint(); });
    }
    // Repeated starts register once, and only with a viewport to lend.
    if (!_runsOnTicker && viewport()) {
        _ticker->addRunner(viewport());
        _runsOnTicker = true;
    }
    repaint();
}

void WaitIcon::stop() {
    _running = false;
    leaveTicker();
}

void WaitIcon::onVisibilityChanged(bool visible) {
    if (visible) {
        start(_ticker);
    } else {
        stop();
    }
}

void WaitIcon::viewportChanged(GenericViewport* viewport) {
    // The ticker borrows the viewport of its running icons: an icon leaving its viewport stops,
    // and one arriving shown (or started before) runs on the new viewport's timers.
    leaveTicker();
    // leaveTicker does not touch `_running`, so an earlier start is still visible to this test.
    if (viewport && (_running || visible())) {
        start(_ticker);
    } else {
        _running = false;
    }
}

double WaitIcon::spokeBrightness(size_t i) const {
    if (_spokeCount == 0) {
        return 0;
    }
    const double e = 1.0 / static_cast<double>(_spokeCount);
    const double f = fractional(e * static_cast<double>(i) - _phase);
    // Brightness climbs over most of the ring and drops back within one spoke's distance. For 4
    // spokes at phase 0, the values are 0, 1/3, 2/3 and 1; at phase 0.125, spoke 0 has f = 0.875
    // and is halfway down at 0.5. With one spoke the first branch is never taken, which avoids
    // dividing by zero.
    return f < 1 - e ? f / (1 - e) : 1 - (f + e - 1) / e;
}

void WaitIcon::paint(Canvas& canvas) {
    // While stopped, the elapsed time is zero, so repaints show the ring frozen at its last phase.
    const time::Timestamp now = _running ? time::Timestamp::now() : _lastPaint;
    const double elapsed = static_cast<double>(now - _lastPaint) / 1000.0;
    // At 0.5 turns per second, 200 ms between paints moves the phase by 0.1, so late or extra
    // ticks do not alter the speed.
    _phase = fractional(elapsed * (_clockwise ? _speed : -_speed) + _phase);
    _lastPaint = now;
    if (_spokeCount == 0) {
        return;
    }
    const double W = width();
    const double H = height();
    const double step = 2 * M_PI / static_cast<double>(_spokeCount);
    const double r = std::min(W, H) / 2.4;
    CanvasColor color(0.2f, 0.2f, 0.2f, 1.0f);
    if (!_colorName.empty() && style()) {
        color = style()->color(_colorName);
    }
    for (size_t i = 0; i < _spokeCount; ++i) {
        // Moves to the centre, turns to the spoke's angle, then steps out by the radius; the spoke
        // is then drawn at its own origin, and a stroke's negative x points back towards the
        // centre.
        const GuiTransform t = GuiTransform::fromTranslation(Vec(W / 2, H / 2)) *
                               GuiTransform::fromRotation(static_cast<double>(i) * step) *
                               GuiTransform::fromTranslation(Vec(r, 0));
        canvas.pushTransform(t);
        // The brightness is passed as the alpha of a white colour pushed around the spoke, leaving
        // the drawing colour the same for the whole ring.
        canvas.pushColor(CanvasColor(1, 1, 1, static_cast<float>(spokeBrightness(i))));
        if (_shape == 1) {
            canvas.drawLine(Pen{color, 0.09 * W, 0, 0}, CanvasPoint(0, 0),
                            CanvasPoint(-0.22 * W, 0));
        } else {
            canvas.fillCircle(CanvasPoint(0, 0), color, 0.09 * W);
        }
        canvas.popColor();
        canvas.popTransform();
    }
}

}  // namespace lumo::gui
