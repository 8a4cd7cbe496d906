/*
 * Measures how well an estimated camera response and the HDR merge recover a scene whose radiances
 * are known. Exposures of the patch scene are rendered at 8 and 16 bits; the 8-bit ones feed the
 * controller's estimate, and both sets are merged through the known and the estimated tables.
 * Merged images are reduced to one green mean per patch, and the ratios between patches are
 * compared with the true ones. OpenCV's calibration and merges run on the same 8-bit data and are
 * printed for comparison, without a limit of their own.
 */
#include <gtest/gtest.h>

#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "ResponseTestScene.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ResponseFunctionController.h"

using namespace lumo::kelda;
using kelda_test::PatchScene;
using kelda_test::Rgb16Flat;
using lumo::filtering::kit::toImage;
using ImagePtr = lumo::util::SharedPtr<lumo::imaging::Image>;

namespace {

// The factors are two stops apart. They serve as exposure factors for our estimate and merge and
// as exposure times for OpenCV, so the order must match that of the rendered images.
const std::vector<float> kFactors = {0.25f, 1.0f, 4.0f};
constexpr int kPatches = PatchScene::kColumns * PatchScene::kRows;

// A merged image's green channel as a function of (x, y).
using Plane = std::function<double(int, int)>;

std::vector<double> patchMeans(const Plane& plane) {
    std::vector<double> sum(kPatches, 0.0), count(kPatches, 0.0);
    for (int y = 0; y < PatchScene::kHeight; ++y) {
        for (int x = 0; x < PatchScene::kWidth; ++x) {
            // Leaving out four pixels at each patch border keeps neighbouring patches from mixing
            // in. The remaining 40 x 40 pixels per patch also mean that no count is zero in the
            // division below.
            if (PatchScene::inner(x, y)) {
                sum[size_t(PatchScene::patchOf(x, y))] += plane(x, y);
                count[size_t(PatchScene::patchOf(x, y))] += 1.0;
            }
        }
    }
    for (int p = 0; p < kPatches; ++p) {
        sum[size_t(p)] /= count[size_t(p)];
    }
    return sum;
}

// Whether one exposure sees the whole patch unclipped (its darkest and brightest pixels
// strictly inside the sample range, 8-bit values 2 .. 253).
bool seenUnclipped(int p, float factor) {
    // The ramp inside a patch runs from -1/6 stop to just under +1/6 stop around the centre
    // radiance, so these two values bound all its pixels.
    const double lo = PatchScene::patchRadiance(p) * std::pow(2.0, -1.0 / 6.0) * factor;
    const double hi = PatchScene::patchRadiance(p) * std::pow(2.0, 1.0 / 6.0) * factor;
    return kelda_test::cameraForward(lo) * 255.0 > 2.0 &&
           kelda_test::cameraForward(hi) * 255.0 < 253.0;
}

// The largest |measured ratio / true ratio - 1| over the pairs one exposure sees unclipped.
double worstRatioError(const std::vector<double>& means) {
    double worst = 0.0;
    for (int a = 0; a < kPatches; ++a) {
        for (int b = a + 1; b < kPatches; ++b) {
            const bool together = std::any_of(kFactors.begin(), kFactors.end(), [&](float f) {
                return seenUnclipped(a, f) && seenUnclipped(b, f);
            });
            // A pair that no single exposure holds unclipped is left out, since its ratio could
            // only be had by chaining exposures.
            if (!together) {
                continue;
            }
            // Only ratios are compared, so a common scale factor in the merged image cancels out.
            // Neighbouring patches differ by 2^(14/31), about 1.37.
            const double truth = PatchScene::patchRadiance(a) / PatchScene::patchRadiance(b);
            worst = std::max(worst, std::fabs(means[size_t(a)] / means[size_t(b)] / truth - 1.0));
        }
    }
    return worst;
}

lumo::lbwrap::TilePtr tileOf(const Rgb16Flat& flat) {
    const lumo::lbwrap::TilePtr t = lumo::lbwrap::createTile(
        lumo::lbwrap::Rect(0, 0, flat.width, flat.height), LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    // The tile's data is addressed only between lock and unlock.
    lbLockTile(t.get(), LB_LOCKMODE_WRITE);
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            // lbPixelOffset and channelStride count bytes, which is why the pointer goes back to
            // uint8_t before the channel offset is added.
            auto* p = reinterpret_cast<uint16_t*>(t->data + lbPixelOffset(*t, x, y));
            for (int k = 0; k < 3; ++k) {
                *reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(p) + k * t->channelStride) =
                    flat.at(x, y, k);
            }
        }
    }
    lbUnlockTile(t.get());
    return t;
}

// Our merge of the exposures through `table` (65,536 entries) with the product's graded
// weights and uniform weight maps.
std::vector<double> mergeMeans(const std::vector<Rgb16Flat>& exposures,
                               const std::vector<float>& table) {
    // The table must hold exactly 65,536 entries, because std::copy writes table.size() values
    // into curves created with that length. One table serves red, green and blue, as the scene is
    // grey.
    const int n = int(exposures.size());
    hdrResponseCurves* curves = nullptr;
    hdrResponseCurvesCreate(&curves, 65536);
    std::copy(table.begin(), table.end(), curves->red);
    std::copy(table.begin(), table.end(), curves->green);
    std::copy(table.begin(), table.end(), curves->blue);
    hdrWeightCurveSet* weights = nullptr;
    hdrWeightCurveSetCreate(&weights, n, 65536);
    hdrWeightCurveSetGraded(weights, 0.001f, 1e-7f, 0.08f, 0.45f, 0.65f, 4.0f, 4.0f);
    // These vectors own the tiles, while tilePtrs and mapPtrs only borrow them. The owners have to
    // live until the merge returns.
    std::vector<lumo::lbwrap::TilePtr> tiles, maps;
    std::vector<lbTile*> tilePtrs, mapPtrs;
    for (const Rgb16Flat& e : exposures) {
        tiles.push_back(tileOf(e));
        tilePtrs.push_back(tiles.back().get());
        // A 4 x 4 map filled with 1 weighs all areas of an exposure alike, so only the graded
        // curves decide how the exposures mix. The same 4 x 4 size is passed to the merge.
        maps.push_back(lumo::lbwrap::createTile(lumo::lbwrap::Rect(0, 0, 4, 4), LB_SAMPLE_FLOAT32,
                                                LB_CHANNELS_GRAY));
        lbFillTileFloat32(maps.back().get(), 1.0f);
        mapPtrs.push_back(maps.back().get());
    }
    const lumo::lbwrap::TilePtr out =
        lumo::lbwrap::createTile(lumo::lbwrap::Rect(0, 0, PatchScene::kWidth, PatchScene::kHeight),
                                 LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    EXPECT_EQ(
        hdrMergeExposures(kFactors.data(), n, 1, weights, tilePtrs.data(), mapPtrs.data(), curves,
                          {PatchScene::kWidth, PatchScene::kHeight}, {4, 4}, out.get()),
        0);
    lbLockTile(out.get(), LB_LOCKMODE_READ);
    const std::vector<double> means = patchMeans([&](int x, int y) {
        // One channelStride past the start of the pixel is the green sample.
        const float v = *reinterpret_cast<const float*>(out->data + lbPixelOffset(*out, x, y) +
                                                        out->channelStride);
        EXPECT_TRUE(std::isfinite(v));
        return double(v);
    });
    lbUnlockTile(out.get());
    hdrWeightCurveSetDestroy(weights);
    hdrResponseCurvesDestroy(curves);
    return means;
}

std::vector<cv::Mat> toMats(const std::vector<Rgb16Flat>& exposures8) {
    std::vector<cv::Mat> mats;
    for (const Rgb16Flat& e : exposures8) {
        // A new Mat per exposure is needed, because pushing a Mat copies its header and shares its
        // pixels.
        cv::Mat m(e.height, e.width, CV_8UC3);
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                // The shift undoes the k << 8 form of the 8-bit exposures, so OpenCV gets the
                // original values 0..255. 16-bit exposures would lose their low byte here.
                const uint8_t v = uint8_t(e.at(x, y, 1) >> 8);
                m.at<cv::Vec3b>(y, x) = cv::Vec3b(v, v, v);
            }
        }
        mats.push_back(m);
    }
    return mats;
}

std::vector<double> cvMeans(const cv::Mat& hdr) {
    // Green is the middle channel in OpenCV's BGR order as well, so index 1 matches the plane used
    // for our merge.
    return patchMeans([&](int x, int y) { return double(hdr.at<cv::Vec3f>(y, x)[1]); });
}

// |estimate / truth - 1| over the 8-bit values 5 .. 250, both normalised at 128.
double worstResponseError(const std::function<double(int)>& estimate) {
    double worst = 0.0;
    for (int z = 5; z <= 250; ++z) {
        // Dividing by the value at 128 removes the free scale of a response: ours is fixed at 0.18
        // there, while OpenCV picks its own.
        const double e = estimate(z) / estimate(128);
        const double t =
            kelda_test::cameraInverse(z / 255.0) / kelda_test::cameraInverse(128.0 / 255.0);
        worst = std::max(worst, std::fabs(e / t - 1.0));
    }
    return worst;
}

TEST(ResponseQuality, FourteenStopSceneAgainstTheKnownResponseAndOpenCV) {
    lumo::testkit::usePool(4);
    std::vector<Rgb16Flat> e8, e16;
    std::vector<ImagePtr> images8;
    for (size_t i = 0; i < kFactors.size(); ++i) {
        // Separate seed ranges give the 8-bit and 16-bit exposures independent noise.
        e8.push_back(kelda_test::renderExposure(kFactors[i], 8, 100 + uint32_t(i)));
        e16.push_back(kelda_test::renderExposure(kFactors[i], 16, 200 + uint32_t(i)));
        images8.push_back(toImage(e8.back(), 128));
    }

    // The estimate through the controller, at 256 and 65,536 samples.
    ResponseFunctionController controller;
    controller.calculateResponses(images8, kFactors, lumo::util::Function1<void, const double&>());
    Response* r256 = nullptr;
    Response* r65536 = nullptr;
    ASSERT_EQ(createResponse(&r256, 256), 0);
    ASSERT_EQ(createResponse(&r65536, 65536), 0);
    controller.getResponseCurve(0, r256);
    controller.getResponseCurve(0, r65536);
    // The copy is independent of r65536, and the green channel stands for all three since the
    // scene is grey.
    const std::vector<float> estimated(r65536->channel1, r65536->channel1 + 65536);
    const double oursResponse =
        worstResponseError([&](int z) { return double(r256->channel1[z]); });

    // The known response in the two sample forms.
    std::vector<float> known16(65536), known8(65536);
    for (int j = 0; j < 65536; ++j) {
        // The two tables differ in what entry j means. For j = 32768, known16 takes 32768 / 65535
        // = 0.50001, while known8 takes 8-bit value 128, that is 128 / 255 = 0.50196. 8-bit
        // samples end at entry 65280, so the entries above it are not hit by them.
        known16[size_t(j)] = float(kelda_test::cameraInverse(j / 65535.0));
        known8[size_t(j)] = float(kelda_test::cameraInverse(j / 256.0 / 255.0));
    }
    const double known8Ratio = worstRatioError(mergeMeans(e8, known8));
    const double known16Ratio = worstRatioError(mergeMeans(e16, known16));
    const double est8Ratio = worstRatioError(mergeMeans(e8, estimated));
    // The estimate is in the 8-bit form, so 16-bit samples read it about 0.4 % off in position
    // (65535 / 65280). The wide limit below leaves room for that.
    const double est16Ratio = worstRatioError(mergeMeans(e16, estimated));

    // OpenCV on the same 8-bit exposures.
    const std::vector<cv::Mat> mats = toMats(e8);
    const std::vector<float> times(kFactors.begin(), kFactors.end());
    cv::Mat response;
    cv::createCalibrateRobertson()->process(mats, response, times);
    const double cvResponse =
        worstResponseError([&](int z) { return double(response.at<cv::Vec3f>(z, 0)[1]); });
    cv::Mat robertson, debevec;
    // Both OpenCV merges use the response that CalibrateRobertson found, so their difference comes
    // from the merging alone.
    cv::createMergeRobertson()->process(mats, robertson, times, response);
    cv::createMergeDebevec()->process(mats, debevec, times, response);
    const double cvRobertsonRatio = worstRatioError(cvMeans(robertson));
    const double cvDebevecRatio = worstRatioError(cvMeans(debevec));

    std::printf("response error (values 5..250): ours %.4f, OpenCV CalibrateRobertson %.4f\n",
                oursResponse, cvResponse);
    std::printf("patch ratio error, known response: ours 8-bit %.4f, 16-bit %.4f\n", known8Ratio,
                known16Ratio);
    std::printf(
        "patch ratio error, estimated response: ours 8-bit %.4f, 16-bit %.4f; OpenCV "
        "MergeRobertson %.4f, MergeDebevec %.4f\n",
        est8Ratio, est16Ratio, cvRobertsonRatio, cvDebevecRatio);

    EXPECT_NEAR(r65536->channel1[32768], 0.18f, 1e-6);
    // With the true response, what remains is noise, rounding and the merge itself, hence the
    // tight 1 % limit.
    EXPECT_LT(known8Ratio, 0.01);
    EXPECT_LT(known16Ratio, 0.01);
    // The estimate's final slope limiting and window smoothing bend this curve by up to 16 %
    // (the iteration alone stays within 3 % below value 220); the patch ratios follow it.
    EXPECT_LT(oursResponse, 0.2);
    EXPECT_LT(est8Ratio, 0.2);
    EXPECT_LT(est16Ratio, 0.2);
    freeResponse(r256);
    freeResponse(r65536);
}

}  // namespace
