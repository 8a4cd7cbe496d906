#include <string>
#include <vector>

#include "gui/Event.h"
#include "gui/Widget.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/ThreadRecordView.h"

namespace thread_record_view_test {

using namespace widgets_testing;
using lumo::guiext::ThreadRecord;
using lumo::guiext::ThreadRecordView;
using lumo::guiext::ThreadRecordViewControl;
using lumo::time::Timestamp;

// A table of events at milliseconds after `base`: thread, offset, kind, step.
struct E {
    int32_t thread;
    int64_t at;
    int32_t kind;
    int32_t step;
};

lumo::util::SharedPtr<ThreadRecord::ThreadTable> table(Timestamp base, const std::vector<E>& es) {
    std::vector<ThreadRecord::Event> events;
    for (const E& e : es) {
        ThreadRecord::Event event;
        event.thread = e.thread;
        event.time = base + e.at;
        event.kind = e.kind;
        event.step = e.step;
        events.push_back(event);
    }
    return ThreadRecord::buildThreadTable(events);
}

// An hour ago, so that the intervals of the tests lie in the past.
Timestamp past() {
    return Timestamp::now() - 3600 * 1000;
}

TEST(ThreadRecordViewInterval, KeepsToTheMinimumLengthAndThePast) {
    const Timestamp t = past();
    struct Case {
        Timestamp a, b;
        Timestamp start, end;
    };
    const Case cases[] = {
        // Too short: widened backwards from the end.
        {t, t, t - 500, t},
        {t, t + 200, t - 300, t + 200},
        // Near time 0: (0, 500).
        {Timestamp(100), Timestamp(200), Timestamp(0), Timestamp(500)},
        {Timestamp(-50), Timestamp(2000), Timestamp(0), Timestamp(2000)},
        {t - 4000, t, t - 4000, t},
    };
    for (const Case& c : cases) {
        ThreadRecordView view(false, true);
        view.setInterval(c.a, c.b);
        EXPECT_EQ(view.start(), c.start) << (c.a - t);
        EXPECT_EQ(view.end(), c.end) << (c.b - t);
    }
    ThreadRecordView view(false, true);
    int changes = 0;
    view.intervalChanged.connect(lumo::util::Function0<void>([&] { ++changes; }));
    view.setInterval(t - 1000, t);
    view.setInterval(t, t - 1000);  // inverted: ignored
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(view.start(), t - 1000);
    // The future is cut at now.
    view.setInterval(t, Timestamp::now() + 60000);
    EXPECT_LE(view.end(), Timestamp::now());
    view.setInterval(t - 1000, t);
    view.setMinimumInterval(5000);
    EXPECT_EQ(view.length(), 5000);
}

TEST(ThreadRecordViewRows, AreHandedOutByThreadNumberAndNeverTakenAway) {
    const Timestamp t = past();
    ThreadRecordView view(false, true);
    auto record = table(t, {{7, 0, 1, 100}, {3, 10, 1, 100}, {3, 20, 2, 100}});
    view.setRecord(record);
    EXPECT_EQ(view.rowCount(), 2u);
    EXPECT_EQ(view.rowOf(3), 0);
    EXPECT_EQ(view.rowOf(7), 1);
    EXPECT_EQ(view.recordStart(), t);
    // A thread that started later gets the next row at the refresh, after the others.
    ThreadRecord::Event late;
    late.thread = 1;
    late.time = t + 30;
    late.kind = 1;
    (*record)[1].append(late);
    EXPECT_EQ(view.rowOf(1), -1);
    view.refresh();
    EXPECT_EQ(view.rowOf(1), 2);
    EXPECT_EQ(view.rowCount(), 3u);
    // An empty table keeps following the record's range.
    ThreadRecordView empty(false, true);
    empty.setRecord(
        lumo::util::SharedPtr<ThreadRecord::ThreadTable>(new ThreadRecord::ThreadTable));
    EXPECT_EQ(empty.rowCount(), 0u);
    EXPECT_EQ(empty.recordLength(), 0);
}

class ThreadRecordViewPaint : public WidgetsTest {
protected:
    // Paints the view and answers the texts drawn.
    std::vector<std::string> paintTexts(ThreadRecordView& view,
                                        lumo::gui::testing::RecordingCanvas& canvas) {
        auto* font =
            static_cast<lumo::gui::testing::FixedWidthFont*>(style->fonts["Default"].get());
        font->drawn.clear();
        view.paint(canvas);
        std::vector<std::string> texts;
        for (const auto& d : font->drawn) {
            texts.push_back(d.text);
        }
        return texts;
    }
    // The fills of one colour, as (x0, x1).
    static std::vector<std::pair<double, double>> fills(
        const lumo::gui::testing::RecordingCanvas& canvas, const lumo::gui::CanvasColor& c) {
        std::vector<std::pair<double, double>> out;
        for (const auto& call : canvas.calls) {
            if (call.what == "fillRectGradient" && call.colors.at(0) == c) {
                out.emplace_back(call.points[0].x, call.points[1].x);
            }
        }
        return out;
    }
};

TEST_F(ThreadRecordViewPaint, DrawsSpansTimesAndTheFallbackTexts) {
    const Timestamp t = past();
    ThreadRecordView view(false, true);
    root->addChild(&view);
    view.updateStyle();
    view.resize(1000, 100);
    // Thread 1 sleeps (kind 5 on level 1) until "sleep finished"; a second sleep ends where
    // the level drops. Thread 2 runs a task (kind 10) whose level drops before its end kind.
    view.setRecord(table(t, {{1, 0, 1, 100},
                             {1, 100, 5, 1},
                             {1, 300, 6, -1},
                             {1, 400, 5, 1},
                             {1, 450, 12, -1},
                             {1, 900, 2, 100},
                             {2, 200, 1, 100},
                             {2, 250, 10, 1},
                             {2, 500, 12, -1},
                             {2, 700, 11, 0},
                             {2, 1000, 2, 100}}));
    view.setInterval(t, t + 1000);
    lumo::gui::testing::RecordingCanvas canvas;
    const std::vector<std::string> texts = paintTexts(view, canvas);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], std::string(ThreadRecordView::timeText(t).c_str()));
    EXPECT_EQ(texts[1], "1000ms");
    EXPECT_EQ(texts[2], std::string(ThreadRecordView::timeText(t + 1000).c_str()));
    // Sleeps end at "sleep finished" and where the level drops; the task ends only at its
    // end kind, its level notwithstanding.
    const auto sleeps = fills(canvas, lumo::gui::CanvasColor(1, 1, 1, 1));
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_DOUBLE_EQ(sleeps[0].first, 100);
    EXPECT_DOUBLE_EQ(sleeps[0].second, 300);
    EXPECT_DOUBLE_EQ(sleeps[1].first, 400);
    EXPECT_DOUBLE_EQ(sleeps[1].second, 450);
    const auto tasks = fills(canvas, lumo::gui::CanvasColor(0, 0.1f, 1, 1));
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_DOUBLE_EQ(tasks[0].first, 250);
    EXPECT_DOUBLE_EQ(tasks[0].second, 700);
    // Row backgrounds: thread 1 ended inside, thread 2 started inside and reaches the edge.
    const auto rows = fills(canvas, lumo::gui::CanvasColor(1, 1, 1, 0.5f));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].first, 0);
    EXPECT_DOUBLE_EQ(rows[0].second, 900);
    EXPECT_DOUBLE_EQ(rows[1].first, 200);
    EXPECT_DOUBLE_EQ(rows[1].second, 1000);

    // An interval where no thread runs.
    view.setInterval(t + 5000, t + 6000);
    lumo::gui::testing::RecordingCanvas idle;
    EXPECT_EQ(paintTexts(view, idle).back(), "no active threads found in interval");
    // A thread that ended at the interval's first millisecond.
    view.setInterval(t + 1000, t + 2000);
    lumo::gui::testing::RecordingCanvas edge;
    EXPECT_EQ(paintTexts(view, edge).back(), "interval too small");
    // Without rows only the background.
    ThreadRecordView bare(false, true);
    root->addChild(&bare);
    bare.updateStyle();
    lumo::gui::testing::RecordingCanvas plain;
    EXPECT_TRUE(paintTexts(bare, plain).empty());
    EXPECT_EQ(plain.calls.size(), 1u);
    root->removeChild(&bare);
    root->removeChild(&view);
}

TEST_F(ThreadRecordViewPaint, ControlZoomsScrollsAndFollowsByItsRules) {
    ThreadRecordViewControl control;
    ThreadRecordView& view = control.view();
    const Timestamp t = past();
    view.setInterval(t, t + 1000);
    control.zoom(0.1);  // a wheel step up
    EXPECT_EQ(view.start(), t - 550);
    EXPECT_EQ(view.end(), t + 550);
    view.setInterval(t, t + 1000);
    control.zoom(-0.1);
    EXPECT_EQ(view.length(), 910);
    EXPECT_EQ(view.start(), t - 455);
    EXPECT_TRUE(control.isFollowing());

    // Scrolling back switches following off; beyond now it stops at now and switches it on.
    view.setInterval(t, t + 1000);
    control.scroll(-0.5);
    EXPECT_FALSE(control.isFollowing());
    EXPECT_EQ(view.start(), t - 500);
    control.scroll(1e7);
    EXPECT_TRUE(control.isFollowing());
    EXPECT_EQ(view.length(), 1000);
    EXPECT_GE(view.end(), Timestamp::now() - 1000);
    // Rules: zooming may switch following off; scrolling back may keep it.
    control.setFollowRules(true, false, true);
    control.zoom(1);
    EXPECT_FALSE(control.isFollowing());
    control.setFollow(true);
    control.scroll(-3);
    EXPECT_TRUE(control.isFollowing());
    // The wheel: horizontal scrolls, vertical zooms, always consumed.
    view.setInterval(t, t + 1000);
    EXPECT_TRUE(control.onMouseWheel(lumo::gui::MouseWheelEvent({0, 0}, 0, {0, 1, 0})));
    EXPECT_EQ(view.length(), 1100);
    EXPECT_TRUE(control.onMouseWheel(lumo::gui::MouseWheelEvent({0, 0}, 0, {0, 0, 0})));
}

TEST_F(ThreadRecordViewPaint, RefreshesWhileVisibleAndStopsWhenHidden) {
    auto* control = new ThreadRecordViewControl;
    root->addChild(control);
    control->onVisibilityChanged(true);
    ASSERT_TRUE(control->timerActive());
    viewport.advanceTime(0.06);
    EXPECT_TRUE(control->timerActive()) << "the cycle goes on";
    control->resize(300, 80);
    EXPECT_EQ(control->view().size(), Vec(300, 80));
    control->onVisibilityChanged(false);
    EXPECT_FALSE(control->timerActive());
    control->onVisibilityChanged(true);
    // Destroyed with its timer pending: the timer must not fire into it.
    delete control;
    viewport.advanceTime(0.2);
}

}  // namespace thread_record_view_test
