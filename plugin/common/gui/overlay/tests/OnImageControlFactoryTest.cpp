/*
 * Checks which on-image control the factory makes for each identifier, and how the views of those
 * controls are set up. Single controls and combined controls have separate create functions with
 * separate identifiers; an identifier that does not belong to the function gives null and an error
 * in the log. Beyond the class, the tests look at the order of the views, since callers address
 * them by index, at the parameters that a control shares with its views, and at the link between
 * the two halves of the combined control.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/DoubleExposureBlurOverlay.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/LensFlareOverlay.h"
#include "plugin/common/gui/overlay/MouseClickPositionViews.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/RadiusViews.h"
#include "plugin/common/gui/overlay/RotatorView.h"
#include "plugin/common/gui/overlay/TiltShiftOverlay.h"
#include "plugin/common/gui/overlay/VignetteOverlay.h"
#include "plugin/common/gui/overlay/drag_to_rotate_overlay.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/gui/overlay/move_and_scale_overlay.h"
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"
#include "plugin/common/gui/overlay/texture_move_overlay.h"

namespace on_image_control_factory_test {

using namespace lumo::plugin_common;
using String = OnImageControlFactory::String;

// The fixture makes a new factory for each test, so no test depends on what another one created.
class OnImageControlFactoryTest : public widgets_testing::WidgetsTest {
protected:
    OnImageControlFactoryImplementation factory;
};

// Compares the exact dynamic type, so an object of a derived class does not pass as its base. The
// null test has to come first, because typeid on a dereferenced null pointer throws.
template <class T>
bool is(OnImageControl* c) {
    return c && typeid(*c) == typeid(T);
}

// The length of keepOnTop doubles as the expected number of views: seven for "ZoomRotateControl",
// none for "DummyControl". Several identifiers share a class, such as the three that make a
// MouseClickPositionOverlay, so the class alone does not tell them apart.
TEST_F(OnImageControlFactoryTest, IdentifiersMakeTheirControlsWithViewsInOrder) {
    const struct {
        const char* id;
        std::function<bool(OnImageControl*)> isClass;
        std::vector<bool> keepOnTop;
    } cases[] = {
        {"CrossHairControl", is<MouseClickPositionOverlay>, {false}},
        {"DoubleExposureBlurControl",
         is<DoubleExposureBlurOverlay>,
         {true, false, false, true, true, true, true}},
        {"DummyControl", is<DummyOverlay>, {}},
        {"EllipseControlRectangularGrab",
         is<BokehEllipseOverlay>,
         {false, false, false, false, false, true}},
        {"EllipseControlRoundedGrab",
         is<BokehEllipseOverlay>,
         {false, false, false, false, false, true}},
        {"LensFlareControl", is<LensFlareOverlay>, {false, false, false}},
        {"MotionBlurControl", is<MultiDirectionalBlurOverlay>, {false}},
        {"MultiLensControl", is<MultilensSimpleOverlay>, {false, false, false, false, false}},
        {"MultiShapeVignetteControl", is<VignetteOverlay>, {true, true}},
        {"PinToolControl", is<MouseClickPositionOverlay>, {false}},
        {"PipetteControl", is<MouseClickPositionOverlay>, {false}},
        {"TiltShiftControl", is<TiltShiftOverlay>, {false, false, false, false, false, true}},
        {"TextureMoveControl", is<TextureMoveOverlay>, {false}},
        {"ZoomRotateControl",
         is<BlurZoomRotateOverlay>,
         {true, false, false, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Captured anew for each identifier, so the count of one below covers a single creation.
        LogCapture log;
        std::unique_ptr<OnImageControl> control = factory.createControl(String(c.id));
        // Fails on null as well, which keeps the lines below from dereferencing it. The size check
        // that follows guards the indexing in the same way.
        ASSERT_TRUE(c.isClass(control.get()));
        ASSERT_EQ(control->viewCount(), c.keepOnTop.size());
        for (size_t i = 0; i < c.keepOnTop.size(); ++i) {
            EXPECT_EQ(control->keepsOnTop(i), c.keepOnTop[i]) << i;
        }
        EXPECT_EQ(log.count(std::string("Creating on-image control with id '") + c.id + "'.",
                            lumo::debug::INFO),
                  1);
    }
}

// Identifiers are compared exactly: a change of case or a trailing blank makes them unknown. A
// combined identifier is unknown to createControl, and the end of the test checks the reverse with
// "ZoomRotateControl".
TEST_F(OnImageControlFactoryTest, UnknownIdentifiersMakeNothing) {
    for (const char* id :
         {"zoomrotatecontrol", "ZoomRotateControl ", "", "MoveRotateScaleCombinedControl"}) {
        SCOPED_TRACE(id);
        LogCapture log;
        EXPECT_EQ(factory.createControl(String(id)), nullptr);
        EXPECT_EQ(log.count(std::string("Unable to create on-image control with id '") + id +
                                "': id is invalid.",
                            lumo::debug::ERROR),
                  1);
    }
    LogCapture log;
    EXPECT_EQ(factory.createCombinedControl(String("ZoomRotateControl")), nullptr);
    EXPECT_TRUE(
        log.contains("Unable to create combined on-image control with id 'ZoomRotateControl'"));
}

TEST_F(OnImageControlFactoryTest, ZoomRotateViewsShareTheParameters) {
    std::unique_ptr<OnImageControl> control = factory.createControl(String("ZoomRotateControl"));
    EXPECT_TRUE(dynamic_cast<CenterBlurKnobView*>(control->viewAt(0).get()));
    EXPECT_TRUE(dynamic_cast<BoundaryShapeView*>(control->viewAt(1).get()));
    // The four rotators sit a quarter turn apart in descending order, at 270, 180, 90 and 0
    // degrees. They are the views 3 to 6, after the centre knob, the boundary shape and one more
    // view.
    const double offsets[] = {3 * M_PI / 2, M_PI, M_PI / 2, 0};
    for (size_t i = 0; i < 4; ++i) {
        auto* rotator = dynamic_cast<RotatorView*>(control->viewAt(3 + i).get());
        ASSERT_TRUE(rotator);
        EXPECT_NEAR(rotator->phi(), offsets[i], 1e-6) << i;
    }
    auto* zoom = static_cast<BlurZoomRotateOverlay*>(control.get());
    // The setters reach the parameters the views draw.
    zoom->setCenterPosition(overlay_test_kit::Vecf(0.25f, 0.75f));
    // No container was set, so the position is the bare percentage pair. With a container the same
    // call gives control coordinates, as in OicUtilTest.cpp, where (0.25, 0.2) becomes (125, 50).
    EXPECT_EQ(static_cast<CenterBlurKnobView*>(control->viewAt(0).get())->knobPosition(),
              DragKnobView::Vec(0.25, 0.75));

    // Both ellipse identifiers make the same class with the same keep-on-top flags; what sets them
    // apart is the view at index 4, rectangular or round.
    auto ellipse = factory.createControl(String("EllipseControlRectangularGrab"));
    EXPECT_TRUE(dynamic_cast<RadiusXYRectView*>(ellipse->viewAt(4).get()));
    ellipse = factory.createControl(String("EllipseControlRoundedGrab"));
    EXPECT_TRUE(dynamic_cast<RadiusXYRoundView*>(ellipse->viewAt(4).get()));
}

// Activation has to pass both ways: it is switched on through the rotating control and off through
// the moving one.
TEST_F(OnImageControlFactoryTest, TheCombinedControlsActivateEachOther) {
    std::unique_ptr<on_image_control::CombinedControl> combined =
        factory.createCombinedControl(String("MoveRotateScaleCombinedControl"));
    auto* mrs = dynamic_cast<on_image_control::MoveRotateScaleControl*>(combined.get());
    ASSERT_TRUE(mrs);
    // The take calls hand over ownership, so the two controls go on living after the combined
    // object is gone.
    std::unique_ptr<MoveAndScaleOverlay> move = mrs->takeMoveAndScale();
    std::unique_ptr<DragToRotateOverlay> rotate = mrs->takeDragToRotate();
    // Dropped before the checks, so the link between the two controls must not run through the
    // combined object.
    combined.reset();
    ASSERT_TRUE(move && rotate);
    EXPECT_EQ(move->viewCount(), 3u);
    EXPECT_FALSE(move->keepsOnTop(0));
    EXPECT_TRUE(move->keepsOnTop(1));
    EXPECT_TRUE(move->keepsOnTop(2));
    EXPECT_EQ(rotate->viewCount(), 1u);
    // The two halves differ here: activating the rotating control does not ask for it to be
    // raised, while the moving one does.
    EXPECT_FALSE(rotate->raiseOnActivate());
    EXPECT_TRUE(move->raiseOnActivate());
    rotate->setActive(true);
    EXPECT_TRUE(move->isActive());
    move->setActive(false);
    EXPECT_FALSE(rotate->isActive());
}

}  // namespace on_image_control_factory_test
