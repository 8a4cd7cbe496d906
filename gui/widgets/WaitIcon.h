#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"

namespace lumo::gui {

class GenericViewport;

// The beat of busy icons: a signal at a fixed interval through a viewport's timers, for as long
// as an icon runs on it. It never keeps a viewport of its own: the running icons lend theirs,
// and it stops the pending call through the timer's handle, so a viewport that has gone is
// never touched. Several icons may share one ticker.
class WaitIconTicker {
public:
    // Emits the first tick at once; a null viewport is reported and the ticker never ticks.
    WaitIconTicker(GenericViewport* viewport, double intervalSeconds);
    virtual ~WaitIconTicker();
    WaitIconTicker(const WaitIconTicker&) = delete;
    WaitIconTicker& operator=(const WaitIconTicker&) = delete;

    util::Signal0 tick;

    // An icon shown in `viewport` starts running on this beat.
    void addRunner(GenericViewport* viewport);
    // An icon stopped; the last one stops the beat.
    void removeRunner();
    size_t runners() const { return _runners; }
    bool isTicking() const { return !_pending.isNull() && _pending->isActive(); }
    double interval() const { return _interval; }

private:
    void fire();
    void schedule();
    void cancelPending();

    double _interval;
    bool _usable;
    size_t _runners = 0;
    util::SharedPtr<TimerHandleObj> _pending;
    // The viewport of the running icons; null while none runs.
    GenericViewport* _viewport = nullptr;
    // What a fired timer reaches the ticker through; empty once the ticker is gone.
    std::shared_ptr<WaitIconTicker*> _self;
};

// The busy indicator: a ring of dots or short strokes whose brightness runs around the ring
// while the icon is shown. Its phase follows the real time between paints; the ticker's beat
// only asks for the repaints.
class WaitIcon : public Widget {
public:
    // Shape 1 draws strokes, any other value dots; the speed is in turns per second.
    WaitIcon(const String& stylePart, size_t spokeCount, bool clockwise, int shape,
             double turnsPerSecond);
    ~WaitIcon() override;

    void setColorName(const String& name) { _colorName = name; }
    // Null keeps the held ticker, or makes one for the icon's viewport.
    void start(const util::SharedPtr<WaitIconTicker>& ticker);
    void stop();
    bool isRunning() const { return _running; }
    const util::SharedPtr<WaitIconTicker>& ticker() const { return _ticker; }
    double phase() const { return _phase; }
    // The brightness of spoke i at the current phase, 0 to 1.
    double spokeBrightness(size_t i) const;

    void paint(Canvas& canvas) override;
    void onVisibilityChanged(bool visible) override;
    void viewportChanged(GenericViewport* viewport) override;

private:
    void leaveTicker();

    bool _running = false;
    util::SharedPtr<WaitIconTicker> _ticker;
    util::Connection _tickConnection;
    bool _runsOnTicker = false;
    size_t _spokeCount;
    String _colorName;
    bool _clockwise;
    double _speed;
    double _phase = 0;
    time::Timestamp _lastPaint;
    int32_t _shape;
};

}  // namespace lumo::gui
