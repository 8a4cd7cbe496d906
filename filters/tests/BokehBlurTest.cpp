/*
 * Compares a blur whose radius varies from pixel to pixel with a slow model in double. A BlurSetup
 * describes one run: inputsOf turns it and an image into four pyramids, blur() hands them to
 * BokehBlurCPU in its fixed source order, and Reference reads the same pyramids, so differences
 * come from the blur itself. Pyramids are needed because large radii are computed on coarser
 * levels. Further tests compare the blur with itself across tilings, limits and formats, and
 * compare the front filters, which take the image and build the remaining sources, with the direct
 * blur.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filters/BokehBlur.h"
#include "filters/Dezoraza.h"
#include "filters/DezorazaShapeFilter.h"
#include "filters/PseudoDegammaFilter.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/TileInvariance.h"

namespace bokehblurtest {

using lumo::filtering::DezorazaShapeFilter;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::PseudoDegammaFilter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::filtering::scalingtest::unitOf;
using lumo::imaging::ImagePyramid;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
namespace im = lumo::imaging;

using WeightAt = std::function<float(int x, int y, const Vec2i& size)>;

// One description shared by the inputs, the filter, the fronts and the reference, so that they
// cannot drift apart. `level` chooses only which result level is read; radii are still counted at
// level 0.
struct BlurSetup {
    int type = 0;
    float rotation = 0.0f;
    float parameter = 0.0f;
    // The largest radius in pixels of level 0 (through "radius"), or "radius" itself when
    // `rawRadius` is set.
    double radiusPixels = 0.0;
    bool rawRadius = false;
    float radius = 0.0f;
    float gamma = 4.0f;
    // Called for each pyramid level with that level's size, so a weight should depend on the
    // position relative to `size` to mean the same on all levels.
    WeightAt weight = [](int, int, const Vec2i&) { return 1.0f; };
    Vec2i tile = Vec2i(32, 32);
    int level = 0;
    // A full-resolution size of 0 is sent as it is; otherwise the level-0 size, with a taller
    // full-resolution height when one is given (a longer diagonal, so larger radii).
    bool zeroOriginalSize = false;
    float originalHeight = 0.0f;
};

template <RawPixelFormat PF>
Flat<PF> pattern(int w, int h) {
    Flat<PF> image(w, h);
    using T = lumo::filtering::scalingtest::Sample<PF>;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < lumo::filtering::scalingtest::kChannels<PF>; ++c) {
                // Sharp-edged blocks and a smooth wave, so that the shape of the mean shows.
                const double block = ((x / 5 + y / 7 + c) % 3) * 0.35;
                // The sum stays between 0.05 and 0.7 (0.2 + 0.35 + 0.15 at the top), so nothing
                // clips in the integer formats.
                const double v = 0.2 + 0.5 * block + 0.15 * std::sin(0.3 * x + 0.17 * y * (c + 1));
                if constexpr (std::is_same_v<T, float>) {
                    image.at(x, y, c) = float(v);
                } else if constexpr (std::is_same_v<T, im::half>) {
                    image.at(x, y, c) = im::floatToHalf(float(v));
                } else {
                    // The inner cast is needed because ~ works on int for small types: for 8 bits
                    // it turns -1 back into 255. Adding 0.5 rounds to the nearest step.
                    image.at(x, y, c) = T(v * double(T(~T(0))) + 0.5);
                }
            }
        }
    }
    return image;
}

// Weights are evaluated afresh on each level instead of being scaled down from level 0, and the
// pyramid gets as many levels as the input.
ImagePyramidPtr weightPyramid(const ImagePyramidPtr& input, const WeightAt& weight) {
    std::vector<ImagePtr> levels;
    for (int i = 0; i < input->levelCount(); ++i) {
        const Vec2i size = input->level(i)->size();
        Flat<im::PfR32F> flat(size.x, size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                flat.at(x, y, 0) = weight(x, y, size);
            }
        }
        levels.push_back(toImage<im::PfR32F>(flat, 16));
    }
    return ImagePyramid::create(levels);
}

// The full-resolution size the blur is told.
Vec2i originalSize(const BlurSetup& setup, const Vec2i& level0) {
    return Vec2i(level0.x, setup.originalHeight > 0.0f ? int(setup.originalHeight) : level0.y);
}

// "radius" for a largest radius of `pixels` at level 0 when the full resolution is `size`
// with level 0 as wide.
float radiusFor(double pixels, const Vec2i& size) {
    // Inverts the cubic curve that Reference applies: the largest radius is a tenth of the
    // diagonal times (radius / 0.1) cubed. For 7.25 pixels and a diagonal of 4000.5 this gives
    // about 0.0263. More pixels than a tenth of the diagonal would give a value above 0.1, where
    // the filter stops following.
    const double diagonal = std::hypot(double(size.x), double(size.y));
    return float(0.1 * std::cbrt(pixels / (0.1 * diagonal)));
}

// The blur and the reference must be given the same Inputs, or rounding in the degamma image would
// show up as a blur error.
struct Inputs {
    ImagePyramidPtr image;
    ImagePyramidPtr degamma;
    ImagePyramidPtr weights;
    ImagePyramidPtr dezoraza;
};

template <RawPixelFormat PF>
Inputs inputsOf(const Flat<PF>& input, const BlurSetup& setup) {
    Inputs in;
    in.image = lumo::filtering::createImagePyramid(toImage<PF>(input, 23),
                                                   lumo::filtering::Progress(), 1.0f, 1.0f);
    const SharedFilter degamma = PseudoDegammaFilter::create(false);
    // The same gamma has to reach this filter and the blur, which undoes the curve at the end.
    degamma->writeLock()->setParameter(Filter::String("gamma"), setup.gamma);
    in.degamma = degamma->writeLock()->createResultImagePyramid({in.image});
    in.weights = weightPyramid(in.image, setup.weight);
    const SharedFilter shape = DezorazaShapeFilter::create(true);
    shape->writeLock()->setParameter(Filter::String("dezorazaType"), float(setup.type));
    shape->writeLock()->setParameter(Filter::String("dezorazaRotation"), setup.rotation);
    shape->writeLock()->setParameter(Filter::String("dezorazaParameter"), setup.parameter);
    // The shape filter takes no source image; its three parameters define the result.
    in.dezoraza = shape->writeLock()->createResultImagePyramid({});
    return in;
}

// Used by blur(), Reference and setFront, so the three agree on the value of "radius".
float radiusOf(const BlurSetup& setup, const Vec2i& size) {
    return setup.rawRadius ? setup.radius
                           : radiusFor(setup.radiusPixels, originalSize(setup, size));
}

template <RawPixelFormat PF>
Flat<PF> blur(const Inputs& in, const BlurSetup& setup) {
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<BokehBlurCPU>(setup.tile, false));
    const Vec2i size = in.image->level(0)->size();
    {
        auto f = filter->writeLock();
        f->setParameter(Filter::String("radius"), radiusOf(setup, size));
        f->setParameter(Filter::String("gamma"), setup.gamma);
        const Vec2i full = originalSize(setup, size);
        f->setParameter(Filter::String("originalWidth"), setup.zeroOriginalSize ? 0.0f : full.x);
        f->setParameter(Filter::String("originalHeight"), setup.zeroOriginalSize ? 0.0f : full.y);
    }
    // The order is fixed: six slots for the degamma levels, six for the weights, then the image
    // and the shape. Each group of six repeats one whole pyramid.
    std::vector<ImagePyramidPtr> sources(6, in.degamma);
    sources.insert(sources.end(), 6, in.weights);
    sources.push_back(in.image);
    sources.push_back(in.dezoraza);
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(sources);
    EXPECT_EQ(result->levelCount(), in.image->levelCount());
    // Only the requested level is computed, so a setup with level 1 checks that level as an output
    // of its own.
    return toFlat<PF>(lumo::filtering::computeImage(result->level(setup.level)));
}

// The blur in double, straight from its description: the mean of the degamma levels over the
// dezoraza masks, blended between whole radii, levels chosen and cross-faded by the radius,
// resampled with the smooth 5 x 5 kernel and brought back through the inverse curve.
class Reference {
public:
    Reference(const Inputs& in, const BlurSetup& setup) : _setup(setup) {
        const Vec2i size0 = in.image->level(0)->size();
        // The value is used without the filter's upper limit of 0.1, and gamma is not limited
        // either, so setups compared with this class must stay inside the ranges.
        const double radius = radiusOf(setup, size0);
        const Vec2i full = originalSize(setup, size0);
        const double diagonal = std::hypot(double(full.x), double(full.y));
        // The cube makes small values fine-grained: 0.05 gives an eighth of the radius that 0.1
        // gives. The cap of 1280 applies at level 0, before the halving per level.
        const double e = std::min(1280.0, diagonal * std::pow(radius / 0.1, 3.0) * 0.1);
        for (int k = 0; k < in.image->levelCount(); ++k) {
            Level level;
            level.size = in.degamma->level(k)->size();
            level.maxRadius = e / double(1 << k);
            const Flat<im::PfRGBA32> words =
                toFlat<im::PfRGBA32>(lumo::filtering::computeImage(in.degamma->level(k)));
            for (int y = 0; y < level.size.y; ++y) {
                for (int x = 0; x < level.size.x; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        // The degamma image holds 1.0 as 65535. The fourth channel is not part of
                        // the mean and is left out.
                        level.degamma.push_back(words.at(x, y, c) / 65535.0);
                    }
                    const float w = setup.weight(x, y, level.size);
                    // Not-a-number is tested first because std::clamp would pass it through.
                    level.weight.push_back(std::isnan(w) ? 0.0 : std::clamp(double(w), 0.0, 1.0));
                }
            }
            _levels.push_back(level);
        }
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        // One mask for each whole radius from 0 to 20, stored so that the index in _masks is the
        // radius.
        for (int r = 0; r <= 20; ++r) {
            const auto mask = lumo::filtering::renderDezoraza(setup.type, r, 0, 1, red,
                                                              setup.rotation, setup.parameter);
            const auto bytes = mask->getStorage<im::RawImageStorage>()->getData<im::PfL8>();
            std::vector<Vec2i> offsets;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    // Pixels are either in or out, with no partial coverage. Each mask needs at
                    // least one pixel, since mean() divides by their number.
                    if (bytes->line(dy + r)[dx + r] > 126) {
                        offsets.emplace_back(dx, dy);
                    }
                }
            }
            _masks.push_back(offsets);
        }
    }

    // The result channels of pixel (x, y) of the output level, on 0 to 1.
    std::vector<double> at(int x, int y) {
        // At most five levels below the output level are used, matching the six slots per group in
        // blur(), and fewer when the pyramid ends sooner.
        const int L = _setup.level;
        const int n = int(_levels.size());
        const int last = std::min(n - 1, L + 5);
        double t = _levels[L].weightAt(x, y) * _levels[L].maxRadius;
        int k = L;
        // Halves the radius while going down until a mask can hold it. 100 pixels become 50, 25
        // and 12.5, so level 3 is used. On the last level t may stay above 20.
        while (t > 20.0 && k < last) {
            ++k;
            t *= 0.5;
        }
        // The output level is read pixel for pixel. Only coarser levels need resampling, so small
        // radii are not softened by it.
        std::vector<double> v = k == L ? blurred(L, x, y) : sample(k, x, y);
        if (k != last) {
            const std::vector<double> next = sample(k + 1, x, y);
            // Below the output level t lies between 10 and 20, and the factor 2 stretches that
            // span to a full fade: 12.5 gives 0.75 of this level and 0.25 of the next. At t = 20
            // the next level has all the weight, and just past it the loop moves there with c near
            // 1, so there is no seam.
            const double c = (20.0 - t) * 0.05 * (k > L ? 2.0 : 1.0);
            for (int j = 0; j < 3; ++j) {
                v[j] = v[j] * c + next[j] * (1.0 - c);
            }
        }
        // The inverse curve is a power with a straight part near black, where s is its slope.
        const double g = 1.0 / _setup.gamma;
        const double s = g < 1.0 ? 256.0 : 1.0 / 256.0;
        // The straight part ends where s * t equals t to the power g. For gamma 2 that is 256 to
        // the power -2, or 1 / 65536, and both sides give 1 / 256. At g = 1 the exponent would
        // divide by zero, so t0 is set to 0 and the power leaves the value as it is.
        const double t0 = g == 1.0 ? 0.0 : std::pow(s, 1.0 / (g - 1.0));
        for (double& value : v) {
            value = value < t0 ? s * value : std::pow(value, g);
        }
        return v;
    }

private:
    struct Level {
        Vec2i size;
        double maxRadius;
        std::vector<double> degamma;
        std::vector<double> weight;
        // A cache filled on demand: an empty entry means that the pixel has not been computed yet.
        std::vector<std::vector<double>> blurred;
        double pixel(int x, int y, int c) const {
            // Coordinates outside the image take the nearest edge pixel, so masks may reach over
            // the border. weightAt has no such clamping and needs a position inside the level.
            x = std::clamp(x, 0, size.x - 1);
            y = std::clamp(y, 0, size.y - 1);
            return degamma[(size_t(y) * size.x + x) * 3 + c];
        }
        double weightAt(int x, int y) const { return weight[size_t(y) * size.x + x]; }
    };

    // A plain mean in which each pixel of the mask counts the same, with `r` from 0 to 20.
    std::vector<double> mean(int k, int x, int y, int r) const {
        std::vector<double> sum(3, 0.0);
        for (const Vec2i& o : _masks[size_t(r)]) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += _levels[k].pixel(x + o.x, y + o.y, c);
            }
        }
        for (double& s : sum) {
            s /= double(_masks[size_t(r)].size());
        }
        return sum;
    }

    std::vector<double> computeBlurred(int k, int x, int y) const {
        double w = _levels[k].weightAt(x, y) * _levels[k].maxRadius;
        // Pixels with a radius above 21 come back unblurred. at() looks to coarser levels for such
        // radii, but the window of sample() can still touch them beside pixels with smaller
        // weights. From 20 to 21 the largest mask is used.
        if (w > 21.0) {
            return {_levels[k].pixel(x, y, 0), _levels[k].pixel(x, y, 1),
                    _levels[k].pixel(x, y, 2)};
        }
        w = std::min(w, 20.0);
        const int a = int(w);
        const int b = double(a) == w ? a : a + 1;
        // A radius of 7.25 lies between masks 7 and 8 and takes 0.75 of the first and 0.25 of the
        // second. For a whole radius a and b are equal, f is 0 and the one mask gives the result.
        const double f = b - w;
        std::vector<double> lower = mean(k, x, y, a);
        const std::vector<double> upper = mean(k, x, y, b);
        for (int c = 0; c < 3; ++c) {
            lower[c] = lower[c] * f + upper[c] * (1.0 - f);
        }
        return lower;
    }

    // Each level pixel once: the resampling asks for the same ones again and again.
    std::vector<double> blurred(int k, int x, int y) {
        Level& level = _levels[size_t(k)];
        const size_t i = size_t(y) * size_t(level.size.x) + size_t(x);
        if (level.blurred.empty()) {
            // The cache is sized at the first request for a level, so levels that are not needed
            // cost nothing. Filling it is why at() and sample() are not const.
            level.blurred.resize(level.weight.size());
        }
        if (level.blurred[i].empty()) {
            level.blurred[i] = computeBlurred(k, x, y);
        }
        return level.blurred[i];
    }

    std::vector<double> sample(int k, int x, int y) {
        // Maps the centre of an output pixel to level k: x = 10 one level down lands at 10.5 / 2 =
        // 5.25, and the window covers columns 3 to 7.
        const double scale = std::ldexp(1.0, -(k - _setup.level));
        const double xs = (x + 0.5) * scale;
        const double ys = (y + 0.5) * scale;
        // Falls from about 1 at distance 0 to about 0.015 at 2 and dips just below zero near 2.3.
        // The max() cuts that dip, so no weight is negative.
        const auto kernel = [](double e) {
            return std::max(0.0,
                            ((-0.08924448 * e + 0.5739753) * e - 1.0368514) * e * e + 0.9980695);
        };
        const Vec2i size = _levels[k].size;
        std::vector<double> sum(3, 0.0);
        double weights = 0.0;
        // The window is cut at the borders of the level instead of repeating edge pixels; the
        // division by the summed weights below makes up for the missing part and keeps flat areas
        // flat.
        for (int q = std::max(0, int(ys) - 2); q <= std::min(size.y - 1, int(ys) + 2); ++q) {
            for (int p = std::max(0, int(xs) - 2); p <= std::min(size.x - 1, int(xs) + 2); ++p) {
                const double w = kernel(std::fabs(xs - p)) * kernel(std::fabs(ys - q));
                const std::vector<double> v = blurred(k, p, q);
                for (int c = 0; c < 3; ++c) {
                    sum[c] += w * v[c];
                }
                weights += w;
            }
        }
        for (double& s : sum) {
            s /= weights;
        }
        return sum;
    }

    BlurSetup _setup;
    std::vector<Level> _levels;
    // Offsets from the centre pixel, one list per whole radius.
    std::vector<std::vector<Vec2i>> _masks;
};

// The largest difference between the blur and the reference, in units of the output's range.
template <RawPixelFormat PF>
double worstDifference(const Flat<PF>& input, const BlurSetup& setup) {
    // Built once and passed to both sides. Three channels are compared, so PF needs at least
    // three; a fourth one is checked in expectRoundTrip.
    const Inputs in = inputsOf(input, setup);
    const Flat<PF> out = blur<PF>(in, setup);
    Reference reference(in, setup);
    double worst = 0.0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::vector<double> expected = reference.at(x, y);
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::fabs(unitOf<PF>(out.at(x, y, c)) - expected[c]));
            }
        }
    }
    return worst;
}

TEST(BokehBlurGeometry, MarginsAndLevelRectangles) {
    // "radius" 0.1 over 3000 x 2000: a tenth of the diagonal, capped at 1280.
    const lumo::filtering::FilterDataPtr none;
    const SharedFilter filter = BokehBlurCPU::create(false);
    {
        auto f = filter->writeLock();
        f->setParameter(Filter::String("radius"), 0.1f);
        f->setParameter(Filter::String("originalWidth"), 3000.0f);
        f->setParameter(Filter::String("originalHeight"), 2000.0f);
    }
    const BokehSettings settings(*filter->readLock(), Vec2i(3000, 2000));
    EXPECT_NEAR(settings.maxRadius(3000.0f, 0), 360.555, 1e-3);
    // Level 4 still has 360.555 / 16 = 22.5 pixels and is held at 21, one more than the largest
    // mask radius.
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(bokehMargin(settings.maxRadius(3000.0f, level)), 21) << level;
    }
    // 360.555 / 32 is 11.27, which needs 12 pixels around the tile.
    EXPECT_EQ(bokehMargin(settings.maxRadius(3000.0f, 5)), 12);
    // A zero radius keeps a margin of 1, and a radius that is not a number gets the largest
    // margin.
    EXPECT_EQ(bokehMargin(0.0f), 1);
    EXPECT_EQ(bokehMargin(NAN), 21);
    // A level below: the scaled corners widened by 3.
    EXPECT_EQ(bokehLevelRect(Recti(Vec2i(256, 256), Vec2i(512, 512)), Vec2i(1000, 800),
                             Vec2i(500, 400), 1),
              Recti(Vec2i(124, 124), Vec2i(258, 258)));
    const Recti tile(Vec2i(7, 5), Vec2i(19, 40));
    // Without a level offset there is no resampling, so the rectangle is returned unchanged.
    EXPECT_EQ(bokehLevelRect(tile, Vec2i(64, 48), Vec2i(32, 24), 0), tile);
    // Where the scaled corner falls short of the resampling window, the window holds: tile 40
    // wide at level offset 5 samples x = 39.5 / 32 with columns up to 3.
    const Recti coarse =
        bokehLevelRect(Recti(Vec2i(0, 0), Vec2i(40, 40)), Vec2i(1024, 1024), Vec2i(32, 32), 5);
    // The upper bound is exclusive, so reading column 3 takes a bound of at least 4.
    EXPECT_GE(coarse.maxs.x, 4);
}

TEST(BokehBlur, MatchesTheBruteForceMeanWithinOneLevel) {
    // Weight 1 and radii up to 20 at the output level: the mean over the mask, cross-faded
    // with the level below.
    struct Case {
        int type;
        float rotation;
        float parameter;
        double pixels;
        float gamma;
    };
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(61, 47);
    // The gammas cover each branch of the inverse curve: above 1, exactly 1 and below 1. The radii
    // are fractional, so each case blends two masks as well as two levels.
    for (const Case& c :
         {Case{0, 0, 0, 7.25, 4}, Case{0, 0, 0, 13.6, 2.2f}, Case{3, 20, 0.7f, 4.4, 4},
          Case{6, 0, -1, 11.3, 1}, Case{10, 45, 0, 19.5, 4}, Case{10, 0, 0, 2.5, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", " << c.pixels << " pixels");
        BlurSetup setup;
        setup.type = c.type;
        setup.rotation = c.rotation;
        setup.parameter = c.parameter;
        setup.radiusPixels = c.pixels;
        setup.gamma = c.gamma;
        // A tall full resolution makes room for the radii. 61 x 47 itself has a diagonal of 77 and
        // would allow 7.7 pixels at most, whereas this one allows about 400.
        setup.originalHeight = 4000.0f;
        EXPECT_LE(worstDifference(input, setup), 1.0 / 255.0);
    }
}

TEST(BokehBlur, LargeRadiiMoveToCoarserLevels) {
    // Weights that grow across the image take every level from the output level down to five
    // below it; the output level 1 too.
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(150, 90);
    BlurSetup setup;
    setup.type = 8;
    setup.parameter = 0.3f;
    // At the right edge the radius is about 397 and five halvings bring it to 12.4, so the deepest
    // level is reached. The full-resolution height of 40000 keeps "radius" below 0.1 for this
    // size.
    setup.radiusPixels = 400.0;
    setup.originalHeight = 40000.0f;
    setup.weight = [](int x, int, const Vec2i& size) { return float(x) / float(size.x); };
    EXPECT_LE(worstDifference(input, setup), 1.0 / 255.0);
    setup.level = 1;
    // Counted at level 0, so level 1 starts with at most 60 pixels and halves twice, to 15 at
    // level 3.
    setup.radiusPixels = 120.0;
    setup.weight = [](int x, int y, const Vec2i& size) {
        return float(x + y) / float(size.x + size.y);
    };
    EXPECT_LE(worstDifference(input, setup), 1.0 / 255.0);
}

TEST(BokehBlur, SameBitsForEveryTilingThreadCountAndCodePath) {
    const Flat<im::PfRGBA16> input = pattern<im::PfRGBA16>(83, 61);
    BlurSetup setup;
    setup.type = 10;
    setup.rotation = 30.0f;
    setup.radiusPixels = 90.0;
    setup.originalHeight = 10000.0f;
    // The wave makes the radius rise and fall within the image, so tiles differ in the levels and
    // masks they use.
    setup.weight = [](int x, int y, const Vec2i& size) {
        return std::fabs(
            std::sin(6.0f * float(x) / float(size.x) + 2.0f * float(y) / float(size.y)));
    };
    const Inputs in = inputsOf(input, setup);
    // One tile of this size holds the whole 83 x 61 image, which makes its result a reference free
    // of tile borders.
    setup.tile = Vec2i(256, 256);
    const Flat<im::PfRGBA16> expected = blur<im::PfRGBA16>(in, setup);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        setup.tile = tile;
        // Samples must be identical, not just close, since a difference of one step could show as
        // a line between tiles.
        EXPECT_EQ(blur<im::PfRGBA16>(in, setup).samples, expected.samples);
    });
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(0);
    // An uneven tile size splits the 83 columns into 50 and 33.
    setup.tile = Vec2i(50, 67);
    EXPECT_EQ(blur<im::PfRGBA16>(in, setup).samples, expected.samples);
    // The level lives in a singleton, so leaving it at 0 would carry over into later tests. The
    // check before it is an EXPECT, which does not return on failure, so this line is still
    // reached.
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
}

// With no blur every format comes back as it went in, up to the 16-bit linear-light step; the
// fourth sample is the input's and one-channel formats write their own sample only.
template <RawPixelFormat PF>
void expectRoundTrip(double tolerance) {
    SCOPED_TRACE(::testing::Message() << std::hex << PF);
    const Flat<PF> input = pattern<PF>(37, 29);
    BlurSetup setup;
    // The radius itself is above 0 and the weights bring it to 0. The one-pixel mask then gives
    // the pixel itself, and the fade factor is 20 * 0.05 = 1, so the coarser level adds nothing.
    setup.radiusPixels = 30.0;
    setup.weight = [](int, int, const Vec2i&) { return 0.0f; };
    setup.gamma = 2.2f;
    const Flat<PF> out = blur<PF>(inputsOf(input, setup), setup);
    constexpr int n = lumo::filtering::scalingtest::kChannels<PF>;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < n; ++c) {
                // The fourth sample does not go through the curve and back, so it has to match
                // exactly.
                if (c == 3) {
                    ASSERT_EQ(unitOf<PF>(out.at(x, y, c)), unitOf<PF>(input.at(x, y, c)))
                        << x << "," << y;
                } else {
                    ASSERT_NEAR(unitOf<PF>(out.at(x, y, c)), unitOf<PF>(input.at(x, y, c)),
                                tolerance)
                        << x << "," << y << " sample " << c;
                }
            }
        }
    }
}

TEST(BokehBlur, EveryFormatRoundTripsWithoutBlur) {
    // 8-bit formats may be off by one step, with a little slack for the comparison; half floats
    // get a wider bound than 16-bit and float samples.
    expectRoundTrip<im::PfR8>(1.01 / 255);
    expectRoundTrip<im::PfR16>(2e-4);
    expectRoundTrip<im::PfR16F>(2e-3);
    expectRoundTrip<im::PfR32F>(2e-4);
    expectRoundTrip<im::PfRGB8>(1.01 / 255);
    expectRoundTrip<im::PfRGB16>(2e-4);
    expectRoundTrip<im::PfRGB16F>(2e-3);
    expectRoundTrip<im::PfRGB32F>(2e-4);
    expectRoundTrip<im::PfRGBA8>(1.01 / 255);
    expectRoundTrip<im::PfRGBA16>(2e-4);
    expectRoundTrip<im::PfRGBA16F>(2e-3);
    expectRoundTrip<im::PfRGBA32F>(2e-4);
    // Reversed 8-bit: the degamma image keeps the memory order, and so does the result.
    expectRoundTrip<im::PfBGRA8>(1.01 / 255);
}

TEST(BokehBlur, StoredValuesOutsideTheRangesAreLimited) {
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(40, 30);
    BlurSetup setup;
    // Sets "radius" directly, as its limit is what is tested here. 0.1 over 40 x 30 means 5 pixels
    // at full weight.
    setup.rawRadius = true;
    setup.radius = 0.1f;
    setup.type = 2;
    // Weights below 0, above 1 and not a number read as 0, 1 and 0.
    setup.weight = [](int x, int y, const Vec2i&) {
        const float values[4] = {-3.0f, 7.0f, NAN, 0.4f};
        // The value changes every 3 columns and every 2 rows, so limited and ordinary weights lie
        // side by side under the same mask.
        return values[(x / 3 + y / 2) % 4];
    };
    const Inputs wild = inputsOf(input, setup);
    const Flat<im::PfRGB16> limited = blur<im::PfRGB16>(wild, setup);
    BlurSetup tame = setup;
    tame.weight = [](int x, int y, const Vec2i&) {
        const float values[4] = {0.0f, 1.0f, 0.0f, 0.4f};
        return values[(x / 3 + y / 2) % 4];
    };
    // The inputs are rebuilt because the weights are part of them; the image and the shape come
    // out the same.
    EXPECT_EQ(limited.samples, blur<im::PfRGB16>(inputsOf(input, tame), tame).samples);
    // A "radius" above 0.1 blurs like 0.1; a "gamma" of 0 (finite, so stored) like 0.25.
    BlurSetup far = tame;
    far.radius = 0.5f;
    // The same inputs serve both runs, since "radius" goes to the blur alone.
    const Inputs tameInputs = inputsOf(input, tame);
    EXPECT_EQ(blur<im::PfRGB16>(tameInputs, far).samples,
              blur<im::PfRGB16>(tameInputs, tame).samples);
    BlurSetup flat = tame;
    flat.gamma = 0.25f;
    // Both runs use the degamma image made with 0.25, so only the blur sees the gamma of 0.
    const Inputs flatInputs = inputsOf(input, flat);
    BlurSetup zeroGamma = flat;
    zeroGamma.gamma = 0.0f;
    // Capture begins after the inputs are built, so the messages counted come from the blurs
    // below.
    LogCapture log;
    EXPECT_EQ(blur<im::PfRGB16>(flatInputs, zeroGamma).samples,
              blur<im::PfRGB16>(flatInputs, flat).samples);
    EXPECT_GE(log.count("gamma >= 0.25f && gamma <= 4.f"), 1);
    // A full-resolution size of 0 is reported and taken as level 0's.
    BlurSetup zeroSize = tame;
    // blur() then sends 0 for both sides while still deriving "radius" from the real size, so a
    // correct fallback gives the same samples.
    zeroSize.zeroOriginalSize = true;
    EXPECT_EQ(blur<im::PfRGB16>(tameInputs, zeroSize).samples,
              blur<im::PfRGB16>(tameInputs, tame).samples);
    EXPECT_GE(log.count("originalWidth != 0.f && originalHeight != 0.f"), 1);
}

// The fronts leave the full-resolution size at 0, so a report per tile or per input rectangle
// would flood the log of every ordinary render.
TEST(BokehBlur, AZeroFullResolutionSizeIsReportedOncePerFilter) {
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(70, 50);
    BlurSetup setup;
    setup.radiusPixels = 6.0;
    // Small tiles make 5 x 4 = 20 of them on level 0 alone, so a report per tile would be far
    // above the count of 1.
    setup.tile = Vec2i(16, 16);
    setup.zeroOriginalSize = true;
    const Inputs inputs = inputsOf(input, setup);
    LogCapture log;
    blur<im::PfRGB16>(inputs, setup);
    // Exactly one, where the test above accepts more. blur() creates one filter per call, so a
    // second call would add a report of its own.
    EXPECT_EQ(log.count("originalWidth != 0.f && originalHeight != 0.f"), 1);
}

TEST(BokehBlur, EmptyOrForeignDezorazaRowsKeepThePixel) {
    // A shape image whose rows hold no pixel, or only records beyond their radius: every mean
    // is the pixel itself, as with rows of the centre pixel alone, instead of a division by
    // zero or a read past the running sums.
    const Flat<im::PfRGB16> input = pattern<im::PfRGB16>(30, 20);
    BlurSetup setup;
    setup.radiusPixels = 12.5;
    setup.originalHeight = 4000.0f;
    setup.gamma = 1.0f;
    Inputs in = inputsOf(input, setup);
    // One row per radius from 0 to 20, which is why there are 21.
    Flat<im::PfRGB32> foreign(512, 21);
    Flat<im::PfRGB32> centre(512, 21);
    for (int r = 0; r < 21; ++r) {
        // The first record of row r lies at r + 1, just outside the radius, and runs from -1000 to
        // 1000. That is 2001 pixels, the number written beside 4242. Negative values are stored
        // wrapped around in unsigned samples.
        foreign.at(0, r, 0) = uint32_t(r + 1);
        foreign.at(0, r, 1) = uint32_t(-1000);
        foreign.at(0, r, 2) = 1000;
        foreign.at(1, r, 0) = 4242;
        foreign.at(1, r, 1) = 2001;
        // The comparison image keeps its first record as created and puts a count of 1 beside
        // 4242, for the centre pixel alone.
        centre.at(1, r, 0) = 4242;
        centre.at(1, r, 1) = 1;
    }
    // Row 3 stands for a row without pixels: 4242 comes in its first record, with a count of 0.
    foreign.at(0, 3, 0) = 4242;
    foreign.at(0, 3, 1) = 0;
    // Only the shape is swapped between the two runs. Image, degamma and weights stay the same, so
    // a difference could come from nothing else.
    in.dezoraza = ImagePyramid::createSingle(toImage<im::PfRGB32>(foreign, 512));
    const Flat<im::PfRGB16> out = blur<im::PfRGB16>(in, setup);
    in.dezoraza = ImagePyramid::createSingle(toImage<im::PfRGB32>(centre, 512));
    EXPECT_EQ(out.samples, blur<im::PfRGB16>(in, setup).samples);
}

TEST(BokehBlur, FiltersDeclareTheirSourcesAndParameters) {
    const SharedFilter cpu = BokehBlurCPU::create(false);
    {
        const auto f = cpu->readLock();
        // Six degamma slots, six weight slots, the image and the shape. An ASSERT, because the
        // lookups by index below need that many sources.
        ASSERT_EQ(f->sourceCount(), 14u);
        EXPECT_EQ(f->sourceName(0), Filter::String("inputImageDegamma"));
        EXPECT_EQ(f->sourceName(5), Filter::String("inputImageDegamma_level_5"));
        EXPECT_EQ(f->sourceName(6), Filter::String("inputImageRadius"));
        EXPECT_EQ(f->sourceName(7), Filter::String("inputImageRadius_level_1"));
        EXPECT_EQ(f->sourceName(12), Filter::String("inputImageCurrentScale"));
        EXPECT_EQ(f->sourceName(13), Filter::String("inputImageDezoraza"));
        // Level 0 carries the plain name without a suffix, so a name with _level_0 must be
        // unknown.
        EXPECT_EQ(f->sourceIndex(Filter::String("inputImageDegamma_level_0")), -1);
        EXPECT_EQ(f->parameterCount(), 4);
        EXPECT_EQ(f->parameterName(0), Filter::String("radius"));
        EXPECT_EQ(f->parameterName(1), Filter::String("gamma"));
    }
    LogCapture log;
    EXPECT_FALSE(cpu->writeLock()->createResultImage({}));
    EXPECT_FALSE(cpu->writeLock()->createResultImagePyramid({}));
    // Both calls return null instead of failing later, and the message about the source count
    // appears once between them.
    EXPECT_EQ(log.count("sources.size() == 2 * multiScaleLevels + 2"), 1);
}

// The front filters' result level `level` for one input (and a weight pyramid for the
// texture front).
template <RawPixelFormat PF>
Flat<PF> frontResult(const ImagePyramidPtr& result, int level) {
    return toFlat<PF>(lumo::filtering::computeImage(result->level(level)));
}

// Gives one front the values that inputsOf and blur() spread over three filters. It sets no
// "radius_mode", so callers that need one add it themselves.
void setFront(const SharedFilter& front, const BlurSetup& setup, const Vec2i& size) {
    auto f = front->writeLock();
    f->setParameter(Filter::String("radius"), radiusOf(setup, size));
    f->setParameter(Filter::String("gamma"), setup.gamma);
    const Vec2i full = originalSize(setup, size);
    f->setParameter(Filter::String("originalWidth"), full.x);
    f->setParameter(Filter::String("originalHeight"), full.y);
    f->setParameter(Filter::String("dezorazaType"), float(setup.type));
    f->setParameter(Filter::String("dezorazaRotation"), setup.rotation);
    f->setParameter(Filter::String("dezorazaParameter"), setup.parameter);
}

TEST(BokehBlurFronts, DeclareTheirSourcesAndParameters) {
    struct Case {
        SharedFilter filter;
        uint64_t sources;
        int parameters;
    };
    // The order matters, as cases[1] and cases[2] are used by position below.
    const Case cases[] = {
        {BokehBlur::create(false), 14, 4},
        {Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(false)), 1, 18},
        {Filter::makeSharedFilter(new lumo::filtering::BokehBlurByTexture(false)), 2, 7},
    };
    for (const Case& c : cases) {
        const auto f = c.filter->readLock();
        EXPECT_EQ(f->sourceCount(), c.sources);
        EXPECT_EQ(f->parameterCount(), c.parameters);
    }
    const char* order[] = {"radius_mode",
                           "centerX",
                           "centerY",
                           "alpha",
                           "innerRadiusX",
                           "innerRadiusY",
                           "outerRadiusFactor",
                           "upperRadiusPositive",
                           "lowerRadiusPositive",
                           "upperRadiusNegative",
                           "lowerRadiusNegative",
                           "gamma",
                           "radius",
                           "originalWidth",
                           "originalHeight",
                           "dezorazaType",
                           "dezorazaRotation",
                           "dezorazaParameter"};
    const auto byParameters = cases[1].filter->readLock();
    // Names are checked by index, so inserting or moving a parameter breaks this even when the
    // count still fits.
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(byParameters->parameterName(i), Filter::String(order[i])) << i;
    }
    const auto byTexture = cases[2].filter->readLock();
    // The texture front has seven parameters, as many as the list above has from "gamma" on; the
    // first and the last name are checked.
    EXPECT_EQ(byTexture->parameterName(0), Filter::String("gamma"));
    EXPECT_EQ(byTexture->parameterName(6), Filter::String("dezorazaParameter"));
}

TEST(BokehBlurFronts, RadiusZeroPassesTheInputThrough) {
    const Flat<im::PfRGB8> input = pattern<im::PfRGB8>(48, 36);
    const ImagePyramidPtr image = lumo::filtering::createImagePyramid(
        toImage<im::PfRGB8>(input, 16), lumo::filtering::Progress(), 1.0f, 1.0f);
    const SharedFilter front =
        Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(false));
    {
        auto f = front->writeLock();
        // "radius" is left unset on purpose: the default alone must already pass the input
        // through.
        f->setParameter(Filter::String("radius_mode"), 2.0f);
        f->setParameter(Filter::String("originalWidth"), 48.0f);
        f->setParameter(Filter::String("originalHeight"), 4000.0f);
    }
    const ImagePyramidPtr result = front->writeLock()->createResultImagePyramid({image});
    ASSERT_EQ(result->levelCount(), image->levelCount());
    const Flat<im::PfRGB8> level1 =
        toFlat<im::PfRGB8>(lumo::filtering::computeImage(image->level(1)));
    EXPECT_EQ(frontResult<im::PfRGB8>(result, 0).samples, input.samples);
    EXPECT_EQ(frontResult<im::PfRGB8>(result, 1).samples, level1.samples);
    // The same result images follow the radius there and back.
    front->writeLock()->setParameter(Filter::String("radius"), 0.05f);
    // 0.05 is half of 0.1, so the radius is an eighth of a tenth of the diagonal: about 400 / 8 =
    // 50 pixels, far too much to leave the image unchanged.
    EXPECT_NE(frontResult<im::PfRGB8>(result, 0).samples, input.samples);
    front->writeLock()->setParameter(Filter::String("radius"), 0.0f);
    // Going back to 0 must give the input again exactly, so no blurred tiles may be served from
    // the earlier state.
    EXPECT_EQ(frontResult<im::PfRGB8>(result, 0).samples, input.samples);
}

TEST(BokehBlurFronts, FeedTheBlurAsItsSourcesSay) {
    // The texture front with its own weights, and the parameter front's whole-image mode,
    // give what the blur computes from the same pyramids; "gamma" reaches both the degamma
    // filter and the blur.
    const Flat<im::PfRGBA16> input = pattern<im::PfRGBA16>(70, 50);
    BlurSetup setup;
    setup.type = 7;
    setup.rotation = 15.0f;
    setup.parameter = 0.4f;
    setup.radiusPixels = 60.0;
    setup.originalHeight = 4000.0f;
    setup.gamma = 1.8f;
    const Inputs in = inputsOf(input, setup);
    const Vec2i size(70, 50);
    // Computed from hand-built sources with weight 1 throughout, this is what the whole-image mode
    // has to reproduce bit for bit.
    const Flat<im::PfRGBA16> direct = blur<im::PfRGBA16>(in, setup);

    const SharedFilter byParameters =
        Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(true));
    setFront(byParameters, setup, size);
    byParameters->writeLock()->setParameter(Filter::String("radius_mode"), 2.0f);
    const ImagePyramidPtr fromParameters =
        byParameters->writeLock()->createResultImagePyramid({in.image});
    EXPECT_EQ(frontResult<im::PfRGBA16>(fromParameters, 0).samples, direct.samples);

    // A weight that differs in x and y and varies over the image would expose swapped or constant
    // weights. The lambda is read by inputsOf, so the inputs have to be built after this line.
    setup.weight = [](int x, int y, const Vec2i& s) { return float(x * y) / float(s.x * s.y); };
    const Inputs shaped = inputsOf(input, setup);
    const SharedFilter byTexture =
        Filter::makeSharedFilter(new lumo::filtering::BokehBlurByTexture(true));
    setFront(byTexture, setup, size);
    // The weight pyramid is the second source; degamma and shape are left to the front.
    const ImagePyramidPtr fromTexture =
        byTexture->writeLock()->createResultImagePyramid({shaped.image, shaped.weights});
    EXPECT_EQ(frontResult<im::PfRGBA16>(fromTexture, 0).samples,
              blur<im::PfRGBA16>(shaped, setup).samples);
    // The inputs do not depend on the level, so they are used again; the front's level 1 comes
    // from the result pyramid made above.
    setup.level = 1;
    EXPECT_EQ(frontResult<im::PfRGBA16>(fromTexture, 1).samples,
              blur<im::PfRGBA16>(shaped, setup).samples);
}

}  // namespace bokehblurtest
