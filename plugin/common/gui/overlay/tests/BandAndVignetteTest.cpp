/*
 * Checks how two overlays derive the ranges of their parameters from the image and how they keep
 * linked values consistent. The tests give a control a fake container with an image size and zoom,
 * call updateFromImage to set the ranges, then change parameters directly, as a view's drag would,
 * and read back the results. The band tests cover the smallest gap between the inner and outer
 * distance; the vignette test covers radii that shrink as the size grows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/common/gui/overlay/TiltShiftOverlay.h"
#include "plugin/common/gui/overlay/VignetteOverlay.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace band_and_vignette_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;

class BandAndVignette : public widgets_testing::WidgetsTest {};

// The parameters are declared before the control because its initialiser uses them; they also
// outlive it.
struct Band {
    P2 centre = P2(new OnImageParameter<2>);
    P1 inner = P1(new OnImageParameter<1>), outer = P1(new OnImageParameter<1>);
    P1 rotation = P1(new OnImageParameter<1>);
    TiltShiftOverlay control{centre, inner, outer, rotation};
};

// The rows show the gap as 11 control pixels in image units, 11 at full zoom and 11 / 0.25 = 44 at
// a quarter. For the large image, with a diagonal of 10000, it is 50 instead.
TEST_F(BandAndVignette, TheBandGapFollowsTheDiagonalAndTheZoom) {
    const struct {
        double w, h, zoom;
        float gap;
    } cases[] = {{1000, 750, 1.0, 11}, {1000, 750, 0.25, 44}, {8000, 6000, 1.0, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w * c.zoom);
        FakeContainer container(c.w, c.h, c.zoom);
        Band b;
        b.control.setContainer(&container);
        b.control.updateFromImage();
        EXPECT_FLOAT_EQ(b.control.minimumBandGap(), c.gap);
        // Half the diagonal: 625 for 1000 by 750. With a gap of 11, inner runs from 11 to 614 and
        // outer from 22 to 625, which leaves room for one gap at both ends.
        const float h2 = float(0.5 * std::sqrt(c.w * c.w + c.h * c.h));
        EXPECT_FLOAT_EQ(b.inner->GetAbsoluteMin(), c.gap);
        EXPECT_FLOAT_EQ(b.inner->GetAbsoluteMax(), h2 - c.gap);
        EXPECT_FLOAT_EQ(b.outer->GetAbsoluteMin(), 2 * c.gap);
        EXPECT_FLOAT_EQ(b.outer->GetAbsoluteMax(), h2);
        EXPECT_EQ(b.centre->GetAbsoluteMax(), Vecf(float(c.w), float(c.h)));
    }
}

TEST_F(BandAndVignette, TheEdgesPushEachOther) {
    FakeContainer container(1000, 750);
    Band b;
    b.control.setContainer(&container);
    b.control.updateFromImage();
    b.outer->SetAbsoluteValue(100);
    b.inner->SetAbsoluteValue(300);
    // The edge being set stops one gap short of the other: 100 - 11 = 89, and below, 80 + 11 = 91.
    EXPECT_FLOAT_EQ(b.inner->GetAbsoluteValue(), 89);
    b.outer->SetAbsoluteValue(400);
    b.inner->SetAbsoluteValue(80);
    b.outer->SetAbsoluteValue(50);
    EXPECT_FLOAT_EQ(b.outer->GetAbsoluteValue(), 91);
    // Zooming out widens the gap to 44: the limits follow at the next layout, and the sharp
    // band gives way to the transition.
    container.zoom = 0.25;
    b.control.layoutChanged();
    // When the gap itself grows, outer keeps its 91 and inner gives way to 47. Setting outer to 50
    // then stops at 47 + 44 = 91.
    EXPECT_FLOAT_EQ(b.inner->GetAbsoluteValue(), 91 - 44);
    b.outer->SetAbsoluteValue(50);
    EXPECT_FLOAT_EQ(b.outer->GetAbsoluteValue(), 91);

    FakeContainer empty(0, 0);
    b.control.setContainer(&empty);
    b.control.updateFromImage();
    // Twice the gap of 11, down from 88 at the quarter zoom.
    EXPECT_FLOAT_EQ(b.outer->GetAbsoluteMin(), 22);
    // The container declared last is destroyed before the control, so the control must let go of
    // it here.
    b.control.setContainer(nullptr);
}

struct Vignette {
    P2 centre = P2(new OnImageParameter<2>), radii = P2(new OnImageParameter<2>);
    P1 shape = P1(new OnImageParameter<1>);
    VignetteOverlay control{centre, radii, shape};
};

// Shape 0 gives equal radii between a quarter and half of the diagonal, about 901 to 1803. Shape 1
// scales the y radius by height over width, 2/3 here, for about 601 to 1202.
TEST_F(BandAndVignette, VignetteRadiiFollowShapeAndRunOppositeToTheSize) {
    FakeContainer container(3000, 2000);
    Vignette v;
    v.control.setContainer(&container);
    v.control.updateFromImage();
    const float d = float(std::sqrt(3000.0 * 3000 + 2000.0 * 2000));
    const struct {
        float shape;
        Vecf min, max;
    } cases[] = {{0, Vecf(0.25f * d, 0.25f * d), Vecf(0.5f * d, 0.5f * d)},
                 {1, Vecf(0.25f * d, 0.25f * d * 2 / 3), Vecf(0.5f * d, 0.5f * d * 2 / 3)}};
    for (const auto& c : cases) {
        v.control.setShape(c.shape);
        EXPECT_NEAR(v.radii->GetAbsoluteMin().x, c.min.x, 1e-2);
        EXPECT_NEAR(v.radii->GetAbsoluteMin().y, c.min.y, 1e-2);
        EXPECT_NEAR(v.radii->GetAbsoluteMax().y, c.max.y, 1e-2);
    }
    // The radii percentage is one minus the size, so a size of 0.25 reads as 0.75.
    const struct {
        float size, radii;
    } sizes[] = {{1, 0}, {0, 1}, {0.25f, 0.75f}};
    for (const auto& s : sizes) {
        v.control.setSize(s.size);
        EXPECT_NEAR(v.radii->GetPercentage().x, s.radii, 1e-6);
        EXPECT_NEAR(v.radii->GetPercentage().y, s.radii, 1e-6);
    }
    v.control.setSizeDefault(0.3f);
    EXPECT_NEAR(v.radii->GetDefaultPercentage().x, 0.7f, 1e-6);

    // Dragging the outline is one change of the size.
    int starts = 0, finishes = 0;
    float last = -1;
    v.control.sizeConnector().connectChangeStarted([&] { ++starts; });
    v.control.sizeConnector().connectChangeFinished([&] { ++finishes; });
    v.control.sizeConnector().connectValueChanged([&](float p) { last = p; });
    v.radii->StartValueChange();
    v.radii->SetPercentage(Vecf(0.4f, 0.4f));
    v.radii->SetPercentage(Vecf(0.6f, 0.6f));
    v.radii->FinishValueChange();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    // The last radii value of 0.6 reaches the listener as a size of 0.4, with two steps inside one
    // start and finish.
    EXPECT_NEAR(last, 0.4f, 1e-5);
}

}  // namespace band_and_vignette_test
