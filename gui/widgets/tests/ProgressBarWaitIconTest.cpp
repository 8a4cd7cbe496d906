#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/WaitIcon.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace progress_wait_test {

using namespace widgets_testing;
using lumo::gui::ProgressBar;
using lumo::gui::WaitIcon;
using lumo::gui::WaitIconTicker;
using lumo::gui::testing::FakeViewport;
using lumo::gui::testing::RecordingCanvas;
using TickerRef = lumo::util::SharedPtr<WaitIconTicker>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using ProgressBarTest = WidgetsTest;

TEST_F(ProgressBarTest, BarWidthAndPercentageFollowTheValue) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double value;
        int minBar;
        int margins;
        int bar;
        const char* text;
        int reports;
    };
    const Case cases[] = {
        {"half", 0, 1, 0.5, 0, 0, 100, "50%", 0},
        {"truncated", 0, 1, 0.999, 0, 0, 199, "99%", 0},
        {"margins", 0, 10, 5, 0, 10, 90, "50%", 0},
        {"empty range", 3, 3, 3, 8, 0, 8, "0%", 0},
        {"below the minimum", 0, 1, -0.5, 8, 0, 8, "-50%", 1},
        {"above the maximum", 0, 1, 1.5, 0, 0, 300, "150%", 1},
        {"NaN", 0, 1, kNaN, 4, 0, 4, "0%", 1},
        {"infinite", 0, 1, kInf, 0, 0, std::numeric_limits<int32_t>::max(), "2147483647%", 1},
        {"minimum above maximum", 1, 0, 0.5, 2, 0, 100, "50%", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style->metrics["Progress/MinThumbWidth"] = c.minBar;
        style->metrics["Progress/LeftMargin"] = c.margins;
        style->metrics["Progress/RightMargin"] = c.margins;
        style->metrics["Progress/Height"] = 12;
        ProgressBar bar(str("Progress"), str("Progress"));
        root->addChild(&bar);
        EXPECT_EQ(bar.size(), Vec(200, 12));
        LogCapture log;
        if (c.minimum > c.maximum) {
            bar.setMinimum(c.minimum);
            bar.setMaximum(c.maximum);
        } else {
            bar.setMaximum(c.maximum);
            bar.setMinimum(c.minimum);
        }
        bar.setValue(c.value);
        EXPECT_EQ(log.count("_minimum"), c.reports);
        EXPECT_EQ(bar.barWidth(), c.bar);
        EXPECT_EQ(text(bar.percentageText()), c.text);
        root->removeChild(&bar);
    }
}

TEST_F(ProgressBarTest, PaintsBackgroundThenBarAndRepaintsOnlyOnChange) {
    style->metrics["Progress/LeftMargin"] = 3;
    style->metrics["Progress/TopMargin"] = 2;
    style->metrics["Progress/BottomMargin"] = 4;
    style->fonts["Bold"] = style->fonts["Default"];
    ProgressBar bar(str("Progress"), str("Progress"));
    root->addChild(&bar);
    bar.setAutoResize(false);
    bar.resize(103, 20);
    bar.setValue(0.5);
    RecordingCanvas canvas;
    style->drawn.clear();
    bar.paint(canvas);
    ASSERT_EQ(style->drawn.size(), 2u);
    EXPECT_EQ(style->drawn[0].part, "ProgressBackground");
    EXPECT_EQ(style->drawn[0].rect, Rect(Vec(0, 0), Vec(103, 20)));
    EXPECT_EQ(style->drawn[1].part, "ProgressBar");
    EXPECT_EQ(style->drawn[1].rect, Rect(Vec(3, 2), Vec(53, 16)));

    const size_t before = viewport.redrawRects.size();
    bar.setValue(0.5);
    EXPECT_EQ(viewport.redrawRects.size(), before);
    bar.setValue(0.25);
    EXPECT_GT(viewport.redrawRects.size(), before);
    root->removeChild(&bar);
}

// Icons in the fixture's viewport, whose timers run on the test's clock.
class WaitIconTest : public WidgetsTest {
protected:
    size_t pendingTicks() const {
        size_t n = 0;
        for (const auto& t : viewport.timers) {
            n += t.handle->isActive() ? 1 : 0;
        }
        return n;
    }
    static int countRepaints(Widget& w, int* counter) {
        w.OnRepaintRequested.connect([counter] { ++*counter; });
        return 0;
    }
};

TEST_F(WaitIconTest, TicksOnlyWhileAnIconRuns) {
    WaitIcon icon(String(), 8, true, 0, 1.0);
    icon.resize(24, 24);
    icon.hide();
    root->addChild(&icon);
    EXPECT_EQ(pendingTicks(), 0u);
    icon.show();
    ASSERT_FALSE(icon.ticker().isNull());
    EXPECT_TRUE(icon.isRunning());
    EXPECT_TRUE(icon.ticker()->isTicking());
    EXPECT_EQ(icon.ticker()->interval(), 0.05);
    int repaints = 0;
    icon.OnRepaintRequested.connect([&repaints] { ++repaints; });
    for (int i = 0; i < 4; ++i) {
        icon.prepareTreeForPaint();
        viewport.advanceTime(0.05);
    }
    EXPECT_GE(repaints, 4);
    EXPECT_EQ(pendingTicks(), 1u);

    // Hidden: no icon runs, so the ticker stops re-arming; the icon keeps its ticker.
    icon.hide();
    EXPECT_FALSE(icon.isRunning());
    EXPECT_FALSE(icon.ticker()->isTicking());
    EXPECT_EQ(pendingTicks(), 0u);
    viewport.advanceTime(1.0);
    EXPECT_EQ(pendingTicks(), 0u);
    const WaitIconTicker* kept = icon.ticker().get();
    icon.show();
    EXPECT_EQ(icon.ticker().get(), kept);
    EXPECT_EQ(pendingTicks(), 1u);
    root->removeChild(&icon);
    EXPECT_FALSE(icon.isRunning());
    EXPECT_EQ(pendingTicks(), 0u);
}

TEST_F(WaitIconTest, SharedTickerBeatsWhileAnyOfItsIconsRuns) {
    TickerRef ticker(new WaitIconTicker(&viewport, 0.1));
    std::unique_ptr<WaitIcon> a(new WaitIcon(String(), 8, true, 0, 1.0));
    std::unique_ptr<WaitIcon> b(new WaitIcon(String(), 12, false, 1, 2.0));
    a->start(ticker);
    b->start(ticker);
    root->addChild(a.get());
    root->addChild(b.get());
    EXPECT_EQ(ticker->runners(), 2u);
    EXPECT_TRUE(ticker->isTicking());
    a->stop();
    EXPECT_TRUE(ticker->isTicking());
    b.reset();
    EXPECT_EQ(ticker->runners(), 0u);
    EXPECT_FALSE(ticker->isTicking());
    int ticks = 0;
    ticker->tick.connect([&ticks] { ++ticks; });
    viewport.advanceTime(1.0);
    EXPECT_EQ(ticks, 0);
    a->start(TickerRef());
    EXPECT_EQ(a->ticker().get(), ticker.get());
    viewport.advanceTime(0.1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(WaitIconTest, TickerOutlivesItsViewportSafely) {
    TickerRef ticker;
    {
        FakeViewport other;
        other.resize(lumo::gui::GenericViewport::Size(50, 50));
        WaitIcon icon(String(), 8, true, 0, 1.0);
        other.rootWidget()->addChild(&icon);
        ASSERT_TRUE(icon.isRunning());
        ticker = icon.ticker();
        ASSERT_TRUE(ticker->isTicking());
    }
    // The icon went first and stopped the beat; the ticker holds nothing of the viewport.
    EXPECT_FALSE(ticker->isTicking());
    EXPECT_EQ(ticker->runners(), 0u);
    {
        // Now the viewport goes first, with the icon still in it.
        WaitIcon icon(String(), 8, true, 0, 1.0);
        {
            FakeViewport other;
            other.rootWidget()->addChild(&icon);
            ticker = icon.ticker();
            ASSERT_TRUE(ticker->isTicking());
        }
        EXPECT_FALSE(icon.isRunning());
        EXPECT_FALSE(ticker->isTicking());
        icon.start(TickerRef());
        EXPECT_EQ(ticker->runners(), 0u);
    }
    ticker = TickerRef();

    LogCapture log;
    TickerRef idle(new WaitIconTicker(nullptr, 0.05));
    EXPECT_EQ(log.count("_vp"), 1);
    WaitIcon detached(String(), 8, true, 0, 1.0);
    detached.start(idle);
    EXPECT_TRUE(detached.isRunning());
    EXPECT_FALSE(idle->isTicking());
}

TEST(WaitIcon, SpokeBrightnessRisesAroundTheRing) {
    WaitIcon icon(String(), 8, true, 0, 1.0);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(icon.spokeBrightness(i), static_cast<double>(i) / 7.0, 1e-12) << i;
    }
    WaitIcon none(String(), 0, true, 0, 1.0);
    none.resize(20, 20);
    RecordingCanvas canvas;
    none.paint(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    icon.resize(24, 24);
    icon.paint(canvas);
    EXPECT_FALSE(canvas.calls.empty());
}

}  // namespace progress_wait_test
