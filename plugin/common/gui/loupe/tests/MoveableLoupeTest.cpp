/*
 * Places the frame over a preview of known geometry, calls updatePosition or the drag handlers
 * directly, and reads where the inner loupe's centre falls and which image point it asks for. The
 * frame and the preview are siblings under the root. With a view of 241 and a content margin of
 * 10, the inner centre lies 130.5 from the frame's corner, a number used throughout.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "plugin/common/gui/loupe/MoveableLoupe.h"

namespace moveable_loupe_test {

namespace pc = lumo::plugin_common;
using namespace widgets_testing;
using lumo::gui::Margins;
using lumo::gui::MouseEvent;

// The table style with the loupe's margins: content 10 on every side, a shadow of 4.
class LoupeStyle : public TableStyle {
public:
    Margins margins(const String& widget, const String& name, const Margins& d) override {
        // Other widgets get the caller's default, so the margins apply to the loupe alone.
        if (text(widget) != "MergeLoupe") {
            return d;
        }
        if (text(name) == "MarginContent") {
            return Margins{10, 10, 10, 10};
        }
        if (text(name) == "ShadowSize") {
            return Margins{4, 4, 4, 4};
        }
        return d;
    }
};

lumo::util::SharedPtr<lumo::gui::LogicalImage> image(int width, int height) {
    const auto pixels =
        lumo::imaging::Image::create(lumo::imaging::ImageData<uint8_t, 3>::create(width, height));
    return lumo::gui::SimpleLogicalImage::create(pixels, lumo::math::Vec2i(width, height));
}

MouseEvent dragEvent(const Vec& press, const Vec& at) {
    // The origin given here is a filler: both points are set below, and onDrag uses the difference
    // between them.
    MouseEvent e({0, 0}, 0);
    e.pressPosition = press;
    e.position = at;
    return e;
}

// A 1000 x 800 root holding a preview (the target) of 400 x 300 at (100, 50) showing an image
// of 4000 x 3000, so that one preview point is ten image pixels.
class MoveableLoupeTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        viewport.resize(lumo::gui::GenericViewport::Size(1000, 800));
        viewport.currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(new LoupeStyle);
        root->resize(1000, 800);
        root->updateStyle();
        target.reset(new Widget(false, true));
        root->addChild(target.get());
        target->setGeometry(100, 50, 400, 300);
        header = lumo::util::SharedPtr<Widget>(new Widget(false, true));
        header->resize(100, 20);
        loupe.reset(new pc::MoveableLoupe(header, str("MergeLoupe"), str("MergeLoupe")));
        root->addChild(loupe.get());
        // This brings in the style's margins, so the frame grows around its view from 241 to 261
        // before positions are measured.
        loupe->updateStyle();
        loupe->setTargetWidget(target.get());
        loupe->setImage(image(4000, 3000));
    }
    void TearDown() override {
        // The loupe keeps a plain pointer to the target, so it goes first.
        loupe.reset();
        header = lumo::util::SharedPtr<Widget>();
        target.reset();
        WidgetsTest::TearDown();
    }
    // The inner loupe's centre in the target's coordinates.
    Vec centreInTarget() {
        auto& inner = loupe->loupe();
        return target->mapFromViewport(
            inner.mapToViewport(Vec(inner.width() / 2, inner.height() / 2)));
    }
    // Sets the transform directly, past the clamping, so a test can start from a position outside
    // the preview.
    void place(const Vec& p) { loupe->setTransform(lumo::gui::GuiTransform::fromTranslation(p)); }

    std::unique_ptr<Widget> target;
    lumo::util::SharedPtr<Widget> header;
    std::unique_ptr<pc::MoveableLoupe> loupe;
};

TEST_F(MoveableLoupeTest, ANewLoupeIsHiddenAroundItsViewWithTheBackgroundAboveAndTheHeaderOnTop) {
    EXPECT_FALSE(loupe->currentState().visible);
    EXPECT_EQ(loupe->loupe().size(), Vec(241, 241));
    // The view of 241 plus a content margin of 10 on both sides.
    EXPECT_EQ(loupe->size(), Vec(261, 261));
    EXPECT_EQ(loupe->loupe().position(), Vec(10, 10));
    // Header centred, at the top shadow.
    EXPECT_EQ(header->position(), Vec((261 - 100) / 2.0, 4));
    const auto children = loupe->children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], &loupe->marker());
    EXPECT_EQ(children[1], &loupe->loupe());
    EXPECT_EQ(children[3], header.get());
    // The background has no accessor, so it is known by its place between the inner loupe and the
    // header, its size and its style part.
    EXPECT_EQ(children[2]->size(), loupe->size());
    EXPECT_EQ(children[2]->stylePart(), str("MergeLoupe"));

    // The shadow does not take the mouse.
    EXPECT_FALSE(loupe->acceptsClicks(Vec(2, 100)));
    EXPECT_TRUE(loupe->acceptsClicks(Vec(4, 100)));
    // The content ends before 261 - 4 = 257, while 4 on the left is already inside.
    EXPECT_FALSE(loupe->acceptsClicks(Vec(257, 100)));
}

TEST_F(MoveableLoupeTest, ThePositionKeepsTheCentreInsideThePreviewAndTheViewFollowsIt) {
    // The first row puts the centre at (300, 200) in the root, which is (200, 150) in the preview
    // at (100, 50), and ten image pixels to a point make (2000, 1500). In the last row y alone is
    // out of range: 700 + 130.5 - 50 is 780.5, cut to 300.
    struct Case {
        Vec placed;
        Vec centre;  // in the preview
        Vec shown;   // the image point the inner loupe centres on (before its own clamping)
    } cases[] = {
        {{300 - 130.5, 200 - 130.5}, {200, 150}, {2000, 1500}},
        {{-500, -500}, {0, 0}, {0, 0}},
        {{900, 700}, {400, 300}, {4000, 3000}},
        {{100 - 130.5, 700}, {0, 300}, {0, 3000}},
    };
    for (const Case& c : cases) {
        place(c.placed);
        loupe->updatePosition();
        EXPECT_EQ(centreInTarget(), c.centre) << c.placed.x << ", " << c.placed.y;
        // The target position is compared, not the view centre, which the inner loupe keeps at
        // least 120.5 from the image's edges.
        EXPECT_EQ(loupe->loupe().targetPosition(), c.shown) << c.placed.x << ", " << c.placed.y;
    }
}

TEST_F(MoveableLoupeTest, ADragMarksTheRegionAtPreviewScaleAndEndsByFadingBack) {
    int finished = 0;
    loupe->dragFinished.connect([&] { ++finished; });
    loupe->popUp();
    EXPECT_TRUE(loupe->targetState().visible);
    // The centre is then at (230.5, 180.5) in the preview, far enough inside for the short drag
    // below to go unclamped.
    place(Vec(200, 100));
    const Vec start = loupe->position();

    ASSERT_TRUE(loupe->onDragStart(dragEvent(Vec(50, 50), Vec(50, 50))));
    // 241 image pixels are 24.1 preview points.
    EXPECT_NEAR(loupe->marker().width(), 24.1, 1e-9);
    EXPECT_TRUE(loupe->marker().currentState().visible);
    EXPECT_EQ(loupe->marker().previousSibling(), &loupe->loupe());
    // The view fades out, so the state it is heading for is asked, not the current one.
    EXPECT_FALSE(loupe->loupe().targetState().visible);

    ASSERT_TRUE(loupe->onDrag(dragEvent(Vec(50, 50), Vec(80, 40))));
    EXPECT_EQ(loupe->position(), start + Vec(30, -10));
    // The marker covers the region around the centre, inside the loupe's frame.
    const Vec markerCentre =
        loupe->marker().position() + Vec(loupe->marker().width() / 2, loupe->marker().height() / 2);
    // The centre is more than half a marker, 12.05, from the preview's edges, so the marker sits
    // right in the middle of the frame.
    EXPECT_NEAR(markerCentre.x, 130.5, 1e-9);
    EXPECT_NEAR(markerCentre.y, 130.5, 1e-9);
    // The view keeps following while hidden.
    const Vec c = centreInTarget();
    EXPECT_EQ(loupe->loupe().targetPosition(), Vec(c.x * 10, c.y * 10));

    // Dragged far away, it stops where its centre meets the preview's corner.
    loupe->onDrag(dragEvent(Vec(50, 50), Vec(5000, 5000)));
    // The frame's corner is then at (369.5, 219.5) in the root, well within the parent's limits,
    // so the preview's limit is the one that stops it.
    EXPECT_EQ(centreInTarget(), Vec(400, 300));

    ASSERT_TRUE(loupe->onDragEnd(dragEvent(Vec(50, 50), Vec(5000, 5000))));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(loupe->marker().targetState().visible);
    EXPECT_TRUE(loupe->loupe().targetState().visible);
}

TEST_F(MoveableLoupeTest, WithoutATargetNothingIsClampedOrMarked) {
    loupe->setTargetWidget(nullptr);
    place(Vec(-500, -500));
    loupe->updatePosition();
    // updatePosition does not hold the frame inside its parent either; onDrag does that.
    EXPECT_EQ(loupe->position(), Vec(-500, -500));
    loupe->onDragStart(dragEvent(Vec(0, 0), Vec(0, 0)));
    // The drag itself still starts and ends without a target, but its outline is kept hidden.
    EXPECT_FALSE(loupe->marker().currentState().visible);
    loupe->onDragEnd(dragEvent(Vec(0, 0), Vec(0, 0)));
}

}  // namespace moveable_loupe_test
