#include <gtest/gtest.h>

#include "BackendTestImages.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentError.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentMaster.h"

using namespace kelda_test;
using namespace lumo::kelda;

namespace {

const lumo::util::Function1<void, const double&> kNoProgress;

}  // namespace

TEST(AlignmentMasterTest, RefusesImagesBelowThePyramidsReach) {
    const TileSetPtr small = greyExposure(Scene(1, 200, 100), 200, 127, 0, RigidTransform(), 1);
    EXPECT_THROW(AlignmentMaster(small, 0), AlignmentError);
}

TEST(AlignmentMasterTest, IdenticalExposureGivesTheIdentity) {
    const Scene scene(3, 300, 200);
    const TileSetPtr ref = greyExposure(scene, 300, 200, 0, RigidTransform(), 5);
    AlignmentMaster master(ref, 1);
    const RigidTransform t = master.align(ref, kNoProgress, 0);
    EXPECT_EQ(t.tx, 0);
    EXPECT_EQ(t.ty, 0);
    EXPECT_LT(cornerError(t, RigidTransform(), 300, 200), 0.5);
}

namespace {

struct Shot {
    double ev, tx, ty, degrees;
};

// Aligns exposures of one scene, rendered through known transforms, onto its 0 EV view and
// checks the corners of every result against the known transform. The search's resolution is
// half a pixel in translation and a few Brent steps in angle at full size, so the bound is
// the caller's.
void expectAligned(int32_t w, int32_t h, double bound, const std::vector<Shot>& shots) {
    const Scene scene(11, w, h);
    const TileSetPtr ref = greyExposure(scene, w, h, 0, RigidTransform(), 21);
    AlignmentMaster master(ref, 1);
    std::vector<double> seen;
    for (const Shot& c : shots) {
        const RigidTransform truth =
            RigidTransform::aboutImageCentre({0, 0, w, h}, c.tx, c.ty, c.degrees * M_PI / 180);
        const TileSetPtr exposure = greyExposure(scene, w, h, c.ev, truth, 31, 256);
        const RigidTransform found = master.align(
            exposure,
            lumo::util::Function1<void, const double&>([&](const double& v) { seen.push_back(v); }),
            0);
        EXPECT_LT(cornerError(found, truth, w, h), bound)
            << w << "x" << h << " ev " << c.ev << " found " << found.tx << "," << found.ty << ","
            << found.angle;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

}  // namespace

TEST(AlignmentMasterTest, FindsSubPixelShiftsAndSmallRotationsWithinThreeLevels) {
    // A shorter side below 1,024 pixels gives three levels, which reach 7 pixels.
    expectAligned(1000, 750, 1.0,
                  {{-2, 5.3, -6.6, 0.4}, {2, -6.5, 4.25, -1.0}, {-2, 3.75, 6.5, 0.0}});
}

TEST(AlignmentMasterTest, FindsShiftsOfFortyPixelsWithSixLevels) {
    // A shorter side from 1,024 pixels gives six levels, which reach 63 pixels.
    expectAligned(1400, 1050, 2.5,
                  {{0, 38, -17, 0}, {-2, 38.3, -17.6, 0.7}, {2, -39.5, 25.25, -1.0}});
}
