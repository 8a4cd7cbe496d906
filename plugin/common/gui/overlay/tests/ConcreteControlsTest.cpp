/*
 * Runs the individual overlay controls against a fake container and checks the numbers they write
 * into their parameters. Most tests follow one pattern: create parameters, build the control on
 * them, attach a container, call updateFromImage, then change a scalar or a parameter and compare
 * the linked values and signals. Percentages are positions within a range, so when an image or
 * zoom change moves the limits, the absolute value moves while the percentage can stay. The other
 * tests cover null parameters, empty images, click reporting and a control that is destroyed in
 * the middle of a drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"
#include "plugin/common/gui/overlay/DoubleExposureBlurOverlay.h"
#include "plugin/common/gui/overlay/LensFlareOverlay.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/common/gui/overlay/drag_to_rotate_overlay.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/gui/overlay/move_and_scale_overlay.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"
#include "plugin/common/gui/overlay/texture_move_overlay.h"

namespace concrete_controls_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;

// Every call makes a separate parameter, so controls share a value only where a test passes the
// same pointer twice.
P1 p1() {
    return P1(new OnImageParameter<1>);
}
P2 p2() {
    return P2(new OnImageParameter<2>);
}
double diagonal(double w, double h) {
    return std::sqrt(w * w + h * h);
}

class ConcreteControls : public widgets_testing::WidgetsTest {};

// Member order matters: the control's initialiser uses the parameters above it, and they are
// destroyed after it.
struct ZoomRotate {
    P2 centre = p2(), inner = p2(), outer = p2();
    P1 angle = p1(), rotation = p1();
    BlurZoomRotateOverlay control{centre, inner, outer, angle, rotation};
};

// The inner radius starts at 28 control pixels, converted by the zoom, and ends at half the
// diagonal. The outer range is measured from the current inner radius, so it has to be recomputed
// whenever that moves.
TEST_F(ConcreteControls, ZoomRotateRangesFollowImageAndZoom) {
    const struct {
        double w, h, zoom;
        float innerLo, innerHi;
    } cases[] = {
        // 14 control pixels are 14 image pixels at 100 %, 56 at 25 %.
        {3000, 2000, 1.0, 28.0f, float(0.5 * diagonal(3000, 2000))},
        {3000, 2000, 0.25, 112.0f, float(0.5 * diagonal(3000, 2000))},
        {3000, 2000, 2.0, 14.0f, float(0.5 * diagonal(3000, 2000))},
        // Half the diagonal below 28 control pixels: a single-valued inner range.
        {30, 20, 1.0, 28.0f, 28.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        FakeContainer container(c.w, c.h, c.zoom);
        ZoomRotate z;
        z.control.setContainer(&container);
        // Set before the ranges exist, to show that updateFromImage keeps percentages when it
        // replaces the limits.
        z.control.setInnerRadius(0.5f);
        z.control.setOuterRadius(0.25f);
        z.control.updateFromImage();
        EXPECT_EQ(z.centre->GetAbsoluteMax(), Vecf(float(c.w), float(c.h)));
        EXPECT_FLOAT_EQ(z.inner->GetAbsoluteMin().x, c.innerLo);
        EXPECT_FLOAT_EQ(z.inner->GetAbsoluteMax().y, c.innerHi);
        const float r = z.inner->GetAbsoluteValue().x;
        const float a = float(14 / c.zoom);
        // In the first row the inner radius is about 915.4, so outer runs from 929.4 to 1456.2,
        // which is 15 % of the diagonal further out. In the last row that 15 % is only 5.4, less
        // than 14, so both limits become 42.
        EXPECT_FLOAT_EQ(z.outer->GetAbsoluteMin().x, r + a);
        EXPECT_FLOAT_EQ(z.outer->GetAbsoluteMax().x,
                        std::max(r + a, r + float(0.15 * diagonal(c.w, c.h))));
        // The percentages, which the filter sees, stay; only the drawn circles change.
        EXPECT_EQ(z.inner->GetPercentage(), Vecf(0.5f, 0.5f));
        EXPECT_EQ(z.outer->GetPercentage(), Vecf(0.25f, 0.25f));
    }
}

// The scalar signals stand for the two-axis radii: one value is written to both axes, and changes
// of the radii come back as one percentage.
TEST_F(ConcreteControls, ZoomRotateScalarsMirrorTheRadiiAndTheirBrackets) {
    FakeContainer container(3000, 2000);
    ZoomRotate z;
    z.control.setContainer(&container);
    z.control.updateFromImage();

    std::vector<float> innerValues;
    int starts = 0, finishes = 0;
    const OverlayParameterSignals<1> inner = z.control.innerRadiusSignals();
    inner.connectValueChanged([&](float v) { innerValues.push_back(v); });
    inner.connectChangeStarted([&] { ++starts; });
    inner.connectChangeFinished([&] { ++finishes; });

    z.control.setInnerRadius(0.5f);
    EXPECT_EQ(z.inner->GetPercentage(), Vecf(0.5f, 0.5f));
    ASSERT_EQ(innerValues.size(), 1u);
    const OverlayParameterSignals<1> outer = z.control.outerRadiusSignals();
    float outerSeen = -1;
    outer.connectValueChanged([&](float v) { outerSeen = v; });

    // A view's drag of the inner circle: one bracket on the scalar, the outer circle moves
    // with it at the same percentage.
    const float outerBefore = z.outer->GetAbsoluteValue().x;
    const float innerBefore = z.inner->GetAbsoluteValue().x;
    z.inner->StartValueChange();
    z.inner->SetAbsoluteValue(Vecf(innerBefore + 100, innerBefore + 100));
    z.inner->FinishValueChange();
    // The listener was connected before setInnerRadius, so a count of one also shows that the
    // setter opens no change of its own.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    // Both outer limits are offsets from the inner radius. Moving that by 100 shifts them by 100,
    // and the unchanged percentage carries the absolute value along.
    EXPECT_NEAR(z.outer->GetAbsoluteValue().x, outerBefore + 100, 1e-2);
    // The zoom strength the module binds keeps its percentage, so it hears nothing.
    EXPECT_EQ(outerSeen, -1);
    // Equal values emit nothing.
    const size_t seen = innerValues.size();
    z.control.setInnerRadius(z.inner->GetPercentage().x);
    EXPECT_EQ(innerValues.size(), seen);
}

// Without a container the update reports once and stops; with an empty image it returns without
// touching the ranges, which keep their initial maximum of 1.
TEST_F(ConcreteControls, EmptyImagesAndMissingContainersLeaveRangesAlone) {
    LogCapture log;
    FakeContainer empty(0, 0);
    ZoomRotate z;
    z.control.updateFromImage();
    EXPECT_EQ(log.count("\"oic_container\"", lumo::debug::CRITICAL), 1);
    z.control.setContainer(&empty);
    z.control.updateFromImage();
    z.control.layoutChanged();
    EXPECT_EQ(z.centre->GetAbsoluteMax(), Vecf(1, 1));
    EXPECT_EQ(z.inner->GetAbsoluteMax(), Vecf(1, 1));

    P2 c = p2(), r = p2(), o = p2();
    BokehEllipseOverlay bokeh(c, r, o, p1());
    bokeh.setContainer(&empty);
    bokeh.updateFromImage();
    EXPECT_EQ(r->GetAbsoluteMax(), Vecf(1, 1));
    // The centre parameter is the one bokeh already used, so the last check covers both controls.
    TextureMoveOverlay texture(c, p1(), p1());
    texture.setContainer(&empty);
    texture.updateFromImage();
    EXPECT_EQ(c->GetAbsoluteMax(), Vecf(1, 1));
}

// The capture comes first because the reports are made by the constructors. Braces are needed for
// the controls: with parentheses, arguments such as P2() could be read as a function declaration.
TEST_F(ConcreteControls, NullParametersAreReported) {
    LogCapture log;
    BlurZoomRotateOverlay zoom{P2(), P2(), P2(), P1(), P1()};
    EXPECT_TRUE(log.contains("Parameter for center position is NULL."));
    EXPECT_TRUE(log.contains("Parameter for overlay rotation is NULL"));
    TextureMoveOverlay texture{P2(), P1(), P1()};
    EXPECT_TRUE(log.contains("Parameter for rect height is NULL."));
    DragToRotateOverlay rotate{P1()};
    EXPECT_TRUE(log.contains("\"rotation_\""));
}

// False means hidden, true shown again. Four changes are made but only three pairs are expected,
// so one of the parameters leaves the result alone; the list does not tell which. Setting a value
// inside a change adds no entry.
TEST_F(ConcreteControls, DoubleExposureHidesTheResultWhileACircleIsDragged) {
    P2 centre = p2(), inner = p2(), outer = p2();
    P1 angle = p1();
    DoubleExposureBlurOverlay control(centre, inner, outer, angle, p1());
    std::vector<bool> shown;
    control.connectShowResultChanged([&](bool v) { shown.push_back(v); });
    for (const P2& p : {centre, inner, outer}) {
        p->StartValueChange();
        p->SetPercentage(Vecf(0.3f, 0.3f));
        p->FinishValueChange();
    }
    angle->StartValueChange();
    angle->SetPercentage(0.4f);
    angle->FinishValueChange();
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
}

// The outer radius is a multiple of the inner one per axis, between 1.5 and 5 times, so its
// percentage acts as a factor that outlasts changes of the inner radii.
TEST_F(ConcreteControls, BokehRangesFollowImageAndZoom) {
    const struct {
        double zoom;
    } cases[] = {{1.0}, {0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        FakeContainer container(3000, 2000, c.zoom);
        P2 centre = p2(), radii = p2(), outer = p2();
        BokehEllipseOverlay control(centre, radii, outer, p1());
        control.setContainer(&container);
        control.setRadii(Vecf(0.2f, 0.4f));
        control.setOuterRadius(0.5f);
        control.updateFromImage();
        const double d = diagonal(3000, 2000);
        // One hundredth of the diagonal plus 14 control pixels scaled the other way round.
        const float lo = float(double(0.02f) * d * 0.5 + 14 * c.zoom);
        // The diagonal is about 3605.6, so the lower limit is 36.06 + 14 = 50.06 at full zoom and
        // 36.06 + 3.5 = 39.56 at a quarter.
        EXPECT_FLOAT_EQ(radii->GetAbsoluteMin().x, lo);
        EXPECT_FLOAT_EQ(radii->GetAbsoluteMax().y, float(0.5 * d));
        const Vecf r = radii->GetAbsoluteValue();
        EXPECT_FLOAT_EQ(outer->GetAbsoluteMin().y, 1.5f * r.y);
        EXPECT_FLOAT_EQ(outer->GetAbsoluteMax().x, 5.0f * r.x);
        EXPECT_EQ(outer->GetPercentage(), Vecf(0.5f, 0.5f));

        // Widening the inner x radius scales the outer one; the factor stays at its percentage.
        float factor = -1;
        control.outerRadiusSignals().connectValueChanged([&](float v) { factor = v; });
        control.setRadii(Vecf(0.6f, 0.4f));
        const Vecf r2 = radii->GetAbsoluteValue();
        // Half way between 1.5 and 5 times is 3.25 times the inner radius. The factor listener
        // stays at -1 because the percentage did not move.
        EXPECT_NEAR(outer->GetAbsoluteValue().x, 1.5f * r2.x + 0.5f * 3.5f * r2.x, 1e-2);
        EXPECT_EQ(factor, -1);
        // The outer x radius moves the factor; the y radius alone does not.
        outer->SetPercentage(Vecf(0.75f, 0.5f));
        EXPECT_FLOAT_EQ(factor, 0.75f);
        factor = -1;
        // Only the y part changes here while x repeats 0.75, so the scalar, which mirrors x, has
        // nothing to announce.
        outer->SetPercentage(Vecf(0.75f, 0.9f));
        EXPECT_EQ(factor, -1);
    }
}

TEST_F(ConcreteControls, LensFlareAndTextureRanges) {
    FakeContainer container(1000, 600);
    P2 centre = p2(), direction = p2();
    LensFlareOverlay flare(centre, direction);
    flare.setContainer(&container);
    flare.updateFromImage();
    flare.setFlareCenter(Vecf(0.5f, 0.5f), true);
    flare.setFlareDirection(Vecf(1, 0), false);
    EXPECT_EQ(centre->GetAbsoluteValue(), Vecf(500, 300));
    // The second argument decides whether the default moves too: true stored 0.5 as the centre's
    // default, while false below left the direction's default at 0.
    EXPECT_EQ(centre->GetDefaultPercentage(), Vecf(0.5f, 0.5f));
    EXPECT_EQ(direction->GetAbsoluteValue(), Vecf(1000, 0));
    EXPECT_EQ(direction->GetDefaultPercentage(), Vecf(0, 0));

    P2 knob = p2();
    P1 w = p1(), h = p1();
    TextureMoveOverlay texture(knob, w, h);
    texture.setContainer(&container);
    texture.updateFromImage();
    // The texture rectangle is half the image, 500 by 300, and its centre may run from 250 to 750
    // and from 150 to 450. At either end the rectangle just touches the image border, as 250 - 250
    // = 0 and 750 + 250 = 1000.
    const struct {
        Vecf percentage, centre;
    } cases[] = {{Vecf(0, 0), Vecf(250, 150)},
                 {Vecf(1, 1), Vecf(750, 450)},
                 {Vecf(0.5f, 0.5f), Vecf(500, 300)}};
    for (const auto& c : cases) {
        texture.setKnobPosition(c.percentage);
        EXPECT_EQ(knob->GetAbsoluteValue(), c.centre);
    }
    EXPECT_EQ(w->GetAbsoluteValue(), 500.0f);
    EXPECT_EQ(h->GetAbsoluteValue(), 300.0f);
}

// The scale runs from 30 % to 80 % of the image on both axes, so 0.5 means 55 %: 550 by 330 here.
TEST_F(ConcreteControls, MoveAndScaleKeepsTheImageProportions) {
    FakeContainer container(1000, 600);
    P2 centre = p2(), size = p2();
    MoveAndScaleOverlay control(centre, size);
    control.setContainer(&container);
    float scale = -1;
    control.scaleSignals().connectValueChanged([&](float v) { scale = v; });
    control.updateFromImage();
    const struct {
        float percentage, width, height;
    } cases[] = {{0, 300, 180}, {1, 800, 480}, {0.5f, 550, 330}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage);
        control.setScale(c.percentage);
        EXPECT_NEAR(size->GetAbsoluteValue().x, c.width, 1e-3);
        EXPECT_NEAR(size->GetAbsoluteValue().y, c.height, 1e-3);
    }
    EXPECT_NEAR(scale, 0.5f, 1e-6);
    // A bigger image keeps the scale and takes its proportions.
    container.size = FakeContainer::V(2000, 500);
    control.updateFromImage();
    // The scale is still 0.5, so the size is 55 % of the new image: 1100 of 2000 and 275 of 500.
    EXPECT_NEAR(size->GetAbsoluteValue().x, 1100, 1e-2);
    EXPECT_NEAR(size->GetAbsoluteValue().y, 275, 1e-2);
    // The size cannot leave 30 % to 80 %.
    size->SetPercentage(Vecf(0.95f, 0.1f));
    // Percentages of the size itself are shares of the whole image, unlike those of setScale, and
    // each axis is limited separately.
    EXPECT_EQ(size->GetPercentage(), Vecf(0.8f, 0.3f));
}

// The filtered image of 300 by 200 is shown at half size from (10, 20), the original at half size
// from (200, 20). Clicks arrive as image positions and are reported both in control coordinates
// and as fractions.
TEST_F(ConcreteControls, ClickPositionsAreReportedOnlyOnTheImageTheyHit) {
    FakeContainer container(300, 200, 0.5);
    container.offset = FakeContainer::V(10, 20);
    container.originalFrame =
        FakeContainer::R(FakeContainer::V(200, 20), FakeContainer::V(350, 120));
    // The scale must come before the shift; the other way round the offset of (200, 20) would be
    // halved as well.
    container.originalTransform.postScale(0.5);
    container.originalTransform.postTranslate(200, 20);
    P2 original = p2(), filtered = p2();
    P2 frames[4] = {p2(), p2(), p2(), p2()};
    MouseClickPositionOverlay control(original, filtered, frames[0], frames[1], frames[2],
                                      frames[3]);
    root->addChild(&control);
    control.setGeometry(0, 0, 400, 300);
    control.setContainer(&container);
    control.updateFromImage();
    control.layoutChanged();
    // The range reaches one pixel past the image on each side, which lets the parameter express a
    // click that missed it.
    EXPECT_EQ(filtered->GetAbsoluteMin(), Vecf(-1, -1));
    EXPECT_EQ(filtered->GetAbsoluteMax(), Vecf(301, 201));
    EXPECT_EQ(frames[0]->GetAbsoluteValue(), Vecf(200, 20));
    // The lower right corner of the filtered image: 10 + 300 * 0.5 = 160 and 20 + 200 * 0.5 = 120.
    EXPECT_EQ(frames[3]->GetAbsoluteValue(), Vecf(160, 120));

    std::vector<std::string> seen;
    // Values are stored as whole hundredths, cut off rather than rounded, so that one string
    // comparison checks names, numbers and order together.
    auto record = [&](const char* name) {
        return [&seen, name](const Vec& v) {
            seen.push_back(std::string(name) + " " + std::to_string(int(v.x * 100)) + "," +
                           std::to_string(int(v.y * 100)));
        };
    };
    control.connectOriginalClicked(record("orig"));
    control.connectOriginalClickedRelative(record("origRel"));
    control.connectFilteredClicked(record("filt"));
    control.connectFilteredClickedRelative(record("filtRel"));
    control.connectFilteredClickedAnywhere(record("any"));
    control.connectFilteredClickedAnywhereRelative(record("anyRel"));

    auto click = [](const P2& p, Vecf v) {
        p->StartValueChange();
        p->SetAbsoluteValue(v);
        p->FinishValueChange();
    };
    click(filtered, Vecf(150, 100));
    // Image point (150, 100) is half way on both axes and lies at (85, 70) in the control. The
    // last entry is relative to the control's 400 by 300: 85 / 400 = 0.2125 and 70 / 300 = 0.233.
    EXPECT_EQ(seen, (std::vector<std::string>{"filtRel 50,50", "filt 8500,7000", "any 8500,7000",
                                              "anyRel 21,23"}));
    seen.clear();
    // One pixel outside the image: only the "anywhere" signals.
    click(filtered, Vecf(301, 100));
    EXPECT_EQ(seen.size(), 2u);
    seen.clear();
    click(original, Vecf(60, 40));
    // (60, 40) is a fifth of each side and maps to 60 * 0.5 + 200 = 230 and 40 * 0.5 + 20 = 40.
    EXPECT_EQ(seen, (std::vector<std::string>{"origRel 20,20", "orig 23000,4000"}));
    // The control is a local variable, so it leaves the widget tree before it goes out of scope.
    root->removeChild(&control);
}

// A control destroyed while its knob is held ends the drag before its own parts go, so the
// release reaches nothing that is already gone.
TEST_F(ConcreteControls, ADragCutShortByTheControlsEndIsSafe) {
    OnImageControlFactoryImplementation factory;
    for (const char* id :
         {"ZoomRotateControl", "DoubleExposureBlurControl", "EllipseControlRoundedGrab",
          "TiltShiftControl", "MultiShapeVignetteControl"}) {
        SCOPED_TRACE(id);
        FakeContainer container(400, 300);
        std::unique_ptr<OnImageControl> control =
            factory.createControl(OnImageControlFactory::String(id));
        // Stops the test at an id the factory does not know, before the pointer is used.
        ASSERT_TRUE(control);
        int shown = 0;
        if (auto* d = dynamic_cast<DoubleExposureBlurOverlay*>(control.get())) {
            // The counter is a local that is still alive at the reset below, so a signal sent
            // while the control ends has a valid target.
            d->connectShowResultChanged([&shown](bool) { ++shown; });
        }
        root->addChild(control.get());
        control->setGeometry(0, 0, 400, 300);
        control->setContainer(&container);
        // The ranges and transforms have to be in place before the press, since they decide where
        // the centre knob lies and whether the press hits it.
        control->updateFromImage();
        control->updateViewTransforms();
        control->setActive(true);
        // Every centre starts at the image's corner.
        control->onMouseDown(
            lumo::gui::MouseButtonEvent({0, 0}, lumo::gui::ModLeftButton, lumo::gui::MbLeft, 1));
        control->onDragStart(lumo::gui::MouseEvent({5, 5}, lumo::gui::ModLeftButton));
        control->onDrag(lumo::gui::MouseEvent({10, 10}, lumo::gui::ModLeftButton));
        // Proves that something really holds the mouse; without a grab the destruction below would
        // test nothing.
        EXPECT_TRUE(control->hasGrab());
        // The actual test step: the control goes while still held and still a child of root, and
        // the loop passes if its destructor gets through.
        control.reset();
    }
}

}  // namespace concrete_controls_test
