// The curve plotter in a real window: what it draws is read back from the window's pixels.

#include <vector>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/kelda/src/common4allHosts/gui/CurvePlotterWidget.h"

namespace curve_plotter_window_test {

namespace gui = lumo::gui;
using lumo::kelda::CurvePlotterWidget;

constexpr int kWidth = 300;
constexpr int kHeight = 300;

class CurvePlotterWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    CurvePlotterWindowTest()
        : WidgetWindowTest(ORVANE_KELDA_SKIN, "curve plotter", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        plotter.reset(new CurvePlotterWidget);
        window->viewport().rootWidget()->addChild(plotter.get());
        plotter->setPlotSize(256, 256);
        plotter->resize(plotter->minimumSize().x, plotter->minimumSize().y);
    }
    void TearDown() override {
        if (plotter) {
            plotter->parent()->removeChild(plotter.get());
            plotter.reset();
        }
        WidgetWindowTest::TearDown();
    }
    // Whether a pixel within two of (x, y) is mostly of the one channel `c`.
    static bool inkNear(const gui::testing::Screenshot& s, lumo::math::Vec2i p, int c) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= s.width || y >= s.height) {
                    continue;
                }
                const uint8_t* px = s.at(x, y);
                if (px[c] > 120 && px[(c + 1) % 3] < 80 && px[(c + 2) % 3] < 80) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<CurvePlotterWidget> plotter;
};

// A rising curve in red spans the plot from its lower left to its upper right, and a flat
// curve in green at the middle of the common scale lies at mid height, as the user sees them.
TEST_F(CurvePlotterWindowTest, CurvesAreDrawnOnTheirCommonScale) {
    std::vector<float> ramp(64), flat(64, 1.0f);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = 2.0f * float(i) / float(ramp.size() - 1);
    }
    plotter->setCurve(0, ramp);
    plotter->setCurveColor(0, gui::CanvasColor(1.0f, 0.0f, 0.0f, 1.0f));
    plotter->setCurve(1, flat);
    plotter->setCurveColor(1, gui::CanvasColor(0.0f, 1.0f, 0.0f, 1.0f));
    showAndWait([&](const gui::testing::Screenshot& s) {
        return inkNear(s, plotter->toPixel(0.25f, 0.5f), 1);
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto s = shot();
    keep(s, "kelda-curve-plotter");
    for (float x : {0.1f, 0.3f, 0.7f, 0.9f}) {
        EXPECT_TRUE(inkNear(s, plotter->toPixel(x, 0.5f), 1)) << "flat curve at x " << x;
        EXPECT_FALSE(inkNear(s, plotter->toPixel(x, 0.2f), 1)) << "flat curve off the middle";
        EXPECT_TRUE(inkNear(s, plotter->toPixel(x, x), 0)) << "ramp at x " << x;
        EXPECT_FALSE(inkNear(s, plotter->toPixel(x, 1.0f - x), 0)) << "ramp mirrored at x " << x;
    }
}

}  // namespace curve_plotter_window_test
