#include "plugin/common/gui/MouseOverlay.h"

#include <vector>

#include "gui/GenericViewport.h"
#include "plugin/common/gui/overlay/tests/TwinFake.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace mouse_overlay_test {

using namespace gui_test_kit;
using twin_fake::TwinFake;
using Vec = gui::Widget::Vec;
using lumo::util::SharedPtr;

// Counts the presses that reach it: the overlays pass every event on to their parents.
class PressCounter : public gui::Widget {
public:
    PressCounter() : gui::Widget(false, true) {}
    bool onMouseDown(const gui::MouseButtonEvent&) override {
        ++presses;
        return true;
    }
    bool onDrag(const gui::MouseEvent&) override {
        ++drags;
        return true;
    }
    int presses = 0;
    int drags = 0;
};

gui::MouseButtonEvent pressAt(double x, double y) {
    gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(0, 0), 0, 1, 1);
    e.position = Vec(x, y);
    e.pressPosition = Vec(x, y);
    return e;
}

class MouseOverlayTest : public PanelTest {
protected:
    // Two images of 600 x 400 at half size side by side, each in an area of the pane.
    void SetUp() override {
        PanelTest::SetUp();
        root()->addChild(&pane);
        pane.resize(800, 600);
        pane.addChild(&overlay);
        overlay.resize(800, 600);
        for (int i = 0; i < 2; ++i) {
            frames[i]->setTransform(gui::GuiTransform::fromTranslation(Vec(10 + 400 * i, 20)));
            frames[i]->resize(Vec(300, 200));
            gui::GuiTransform half;
            half.preScale(0.5, 0.5);
            images[i]->setTransform(half);
            images[i]->resize(Vec(600, 400));
        }
        overlay.attachToOriginalImage(images[0], frames[0]);
        overlay.attachToFilteredImage(images[1], frames[1]);
    }
    void TearDown() override {
        pane.removeChild(&overlay);
        root()->removeChild(&pane);
        PanelTest::TearDown();
    }

    PressCounter pane;
    pc::SharedMouseOverlay overlay;
    SharedPtr<TwinFake> images[2] = {SharedPtr<TwinFake>(new TwinFake),
                                     SharedPtr<TwinFake>(new TwinFake)};
    SharedPtr<TwinFake> frames[2] = {SharedPtr<TwinFake>(new TwinFake),
                                     SharedPtr<TwinFake>(new TwinFake)};
};

TEST_F(MouseOverlayTest, BothImagesReportThroughOneSetOfSignals) {
    std::vector<Vec> normalised, pressed;
    std::vector<Vec> drags;
    overlay.pressPosition.connect([&](const Vec& p) { normalised.push_back(p); });
    overlay.mousePressed.connect(
        [&](const gui::MouseButtonEvent& e) { pressed.push_back(e.position); });
    overlay.dragged.connect([&](const gui::MouseEvent& e) { drags.push_back(e.position); });
    int releases = 0, starts = 0, ends = 0;
    overlay.mouseReleased.connect([&](const gui::MouseButtonEvent&) { ++releases; });
    overlay.dragStarted.connect([&](const gui::MouseEvent&) { ++starts; });
    overlay.dragFinished.connect([&](const gui::MouseEvent&) { ++ends; });

    // The inner overlays lie exactly over the images, in image pixels.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(overlay.mouseOverlay(i).size(), Vec(600, 400));
        EXPECT_EQ(overlay.mouseOverlay(i).mapToViewport(Vec(600, 400)),
                  frames[i]->mapToViewport(Vec(300, 200)));
    }
    // Pressed at the filtered image's far corner, then at the original's origin.
    gui::MouseButtonEvent corner = pressAt(600, 400);
    gui::Widget::bubbleMouseDown(&overlay.mouseOverlay(1), corner);
    gui::MouseButtonEvent origin = pressAt(0, 0);
    gui::Widget::bubbleMouseDown(&overlay.mouseOverlay(0), origin);
    // A drag over either image, and its end.
    gui::MouseEvent d(lumo::math::GenVec<int, 2>(0, 0), 0);
    d.position = Vec(120, 80);
    gui::Widget::bubbleDragStart(&overlay.mouseOverlay(0), d);
    d.position = Vec(130, 90);
    gui::Widget::bubbleDrag(&overlay.mouseOverlay(0), d);
    d.position = Vec(140, 95);
    gui::Widget::bubbleDragEnd(&overlay.mouseOverlay(0), d);
    gui::MouseButtonEvent up = pressAt(140, 95);
    gui::Widget::bubbleMouseUp(&overlay.mouseOverlay(0), up);

    EXPECT_EQ(pressed, (std::vector<Vec>{Vec(600, 400), Vec(0, 0)}));
    EXPECT_EQ(drags, std::vector<Vec>{Vec(130, 90)});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(releases, 1);
    // Nothing was consumed: the pane under the overlay saw the presses and the drag too.
    EXPECT_EQ(pane.presses, 2);
    EXPECT_EQ(pane.drags, 1);
    // The relative press positions come through the GUI thread's queue.
    EXPECT_TRUE(normalised.empty());
    pump();
    EXPECT_EQ(normalised, (std::vector<Vec>{Vec(1, 1), Vec(0, 0)}));
}

TEST_F(MouseOverlayTest, AnOverlayWithoutSizeReportsTheCorner) {
    pc::MouseOverlay lone;
    std::vector<Vec> normalised;
    lone.pressPosition.connect([&](const Vec& p) { normalised.push_back(p); });
    gui::MouseButtonEvent e = pressAt(30, 40);
    lone.onMouseDown(e);
    pump();
    EXPECT_EQ(normalised, std::vector<Vec>{Vec(0, 0)});
}

TEST_F(MouseOverlayTest, CursorAndWindowActivation) {
    pane.removeChild(&overlay);
    // Set while detached, applied once the overlay is in a viewport.
    overlay.setCursorId(5);
    EXPECT_EQ(overlay.mouseOverlay(0).cursorId(), 0u);
    pane.addChild(&overlay);
    EXPECT_EQ(overlay.mouseOverlay(0).cursorId(), 5u);
    EXPECT_EQ(overlay.mouseOverlay(1).cursorId(), 5u);
    overlay.setCursorId(2);
    EXPECT_EQ(overlay.mouseOverlay(1).cursorId(), 2u);

    int checks = 0;
    overlay.cursorCheckNeeded.connect([&] { ++checks; });
    // Away to another window and back: one check per inner overlay each time.
    viewport->OnDeactivated.emit();
    viewport->OnActivated.emit();
    EXPECT_EQ(checks, 4);
    // Out of the viewport, the window's changes no longer concern it.
    pane.removeChild(&overlay);
    viewport->OnActivated.emit();
    EXPECT_EQ(checks, 4);
}

}  // namespace mouse_overlay_test
