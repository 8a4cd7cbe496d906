#include <chrono>
#include <memory>

#include "gui/GuiTransform.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/base/tests/window/ImageAreaScene.h"
#include "plugin/common/gui/loupe/LoupeBase.h"
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"

namespace loupe_window_test {

using namespace image_area_scene;
using Controller = pc::ApplicationController;

bool near(const uint8_t* p, const int* c, int tolerance = 14) {
    return p && std::abs(p[0] - c[0]) <= tolerance && std::abs(p[1] - c[1]) <= tolerance &&
           std::abs(p[2] - c[2]) <= tolerance;
}

// The marked image at 100 % in the image area, the loupe panel in the lower right corner of
// the image area.
class LoupeWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    static constexpr int kPanelWidth = 200;
    static constexpr int kPanelHeight = 170;

    LoupeWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "loupe", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        gui::Widget& root = *window->viewport().rootWidget();
        scene.reset(new ImageAreaScene(*window, root, ORVANE_SHADER_DIR));
        panel.reset(new pc::LoupeHistogramWidget);
        // Over the image area, whose own layout leaves it where it is put.
        scene->area->addChild(panel.get());
        panel->resize(kPanelWidth, kPanelHeight);
        panel->setTransform(
            gui::GuiTransform::fromTranslation(Vec(kWidth - kPanelWidth, kHeight - kPanelHeight)));
    }
    void TearDown() override {
        if (panel) {
            panel->parent()->removeChild(panel.get());
        }
        panel.reset();
        scene.reset();
        WidgetWindowTest::TearDown();
    }
    void settle(int ms = 200) {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // The shown colour in the middle of the loupe.
    const uint8_t* loupeCentre(const gui::testing::Screenshot& s) const {
        const Rect r = panel->loupe()->viewportRect();
        return s.at(int((r.mins.x + r.maxs.x) / 2), int((r.mins.y + r.maxs.y) / 2));
    }
    // Points the mouse at the image point `p` of the filtered image.
    void pointAt(const Vec& p) {
        const Vec at = scene->pane->filteredImage()->mapToViewport(p);
        // The pane hears of the pointer through its moves: come from a pixel beside.
        moveTo(int(at.x) - 3, int(at.y) - 3);
        settle(100);
        moveTo(int(at.x), int(at.y));
        settle();
    }

    std::unique_ptr<ImageAreaScene> scene;
    std::unique_ptr<pc::LoupeHistogramWidget> panel;
};

// At 100 % the loupe shows what lies under the pointer, inverted like the filtered image; with
// the pin it keeps showing it while the pointer moves on, and follows again once released.
TEST_F(LoupeWindowTest, TheLoupeFollowsThePointerAndFreezesWithThePin) {
    if (HasFatalFailure()) {
        return;
    }
    scene->load();
    showAndWait([](const gui::testing::Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    scene->controller->zoomFactor.set(1.0);
    scene->controller->zoomCenter.set(Vec(1500, 1000));
    settle(1500);
    scene->controller->pinToolState.set(Controller::FollowMouse);

    const int inverted[3] = {255 - Marks::kYellow[0], 255 - Marks::kYellow[1],
                             255 - Marks::kYellow[2]};
    pointAt(Vec(1500, 1000));
    ASSERT_TRUE(pumpUntil([&] {
        return scene->controller->mouseOverState.get() == Controller::OverSecondImageView;
    })) << "pointer at "
        << scene->pane->filteredImage()->mapToViewport(Vec(1500, 1000)).x << ","
        << scene->pane->filteredImage()->mapToViewport(Vec(1500, 1000)).y;
    EXPECT_NEAR(panel->loupe()->viewCentre().x, scene->controller->mouseImagePosition.get().x, 1);
    ASSERT_TRUE(pumpUntil([&] { return near(loupeCentre(shot()), inverted); }))
        << "the inverted yellow mark in the loupe";
    keep(shot(), "loupe-following");

    scene->controller->pinToolState.set(Controller::Pinned);
    pointAt(Vec(1200, 800));
    settle(600);
    EXPECT_TRUE(near(loupeCentre(shot()), inverted)) << "the pinned loupe stays on the mark";
    keep(shot(), "loupe-pinned");

    scene->controller->pinToolState.set(Controller::FollowMouse);
    const int grey[3] = {255 - Marks::kGrey[0], 255 - Marks::kGrey[1], 255 - Marks::kGrey[2]};
    ASSERT_TRUE(pumpUntil([&] { return near(loupeCentre(shot()), grey); }))
        << "released, the loupe jumps to the grey field under the pointer";
}

}  // namespace loupe_window_test
