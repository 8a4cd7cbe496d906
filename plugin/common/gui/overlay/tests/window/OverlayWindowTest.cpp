#include <cmath>
#include <memory>
#include <string>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/overlay/tests/OverlayScene.h"

namespace overlay_window_test {

namespace gui = lumo::gui;
using namespace overlay_scene;

int brightness(const gui::testing::Screenshot& s, int x, int y) {
    const uint8_t* p = s.at(x, y);
    return (p[0] + p[1] + p[2]) / 3;
}

// Whether column x shows a halo about row y: a light row with a darker row on each side, all
// within four rows, the light one above the background on a dark image and the dark ones below
// it on a light image.
bool haloAt(const gui::testing::Screenshot& s, int x, int y, int background) {
    for (int light = y - 2; light <= y + 2; ++light) {
        const int l = brightness(s, x, light);
        int above = 255, below = 255;
        for (int d = 1; d <= 3; ++d) {
            above = std::min(above, brightness(s, x, light - d));
            below = std::min(below, brightness(s, x, light + d));
        }
        const bool framed = above <= l - 20 && below <= l - 20;
        const bool visible = background < 128
                                 ? l >= background + 40
                                 : above <= background - 20 && below <= background - 20;
        if (framed && visible) {
            return true;
        }
    }
    return false;
}

// The scene of overlay_scene in a 600 x 400 window of the plug-in skin, driven through XTest.
class OverlayWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    OverlayWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "overlay scene", {600, 400}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        window->viewport().rootWidget()->resize(600, 400);
        scene.reset(new Scene(window->viewport().rootWidget()));
        showAndWait([](const gui::testing::Screenshot& s) {
            return widget_window_fixture::near(s, 200, 380, 217, 217, 217) &&
                   widget_window_fixture::near(s, 580, 20, 38, 38, 38);
        });
    }
    void TearDown() override {
        scene.reset();
        WidgetWindowTest::TearDown();
    }

    // A press at `from`, moves through the points and a release at the last one; each step
    // waits until the window has seen it.
    void dragThrough(const Vec& from, const std::vector<Vec>& to, bool release = true) {
        moveTo(int(from.x), int(from.y));
        settle();
        button1(true);
        settle();
        for (const Vec& p : to) {
            moveTo(int(p.x), int(p.y));
            settle();
        }
        if (release) {
            button1(false);
            settle();
        }
    }
    // Lets the window take every input event sent so far.
    void settle() {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(OverlayWindowTest, EveryViewFollowsItsDragAndBracketsOneChange) {
    if (HasFatalFailure()) {
        return;
    }
    SceneControl& c = scene->control;
    Brackets<2> knob(c.knobCentre);
    // The knob's centre follows the pointer in image pixels.
    dragThrough(Vec(60, 60), {Vec(100, 90), Vec(160, 130)});
    EXPECT_EQ(c.knobCentre->GetAbsoluteValue(), Vecf(160, 130));
    EXPECT_EQ(knob.starts, 1);
    EXPECT_EQ(knob.finishes, 1);

    // The ellipse keeps its axis ratio.
    Brackets<2> ellipse(c.radii);
    dragThrough(Vec(250, 200), {Vec(270, 200), Vec(300, 200)});
    const Vecf r = c.radii->GetAbsoluteValue();
    EXPECT_NEAR(r.x, 150, 1.0);
    EXPECT_NEAR(r.x / r.y, 2.0, 1e-3);
    EXPECT_EQ(ellipse.finishes, 1);

    // The rotator that starts at 90 degrees, turned away and brought back within 2 degrees,
    // settles exactly on it.
    Brackets<1> rotator(c.turns[1]);
    const auto onCircle = [](double degrees) {
        const double a = degrees * 3.141592653589793 / 180.0;
        return Vec(450 + 60 * std::cos(a), 110 + 60 * std::sin(a));
    };
    dragThrough(onCircle(90), {onCircle(105), onCircle(120), onCircle(100), onCircle(91.5)});
    EXPECT_FLOAT_EQ(c.turns[1]->GetPercentage(), 0.5f);
    EXPECT_EQ(rotator.finishes, 1);

    // The scale rectangle grows by its edge with its aspect.
    dragThrough(Vec(510, 300), {Vec(520, 300), Vec(540, 300)});
    EXPECT_EQ(c.rectSize->GetAbsoluteValue(), Vecf(180, 90));

    // The gradient line stops at its centre.
    Brackets<1> line(c.distance);
    dragThrough(Vec(100, 360), {Vec(100, 330), Vec(100, 250)});
    EXPECT_EQ(c.distance->GetAbsoluteValue(), 0.0f);
    EXPECT_EQ(line.finishes, 1);

    // The vector's tip turns it straight down and keeps its length.
    Brackets<1> vector(c.angle);
    dragThrough(Vec(360, 60), {Vec(340, 90), Vec(300, 120)});
    EXPECT_NEAR(c.angle->GetPercentage(), 0.75f, 1e-6);
    EXPECT_NEAR(c.length->GetAbsoluteValue(), 60, 0.01);
    EXPECT_EQ(vector.finishes, 1);

    // A double click puts the knob back where it started.
    moveTo(160, 130);
    settle();
    for (int i = 0; i < 2; ++i) {
        button1(true);
        button1(false);
    }
    settle();
    EXPECT_NEAR(c.knobCentre->GetAbsoluteValue().x, 60, 1e-3);
    EXPECT_NEAR(c.knobCentre->GetAbsoluteValue().y, 60, 1e-3);
    EXPECT_EQ(knob.starts, knob.finishes);
}

TEST_F(OverlayWindowTest, ADragCutByAnotherWindowTakingTheFocusIsFinished) {
    if (HasFatalFailure()) {
        return;
    }
    SceneControl& c = scene->control;
    Brackets<2> knob(c.knobCentre);
    dragThrough(Vec(60, 60), {Vec(80, 70), Vec(100, 80)}, false);
    EXPECT_EQ(knob.starts, 1);
    EXPECT_EQ(knob.finishes, 0);
    // Another client's window takes the focus while the button is still down.
    ::Window other = XCreateSimpleWindow(client->display, DefaultRootWindow(client->display), 700,
                                         500, 50, 50, 0, 0, 0);
    XMapRaised(client->display, other);
    XSync(client->display, 0);
    ASSERT_TRUE(pumpUntil([&] {
        XSetInputFocus(client->display, other, RevertToParent, CurrentTime);
        XSync(client->display, 0);
        return knob.finishes == 1;
    })) << "the cut drag was not finished";
    button1(false);
    settle();
    EXPECT_EQ(knob.finishes, 1);
    XDestroyWindow(client->display, other);
    XSync(client->display, 0);
}

TEST_F(OverlayWindowTest, OutlinesShowTheirHaloOnLightAndDarkImage) {
    if (HasFatalFailure()) {
        return;
    }
    // The gradient line runs across both halves at row 360.
    ASSERT_TRUE(pumpUntil([&] {
        const gui::testing::Screenshot s = shot();
        return haloAt(s, 100, 360, 217) && haloAt(s, 500, 360, 38);
    })) << "no halo on the line";
    const gui::testing::Screenshot s = shot();
    // The ellipse's top lies on the light half.
    EXPECT_TRUE(haloAt(s, 150, 150, 217));
    // Away from the marks the image shows unchanged.
    EXPECT_TRUE(widget_window_fixture::near(s, 200, 380, 217, 217, 217));
    EXPECT_TRUE(widget_window_fixture::near(s, 550, 380, 38, 38, 38));
}

}  // namespace overlay_window_test
