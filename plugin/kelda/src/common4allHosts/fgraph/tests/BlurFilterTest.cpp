#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "lbase/tests/BlurReference.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/BlurFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"

namespace {

using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGBA32F;
using lumo::kelda::BlurFilterS;
using lumo::math::Vec2i;

Flat<PfR32F> flatOf(const Plane& p) {
    Flat<PfR32F> f(p.width, p.height);
    for (size_t i = 0; i < p.v.size(); ++i) {
        f.samples[i] = float(p.v[i]);
    }
    return f;
}

lumo::filtering::ImagePtr statistics() {
    return toImage(Flat<PfRGBA32F>(4, 1), 4);
}

void setRadius(const SharedFilter& f, float radius) {
    f->writeLock()->setParameter(lumo::filtering::FilterData::String("radiusParam"), radius);
}

SharedFilter blurWithRadius(const Vec2i& tile, float radius) {
    const SharedFilter f = lumo::filtering::kit::withTileSize<BlurFilterS>(tile);
    setRadius(f, radius);
    return f;
}

TEST(BlurFilter, SigmaChoosesCopyGaussianOrBoxes) {
    struct Case {
        double sigma;
        int32_t halfWidth;
    };
    for (const Case c : {Case{30, 28}, Case{200, 188}, Case{100, 94}}) {
        EXPECT_EQ(lumo::kelda::boxHalfWidthForSigma(c.sigma), c.halfWidth) << c.sigma;
    }
    EXPECT_NEAR(lumo::kelda::blurRadiusFromParam(600, 400, 0.001f), 0.06, 1e-6);
    EXPECT_EQ(lumo::kelda::blurRadiusFromParam(4000, 3000, 0.5f), 200.0);
    EXPECT_EQ(lumo::kelda::blurRadiusFromParam(4000, 3000, 0.25f), 100.0);
}

// The blur of every tiling against the double-precision Gaussian of the edge-extended image.
void expectGaussian(int w, int h, float radius, double sigma, double limit) {
    const Plane input = randomPlane(w, h, 7, 4.0);
    const Plane reference = gaussian(input, sigma);
    lumo::filtering::kit::expectResultMatches<PfR32F>(
        [&](const Vec2i& tile) { return blurWithRadius(tile, radius); },
        {toImage(flatOf(input), 32), statistics()}, Vec2i(w, h), reference.v, {limit});
}

TEST(BlurFilter, CopyAndGaussianPaths) {
    const Plane input = randomPlane(37, 23, 3, 4.0);
    const Flat<PfR32F> samples = flatOf(input);
    lumo::filtering::kit::expectResultMatches<PfR32F>(
        [&](const Vec2i& tile) { return blurWithRadius(tile, 0.0f); },
        {toImage(flatOf(input), 16), statistics()}, Vec2i(37, 23),
        std::vector<double>(samples.samples.begin(), samples.samples.end()), {0.0});
    // Sigma 0.06 is raised to 0.5; sigma 5 as it is. The library's kernel ends where it falls
    // below 1/256 of its peak: within 0.006 of the range (4 here).
    expectGaussian(600, 400, 0.001f, 0.5, 0.024);
    expectGaussian(120, 90, 5.0f / 12.0f, 5.0, 0.024);
    // Tall enough for the pool to blur it in bands that read each other's rows.
    const float tall = 8.0f * 10.0f / 480.0f;
    expectGaussian(64, 480, tall, lumo::kelda::blurRadiusFromParam(64, 480, tall), 0.024);
}

TEST(BlurFilter, BoxPathAgainstTheGaussian) {
    // 400 x 300 with radius 0.625: sigma 30, three boxes of 57 x 57 pixels, each the mean of
    // the window clipped to the image. Away from the edges (84 pixels, the three boxes' reach)
    // measured: 0.0004 at most on a range of 4, 0.00009 on average; near the edges the clipped
    // means differ from the edge-extended Gaussian by up to 0.4.
    const int w = 400, h = 300, reach = 84;
    const Plane input = randomPlane(w, h, 9, 4.0);
    const Plane reference = gaussian(input, 30.0);
    const SharedFilter filter = blurWithRadius(Vec2i(128, 128), 0.625f);
    const Flat<PfR32F> out = toFlat<PfR32F>(lumo::filtering::computeImage(
        filter->writeLock()->createResultImage({toImage(flatOf(input), 128), statistics()})));
    double largest = 0, mean = 0;
    int count = 0;
    for (int y = reach; y < h - reach; ++y) {
        for (int x = reach; x < w - reach; ++x) {
            const size_t i = size_t(y) * w + x;
            const double e = std::fabs(out.samples[i] - reference.v[i]);
            largest = std::max(largest, e);
            mean += e;
            ++count;
        }
    }
    mean /= count;
    EXPECT_LT(largest, 0.001);
    EXPECT_LT(mean, 0.0002);
    RecordProperty("boxLargestError", std::to_string(largest));
    RecordProperty("boxMeanError", std::to_string(mean));
    // The same for every tiling and thread count, to the bit.
    std::vector<double> expected(out.samples.begin(), out.samples.end());
    lumo::filtering::kit::expectResultMatches<PfR32F>(
        [&](const Vec2i& tile) { return blurWithRadius(tile, 0.625f); },
        {toImage(flatOf(input), 64), statistics()}, Vec2i(w, h), expected, {0.0});
}

TEST(BlurFilter, HierarchicalBlurScalesTheSmallBlurUp) {
    const Plane full = randomPlane(160, 120, 11, 4.0);
    const Plane small = randomPlane(40, 30, 12, 4.0);
    const SharedFilter h =
        lumo::filtering::Filter::makeSharedFilter(new lumo::kelda::BlurFilterH());
    const float radius = 0.3f;
    setRadius(h, radius);
    const auto result = lumo::filtering::computeImage(h->writeLock()->createResultImage(
        {toImage(flatOf(full), 64), statistics(), toImage(flatOf(small), 16)}));
    ASSERT_EQ(result->size(), Vec2i(160, 120));
    // The same as blurring the small image and scaling it with the triangle kernel.
    const SharedFilter s = blurWithRadius(Vec2i(256, 256), radius);
    const auto blurred =
        s->writeLock()->createResultImage({toImage(flatOf(small), 16), statistics()});
    const SharedFilter up = lumo::filtering::Filter::makeSharedFilter(
        new lumo::kelda::ScaleFilter1f(Vec2i(256, 256), 1));
    const auto expected = lumo::filtering::computeImage(
        up->writeLock()->createResultImage({blurred, toImage(flatOf(full), 64)}));
    EXPECT_EQ(toFlat<PfR32F>(result).samples, toFlat<PfR32F>(expected).samples);
}

}  // namespace
