/*
 * Drives the loupe through the controller's values, its own methods and its mouse handlers, then
 * reads the view centre, the recorded target and the place the image widget gives an image point.
 * The fixture's loupe is 150 by 150, so its middle is (75, 75) and the view centre comes no nearer
 * than 75 to an image edge unless the image is smaller. Most expected numbers follow from that
 * half size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/LogicalImage.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/gui/loupe/AppControlledLoupe.h"

namespace loupe_test {

namespace pc = lumo::plugin_common;
using Vec = lumo::gui::Widget::Vec;
using Controller = pc::ApplicationController;

lumo::util::SharedPtr<lumo::gui::LogicalImage> blankImage(int width, int height) {
    const auto image =
        lumo::imaging::Image::create(lumo::imaging::ImageData<uint8_t, 3>::create(width, height));
    // The logical size equals the pixel size, so image points and pixels are the same here.
    return lumo::gui::SimpleLogicalImage::create(image, lumo::math::Vec2i(width, height));
}

void expectVec(const Vec& actual, const Vec& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
}

class LoupeTest : public pane_test_kit::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // Made after the base set-up, because the loupe needs a registered controller.
        loupe.reset(new pc::AppControlledLoupe);
        root()->addChild(loupe.get());
        loupe->resize(loupe->preferredSize());
    }
    void TearDown() override {
        // The loupe holds connections and sits in the root, so it goes before the base class tears
        // down.
        loupe.reset();
        PaneTest::TearDown();
    }
    // Where the image widget puts image point `p`, in loupe coordinates.
    Vec shownAt(const Vec& p) { return loupe->imageWidget().transform().map(p); }
    Vec crossHairCentre() {
        auto& mark = loupe->crossHair();
        const Vec at = mark.position();
        // The position is the mark's top-left corner, so half its size is added: 3 each way for
        // the cross of 6 by 6.
        return Vec(at.x + mark.width() / 2.0, at.y + mark.height() / 2.0);
    }
    // Both values are needed: the pin state lets the view move, and the mouse-over state makes the
    // loupe take mouse positions.
    void followMouse() {
        controller->pinToolState.set(Controller::FollowMouse);
        controller->mouseOverState.set(Controller::OverFirstImageView);
    }

    std::unique_ptr<pc::AppControlledLoupe> loupe;
};

TEST_F(LoupeTest, TheViewCentreIsClampedSoTheImageCoversTheLoupe) {
    struct Case {
        int w, h;
        Vec target, centre;
    };
    // In an image of 1000 by 800 the centre may lie from 75 to 925 across and from 75 to 725 down.
    // In one 100 wide the upper bound would be 100 - 75 = 25, below the lower bound of 75, and the
    // lower bound wins.
    const Case cases[] = {
        // Smaller than the loupe: always at the top-left corner.
        {100, 80, Vec(50, 40), Vec(75, 75)},
        {100, 80, Vec(-20, 900), Vec(75, 75)},
        {1000, 800, Vec(500, 400), Vec(500, 400)},
        {1000, 800, Vec(10, 790), Vec(75, 725)},
        {1000, 800, Vec(2000, -5), Vec(925, 75)},
        // Wider only: x is free, y sticks to the top.
        {1000, 100, Vec(300, 60), Vec(300, 75)},
    };
    // Setting this once is enough, as setting another image resets the position but not the frozen
    // state.
    followMouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " at " << c.target.x << "," << c.target.y);
        loupe->setImage(blankImage(c.w, c.h));
        expectVec(loupe->imageWidget().size(), Vec(c.w, c.h));
        loupe->setTargetPosition(c.target);
        expectVec(loupe->viewCentre(), c.centre);
        // The target stays as asked even where the view was clamped.
        expectVec(loupe->targetPosition(), c.target);
        // The centred image point lies in the loupe's middle.
        expectVec(shownAt(c.centre), Vec(75, 75));
    }
}

TEST_F(LoupeTest, TheCrossHairMarksTheAskedPointNearTheEdges) {
    loupe->setImage(blankImage(1000, 800));
    controller->controlPointActive.set(true);
    EXPECT_TRUE(loupe->crossHair().visible());
    // Without a style the mark is a 6 by 6 cross.
    expectVec(loupe->crossHair().size(), Vec(6, 6));
    followMouse();
    controller->mouseImagePosition.set(Vec(500, 400));
    // Far from the edges nothing is clamped, so the asked-for point is in the middle.
    expectVec(crossHairCentre(), Vec(75, 75));
    controller->mouseImagePosition.set(Vec(10, 790));
    expectVec(loupe->viewCentre(), Vec(75, 725));
    // The view stops at (75, 725), so the point (10, 790) lies 65 to the left of the middle and 65
    // below it.
    expectVec(crossHairCentre(), Vec(75 - 65, 75 + 65));
    // The mark is exactly over the asked-for image point.
    expectVec(shownAt(Vec(10, 790)), crossHairCentre());
    controller->controlPointActive.set(false);
    EXPECT_FALSE(loupe->crossHair().visible());
    // The mark is painted over the image.
    EXPECT_EQ(loupe->imageWidget().nextSibling(), &loupe->crossHair());
}

TEST_F(LoupeTest, ItFollowsTheMouseOnlyOverAnImageView) {
    loupe->setImage(blankImage(1000, 800));
    controller->pinToolState.set(Controller::FollowMouse);
    controller->mouseImagePosition.set(Vec(300, 300));
    // The mouse is not over an image view yet, so the position is ignored and the view stays at
    // the corner, where setImage put it.
    expectVec(loupe->viewCentre(), Vec(75, 75));
    for (const auto over : {Controller::OverSecondImageView, Controller::OverFirstImageView}) {
        controller->mouseOverState.set(over);
        // The enumerator's number sets x, so the two passes ask for different points; the last
        // pass ends at (300, 200), which is expected again below.
        controller->mouseImagePosition.set(Vec(over * 100.0, 200));
        expectVec(loupe->viewCentre(), Vec(over * 100.0, 200));
    }
    // Moving between the two views keeps one subscription; leaving them ends it.
    controller->mouseOverState.set(Controller::OverEditPane);
    controller->mouseImagePosition.set(Vec(600, 600));
    expectVec(loupe->viewCentre(), Vec(300, 200));
    // The target is unchanged too. A frozen loupe would have recorded (600, 600), so this shows
    // that the position no longer arrives.
    expectVec(loupe->targetPosition(), Vec(300, 200));
}

TEST_F(LoupeTest, ThePinFreezesTheViewAndReleasingItJumpsToTheLastPoint) {
    loupe->setImage(blankImage(1000, 800));
    followMouse();
    controller->mouseImagePosition.set(Vec(200, 200));
    controller->pinToolState.set(Controller::Pinned);
    EXPECT_TRUE(loupe->frozen());
    controller->mouseImagePosition.set(Vec(300, 300));
    // Two points are sent while pinned, so that the release has to jump to the last one and not to
    // the first.
    controller->mouseImagePosition.set(Vec(400, 350));
    expectVec(loupe->viewCentre(), Vec(200, 200));
    // While frozen, the target goes on being recorded and the view stands still.
    expectVec(loupe->targetPosition(), Vec(400, 350));
    // Arming the pin changes nothing.
    controller->pinToolState.set(Controller::PlacingPin);
    EXPECT_TRUE(loupe->frozen());
    controller->pinToolState.set(Controller::FollowMouse);
    EXPECT_FALSE(loupe->frozen());
    expectVec(loupe->viewCentre(), Vec(400, 350));
}

TEST_F(LoupeTest, DraggingMovesTheImageWithTheHandButNotTheTarget) {
    loupe->setImage(blankImage(1000, 800));
    followMouse();
    controller->mouseImagePosition.set(Vec(500, 400));
    lumo::gui::MouseEvent event(lumo::math::GenVec<int, 2>(70, 70), 0);
    // A drag without its start is not taken.
    EXPECT_FALSE(loupe->onDrag(event));
    EXPECT_FALSE(loupe->onDragEnd(event));
    expectVec(loupe->viewCentre(), Vec(500, 400));

    EXPECT_TRUE(loupe->onMouseMove(event));
    EXPECT_EQ(loupe->cursorId(), 4u);
    EXPECT_TRUE(loupe->onDragStart(event));
    event.position = Vec(50, 100);
    EXPECT_TRUE(loupe->onDrag(event));
    EXPECT_EQ(loupe->cursorId(), 5u);
    // The image point under the hand stays under it.
    expectVec(loupe->viewCentre(), Vec(520, 370));
    // The press at (70, 70) was on image point (495, 395): the centre (500, 400), plus the press,
    // less the middle (75, 75). After the drag that point is at (50, 100).
    expectVec(shownAt(Vec(500 + 70 - 75, 400 + 70 - 75)), Vec(50, 100));
    // Far past the corner: clamped.
    event.position = Vec(5000, 5000);
    EXPECT_TRUE(loupe->onDrag(event));
    // Unclamped, the centre would be at (520 + 50 - 5000, 370 + 100 - 5000), that is (-4430,
    // -4530).
    expectVec(loupe->viewCentre(), Vec(75, 75));
    EXPECT_TRUE(loupe->onDragEnd(event));
    EXPECT_EQ(loupe->cursorId(), 4u);
    EXPECT_FALSE(loupe->onDrag(event));
    // Dragging changes the view centre alone, so the target is still the last mouse position.
    expectVec(loupe->targetPosition(), Vec(500, 400));
    // The next point asked for moves the view again.
    controller->mouseImagePosition.set(Vec(600, 500));
    expectVec(loupe->viewCentre(), Vec(600, 500));
}

TEST_F(LoupeTest, ResizingKeepsTheCentredPointInTheMiddle) {
    loupe->setImage(blankImage(1000, 800));
    followMouse();
    controller->mouseImagePosition.set(Vec(500, 400));
    loupe->resize(200, 100);
    // The centre keeps its value here, so no change signal moves the image; onResize has to place
    // it again itself.
    expectVec(loupe->viewCentre(), Vec(500, 400));
    expectVec(shownAt(Vec(500, 400)), Vec(100, 50));
    expectVec(crossHairCentre(), Vec(100, 50));
    // Near the edge the clamp follows the new half size.
    controller->mouseImagePosition.set(Vec(990, 10));
    // Half the new size is (100, 50), so x is at most 1000 - 100 = 900 and y at least 50.
    expectVec(loupe->viewCentre(), Vec(900, 50));
}

TEST_F(LoupeTest, AnImageThatShrinksKeepsTheViewInside) {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(1000, 800);
    const auto image = lumo::gui::SimpleLogicalImage::create(lumo::imaging::Image::create(data),
                                                             lumo::math::Vec2i(1000, 800));
    loupe->setImage(image);
    followMouse();
    // Still inside the limits of (925, 725) for the first size, so the view centre is exactly this
    // point.
    controller->mouseImagePosition.set(Vec(900, 700));
    // The same logical image gets a smaller logical size over the same data. The loupe learns of
    // it from the changed signal, not from setImage, so its position is not reset.
    image->setImage(lumo::imaging::Image::create(data), lumo::math::Vec2i(400, 300));
    image->changed.emit();
    expectVec(loupe->imageWidget().size(), Vec(400, 300));
    // The nearest centre allowed in 400 by 300 is (400 - 75, 300 - 75); the view does not go back
    // to the corner.
    expectVec(loupe->viewCentre(), Vec(325, 225));
}

TEST_F(LoupeTest, TheImageHandlerBringsItsScreenImageAndANewOneStartsAtTheCorner) {
    followMouse();
    // Sent before there is an image, this leaves a target of (300, 200), which the new handler's
    // image must reset to (0, 0).
    controller->mouseImagePosition.set(Vec(300, 200));
    const auto handler = pane_test_kit::handlerFor(640, 480);
    controller->imageHandler.set(handler);
    // The size is asked of the handler, as the screen-scaled image need not be 640 by 480.
    const auto size = handler->screenScaledImage()->size();
    expectVec(loupe->imageWidget().size(), Vec(size.x, size.y));
    expectVec(loupe->viewCentre(), Vec(75, 75));
    expectVec(loupe->targetPosition(), Vec(0, 0));
    // An empty handler takes the image away, and the image widget shrinks to nothing.
    controller->imageHandler.set(pc::BaseImageHandler::Ptr());
    expectVec(loupe->imageWidget().size(), Vec(0, 0));
}

TEST_F(LoupeTest, ALoupeMadeAfterTheImageShowsIt) {
    const auto handler = pane_test_kit::handlerFor(640, 480);
    controller->imageHandler.set(handler);
    // The handler was set before this loupe existed, so no change signal reaches it; it has to
    // take up the controller's current value when it is made.
    pc::AppControlledLoupe late;
    const auto size = handler->screenScaledImage()->size();
    expectVec(late.imageWidget().size(), Vec(size.x, size.y));
}

}  // namespace loupe_test
