#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "common/libs/stdlib/time/Timestamp.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/TimerHandleObj.h"
#include "gui/Widget.h"
#include "guiext/filterdebug/ThreadRecord.h"

namespace lumo::guiext {

// The thread table of a thread record as a time chart: one row per thread with the marks and
// spans of the visible interval, and a band at the bottom with the interval's start, end and
// length. Rows are handed out in ascending thread number and never taken away. GUI thread
// only; the table is read without a lock, as it is only changed on the GUI thread.
class ThreadRecordView : public lumo::gui::Widget {
public:
    using Timestamp = lumo::time::Timestamp;
    using Table = ThreadRecord::ThreadTable;

    enum MarkMode : int32_t { NoMark = 1, Line = 4, LineAndFrame = 8 };

    struct KindStyle {
        lumo::gui::CanvasColor colour{0, 0, 0, 0};
        int32_t mode = Line;
        bool hasSpan = false;
    };
    struct SpanStyle {
        std::set<int32_t> endKinds;
        // The span also ends where the thread's level falls below that of its first event.
        bool nestAware = false;
        lumo::gui::CanvasColor colour{0, 0, 0, 0};
    };

    ThreadRecordView(bool focusOnClick, bool acceptsClicks);

    lumo::util::Signal0 intervalChanged;

    void setRecord(const lumo::util::SharedPtr<Table>& table);
    // Ignored when b lies before a; clamped to [0, now] and widened to the minimum interval.
    void setInterval(Timestamp a, Timestamp b);
    void refresh();
    void setMinimumInterval(int64_t milliseconds);
    int64_t minimumInterval() const { return _minimumInterval; }
    Timestamp start() const { return _start; }
    Timestamp end() const { return _end; }
    int64_t length() const { return _end - _start; }
    Timestamp recordStart() const { return _recordStart; }
    Timestamp recordEnd() const { return _recordEnd; }
    int64_t recordLength() const { return _recordEnd - _recordStart; }
    // The row of a thread, or -1 for a thread without one.
    int64_t rowOf(int32_t thread) const;
    uint64_t rowCount() const { return _rowCount; }

    void setKindColour(int32_t kind, const lumo::gui::CanvasColor& colour);
    void setKindMode(int32_t kind, int32_t mode);
    void setSpan(int32_t kind, const lumo::gui::CanvasColor& colour, bool nestAware);
    void addSpanEnd(int32_t kind, int32_t endKind);

    // "YYYY-MM-DDThh:mm:ss" of a timestamp, read without a time-zone conversion.
    static String timeText(Timestamp t);

    void paint(lumo::gui::Canvas& canvas) override;

private:
    void updateRange();
    void assignMissingRows();
    void paintThread(lumo::gui::Canvas& canvas, const ThreadRecord::ThreadData& thread,
                     const Rect& row, Timestamp from, Timestamp to,
                     const lumo::gui::TextStyle& text) const;
    double xOf(Timestamp t) const;
    KindStyle& kindStyle(int32_t kind);
    SpanStyle& span(int32_t kind);

    Timestamp _start;
    Timestamp _end;
    Timestamp _recordStart;
    Timestamp _recordEnd;
    int64_t _minimumInterval = 500;
    lumo::util::SharedPtr<Table> _record;
    std::map<int32_t, SpanStyle> _spans;
    std::map<int32_t, KindStyle> _kindStyles;
    bool _autoRange = true;
    std::map<int32_t, uint64_t> _rowOfThread;
    uint64_t _rowCount = 0;
};

// A thread-record view with its navigation: the wheel zooms (vertical) and scrolls
// (horizontal), and while the control is visible it refreshes the view every 0.05 s, sliding
// the interval with the clock while it follows the present.
class ThreadRecordViewControl : public lumo::gui::Widget {
public:
    ThreadRecordViewControl();
    ~ThreadRecordViewControl() override;

    ThreadRecordView& view() { return _view; }
    // Above 0 lengthens the interval by the factor amount + 1, below 0 shortens it by
    // 1 / (1 - amount); centred on the interval's start.
    void zoom(double amount);
    // By a fraction of the interval's length, never past the present.
    void scroll(double fraction);
    void jumpToNow();
    void showLatest();
    void setFollow(bool follow);
    bool isFollowing() const { return _follow; }
    void setFollowRules(bool followAtNow, bool unfollowOnScroll, bool unfollowOnZoom);
    // One refresh cycle: refresh, follow, repaint, and the next cycle in 0.05 s.
    void tick();
    bool timerActive() const;

    void paint(lumo::gui::Canvas& canvas) override;
    void onResize() override;
    bool onMouseWheel(const lumo::gui::MouseWheelEvent& event) override;
    void onVisibilityChanged(bool visible) override;

private:
    void stopTimer();

    ThreadRecordView _view;
    lumo::util::SharedPtr<lumo::gui::TimerHandleObj> _timer;
    bool _follow = true;
    bool _followAtNow = true;
    bool _unfollowOnScroll = true;
    bool _unfollowOnZoom = false;
};

}  // namespace lumo::guiext
