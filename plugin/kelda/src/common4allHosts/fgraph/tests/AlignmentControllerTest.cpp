/*
 * Tests the alignment controller on exposures rendered from one synthetic scene through known
 * rigid transforms. The calls go in a fixed order: setImages checks and takes the images, align
 * finds the transforms and reports progress, then transforms and alignedImages are read. Results
 * are held against the known transforms and, for different thread counts, against each other.
 * Refusals arrive as AlignmentError with a fixed message.
 */
#include <gtest/gtest.h>

#include "FgraphTestImages.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/kelda/src/common4allHosts/fgraph/AlignmentController.h"

using namespace kelda_test;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::kelda::AlignmentController;
using lumo::kelda::AlignmentError;
using ImagePtr = lumo::util::SharedPtr<lumo::imaging::Image>;

namespace {

// An empty callback, for calls to align whose progress is not looked at.
const lumo::util::Function1<void, const double&> kNoProgress;

// Shift in pixels and rotation in degrees about the image centre; bracket converts the angle to
// radians.
struct Shot {
    double ev, tx, ty, degrees;
};

// Exposures of one scene, each rendered through its known transform into the scene's frame.
std::vector<ImagePtr> bracket(int32_t w, int32_t h, const std::vector<Shot>& shots,
                              std::vector<RigidTransform>& truths) {
    // All shots sample this one scene, so the images differ by exposure, transform and the last
    // argument of rgbExposure. truths is emptied and refilled with one entry per shot, in the same
    // order.
    const Scene scene(17, w, h);
    std::vector<ImagePtr> images;
    truths.clear();
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        truths.push_back(
            RigidTransform::aboutImageCentre({0, 0, w, h}, s.tx, s.ty, s.degrees * M_PI / 180));
        images.push_back(toImage(rgbExposure(scene, w, h, s.ev, truths.back(), 40 + i), 512));
    }
    return images;
}

}  // namespace

TEST(AlignmentControllerTest, RefusesWhatCannotBeAligned) {
    Rgb16 a(300, 200);
    Rgb16 b(301, 200);
    Rgb16 small(300, 100);
    struct Case {
        std::vector<ImagePtr> images;
        const char* message;
    };
    // The last case is 300 x 100: one side below 128 is enough for a refusal, although the width
    // would do.
    const Case cases[] = {{{toImage(a, 64)}, "Alignment is impossible for less than two images."},
                          {{}, "Alignment is impossible for less than two images."},
                          {{toImage(a, 64), toImage(b, 64)},
                           "Alignment is impossible for images with different sizes."},
                          {{toImage(small, 64), toImage(small, 64)},
                           "Alignment is impossible for images smaller than 128 pixels."}};
    for (const Case& c : cases) {
        AlignmentController controller;
        try {
            // The refusal has to come from setImages itself, before align is called. If nothing is
            // thrown, FAIL ends the test; an exception of another type also fails it.
            controller.setImages(c.images);
            FAIL() << c.message;
        } catch (const AlignmentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // After a refusal the controller has no result to give out.
        EXPECT_TRUE(controller.alignedImages().empty());
    }
}

TEST(AlignmentControllerTest, IdenticalExposuresStayInPlace) {
    std::vector<RigidTransform> truths;
    const std::vector<ImagePtr> images = bracket(320, 240, {{0, 0, 0, 0}}, truths);
    // The same pixels three times: any angle that leaves the bitmaps equal is a minimum, so
    // only the corners are held to the identity.
    AlignmentController controller;
    controller.setImages({images[0], images[0], images[0]});
    controller.align(kNoProgress);
    const std::vector<RigidTransform> found = controller.transforms();
    ASSERT_EQ(found.size(), 3u);
    // Of three exposures the middle one, index 1, is the reference and keeps the exact identity.
    EXPECT_TRUE(found[1].isIdentity());
    for (const RigidTransform& t : found) {
        EXPECT_EQ(t.tx, 0);
        EXPECT_EQ(t.ty, 0);
        // The shifts have to be exactly 0, but a small angle is allowed as long as no corner moves
        // by half a pixel.
        EXPECT_LT(cornerError(t, RigidTransform(), 320, 240), 0.5);
    }
    const std::vector<ImagePtr> out = controller.alignedImages();
    ASSERT_EQ(out.size(), 3u);
    for (const ImagePtr& image : out) {
        EXPECT_EQ(image->size(), out[0]->size());
        // Such an angle may cost a few columns of common area, here at most 4 of 320.
        EXPECT_GE(image->size().x, 316);
    }
}

TEST(AlignmentControllerTest, ChainsFiveExposuresOntoTheMiddleOneForEveryThreadCount) {
    const int32_t w = 1000;
    const int32_t h = 750;
    std::vector<RigidTransform> truths;
    const std::vector<ImagePtr> images = bracket(w, h,
                                                 {{-2, 3.5, -2.25, 0.3},
                                                  {-1, -2.5, 1.5, -0.2},
                                                  {0, 0, 0, 0},
                                                  {1, 4.25, 2.5, 0.4},
                                                  {2, -1.5, 5.5, -0.3}},
                                                 truths);
    std::vector<std::vector<uint16_t>> firstRun;
    std::vector<RigidTransform> firstTransforms;
    // The first pass stores its pixels and transforms, and the second has to reproduce them
    // exactly with four threads.
    for (int threads : {1, 4}) {
        lumo::testkit::usePool(threads);
        AlignmentController controller;
        controller.setImages(images);
        std::vector<double> seen;
        // The callback writes to seen by reference, so seen is declared before the call and
        // outlives it.
        controller.align(lumo::util::Function1<void, const double&>(
            [&](const double& v) { seen.push_back(v); }));
        const std::vector<RigidTransform> found = controller.transforms();
        ASSERT_EQ(found.size(), 5u);
        EXPECT_TRUE(found[2].isIdentity());
        for (size_t i = 0; i < found.size(); ++i) {
            // The truth maps exposure i into the scene, which is exposure 2's frame.
            EXPECT_LT(cornerError(found[i], truths[i], w, h), 1.0) << "exposure " << i;
        }
        const std::vector<ImagePtr> out = controller.alignedImages();
        ASSERT_EQ(out.size(), 5u);
        std::vector<std::vector<uint16_t>> pixels;
        for (const ImagePtr& image : out) {
            EXPECT_EQ(image->size(), out[0]->size());
            pixels.push_back(toFlat<lumo::imaging::PfRGB16>(image).samples);
        }
        // The outputs are cropped to an area common to all five. The horizontal shifts run from
        // -2.5 to 4.25, which alone costs about 7 columns, and a tilt of 0.4 degrees moves an edge
        // by about 5 more over 750 rows, so the width must shrink, but by less than 30.
        EXPECT_LT(out[0]->size().x, w);
        EXPECT_GT(out[0]->size().x, w - 30);
        ASSERT_FALSE(seen.empty());
        // Progress has to end at 1.
        EXPECT_DOUBLE_EQ(seen.back(), 1.0);
        if (firstRun.empty()) {
            firstRun = pixels;
            firstTransforms = found;
        } else {
            // Compared without tolerance: the split of work between threads must not reach the
            // samples.
            EXPECT_EQ(pixels, firstRun);
            for (size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].tx, firstTransforms[i].tx);
                EXPECT_EQ(found[i].angle, firstTransforms[i].angle);
            }
        }
    }
    // Without this the pool of four threads from the last pass would stay in use for later tests.
    lumo::testkit::usePool(0);
}

TEST(AlignmentControllerTest, TransformsWithoutCommonAreaAreRefused) {
    std::vector<RigidTransform> truths;
    const std::vector<ImagePtr> images = bracket(200, 150, {{0, 0, 0, 0}}, truths);
    try {
        // Calls the resampling step directly. A shift of 400 moves a 200-pixel-wide image right
        // out of the requested rectangle, so nothing is left to cut out.
        lumo::kelda::resampleImage(RigidTransform::make(400, 0, 0, 0, 0), images[0],
                                   lumo::lbwrap::Rect(0, 0, 200, 150));
        FAIL();
    } catch (const AlignmentError& e) {
        EXPECT_STREQ(e.what(), "Alignment failed: The inscribed rect is empty");
    }
}
