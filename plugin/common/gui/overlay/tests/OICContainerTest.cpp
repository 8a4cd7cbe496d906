#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/overlay/tests/ControlFixture.h"

namespace oic_container_test {

using namespace control_fixture;
using lumo::gui::Widget;
using Rect = lumo::math::GenRect<double>;

TEST_F(ControlTest, ControlsChainAndTheActivatedOneRisesToTheTop) {
    KnobControl* a = addControl();
    KnobControl* b = addControl();
    KnobControl* c = addControl();
    show({a, b, c});
    Widget* top = container->controlWidget();
    EXPECT_EQ(a->parent(), top);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(c->parent(), b);
    for (KnobControl* k : {a, b, c}) {
        EXPECT_EQ(k->container(), container.get());
        EXPECT_EQ(k->size(), Vec(400, 300));
        EXPECT_EQ(k->imageUpdates, 1);
        EXPECT_FALSE(k->isActive());
    }
    // Pressing A (directly, as no drag holds it) activates it alone and raises it.
    a->onMouseDown(lumo::gui::MouseButtonEvent({0, 0}, 1, lumo::gui::MbLeft, 1));
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(b->isActive());
    EXPECT_FALSE(c->isActive());
    EXPECT_EQ(container->chain(), (std::vector<Widget*>{b, c, a}));
    EXPECT_EQ(b->parent(), top);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(a->parent(), c);
    // Pressing the top one changes no parent.
    a->onMouseDown(lumo::gui::MouseButtonEvent({0, 0}, 1, lumo::gui::MbLeft, 1));
    EXPECT_EQ(a->parent(), c);

    // A control that rises while its knob is dragged keeps the drag: it rises on the release.
    b->centre->SetAbsoluteValue(Vecf(50, 50));
    Brackets<2> brackets(b->centre);
    a->centre->SetAbsoluteValue(Vecf(250, 150));
    c->centre->SetAbsoluteValue(Vecf(250, 150));
    pressAt(100, 90);
    moveTo(120, 100);
    moveTo(130, 110);
    EXPECT_EQ(b->centre->GetAbsoluteValue(), Vecf(80, 70));
    EXPECT_EQ(container->chain(), (std::vector<Widget*>{b, c, a}));
    releaseAt(130, 110);
    EXPECT_EQ(container->chain(), (std::vector<Widget*>{c, a, b}));
    EXPECT_EQ(brackets.finishes, 1);

    // Without controls the container keeps no children.
    container->setControls({});
    EXPECT_EQ(top->childCount(), 0u);
    EXPECT_EQ(a->container(), nullptr);
}

TEST_F(ControlTest, AutoHidingFollowsThePointerUnlessBlocked) {
    KnobControl* a = addControl();
    KnobControl* fixed = addControl();
    fixed->setAutoHide(false);
    show({a, fixed});
    ASSERT_TRUE(a->isVisible());
    // The test viewport does not track the hover: the pointer leaving the image area is the
    // notification the viewport would send.
    viewport.dispatchMouseMove(lumo::gui::MouseEvent({300, 250}, 0));
    container->controlWidget()->onHoverLeave();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(fixed->isVisible());
    viewport.dispatchMouseMove(lumo::gui::MouseEvent({300, 250}, 0));
    EXPECT_TRUE(a->isVisible());

    container->setEventsBlocked(true);
    container->controlWidget()->onHoverLeave();
    EXPECT_TRUE(a->isVisible());
    container->hideAutoHideControls();
    EXPECT_FALSE(a->isVisible());
    viewport.dispatchMouseMove(lumo::gui::MouseEvent({300, 250}, 0));
    EXPECT_FALSE(a->isVisible());
    container->showAutoHideControls();
    EXPECT_TRUE(a->isVisible());
}

TEST_F(ControlTest, TransformsAndImagesComeFromTheImageWidgets) {
    KnobControl* a = addControl();
    show({a});
    const lumo::gui::GuiTransform t = container->imageToControlTransform(a);
    EXPECT_EQ(t.map(Vec(0, 0)), Vec(50, 40));
    EXPECT_EQ(container->imageSize(a), Vec(300, 200));
    EXPECT_EQ(a->knob->hitTest(Vec(50 + 25, 40 + 25)), true);

    // Replacing the image refreshes every control exactly once.
    const int layouts = a->layouts;
    const int updates = a->imageUpdates;
    Widget other(false, false);
    frame->addChild(&other);
    other.setGeometry(10, 10, 100, 50);
    container->setFilteredImage(&other);
    EXPECT_EQ(a->layouts - layouts, 1);
    EXPECT_EQ(a->imageUpdates - updates, 1);
    EXPECT_EQ(a->centre->GetAbsoluteMax(), Vecf(100, 50));
    // The image widget moving refreshes the controls too.
    other.setGeometry(20, 10, 100, 50);
    EXPECT_EQ(container->imageToControlTransform(a).map(Vec(0, 0)), Vec(70, 50));
    EXPECT_GT(a->layouts - layouts, 1);
    container->setFilteredImage(image);
    frame->removeChild(&other);

    LogCapture log;
    OICContainer bare;
    EXPECT_EQ(bare.imageSize(a), Vec(0, 0));
    EXPECT_EQ(log.count("\"filtered_image_\""), 1);
    EXPECT_EQ(bare.imageToControlTransform(a).map(Vec(3, 4)), Vec(3, 4));
}

TEST_F(ControlTest, TheVisibleImageIsTheFilteredFrameLessTheOriginals) {
    Widget original(false, false);
    root->addChild(&original);
    const struct {
        Rect originalFrame;
        Rect visible;
    } cases[] = {
        // Side by side: no overlap.
        {Rect(Vec(350, 40), Vec(400, 240)), Rect(Vec(50, 40), Vec(350, 240))},
        // A split over the right half leaves the left half.
        {Rect(Vec(200, 40), Vec(350, 240)), Rect(Vec(50, 40), Vec(200, 240))},
        // Over the bottom strip.
        {Rect(Vec(50, 200), Vec(350, 240)), Rect(Vec(50, 40), Vec(350, 200))},
        // Covering it all leaves nothing.
        {Rect(Vec(0, 0), Vec(400, 300)), Rect(Vec(50, 40), Vec(50, 40))},
    };
    for (const auto& k : cases) {
        original.setGeometry(k.originalFrame.mins.x, k.originalFrame.mins.y,
                             k.originalFrame.width(), k.originalFrame.height());
        container->setOriginalImageFrame(&original);
        EXPECT_EQ(container->visibleImageRect(nullptr), k.visible) << k.originalFrame.mins.x;
        EXPECT_EQ(container->originalImageFrameRect(nullptr), k.originalFrame);
    }
    container->setOriginalImageFrame(nullptr);
    EXPECT_EQ(container->visibleImageRect(nullptr), Rect(Vec(50, 40), Vec(350, 240)));
    container->setFilteredImageFrame(nullptr);
    EXPECT_TRUE(container->visibleImageRect(nullptr).empty());
    root->removeChild(&original);
}

TEST_F(ControlTest, ControlsOutliveTheirContainerAndContainersTheirControls) {
    KnobControl* a = addControl();
    KnobControl* b = addControl();
    KnobControl* c = addControl();
    show({a, b, c});
    // A control that goes first leaves the others chained.
    controls.erase(controls.begin() + 1);
    EXPECT_EQ(container->controls().size(), 2u);
    EXPECT_EQ(c->parent(), a);
    EXPECT_EQ(a->parent(), container->controlWidget());
    // A container that goes lets its controls go.
    container.reset();
    EXPECT_EQ(a->container(), nullptr);
    EXPECT_EQ(c->container(), nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    a->updateLayout();
    a->onMouseDown(lumo::gui::MouseButtonEvent({0, 0}, 1, lumo::gui::MbLeft, 1));
}

}  // namespace oic_container_test
