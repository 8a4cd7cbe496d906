/*
 * Checks that the brightness change comes out the same on three routes: the kernel called directly
 * on whole-image tiles, the CPU filter under many tilings, and the GPU filter. BrightnessInputs
 * builds one set of synthetic planes, masks and records; kernelReference hands them straight to
 * computeBrightnessChanges, while sources() packs the same data as filter inputs. The CPU filter
 * must equal the kernel exactly and then serves as the reference for the GPU filter, which takes
 * no control-point masks and is compared within a tolerance. Two further tests pin defaults, names
 * and counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "filters/tests/GPUFilterFixture.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterGPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::math::Vec2i;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;
namespace lbwrap = lumo::lbwrap;

// Neither side is a multiple of 32: with 32-pixel tiles the picture needs 4 x 3 tiles, the last
// column 1 pixel wide (97 - 96) and the last row 7 high (71 - 64), so partial edge tiles are
// covered.
const int kBW = 97, kBH = 71;

struct BrightnessInputs {
    // lum, ulf, gauss, lsc, structure, sinter
    std::vector<Flat<PfR32F>> planes;
    Flat<PfRGBA8> cp0{kBW, kBH};
    Flat<PfRGBA32F> cp1{kBW, kBH};
    Flat<PfR32F> baw{10, 1};
    BrightnessInputs() {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            planes.push_back(logLuminance(kBW, kBH, seed));
        }
        // The masks vary from pixel to pixel, so a tile read at the wrong offset shows in the
        // result. Pixel 8 gets the cp0 bytes 101, 111, 121, 131 and, in channel 1 of cp1, -4 + 3 =
        // -1. That channel is a log luminance, which is why it lies outside the 0.45 to 0.51 of
        // the other three.
        for (int i = 0; i < kBW * kBH; ++i) {
            for (int j = 0; j < 4; ++j) {
                cp0.samples[size_t(4 * i + j)] = uint8_t(100 + 10 * j + i % 7);
                cp1.samples[size_t(4 * i + j)] = j == 1 ? -4.0f + float(i % 5) : 0.45f + 0.02f * j;
            }
        }
        // The first seven values must stay equal to the hdrBlackAndWhitePoints in kernelReference,
        // or filter and kernel would work from different points.
        const BAWRecord record{0, -8, -3, 2, -9, -4, 1, -7, -2.5f, 2.5f};
        record.writeToScanline(baw.samples.data());
    }
    // The CPU filter's source order: picture, statistics, black and white record, planes 1 to 5,
    // then plane 0 and the two masks. The GPU test picks from this list by index, so a change of
    // order has to be carried over there. The record gets 16-pixel tiles whatever the argument,
    // which keeps its 10 values in one tile.
    std::vector<ImagePtr> sources(int tile) const {
        Flat<PfRGB32F> hdr(kBW, kBH);
        const auto& p = planes;
        return {toImage(hdr, tile),  statisticsImage(kBW, kBH, -12.0f, 4.0f),
                toImage(baw, 16),    toImage(p[1], tile),
                toImage(p[2], tile), toImage(p[3], tile),
                toImage(p[4], tile), toImage(p[5], tile),
                toImage(p[0], tile), toImage(cp0, tile),
                toImage(cp1, tile)};
    }
};

// The kernel on whole-image tiles with the block's defaults but for the values given.
std::vector<float> kernelReference(const BrightnessInputs& in, float strength, float ec) {
    hdrToneMapSources s;
    hdrToneMapSourcesClear(&s);
    // Keeps the tiles alive: s.slots holds raw pointers to them, so this vector has to last until
    // the kernel call is done.
    std::vector<lbwrap::TilePtr> tiles;
    // Slot k takes planes[k], so this list has to follow the order of the planes in
    // BrightnessInputs.
    const int32_t slots[] = {kToneMapLum, kToneMapUlf,       kToneMapGauss,
                             kToneMapLsc, kToneMapStructure, kToneMapSinter};
    for (size_t k = 0; k < 6; ++k) {
        tiles.push_back(wholeTile(toImage(in.planes[k], 256)));
        s.slots[slots[k]] = tiles.back().get();
    }
    tiles.push_back(wholeTile(toImage(in.cp0, 256), PfRGBA8));
    s.slots[kToneMapCp0] = tiles.back().get();
    tiles.push_back(wholeTile(toImage(in.cp1, 256), PfRGBA32F));
    s.slots[kToneMapCp1] = tiles.back().get();
    MIIRecord mii;
    initMIIRecord(&mii, kBW, kBH);
    // Must match the range that sources() gives to statisticsImage; the mean is 0.5 * (-12 + 4) =
    // -4.
    mii.minl = -12.0f, mii.maxl = 4.0f, mii.avg = 0.5f * (-12.0f + 4.0f);
    const hdrBlackAndWhitePoints baw{0, -8, -3, 2, -9, -4, 1};
    hdrToneMapParams p;
    // Init goes first, since it would overwrite the values set below. The graduated filter's width
    // and height depend on the picture and so cannot come from the defaults.
    hdrToneMapParamsInit(&p);
    p.strength = strength;
    p.ec = ec;
    p.gnd.gndWidth = kBW;
    p.gnd.gndHeight = kBH;
    const lbwrap::TilePtr out =
        lbwrap::createTile(lbwrap::Rect(0, 0, kBW, kBH), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    EXPECT_EQ(computeBrightnessChanges(nullptr, s, mii, baw, p, out.get()), 0);
    return samplesOf(out);
}

TEST(BrightnessChangesFilterCPU, EqualsTheKernelOnTheWholeImageForEveryTiling) {
    const BrightnessInputs in;
    for (const auto& [strength, ec] : {std::pair{0.5f, 0.5f}, std::pair{0.9f, 0.3f}}) {
        const std::vector<float> expected = kernelReference(in, strength, ec);
        // If the kernel merely passed the luminance through, the comparison below would prove
        // little, so the reference has to differ from its input.
        EXPECT_NE(expected, in.planes[0].samples);
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            // A new filter for each tiling keeps results of an earlier run out of the comparison.
            const auto filter = BrightnessChangesFilterCPU::create(false);
            setValue(filter, "strength", strength);
            setValue(filter, "ec", ec);
            EXPECT_EQ(toFlat<PfR32F>(resultOf(filter, in.sources(tile.x))).samples, expected);
        });
    }
}

TEST(BrightnessChangesFilterCPU, DefaultsAreTheParameterBlocks) {
    const auto filter = BrightnessChangesFilterCPU::create(false);
    const auto f = filter->writeLock();
    // Of these six, kernelReference sets only strength and ec. Its exact match with the filter
    // therefore rests on the other four defaults agreeing with the parameter block.
    const std::pair<const char*, float> defaults[] = {
        {"ulfInfluence", 0.67f}, {"weightReflum", 0.25f}, {"surreal", 0.0f},
        {"gndActive", 1.0f},     {"strength", 0.5f},      {"ec", 0.5f}};
    for (const auto& [name, value] : defaults) {
        EXPECT_FLOAT_EQ(
            f->parameterInfo(lumo::filtering::FilterData::String(name))->defaultValue[0], value)
            << name;
    }
}

TEST(BrightnessChangesFilterGPU, DeclaresTheGraphsNamesWithoutControlPoints) {
    const auto filter = BrightnessChangesFilterGPU::create(false);
    const auto f = filter->writeLock();
    // The CPU filter's eleven sources less the picture and the two control-point masks.
    EXPECT_EQ(f->sourceCount(), 8u);
    EXPECT_EQ(f->sourceName(0), lumo::filtering::FilterData::String("luminanceImage"));
    EXPECT_EQ(f->parameterCount(), 18);
    EXPECT_EQ(f->maxHandleCount(), 0u);
    // The twin's order but for these two.
    EXPECT_EQ(f->parameterName(5), lumo::filtering::FilterData::String("weightReflum"));
    EXPECT_EQ(f->parameterName(6), lumo::filtering::FilterData::String("ulfInfluence"));
    EXPECT_FLOAT_EQ(f->parameterValues(lumo::filtering::FilterData::String("ulfInfluence"))[0],
                    0.67f);
}

// The program against the CPU filter fed neutral masks, on llvmpipe.
class BrightnessChangesGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(BrightnessChangesGPUTest, GivesTheCPUFiltersLuminanceWithNeutralMasks) {
    lumo::testkit::usePool(4);
    BrightnessInputs in;
    // What the CPU masks hold without points: bytes 127, exposure, drama and detail 0.5, the
    // statistics' mean as the points' luminance.
    std::fill(in.cp0.samples.begin(), in.cp0.samples.end(), uint8_t(127));
    for (size_t i = 0; i < in.cp1.samples.size(); ++i) {
        in.cp1.samples[i] = i % 4 == 1 ? -4.0f : 0.5f;
    }
    // Parameters not listed in values keep each filter's own default, so the empty first case also
    // compares the defaults of the two filters.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> values;
    };
    const Case cases[] = {
        {"defaults", {}},
        {"strong, dark and bright",
         {{"strength", 0.9f},
          {"strengthModifierDark", 0.8f},
          {"strengthModifierBright", 0.1f},
          {"ec", 0.3f}}},
        {"surreal", {{"surreal", 0.7f}, {"structureStrength", 0.9f}, {"ulfInfluence", 1.0f}}},
        {"graduated filter",
         {{"gndAlpha0", 0.9f},
          {"gndAlpha1", 0.2f},
          {"gndRotation", 0.3f},
          {"gndBlend", 0.4f},
          {"gndVerticalShift", 0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cpu = BrightnessChangesFilterCPU::create(false);
        const auto gpu = BrightnessChangesFilterGPU::create(false);
        for (const auto& [name, value] : c.values) {
            setValue(cpu, name, value);
            setValue(gpu, name, value);
        }
        const std::vector<ImagePtr> all = in.sources(32);
        const std::vector<float> expected = toFlat<PfR32F>(resultOf(cpu, all)).samples;
        // Index 8 is the luminance, 1 and 2 are the statistics and the record, 3 to 7 the planes
        // from ulf to sinter. The picture (0) and the masks (9 and 10) have no input on the GPU
        // filter.
        const std::vector<ImagePtr> gpuSources = {all[8], all[1], all[2], all[3],
                                                  all[4], all[5], all[6], all[7]};
        std::vector<float> got;
        onWorker([&] { got = toFlat<PfR32F>(resultOf(gpu, gpuSources)).samples; });
        // Fatal, because the loop below indexes expected by the length of got.
        ASSERT_EQ(got.size(), expected.size());
        double worst = 0.0;
        for (size_t i = 0; i < got.size(); ++i) {
            worst = std::max(worst, double(std::fabs(got[i] - expected[i])));
        }
        std::printf("brightness changes GPU/CPU %-24s largest difference %.3g stops\n", c.what,
                    worst);
        // 1e-4 stops is a factor of 2^0.0001, about 1.00007, so the two may differ by some 0.007
        // percent in linear luminance.
        EXPECT_LE(worst, 1e-4);
    }
}

}  // namespace
