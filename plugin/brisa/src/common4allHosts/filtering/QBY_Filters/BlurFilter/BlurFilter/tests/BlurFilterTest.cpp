#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"
#include "lbase/lbase2stdlibWrapper/DataTiles.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurAndBlendFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurPlan.h"

namespace blur_test {
namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::math::Vec2i;
namespace kit = lumo::filtering::kit;
using String = lumo::filtering::FilterData::String;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One channel of an image in doubles, row after row.
struct Plane {
    int w = 0;
    int h = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[size_t(y) * w + x]; }
};

template <lumo::imaging::RawPixelFormat PF>
Plane channelOf(const Flat<PF>& flat, int c) {
    Plane p{flat.width, flat.height, {}};
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            p.v.push_back(double(flat.at(x, y, c)));
        }
    }
    return p;
}

// One separable pass along rows (or columns, transposed in and out).
template <class Row>
Plane alongRows(const Plane& in, bool columns, Row row) {
    const int n = columns ? in.h : in.w;
    const int m = columns ? in.w : in.h;
    Plane out{in.w, in.h, std::vector<double>(in.v.size())};
    std::vector<double> line(n);
    std::vector<double> result(n);
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i) {
            line[i] = columns ? in.at(j, i) : in.at(i, j);
        }
        row(line, result);
        for (int i = 0; i < n; ++i) {
            out.v[columns ? size_t(i) * in.w + j : size_t(j) * in.w + i] = result[i];
        }
    }
    return out;
}

// The Gaussian of sigma with the edge pixels repeated, its kernel cut at 6 sigma.
Plane gaussian(const Plane& in, double sigma) {
    const int r = int(std::ceil(6.0 * sigma));
    std::vector<double> k(2 * r + 1);
    double sum = 0.0;
    for (int i = -r; i <= r; ++i) {
        sum += k[i + r] = std::exp(-double(i) * i / (2.0 * sigma * sigma));
    }
    const auto row = [&](const std::vector<double>& line, std::vector<double>& out) {
        const int n = int(line.size());
        for (int x = 0; x < n; ++x) {
            double s = 0.0;
            for (int i = -r; i <= r; ++i) {
                s += k[i + r] * line[std::min(std::max(x + i, 0), n - 1)];
            }
            out[x] = s / sum;
        }
    };
    return alongRows(alongRows(in, false, row), true, row);
}

// Three means over boxes of half-width `a`, each clipped to the image.
Plane threeBoxes(Plane p, int a) {
    const auto row = [&](const std::vector<double>& line, std::vector<double>& out) {
        const int n = int(line.size());
        for (int x = 0; x < n; ++x) {
            const int lo = std::max(x - a, 0);
            const int hi = std::min(x + a, n - 1);
            double s = 0.0;
            for (int i = lo; i <= hi; ++i) {
                s += line[i];
            }
            out[x] = s / (hi - lo + 1);
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        p = alongRows(alongRows(p, false, row), true, row);
    }
    return p;
}

int boxHalfWidth(double sigma) {
    int32_t border = 0;
    EXPECT_EQ(lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma), LB_ERROR_NONE);
    return border / 3;
}

struct Settings {
    float blurRadius = 0.1f;
    float absoluteRadius = 0.0f;
    float method = 2.0f;
};

template <class Kind = BlurFilterCPU16>
SharedFilter makeBlur(const Settings& s) {
    const SharedFilter filter = Filter::makeSharedFilter(new Kind());
    auto locked = filter->writeLock();
    locked->setParameter(String("blurRadius"), s.blurRadius);
    locked->setParameter(String("absoluteRadius"), s.absoluteRadius);
    locked->setParameter(String("largeSigmaMethod"), s.method);
    return filter;
}

template <lumo::imaging::RawPixelFormat Out = PfRGB16, lumo::imaging::RawPixelFormat In>
Flat<Out> blurred(const SharedFilter& filter, const Flat<In>& in, int tile = 64) {
    const ImagePtr out = filter->writeLock()->createResultImage({toImage(in, tile)});
    EXPECT_EQ(out->pixelFormat(), Out);
    return toFlat<Out>(out);
}

// The largest difference between a result channel and a reference, in steps of 16 bits.
double worstSteps(const Flat<PfRGB16>& out, int c, const Plane& reference) {
    double worst = 0.0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            worst = std::max(worst, std::abs(out.at(x, y, c) - reference.at(x, y)));
        }
    }
    return worst;
}

TEST(BlurPlanTest, SigmaPicksTheMethod) {
    const struct {
        Settings settings;
        Vec2i size;
        double sigma;
        BlurMethod method;
    } cases[] = {
        {{0.1f, 0.0f, 2.0f}, {3000, 2000}, 360.555, BlurMethod::Box},
        {{0.1f, 0.0f, 2.0f}, {300, 200}, 36.0555, BlurMethod::Recursive},
        {{0.0f, 0.0f, 2.0f}, {300, 200}, 0.0, BlurMethod::Copy},
        {{0.1f, 0.3f, 2.0f}, {300, 200}, 36.0555, BlurMethod::Recursive},
        {{0.1f, 0.3f, 2.0f}, {300, 200}, 36.0555, BlurMethod::Recursive},
        {{0.0f, 1.0f, 2.0f}, {300, 200}, 1.0, BlurMethod::Recursive},
        {{0.0f, 60.0f, 0.0f}, {300, 200}, 60.0, BlurMethod::Direct},
        {{0.0f, 60.0f, 1.0f}, {300, 200}, 60.0, BlurMethod::Box},
        {{0.0f, 60.0f, 3.0f}, {300, 200}, 60.0, BlurMethod::Cascade},
        // Beyond the cascade's 101 passes, and outside the declared methods: the box blur.
        {{0.0f, 400.0f, 3.0f}, {300, 200}, 400.0, BlurMethod::Box},
        {{0.0f, 60.0f, 7.0f}, {300, 200}, 60.0, BlurMethod::Box},
        {{0.0f, 60.0f, -1.0f}, {300, 200}, 60.0, BlurMethod::Box},
        {{0.0f, 60.0f, kNaN}, {300, 200}, 60.0, BlurMethod::Box},
        // A stored radius outside its range is taken at its end.
        {{5.0f, 0.0f, 2.0f}, {30, 40}, 50.0, BlurMethod::Box},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.settings.blurRadius << " "
                                          << k.settings.absoluteRadius << " " << k.settings.method);
        const SharedFilter filter = makeBlur(k.settings);
        const BlurPlan plan = planBlur(*filter->readLock()->dataSnapshot(), k.size);
        EXPECT_NEAR(plan.sigma, k.sigma, 1e-3);
        EXPECT_EQ(plan.method, k.method);
    }
}

// "absoluteRadius" of 1 or more switches the blur to it; less switches back.
TEST(BlurFilterTest, AnAbsoluteSigmaOfOneOrMoreTakesOver) {
    const SharedFilter filter = Filter::makeSharedFilter(new BlurFilterCPU16());
    const float steps[][2] = {{0.5f, 0.0f}, {1.0f, 1.0f}, {250.0f, 1.0f}, {0.2f, 0.0f}};
    for (const auto& step : steps) {
        filter->writeLock()->setParameter(String("absoluteRadius"), step[0]);
        EXPECT_EQ(filter->readLock()->parameterValues(String("useAbsoluteRadius"))[0], step[1])
            << step[0];
    }
}

// Every method against its double reference on a level wider than one of the blur's tiles:
// a seam between the tiles, a lost margin or an edge read wrongly shows as errors of thousands
// of steps. The bounds, in 16-bit steps, hold what each method's approximation gives on this
// pattern: the recursive Gaussian about 1,200 (its frequency response departs from the
// Gaussian's), the direct one at sigma 0.4 about 380 (three taps), the cascade about 380, the
// direct one at 55 about 37 (16-bit taps out of 255, the kernel cut at 599), the boxes half a
// step.
TEST(BlurFilterTest, EveryMethodMatchesItsReference) {
    const Flat<PfRGB16> in = kit::pattern<PfRGB16>(1100, 90);
    const struct {
        const char* name;
        Settings settings;
        bool box;
        double steps;
    } cases[] = {
        {"copy", {0.0f, 0.0f, 2.0f}, false, 0.0},
        {"direct", {0.0f, 0.4f, 2.0f}, false, 400.0},
        {"recursive", {0.0f, 6.0f, 2.0f}, false, 1300.0},
        {"box", {0.0f, 55.0f, 2.0f}, true, 1.0},
        {"box, three channels", {0.0f, 55.0f, 1.0f}, true, 1.0},
        {"cascade", {0.0f, 55.0f, 3.0f}, false, 400.0},
        {"direct, large", {0.0f, 55.0f, 0.0f}, false, 40.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Flat<PfRGB16> out = blurred(makeBlur(k.settings), in, 100);
        const double sigma = k.settings.absoluteRadius;
        for (int c = 0; c < 3; ++c) {
            const Plane source = channelOf(in, c);
            const Plane reference = sigma < 0.01 ? source
                                    : k.box      ? threeBoxes(source, boxHalfWidth(sigma))
                                                 : gaussian(source, sigma);
            EXPECT_LE(worstSteps(out, c, reference), k.steps) << "channel " << c;
        }
    }
}

// Large blurs keep the sixteen bits of a deep image: the 8-bit instance has 256 levels.
TEST(BlurFilterTest, SixteenBitBlursKeepTheirLevels) {
    Flat<PfRGB16> in(300, 4);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                in.at(x, y, c) = uint16_t(x < 150 ? 1000 + c : 1300 + c);
            }
        }
    }
    for (const float sigma : {6.0f, 55.0f}) {
        SCOPED_TRACE(sigma);
        const Flat<PfRGB16> out = blurred(makeBlur({0.0f, sigma, 2.0f}), in);
        int distinct = 0;
        for (int x = 1; x < in.width; ++x) {
            distinct += out.at(x, 0, 0) != out.at(x - 1, 0, 0);
        }
        // Between 1000 and 1300 an 8-bit blur has two levels to offer.
        EXPECT_GT(distinct, 20);
        // The 8-bit instance declares what it writes, whatever it reads.
        const ImagePtr eight = makeBlur<BlurFilterCPU8>({0.0f, sigma, 2.0f})
                                   ->writeLock()
                                   ->createResultImage({toImage(in, 64)});
        EXPECT_EQ(eight->pixelFormat(), PfRGB8);
    }
}

// Flat images stay flat at every size, 1 x 1 included, for the methods that keep their mean
// (the image base library's cascade moves a flat 16-bit image by up to 0.4 %).
TEST(BlurFilterTest, FlatImagesStayFlat) {
    for (const Vec2i& size : {Vec2i(1, 1), Vec2i(1, 7), Vec2i(1030, 2)}) {
        Flat<PfRGB16> in(size.x, size.y);
        for (size_t k = 0; k < in.samples.size(); ++k) {
            in.samples[k] = uint16_t(40000 + k % 3);
        }
        for (const Settings& s : {Settings{0.0f, 0.3f, 2.0f}, Settings{0.0f, 5.0f, 2.0f},
                                  Settings{0.0f, 80.0f, 2.0f}, Settings{0.0f, 80.0f, 0.0f}}) {
            SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << " sigma "
                                              << s.absoluteRadius << " method " << s.method);
            const Flat<PfRGB16> out = blurred(makeBlur(s), in, 16);
            int worst = 0;
            for (size_t k = 0; k < in.samples.size(); ++k) {
                worst = std::max(worst, std::abs(int(out.samples[k]) - int(in.samples[k])));
            }
            EXPECT_LE(worst, 1);
        }
    }
}

TEST(BlurFilterTest, SameBitsForEveryTilingAndThreadCount) {
    const Flat<PfRGB16> in = kit::pattern<PfRGB16>(1100, 40);
    for (const Settings& s : {Settings{0.0f, 5.0f, 2.0f}, Settings{0.0f, 60.0f, 2.0f}}) {
        SCOPED_TRACE(s.absoluteRadius);
        std::vector<uint16_t> first;
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            const std::vector<uint16_t> samples = blurred(makeBlur(s), in, tile.x).samples;
            if (first.empty()) {
                first = samples;
            }
            EXPECT_TRUE(kit::sameBits(samples, first));
        });
    }
}

// One channel blurred by the image base library's three boxes in a single call over the whole
// level, rounded to the nearest step: what the level blur gave before it ran in bands.
template <lumo::imaging::RawPixelFormat PF>
std::vector<double> libraryBoxes(const Flat<PF>& in, int c, double sigma) {
    using Data = lumo::imaging::ImageData<float, 1>;
    const lumo::util::SharedPtr<Data> plane = Data::create(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            plane->line(y)[x] = float(in.at(x, y, c));
        }
    }
    lbTile tile;
    lumo::lbwrap::createTileForImageData(plane, tile, 0, 0);
    lbTileSet* image = nullptr;
    lbTileSet* work = nullptr;
    EXPECT_EQ(lbCreateTileSetFromTile(&tile, &image), LB_ERROR_NONE);
    EXPECT_EQ(lbCreateIntegralImageTileSet(image, 512, 512, &work), LB_ERROR_NONE);
    EXPECT_EQ(lbGaussianBlurTileSetBoxFilter(&image->rect, image, work, nullptr, nullptr, sigma),
              LB_ERROR_NONE);
    lbDestroyTileSet(work);
    lbDestroyTileSet(image);
    std::vector<double> out;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const float v = plane->line(y)[x];
            const float top = float(std::numeric_limits<kit::Sample<PF>>::max());
            out.push_back(v > 0.0f ? std::min(std::floor(v + 0.5f), top) : 0.0);
        }
    }
    return out;
}

// The whole level blurred by `filter` against the single library call, at every thread count
// and input tiling.
template <lumo::imaging::RawPixelFormat PF>
void expectLibraryBits(const Flat<PF>& in, const SharedFilter& filter, double sigma) {
    std::vector<std::vector<double>> reference;
    for (int c = 0; c < 3; ++c) {
        reference.push_back(libraryBoxes(in, c, sigma));
    }
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        const Flat<PF> out = blurred<PF>(filter, in, tile.x);
        int differing = 0;
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    differing +=
                        double(out.at(x, y, c)) != reference[size_t(c)][size_t(y) * in.width + x];
                }
            }
        }
        EXPECT_EQ(differing, 0);
    });
}

// The level's boxes run in bands of rows and columns on the pool: every thread count and input
// tiling gives the single library call's samples exactly, in 8 and 16 bits, on a level whose
// bands come out uneven.
TEST(BlurFilterTest, BoxesInBandsKeepTheBitsOfOneLibraryCall) {
    expectLibraryBits(kit::pattern<PfRGB16>(333, 171), makeBlur({0.0f, 45.0f, 2.0f}), 45.0);
    expectLibraryBits(kit::pattern<PfRGB8>(333, 171), makeBlur<BlurFilterCPU8>({0.0f, 62.5f, 1.0f}),
                      62.5);
}

// The blur stage blurs in 16 bits whatever its input; the blur and blend mixes the input with
// its blur as the blend does, at the blend's rounding, and passes an absolute sigma on.
TEST(BlurFilterTest, CombinedFiltersBlurInSixteenBitsAndBlend) {
    const Flat<PfRGB8> in = kit::pattern<PfRGB8>(120, 80);
    const SharedFilter stage = Filter::makeSharedFilter(new BlurFilter());
    stage->writeLock()->setParameter(String("blurRadius"), 0.05f);
    const Flat<PfRGB16> blur = blurred(makeBlur({0.05f, 0.0f, 2.0f}), in);
    EXPECT_EQ(blurred(stage, in).samples, blur.samples);

    const SharedFilter both = Filter::makeSharedFilter(new BlurAndBlendFilter());
    {
        auto locked = both->writeLock();
        locked->setParameter(String("blurRadius"), 0.05f);
        locked->setParameter(String("blending"), 30.0f);
    }
    const Flat<PfRGB16> mixed = blurred(both, in);
    const float b = 0.3f;
    for (size_t k = 0; k < in.samples.size(); ++k) {
        const float s1 = float(in.samples[k]) / 255.0f;
        const float s2 = float(blur.samples[k]) / 65535.0f;
        ASSERT_EQ(mixed.samples[k], uint16_t((s2 * b + s1 * (1.0f - b)) * 65535.0f + 0.5f)) << k;
    }

    both->writeLock()->setParameter(String("absoluteRadius"), 3.0f);
    both->writeLock()->setParameter(String("blending"), 100.0f);
    EXPECT_EQ(blurred(both, in).samples, blurred(makeBlur({0.05f, 3.0f, 2.0f}), in).samples);
}

}  // namespace
}  // namespace blur_test
