/*
 * Draws recorded thread events as one row per thread over a time interval, with a band showing
 * which part of the record is visible. The view holds the record, the interval and the styles that
 * map an event kind to a line, a frame or a filled span. The control around it turns wheel input
 * into new intervals and, while visible, runs a repeating tick that refreshes the view and may
 * keep it at the current time. Interval changes go through setInterval, which applies the limits.
 */
#include "guiext/widgets/ThreadRecordView.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/time/Time.h"
#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using Timestamp = ThreadRecordView::Timestamp;

const CanvasColor kWhite(1, 1, 1, 1);

// The rectangle between two corners.
Canvas::Rect box(double x0, double y0, double x1, double y1) {
    return Canvas::Rect(CanvasPoint(x0, y0), CanvasPoint(x1, y1));
}

// Four equal corner colours make the gradient a flat fill.
void fill(Canvas& canvas, const Canvas::Rect& r, const CanvasColor& c) {
    canvas.fillRectGradient(r, {c, c, c, c});
}

}  // namespace

// Fills the style table first, because the paired spans further down take their colours from it. A
// kind with NoMark gets no line but may still have a span, as kind 5 does.
ThreadRecordView::ThreadRecordView(bool focusOnClick, bool acceptsClicks)
    : Widget(focusOnClick, acceptsClicks) {
    struct Row {
        int32_t kind;
        CanvasColor colour;
        int32_t mode;
    };
    const Row rows[] = {
        {1, {1, 1, 0.75f, 1}, LineAndFrame},
        {2, {1, 1, 0.75f, 1}, LineAndFrame},
        {3, {0, 0, 0, 1}, NoMark},
        {4, {0.5f, 0, 1, 1}, LineAndFrame},
        {5, {1, 1, 1, 1}, NoMark},
        {6, {1, 1, 1, 1}, NoMark},
        {7, {0.75f, 0.5f, 0.5f, 1}, LineAndFrame},
        {8, {1, 0.25f, 0.25f, 1}, Line},
        {9, {1, 0.25f, 0.25f, 1}, Line},
        {10, {0, 0.1f, 1, 1}, Line},
        {11, {0, 0.1f, 1, 1}, Line},
        {12, {0.25f, 0.25f, 0.25f, 1}, Line},
        {13, {0.1f, 1, 0.2f, 1}, Line},
        {14, {0.1f, 1, 0.2f, 1}, Line},
        {15, {0.1f, 0.9f, 1, 1}, Line},
        {16, {0.1f, 0.9f, 1, 1}, Line},
        {17, {1, 0, 1, 1}, Line},
        {18, {1, 0, 1, 1}, Line},
        {19, {0.25f, 0, 0, 0.75f}, Line},
    };
    for (const Row& r : rows) {
        setKindColour(r.kind, r.colour);
        setKindMode(r.kind, r.mode);
    }
    // Sleeping ends when it finishes or is interrupted; lock waits and joins end at their
    // finish; all three also end where the thread leaves the level they began on.
    setSpan(5, {1, 1, 1, 1}, true);
    addSpanEnd(5, 6);
    addSpanEnd(5, 7);
    setSpan(8, {1, 0.25f, 0.25f, 1}, true);
    addSpanEnd(8, 9);
    // Each pair is a begin kind and its end kind, for example 10 ends at 11. These spans ignore
    // the nesting level, so a drop in level does not cut them short.
    const int32_t pairs[][2] = {{10, 11}, {13, 14}, {15, 16}, {17, 18}};
    for (const auto& p : pairs) {
        setSpan(p[0], _kindStyles[p[0]].colour, false);
        addSpanEnd(p[0], p[1]);
    }
}

ThreadRecordView::KindStyle& ThreadRecordView::kindStyle(int32_t kind) {
    return _kindStyles[kind];
}

// Creates the span on first use and sets hasSpan along with it. paintThread calls _spans.at for
// kinds with that flag, which throws if the entry is absent.
ThreadRecordView::SpanStyle& ThreadRecordView::span(int32_t kind) {
    const auto found = _spans.find(kind);
    if (found != _spans.end()) {
        return found->second;
    }
    kindStyle(kind).hasSpan = true;
    return _spans[kind];
}

void ThreadRecordView::setKindColour(int32_t kind, const CanvasColor& colour) {
    kindStyle(kind).colour = colour;
}

void ThreadRecordView::setKindMode(int32_t kind, int32_t mode) {
    kindStyle(kind).mode = mode;
}

void ThreadRecordView::setSpan(int32_t kind, const CanvasColor& colour, bool nestAware) {
    SpanStyle& s = span(kind);
    s.colour = colour;
    s.nestAware = nestAware;
}

void ThreadRecordView::addSpanEnd(int32_t kind, int32_t endKind) {
    span(kind).endKinds.insert(endKind);
}

// The range must be known before it can become the interval. Rows are numbered again from 0, since
// the old ones belong to the previous record's threads.
void ThreadRecordView::setRecord(const lumo::util::SharedPtr<Table>& table) {
    _record = table;
    updateRange();
    setInterval(_recordStart, _recordEnd);
    _rowOfThread.clear();
    _rowCount = 0;
    assignMissingRows();
}

// Takes the earliest first time and the latest last time over the threads. With no record or an
// empty one the range is zero and _autoRange stays on, so that refresh tries again later.
void ThreadRecordView::updateRange() {
    if (!_record) {
        _recordStart = Timestamp(0);
        _recordEnd = Timestamp(0);
        _autoRange = true;
        return;
    }
    _autoRange = _record->empty();
    if (_record->empty()) {
        _recordStart = Timestamp(0);
        _recordEnd = Timestamp(0);
        return;
    }
    _recordStart = _record->begin()->second.firstTime();
    _recordEnd = _record->begin()->second.lastTime();
    for (const auto& entry : *_record) {
        _recordStart = std::min(_recordStart, entry.second.firstTime());
        _recordEnd = std::max(_recordEnd, entry.second.lastTime());
    }
}

// Ignores a reversed interval without emitting the signal, then limits the rest to between time 0
// and now.
void ThreadRecordView::setInterval(Timestamp a, Timestamp b) {
    if (b < a) {
        return;
    }
    _start = std::max(a, Timestamp(0));
    _end = std::min(b, Timestamp::now());
    // The record may have grown since its range was last taken.
    if (_end > _recordEnd) {
        updateRange();
    }
    // Widens towards the past, keeping the end. With a minimum of 100, an interval 5000 to 5000
    // becomes 4900 to 5000, while 50 to 50 would start at -50 and so becomes 0 to 100. A start
    // later than now gives a negative length and is corrected here as well.
    if (_end - _start < _minimumInterval) {
        _start = _end - _minimumInterval;
        if (_start < Timestamp(0)) {
            _start = Timestamp(0);
            _end = Timestamp(_minimumInterval);
        }
    }
    intervalChanged.emit();
}

// Applies the current interval again, so one that is now too short is widened at once. Lowering
// the minimum does not shrink it.
void ThreadRecordView::setMinimumInterval(int64_t milliseconds) {
    _minimumInterval = milliseconds;
    setInterval(_start, _end);
}

// Adopts the record's range only until the record holds a thread; updateRange then clears
// _autoRange and later calls leave the chosen interval alone. New threads get rows either way.
void ThreadRecordView::refresh() {
    if (_autoRange) {
        updateRange();
        setInterval(_recordStart, _recordEnd);
    }
    assignMissingRows();
}

void ThreadRecordView::assignMissingRows() {
    if (!_record) {
        return;
    }
    for (const auto& entry : *_record) {
        // emplace leaves a known thread's row untouched, so rows stay put and only a new thread
        // uses up a number.
        if (_rowOfThread.emplace(entry.first, _rowCount).second) {
            ++_rowCount;
        }
    }
}

int64_t ThreadRecordView::rowOf(int32_t thread) const {
    const auto found = _rowOfThread.find(thread);
    return found == _rowOfThread.end() ? -1 : static_cast<int64_t>(found->second);
}

ThreadRecordView::String ThreadRecordView::timeText(Timestamp t) {
    return lumo::time::Time(t, 0).toIsoString();
}

// Maps linearly without clamping: with width 200 and interval 1000 to 2000, time 1500 gives 100
// and time 500 gives -100. An empty interval gives 0 instead of a division by zero.
double ThreadRecordView::xOf(Timestamp t) const {
    const double span = static_cast<double>(_end - _start);
    return span <= 0 ? 0.0 : width() * static_cast<double>(t - _start) / span;
}

void ThreadRecordView::paint(Canvas& canvas) {
    const double W = width();
    const double H = height();
    fill(canvas, Rect(0, 0, W, H), CanvasColor(0, 0, 0, 0.9f));
    if (_rowCount == 0 || !_record) {
        return;
    }
    lumo::gui::TextStyle text;
    if (style()) {
        text.font = style()->font(String("Default", lumo::text::MrmStatic));
    }
    text.color = kWhite;
    const String startText = timeText(_start);
    const String endText = timeText(_end);
    const String lengthText = lumo::text::itostr(static_cast<long long>(_end - _start), 10) + "ms";
    // The band is as high as the text; without a font it has no height and the rows take the whole
    // widget.
    const double T = text.font ? text.font->boundingBox(startText).height() : 0.0;

    const Rect band = box(0, H - T, W, H);
    fill(canvas, band, CanvasColor(0, 0.25f, 0, 0.9f));
    const double recordSpan = static_cast<double>(_recordEnd - _recordStart);
    if (recordSpan > 0) {
        // Places the interval within the whole record: for a record from 0 to 1000, an interval
        // 250 to 500 and W 400, the bright part runs from 100 to 200. An interval entirely outside
        // the record gives x1 <= x0 and draws nothing.
        const double x0 =
            std::max(0.0, W * static_cast<double>(_start - _recordStart) / recordSpan);
        const double x1 = std::min(W, W * static_cast<double>(_end - _recordStart) / recordSpan);
        if (x1 > x0) {
            fill(canvas, box(x0, H - T, x1, H), CanvasColor(0, 0.5f, 0, 0.9f));
        }
    }
    if (text.font) {
        text.flags = lumo::gui::AlignLeft | lumo::gui::AlignVCenter;
        canvas.drawText(startText, text, band);
        text.flags = lumo::gui::AlignHCenter | lumo::gui::AlignVCenter;
        canvas.drawText(lengthText, text, band);
        text.flags = lumo::gui::AlignRight | lumo::gui::AlignVCenter;
        canvas.drawText(endText, text, band);
    }

    const Rect area = box(0, 0, W, H - T);
    const std::set<int32_t> active = ThreadRecord::activeThreads(*_record, _start, _end);
    text.flags = 0;
    if (active.empty()) {
        if (text.font) {
            canvas.drawText(String("no active threads found in interval", lumo::text::MrmStatic),
                            text, area);
        }
        return;
    }
    // Divides by the number of assigned rows, not of active threads, so a thread keeps its place
    // while the interval moves.
    const double u = area.height() / static_cast<double>(_rowCount);
    for (int32_t id : active) {
        const auto row = _rowOfThread.find(id);
        // A thread added since the last assignMissingRows has no row yet and is left out until
        // then.
        if (row == _rowOfThread.end()) {
            continue;
        }
        const ThreadRecord::ThreadData& thread = _record->at(id);
        const double r = static_cast<double>(row->second);
        const Timestamp first = thread.firstTime();
        const Timestamp last = thread.lastTime();
        // A thread that is still running, or ends after the interval, is drawn up to the right
        // edge.
        const bool endedInside = thread.hasEnded() && last <= _end;
        // A twelfth of the row height is left free on both sides: with u = 24, row 2 spans 50 to
        // 70.
        const Rect rect = box(first >= _start ? xOf(first) : 0.0, r * u + u / 12,
                              endedInside ? xOf(last) : W, (r + 1) * u - u / 12);
        paintThread(canvas, thread, rect, std::max(first, _start), endedInside ? last : _end, text);
    }
}

// Draws the background first, then goes through the events in index order, so later spans cover
// earlier ones. For a single event the span comes before the frame and line, which keeps its mark
// visible.
void ThreadRecordView::paintThread(Canvas& canvas, const ThreadRecord::ThreadData& thread,
                                   const Rect& row, Timestamp from, Timestamp to,
                                   const lumo::gui::TextStyle& text) const {
    if (from == to) {
        if (text.font) {
            lumo::gui::TextStyle grey = text;
            grey.color = CanvasColor(0.5f, 0.5f, 0.5f, 1);
            canvas.drawText(String("interval too small", lumo::text::MrmStatic), grey, row);
        }
        return;
    }
    size_t first = 0;
    size_t end = 0;
    if (!thread.eventRange(from, to, first, end)) {
        return;
    }
    fill(canvas, row, CanvasColor(1, 1, 1, 0.5f));
    for (size_t i = first; i < end; ++i) {
        const ThreadRecord::Event& event = thread.events[i];
        // Looks the kind up without inserting, as this method is const; a kind without a style is
        // skipped.
        const auto styleOf = _kindStyles.find(event.kind);
        if (styleOf == _kindStyles.end()) {
            continue;
        }
        const KindStyle& ks = styleOf->second;
        const double x = xOf(event.time);
        if (ks.hasSpan) {
            const SpanStyle& sp = _spans.at(event.kind);
            // The span reaches the row's right edge unless an end is found among the events in
            // range.
            double spanEnd = row.maxs.x;
            for (size_t j = i; j < end; ++j) {
                const ThreadRecord::Event& e = thread.events[j];
                // A nest-aware span also ends at the first event on a lower level: one begun on
                // level 3 stops at an event on level 2, even if no end kind was recorded.
                if (sp.endKinds.count(e.kind) != 0 ||
                    (sp.nestAware && thread.levelAt(j) < thread.levelAt(i))) {
                    spanEnd = xOf(e.time);
                    break;
                }
            }
            fill(canvas, box(x, row.mins.y, spanEnd, row.maxs.y), sp.colour);
        }
        if (ks.mode == LineAndFrame) {
            lumo::gui::Pen frame;
            frame.color = CanvasColor(1, 0, 0, 0.5f);
            canvas.drawRect(box(x - 1, row.mins.y - 1, x + 1, row.maxs.y + 1), frame);
        }
        if (ks.mode != NoMark) {
            lumo::gui::Pen pen;
            pen.color = ks.colour;
            canvas.drawLine(pen, CanvasPoint(x, row.mins.y), CanvasPoint(x, row.maxs.y));
        }
    }
}

ThreadRecordViewControl::ThreadRecordViewControl() : Widget(false, true), _view(false, true) {
    addChild(&_view);
    const Timestamp now = Timestamp::now();
    // Passes an empty interval, which setInterval widens to the minimum length ending now.
    _view.setInterval(now, now);
}

// The timer's callback holds a raw this, so it is cancelled before the control goes. The view is a
// member and is detached before it is destroyed.
ThreadRecordViewControl::~ThreadRecordViewControl() {
    stopTimer();
    removeChild(&_view);
}

void ThreadRecordViewControl::stopTimer() {
    if (_timer) {
        _timer->cancel();
        _timer = lumo::util::SharedPtr<lumo::gui::TimerHandleObj>();
    }
}

bool ThreadRecordViewControl::timerActive() const {
    return _timer && _timer->isActive();
}

void ThreadRecordViewControl::zoom(double amount) {
    // Equal steps in opposite directions cancel out: 0.1 gives a factor of 1.1 and -0.1 gives 1 /
    // 1.1.
    const double factor = amount > 0 ? amount + 1 : 1 / (1 - amount);
    const double L = static_cast<double>(_view.length()) * factor;
    const double c = static_cast<double>(_view.start().unitsFromRefTime());
    _view.setInterval(Timestamp(static_cast<int64_t>(std::floor(c - L / 2 + 0.5))),
                      Timestamp(static_cast<int64_t>(std::floor(c - L / 2 + L + 0.5))));
    if (_unfollowOnZoom) {
        _follow = false;
    }
}

// Moves the interval by a fraction of its own length, so a step covers the same share of the
// widget at any zoom.
void ThreadRecordViewControl::scroll(double fraction) {
    const int64_t len = _view.length();
    const Timestamp now = Timestamp::now();
    Timestamp s = _view.start() + static_cast<long long>(static_cast<double>(len) * fraction);
    Timestamp e = s + len;
    if (e >= now && _followAtNow) {
        _follow = true;
    } else if (_unfollowOnScroll) {
        _follow = false;
    }
    // Shifts both ends to keep the length, where setInterval would only cut the end. With length
    // 1000 and a new end 30 past now, the result is now - 1000 to now.
    if (e > now) {
        e = now;
        s = now - len;
    }
    _view.setInterval(s, e);
}

void ThreadRecordViewControl::jumpToNow() {
    const Timestamp now = Timestamp::now();
    _view.setInterval(now - _view.length(), now);
    if (_followAtNow) {
        _follow = true;
    }
}

// Ends the interval at the last recorded time and leaves _follow as it is, so while following, the
// next tick moves on to the current time.
void ThreadRecordViewControl::showLatest() {
    _view.setInterval(_view.recordEnd() - _view.length(), _view.recordEnd());
}

void ThreadRecordViewControl::setFollow(bool follow) {
    _follow = follow;
    jumpToNow();
}

void ThreadRecordViewControl::setFollowRules(bool followAtNow, bool unfollowOnScroll,
                                             bool unfollowOnZoom) {
    _followAtNow = followAtNow;
    _unfollowOnScroll = unfollowOnScroll;
    _unfollowOnZoom = unfollowOnZoom;
}

// Refreshes before moving the interval, so a first automatic range does not replace the followed
// one.
void ThreadRecordViewControl::tick() {
    _view.refresh();
    if (_follow) {
        jumpToNow();
    }
    // Cancelling first keeps a single timer even when tick is called directly, as
    // onVisibilityChanged does. Without a viewport no timer is started and the repetition stops.
    stopTimer();
    if (viewport()) {
        _timer = viewport()->startTimer(lumo::util::Function0<void>([this] { tick(); }), 0.05);
    }
    repaint();
}

void ThreadRecordViewControl::paint(Canvas& canvas) {
    canvas.fillRectGradient(Rect(0, 0, width(), height()),
                            {CanvasColor(1, 1, 1, 0), CanvasColor(1, 0, 0, 1),
                             CanvasColor(0, 1, 0, 1), CanvasColor(0, 0, 1, 1)});
}

void ThreadRecordViewControl::onResize() {
    _view.resize(size());
}

// A delta.x of 2 scrolls a tenth of the length towards the past; a delta.y of 1 makes the interval
// 1.1 times as long. One event can do both.
bool ThreadRecordViewControl::onMouseWheel(const lumo::gui::MouseWheelEvent& event) {
    if (event.delta.x != 0) {
        scroll(event.delta.x * -0.05);
    }
    if (event.delta.y != 0) {
        zoom(event.delta.y * 0.1);
    }
    return true;
}

// Calling tick directly updates the view at once and starts the timer chain; hiding the control
// ends it.
void ThreadRecordViewControl::onVisibilityChanged(bool visible) {
    if (visible) {
        tick();
    } else {
        stopTimer();
    }
}

}  // namespace lumo::guiext
