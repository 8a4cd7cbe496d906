#include <cmath>
#include <memory>
#include <string>

#include "gui/widgets/tests/window/PanelsScene.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"

namespace panels_window_test {

namespace gui = lumo::gui;
using panels_scene::PanelsScene;
using widget_window_fixture::near;

// A window at (100, 80) showing the panels scene: a slider, a list of 1,000 rows and a snap
// panel, drawn with the panel skin of the widget render tests.
class PanelsWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    PanelsWindowTest()
        : WidgetWindowTest(ORVANE_WIDGETS_GOLDEN_DIR "/skin/panels.xml", "panels",
                           {PanelsScene::kWidth, PanelsScene::kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        scene.reset(new PanelsScene(window->viewport().rootWidget()));
        slider = scene->slider.get();
        list = scene->list.get();
        panel = scene->panel.get();
    }
    void TearDown() override {
        scene.reset();
        WidgetWindowTest::TearDown();
    }

    void showAndWait() {
        // The slider's thumb at the start of its track, the expanded header's colour.
        WidgetWindowTest::showAndWait([](const gui::testing::Screenshot& s) {
            return near(s, 20, 20, 204, 51, 51) && near(s, 300, 20, 77, 102, 166);
        });
    }
    // The red and green of every other pixel of row y, for a failure message.
    std::string dumpRow(int y) const {
        const gui::testing::Screenshot s = shot();
        std::string out = " shot " + std::to_string(s.width) + "x" + std::to_string(s.height);
        for (int x = 0; x < 220 && x < s.width; x += 2) {
            const uint8_t* p = s.at(x, y);
            out +=
                " " + std::to_string(x) + ":" + std::to_string(p[0]) + "," + std::to_string(p[1]);
        }
        return out;
    }
    // Holds every step until the viewport has seen the pointer there.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            lumo::eos::RunLoop::current().runOnce(0.02);
        }
    }

    std::unique_ptr<PanelsScene> scene;
    gui::Slider* slider = nullptr;
    gui::ListCtrl* list = nullptr;
    gui::SnapPanel* panel = nullptr;
};

TEST_F(PanelsWindowTest, DraggedSliderThumbLandsOnThePixelOfItsValue) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    moveTo(42, 20);
    button(1, true);
    settle();
    // A first step of two pixels starts the drag; then on to x = 110.
    for (int x = 44; x <= 110; x += x == 44 ? 6 : 10) {
        moveTo(x, 20);
        settle();
    }
    button(1, false);
    ASSERT_TRUE(pumpUntil([&] { return !slider->isDragging() && slider->value() > 0; }))
        << "the drag did not move the slider";
    const double v = slider->value();
    const int centre = 10 + int(std::floor(slider->positionOfValue(v)));
    EXPECT_NEAR(centre, 110, 4) << "the thumb does not follow the pointer";
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        return near(s, centre, 20, 204, 51, 51) && !near(s, centre - 40, 20, 204, 51, 51);
    })) << "the thumb is not drawn at the pixel of value "
        << v << " in state "
        << std::string(slider->children().at(0)->styleState().data(),
                       slider->children().at(0)->styleState().length())
        << dumpRow(20);
}

TEST_F(PanelsWindowTest, WheelTurnScrollsTheListByOneStep) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    int turns = 0;
    double delta = 0;
    list->OnVerticalScrolled.connect([&](double) { ++turns; });
    moveTo(90, 120);
    settle();
    button(5, true);
    button(5, false);
    ASSERT_TRUE(pumpUntil([&] { return list->scrollPosition().y > 0; }))
        << "the wheel did not scroll the list";
    delta = list->scrollPosition().y;
    EXPECT_EQ(delta, 10) << "one notch is one step of 10";
    // The rows moved up by the step: the top row is now partly scrolled away.
    EXPECT_GT(turns, 0);
    button(4, true);
    button(4, false);
    ASSERT_TRUE(pumpUntil([&] { return list->scrollPosition().y == 0; }))
        << "the wheel did not scroll back";
}

TEST_F(PanelsWindowTest, HeaderClickCollapsesThePanelAfterItsAnimation) {
    showAndWait();
    if (HasFatalFailure()) {
        return;
    }
    const double expanded = panel->height();
    ASSERT_GT(expanded, 100);
    moveTo(300, 20);
    button(1, true);
    button(1, false);
    ASSERT_TRUE(pumpUntil([&] { return panel->isCollapsed(); })) << "the click did not collapse";
    ASSERT_TRUE(pumpUntil([&] { return !panel->isAnimating() && panel->height() == 22; }))
        << "the collapse animation did not end at the header's height";
    EXPECT_FALSE(panel->client()->visible());
    moveTo(395, 215);
    // The header in its unchecked colour, the window's white where the body was.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        return near(s, 300, 20, 204, 209, 224) && near(s, 300, 80, 255, 255, 255);
    })) << "the collapsed panel is not drawn";
}

}  // namespace panels_window_test
