/*
 * Holds the GPU blend graph to the CPU graph, first by its declarations and then by its pictures.
 * The plain tests read parameter lists, uploaded shader values and the curve table. The fixture
 * tests build one graph of each kind, give both the same settings and compare the 16-bit samples,
 * with the GPU side rendered through onWorker. Small differences in level are allowed for ordinary
 * pictures, none for the inking view, and a small share of differing samples for clipping marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "filters/tests/GPUFilterFixture.h"
#include "plugin/kelda/src/common4allHosts/backend/response.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterGPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterGPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::ShaderFilterBase;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// The value a shader property of `filter` uploads now.
float property(const SharedFilter& filter, const char* uniform) {
    // The snapshot supplies both the current value and the data a conversion may look at, so
    // handles and settings changed after this point do not count.
    const FilterDataPtr data = filter->readLock()->dataSnapshot();
    auto* shader = dynamic_cast<ShaderFilterBase*>(filter->writeLock().get());
    for (const ShaderFilterBase::UniformProperty& p : shader->uniformProperties()) {
        if (p.uniform == String(uniform)) {
            // Only the first component is filled in; a parameter without values is passed on as 0.
            ShaderFilterBase::Values v{0.0f, 0.0f, 0.0f, 0.0f};
            if (const float* current = data->parameterValues(p.parameter)) {
                v[0] = current[0];
            }
            return p.conversion ? p.conversion(v, nullptr, data)[0] : v[0];
        }
    }
    // ADD_FAILURE does not leave the function, so a value is still needed; -1 equals none of the
    // values the tests expect.
    ADD_FAILURE() << "no property " << uniform;
    return -1.0f;
}

TEST(DisplayFilterGPU, DeclaresTheTwinsInputsAndCountsPointsAsTheTablesDo) {
    const SharedFilter display = DisplayFilterGPU::create(false);
    {
        const auto f = display->writeLock();
        EXPECT_EQ(f->sourceCount(), 10);
        EXPECT_EQ(f->parameterCount(), 21);
        EXPECT_EQ(f->handleParameterCount(), 2);
        EXPECT_EQ(f->maxHandleCount(), 64u);
        EXPECT_EQ(f->parameterValues(String("blackPoint"))[0], 0.25f);
        EXPECT_EQ(f->parameterValues(String("whitePoint"))[0], 0.35f);
        EXPECT_EQ(f->parameterValues(String("cpGlobalStrength"))[0], 0.5f);
        // NaN is unequal even to itself, so this default can only be tested with isnan.
        EXPECT_TRUE(std::isnan(f->parameterValues(f->parameterName(19))[0]));
    }
    EXPECT_EQ(property(display, "activeControlPointCount"), 0.0f);
    EXPECT_EQ(property(display, "showInkingMask"), 0.0f);

    // The tables hold rows for points whose "activated" truncates to a non-zero value, and none
    // while all points are disabled: the program walks that many rows, never more.
    struct Case {
        // One control point is added for each value in the list.
        std::vector<float> activated;
        float disabled;
        float rows;
    };
    // In the second case 0.5 truncates to 0 and drops out, leaving 2 rows of 3 points. In the
    // third both points are on, but the disabling switch brings the count to 0.
    for (const Case& c : {Case{{1, 0, 1}, 0, 2}, Case{{1, 0.5f, 1}, 0, 2}, Case{{1, 1}, 1, 0},
                          Case{{0.5f}, 0, 0}}) {
        // A new filter for each case, so that points do not pile up from one to the next.
        const SharedFilter f = DisplayFilterGPU::create(false);
        for (float a : c.activated) {
            auto locked = f->writeLock();
            locked->setHandleParameter(locked->addHandle(), String("activated"), a);
        }
        setValue(f, "disableAllControlPoints", c.disabled);
        EXPECT_EQ(property(f, "activeControlPointCount"), c.rows) << c.activated.size();
    }

    // A forced inking view shows even with every point disabled and none placed.
    setValue(display, "globalInking", 2.0f);
    setValue(display, "disableAllControlPoints", 1.0f);
    EXPECT_EQ(property(display, "showInkingMask"), 1.0f);
}

TEST(LUTForDisplayFilterGPU, HoldsTheDisplayCurvePointByPoint) {
    const SharedFilter lut = LUTForDisplayFilterGPU::create();
    // The table is made without input images.
    const Flat<PfRGBA32F> table = toFlat<PfRGBA32F>(resultOf(lut, {}));
    ASSERT_EQ(table.width, 256);
    ASSERT_EQ(table.height, 1);
    for (int x = 0; x < 256; ++x) {
        // The first channel holds the position, 0 at the first entry and 1 at the last; the second
        // holds the curve, which must equal the source array bit for bit.
        EXPECT_NEAR(table.at(x, 0, 0), float(x) / 255.0f, 1e-6f) << x;
        EXPECT_EQ(table.at(x, 0, 1), kDisplayResponseCurve[x].y) << x;
        if (x > 0) {
            // The curve has to rise strictly: two equal neighbours fail as well.
            EXPECT_GT(table.at(x, 0, 1), table.at(x - 1, 0, 1)) << x;
        }
    }
    EXPECT_EQ(table.at(255, 0, 1), 1.0f);
    // A fixed value near the middle pins the curve itself, since the comparison above would follow
    // any change to the array.
    EXPECT_NEAR(table.at(128, 0, 1), 0.81265f, 1e-5f);
}

// Compares names by position, not as sets. The fatal count checks protect the loops from running
// past the shorter list, but they only leave this helper: the calling test goes on.
void expectSameLists(const SharedFilter& a, const SharedFilter& b) {
    const auto fa = a->writeLock();
    const auto fb = b->writeLock();
    ASSERT_EQ(fa->sourceCount(), fb->sourceCount());
    for (int i = 0; i < fa->sourceCount(); ++i) {
        EXPECT_EQ(fa->sourceName(i), fb->sourceName(i)) << i;
    }
    ASSERT_EQ(fa->parameterCount(), fb->parameterCount());
    for (int i = 0; i < fa->parameterCount(); ++i) {
        EXPECT_EQ(fa->parameterName(i), fb->parameterName(i)) << i;
    }
    ASSERT_EQ(fa->handleParameterCount(), fb->handleParameterCount());
    for (int i = 0; i < fa->handleParameterCount(); ++i) {
        EXPECT_EQ(fa->handleParameterName(i), fb->handleParameterName(i)) << i;
    }
    EXPECT_EQ(fa->maxHandleCount(), fb->maxHandleCount());
}

TEST(BlendFilterGPU, ListsWhatTheCPUGraphLists) {
    const GraphInputs in;
    const ImagePtr full = lumo::filtering::kit::toImage(in.hdr, 64);
    const SharedFilter gpu = BlendFilterGPU::create(full);
    expectSameLists(BlendFilterCPU::create(full), gpu);
    {
        // Absolute values are checked as well, because two lists that changed in the same way
        // would still agree with each other.
        const auto f = gpu->writeLock();
        EXPECT_EQ(f->parameterCount(), 47);
        EXPECT_EQ(f->parameterName(26), String("debug"));
        EXPECT_EQ(f->parameterValues(String("cpGlobalStrength"))[0], 0.5f);
    }
    // Either flag gives the same switching filter over the two.
    for (bool flag : {false, true}) {
        expectSameLists(BlendFilter::create(full, flag), gpu);
    }
}

// The GPU graph against the CPU graph on llvmpipe: the display program forms its masks and its
// picture from the same tables and images as the CPU filters.
class BlendFilterGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// A colour image of lightness 0.02 .. 1.2 with opponent channels of either sign.
GraphInputs colourInputs() {
    GraphInputs in;
    for (int y = 0; y < kGH; ++y) {
        for (int x = 0; x < kGW; ++x) {
            // The last column stays just below 1.2, and the middle one is at 0.61, so the picture
            // holds shadows as well as values above 1.
            const float l = 0.02f + 1.18f * float(x) / float(kGW);
            in.hdr.at(x, y, 0) = l;
            // The two opponent channels vary along different diagonals, so colour changes
            // independently of lightness.
            in.hdr.at(x, y, 1) = 0.3f * std::sin(0.11f * float(x + 3 * y));
            in.hdr.at(x, y, 2) = 0.25f * std::cos(0.07f * float(2 * x - y));
        }
    }
    return in;
}

// Settings build up on the same two graphs from step to step, so the order matters. Points and
// sliders stay in force to the end, while each special view is switched off again before the next
// step.
TEST_F(BlendFilterGPUTest, GivesTheCPUGraphsPicture) {
    lumo::testkit::usePool(4);
    const GraphInputs in = colourInputs();
    const ImagePtr full = lumo::filtering::kit::toImage(in.hdr, 64);
    const SharedFilter cpu = BlendFilterCPU::create(full);
    const SharedFilter gpu = BlendFilterGPU::create(full);
    for (const SharedFilter& g : {cpu, gpu}) {
        setValue(g, "crossScaleOriginalWidth", float(kGW));
        setValue(g, "crossScaleOriginalHeight", float(kGH));
    }
    // Every change goes through here so that the two graphs never differ in their settings.
    const auto both = [&](const std::function<void(const SharedFilter&)>& change) {
        change(cpu);
        change(gpu);
    };
    // Asserts the largest difference in 16-bit levels, or (for marks that a level toggles) the
    // share of samples that differ at all.
    const auto compare = [&](const char* what, int tile, int allowed,
                             double share = 0.0) -> std::vector<uint16_t> {
        SCOPED_TRACE(what);
        const std::vector<uint16_t> expected =
            toFlat<PfRGB16>(resultOf(cpu, in.sources(tile))).samples;
        std::vector<uint16_t> got;
        onWorker([&] { got = toFlat<PfRGB16>(resultOf(gpu, in.sources(tile))).samples; });
        EXPECT_EQ(got.size(), expected.size());
        // A lambda that returns a value cannot use the fatal ASSERT macros, so a size mismatch is
        // recorded above and then left by hand, before the loop indexes both vectors.
        if (got.size() != expected.size()) {
            return got;
        }
        int worst = 0;
        size_t off = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = std::abs(int(got[i]) - int(expected[i]));
            worst = std::max(worst, d);
            off += d > 0 ? 1 : 0;
        }
        std::printf("blend GPU/CPU %-28s tile %3d: largest difference %d levels, %zu of %zu\n",
                    what, tile, worst, off, got.size());
        // With a share given, the limit in levels is ignored: a mark that flips changes a sample
        // by a large step even if the underlying values were one level apart.
        if (share > 0.0) {
            EXPECT_LE(double(off), share * double(got.size()));
        } else {
            EXPECT_LE(worst, allowed);
        }
        return got;
    };
    // Two levels out of 65535 leave room for rounding differences between the two implementations.
    const int kLevels = 2;
    const std::vector<uint16_t> plain = compare("no points", 64, kLevels);
    // Tiles of 37 put the borders of the inputs at other places than those of the HDR image, which
    // keeps its tiles of 64.
    compare("no points", 37, kLevels);

    // Two points, one of them inked, and one switched off with 0.5.
    both([](const SharedFilter& g) {
        auto f = g->writeLock();
        const int64_t a = f->addHandle();
        f->setHandleParameter(a, String("center"), 0.3f, 0.4f);
        f->setHandleParameter(a, String("diameter"), 0.1f);
        f->setHandleParameter(a, String("saturation"), 1.0f);
        f->setHandleParameter(a, String("temperature"), 0.9f);
        f->setHandleParameter(a, String("structure"), 0.8f);
        f->setHandleParameter(a, String("inking"), 1.0f);
        const int64_t b = f->addHandle();
        f->setHandleParameter(b, String("center"), 0.8f, 0.6f);
        f->setHandleParameter(b, String("diameter"), 0.2f);
        f->setHandleParameter(b, String("blacks"), 0.1f);
        f->setHandleParameter(b, String("whites"), 0.9f);
        f->setHandleParameter(b, String("tint"), 0.2f);
        const int64_t c = f->addHandle();
        f->setHandleParameter(c, String("center"), 0.5f, 0.5f);
        // 0.5 truncates to 0, so this point is off. It sits in the centre with saturation 0, where
        // it would show if only one graph counted it.
        f->setHandleParameter(c, String("activated"), 0.5f);
        f->setHandleParameter(c, String("saturation"), 0.0f);
    });
    // The picture must also differ from the one without points; otherwise two graphs that both
    // ignored them would pass.
    EXPECT_NE(compare("points", 64, kLevels), plain);
    // Display tiles smaller than the image, cut across the inputs' tiles.
    const lumo::math::Vec2i gpuTile = lumo::imaging::preferredGPUTileSize();
    lumo::imaging::setPreferredGPUTileSize(lumo::math::Vec2i(48, 32));
    compare("points, 48 x 32 GPU tiles", 29, kLevels);
    // The preferred size is not part of the graphs, so it is put back by hand for the steps that
    // follow.
    lumo::imaging::setPreferredGPUTileSize(gpuTile);
    both([](const SharedFilter& g) { setValue(g, "globalInking", 2.0f); });
    const std::vector<uint16_t> ink = compare("inking view", 64, 0);
    // Two black masks would match perfectly, so the brightest sample shows that something was
    // inked.
    EXPECT_GT(*std::max_element(ink.begin(), ink.end()), 30000);
    both([](const SharedFilter& g) { setValue(g, "globalInking", 0.0f); });
    both([](const SharedFilter& g) {
        setValue(g, "contrast", 0.8f);
        setValue(g, "blackPoint", 0.7f);
        setValue(g, "whitePoint", 0.1f);
        setValue(g, "ec", 0.65f);
    });
    compare("sliders", 64, kLevels);
    // Both modes are compared with the points and sliders from above still set; the step after the
    // loop returns to 0.
    for (const float mode : {1.0f, 2.0f}) {
        both([&](const SharedFilter& g) { setValue(g, "showPureHDR", mode); });
        compare(mode == 1.0f ? "pure HDR" : "linear HDR", 64, kLevels);
    }
    both([](const SharedFilter& g) {
        setValue(g, "showPureHDR", 0.0f);
        setValue(g, "showClippedShadows", 1.0f);
        setValue(g, "showClippedHighlights", 1.0f);
    });
    // At most 0.5 percent of the samples may differ, which is 5 in 1,000; the 0 before it has no
    // effect.
    compare("clipping marks", 64, 0, 0.005);
    both([](const SharedFilter& g) {
        setValue(g, "showClippedShadows", 0.0f);
        setValue(g, "showClippedHighlights", 0.0f);
    });

    // As many points as the tables hold: the program walks all 63 active rows, no more.
    both([](const SharedFilter& g) {
        auto f = g->writeLock();
        // 61 new points join the 3 from above to reach the maximum of 64, and the one switched off
        // leaves 63 active.
        for (int k = 0; k < 61; ++k) {
            const int64_t id = f->addHandle();
            // Centres lie on a lattice of eighths, filled row by row: the last one, k = 60, is at
            // 4/8, 7/8.
            f->setHandleParameter(id, String("center"), float(k % 8) / 8.0f, float(k / 8) / 8.0f);
            f->setHandleParameter(id, String("diameter"), 0.05f);
            f->setHandleParameter(id, String("whites"), float(k % 5) / 4.0f);
        }
        EXPECT_EQ(f->handleCount(), 64u);
    });
    compare("64 points", 64, kLevels);
}

// Samples that are not a number or huge in the HDR image (and so in the points' chroma) give the
// CPU's picture on the GPU too.
TEST_F(BlendFilterGPUTest, NaNAndHugeSamplesGiveTheCPUsPicture) {
    lumo::testkit::usePool(2);
    GraphInputs in = colourInputs();
    // Lightness and opponent channels are spoiled at separate pixels, so each case stands alone.
    // This has to happen before the HDR image is made from these samples below.
    in.hdr.at(10, 10, 0) = std::nanf("");
    in.hdr.at(20, 10, 1) = std::nanf("");
    in.hdr.at(30, 10, 0) = 1e30f;
    in.hdr.at(40, 10, 2) = -1e30f;
    const ImagePtr full = lumo::filtering::kit::toImage(in.hdr, 64);
    const SharedFilter cpu = BlendFilterCPU::create(full);
    const SharedFilter gpu = BlendFilterGPU::create(full);
    for (const SharedFilter& g : {cpu, gpu}) {
        setValue(g, "crossScaleOriginalWidth", float(kGW));
        setValue(g, "crossScaleOriginalHeight", float(kGH));
        auto f = g->writeLock();
        const int64_t id = f->addHandle();
        // The point lies near the top, like the spoiled pixels in row 10, and changes saturation,
        // so that chroma takes part in the result.
        f->setHandleParameter(id, String("center"), 0.2f, 0.1f);
        f->setHandleParameter(id, String("diameter"), 0.1f);
        f->setHandleParameter(id, String("saturation"), 0.9f);
    }
    const std::vector<uint16_t> expected = toFlat<PfRGB16>(resultOf(cpu, in.sources(64))).samples;
    std::vector<uint16_t> got;
    onWorker([&] { got = toFlat<PfRGB16>(resultOf(gpu, in.sources(64))).samples; });
    // Here the fatal form is possible, and it keeps the loop from reading past the shorter vector.
    ASSERT_EQ(got.size(), expected.size());
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        worst = std::max(worst, std::abs(int(got[i]) - int(expected[i])));
    }
    // The limit is the same 2 levels as for ordinary pictures: spoiled samples get no extra
    // tolerance.
    EXPECT_LE(worst, 2);
}

}  // namespace
