/*
 * Tests the frame that colour effects are built on, using a minimal effect that shifts the
 * channels. The frame quantises parameters into a key and kernel values, builds tables from the
 * key through createData, and passes rows in the 0 to 2047 tone domain to mapRow. The tests follow
 * that path: conversions into and out of the domain, repeated neutral passes, reading of other
 * pixel formats, reuse of tables and quantisation of parameters. A global counter of table builds
 * is shared by the tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA8;
using lumo::math::Vec2i;
namespace kit = lumo::filtering::kit;

// Counts createData calls over the whole process, so a test must compare with the value it read
// beforehand and not with zero.
std::atomic<int> g_builds{0};

// An effect of one table: every channel shifted by "shift" in hundredths of the key, blue also
// by the kernel parameter "blueGain".
class ShiftData : public ColourEffectData {
public:
    IntLut lut;
    // Works in place on interleaved triples, so count is in pixels and the array holds three times
    // as many values. Blue is moved after its table lookup and may leave the domain: black at
    // shift 25 and blueGain -40 becomes -15. The conversion back to the image format clamps it.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override {
        for (int i = 0; i < count * 3; i += 3) {
            rgb[i] = lut(rgb[i]);
            rgb[i + 1] = lut(rgb[i + 1]);
            rgb[i + 2] = lut(rgb[i + 2]) + kernel[0];
        }
    }
};

class ShiftFilterCPU : public ColourEffectFilterCPU {
public:
    explicit ShiftFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
        // Declared with the extra true, blueGain quantises to whole units, so 3.7 becomes 3, while
        // shift quantises to hundredths and 0.349 becomes 34.
        const ParameterSpec table[] = {{"shift", 0.0f, -10.0f, 10.0f},
                                       {"blueGain", 0.0f, -100.0f, 100.0f, true}};
        addEffectParameters(table);
        // The position in this list is the index into the key that createData receives, so shift
        // is key[0]. In the same way blueGain is kernel[0] in mapRow.
        setKeyParameters({FilterData::String("shift")});
        setKernelParameters({FilterData::String("blueGain")});
    }
    // The caller takes ownership of the returned data.
    ColourEffectData* createData(const std::vector<int32_t>& key) const override {
        ++g_builds;
        auto* data = new ShiftData();
        data->lut.add(key[0]);
        return data;
    }
};

SharedFilter makeShift(const Vec2i& tile = Vec2i(32, 32)) {
    return kit::withTileSize<ShiftFilterCPU>(tile, true);
}

ImagePtr apply(const SharedFilter& filter, const ImagePtr& input) {
    return filter->writeLock()->createResultImage({input});
}

TEST(ToneDomainTest, ConversionsRoundToTheNearestStep) {
    EXPECT_EQ(tone::from8(0), 0);
    EXPECT_EQ(tone::from8(1), 8);
    // 128 * 2047 / 255 is 1027.53, which rounds up to 1028; truncation would give 1027 and darken
    // the tone.
    EXPECT_EQ(tone::from8(128), 1028);
    EXPECT_EQ(tone::from8(255), 2047);
    EXPECT_EQ(tone::to8(-5), 0);
    EXPECT_EQ(tone::to8(1024), 128);
    EXPECT_EQ(tone::to8(2047), 255);
    EXPECT_EQ(tone::to8(2048), 255);
    EXPECT_EQ(tone::from16(65535), 2047);
    // A step of the domain is 65535 / 2047, about 32.015 words, so 17 is just past half a step and
    // goes to 1, while 16 is just short of half and goes to 0.
    EXPECT_EQ(tone::from16(17), 1);
    EXPECT_EQ(tone::from16(16), 0);
    EXPECT_EQ(tone::to16(2046), 65503);
    EXPECT_EQ(tone::to16(5000), 65535);
    // The domain has about eight steps to one 8-bit step, so every byte must survive the round
    // trip.
    for (uint32_t v = 0; v < 256; ++v) {
        EXPECT_EQ(tone::to8(tone::from8(v)), v);
    }
    for (uint32_t v = 0; v < 65536; ++v) {
        const int32_t once = tone::to16(tone::from16(v));
        // Half a step is about 16.01 words and rounding back to a whole word adds at most 0.5,
        // hence the limit of 17. The second check demands that a converted value converts to
        // itself, which is what keeps stacked effects from drifting.
        ASSERT_LE(std::abs(once - int32_t(v)), 17) << v;
        ASSERT_EQ(tone::to16(tone::from16(uint32_t(once))), once) << v;
    }
}

// Neutral effects leave 8-bit images alone and move 16-bit ones at most half a step of the
// domain once: eight of them in a row give what one gives.
TEST(ColourEffectFrameTest, NeutralStacksNeitherDarkenNorDrift) {
    Flat<PfRGB8> bytes(256, 1);
    for (int x = 0; x < 256; ++x) {
        for (int c = 0; c < 3; ++c) {
            bytes.at(x, 0, c) = uint8_t(x);
        }
    }
    const Flat<PfRGB16> words = kit::randomFlat<PfRGB16>(61, 17, 5);
    ImagePtr stacked8 = kit::toImage<PfRGB8>(bytes, 16);
    ImagePtr stacked16 = kit::toImage<PfRGB16>(words, 16);
    std::vector<uint16_t> once;
    for (int pass = 0; pass < 8; ++pass) {
        // The computed result becomes the next input, so any loss in the conversions would add up
        // over the eight passes.
        stacked8 = lumo::filtering::computeImage(apply(makeShift(), stacked8));
        stacked16 = lumo::filtering::computeImage(apply(makeShift(), stacked16));
        ASSERT_EQ(stacked16->pixelFormat(), PfRGB16);
        const Flat<PfRGB16> out = kit::toFlat<PfRGB16>(stacked16);
        // Only the first pass may move samples, since it puts them on exact steps of the domain;
        // later passes are compared with its output.
        if (pass == 0) {
            once = out.samples;
            for (size_t i = 0; i < once.size(); ++i) {
                ASSERT_LE(std::abs(int(once[i]) - int(words.samples[i])), 17) << i;
            }
        }
        EXPECT_EQ(out.samples, once) << "pass " << pass;
    }
    ASSERT_EQ(stacked8->pixelFormat(), PfRGB8);
    EXPECT_EQ(kit::toFlat<PfRGB8>(stacked8).samples, bytes.samples);
}

// The expected result of the shift effect on an image read as RGB 16-bit.
template <lumo::imaging::RawPixelFormat PF>
std::vector<double> shifted16(const Flat<PF>& input, int shift, int blue) {
    std::vector<double> expected;
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Float samples may lie outside 0 to 1 and are clamped before the shift, so 1.7
                // counts as 1.0. Alpha is left out because the loop stops at three channels.
                const double unit =
                    std::min(std::max(kit::unitOf<PF>(input.at(x, y, c)), 0.0), 1.0);
                const uint32_t word = uint32_t(std::lround(unit * 65535.0));
                const int32_t t = tone::from16(word) + shift + (c == 2 ? blue : 0);
                expected.push_back(tone::to16(t) / 65535.0);
            }
        }
    }
    return expected;
}

// Inputs of any format are read converted to RGB 16-bit and the result is declared so; the
// key and kernel parameters reach the tables and the kernel, for every tiling and thread count.
TEST(ColourEffectFrameTest, AnyInputFormatIsReadAsRgb16AndMapped) {
    const Vec2i size(45, 23);
    // The storage's own conversion of other formats may round a sample the other way at a step
    // boundary of the tone domain: one step of it is allowed there.
    const auto run = [&](auto tag, const ImagePtr& input, const std::vector<double>& expected,
                         double limit) {
        // The format travels in the type of the tag, which lets the generic lambda use it as a
        // template argument.
        constexpr auto PF = decltype(tag)::value;
        kit::expectResultMatches<PF>(
            [](const Vec2i& tile) {
                SharedFilter f = makeShift(tile);
                // 0.255 truncates to 25 hundredths, the shift with which the expected values are
                // computed.
                f->writeLock()->setParameter(FilterData::String("shift"), 0.255f);
                f->writeLock()->setParameter(FilterData::String("blueGain"), -40.0f);
                return f;
            },
            {input}, size, expected, {limit});
    };
    using Tag16 = std::integral_constant<lumo::imaging::RawPixelFormat, PfRGB16>;
    const auto rgba8 = kit::pattern<PfRGBA8>(size.x, size.y);
    run(Tag16(), kit::toImage<PfRGBA8>(rgba8, 13), shifted16<PfRGBA8>(rgba8, 25, -40), 0.0);
    const auto half = kit::pattern<PfRGBA16F>(size.x, size.y);
    run(Tag16(), kit::toImage<PfRGBA16F>(half, 13), shifted16<PfRGBA16F>(half, 25, -40),
        1.0001 / 2047.0);
    auto floats = kit::pattern<PfRGB32F>(size.x, size.y);
    // These two samples put one value above white and one below black, to cover the clamping of
    // float input.
    floats.at(0, 0, 0) = 1.7f;
    floats.at(1, 0, 1) = -0.3f;
    run(Tag16(), kit::toImage<PfRGB32F>(floats, 13), shifted16<PfRGB32F>(floats, 25, -40),
        1.0001 / 2047.0);

    const auto bytes = kit::pattern<PfRGB8>(size.x, size.y);
    std::vector<double> expected8;
    for (size_t i = 0; i < bytes.samples.size(); ++i) {
        // 8-bit RGB keeps its format and goes through from8 and to8. A sample of 1 becomes 8 + 25
        // = 33 and returns as 4 in red or green; in blue it becomes -7 and returns as 0.
        const int32_t t = tone::from8(bytes.samples[i]) + 25 + (i % 3 == 2 ? -40 : 0);
        expected8.push_back(tone::to8(t) / 255.0);
    }
    using Tag8 = std::integral_constant<lumo::imaging::RawPixelFormat, PfRGB8>;
    run(Tag8(), kit::toImage<PfRGB8>(bytes, 13), expected8, 0.0);
}

TEST(ColourEffectFrameTest, TablesAreRebuiltOnlyWhenTheQuantisedKeyChanges) {
    const SharedFilter filter = makeShift(Vec2i(8, 8));
    // One result image serves the whole test: parameters set later still take effect when it is
    // computed, as the build counts show.
    const ImagePtr result = apply(filter, kit::toImage<PfRGB8>(kit::pattern<PfRGB8>(20, 12), 8));
    const auto renderWith = [&](const char* name, float value) {
        filter->writeLock()->setParameter(FilterData::String(name), value);
        lumo::filtering::computeImage(result);
        return g_builds.load();
    };
    const int before = g_builds.load();
    // Both 0.341 and 0.349 quantise to 34, so the second render reuses the tables.
    EXPECT_EQ(renderWith("shift", 0.341f), before + 1);
    EXPECT_EQ(renderWith("shift", 0.349f), before + 1);
    // A kernel parameter is read per tile and is no part of the key.
    EXPECT_EQ(renderWith("blueGain", 12.0f), before + 1);
    EXPECT_EQ(renderWith("shift", 0.35f), before + 2);
    // Truncation toward zero turns -0.009 and 0.001 into the same key, 0, so only the first of
    // them builds.
    EXPECT_EQ(renderWith("shift", -0.009f), before + 3);
    EXPECT_EQ(renderWith("shift", 0.001f), before + 3);
}

TEST(ColourEffectFrameTest, ParametersQuantiseTowardZeroWithinTheirRange) {
    ShiftFilterCPU filter(false);
    // The range is applied before the conversion to an integer: 25 is cut to 10 and gives 1000,
    // and 1e30 is cut to 100 instead of overflowing. Truncation, not flooring, makes -0.019 into
    // -1. The originalWidth parameter is not in the effect's own table and still quantises in
    // hundredths.
    const struct {
        const char* name;
        float value;
        int32_t quantised;
    } cases[] = {
        {"shift", 0.349f, 34},    {"shift", -0.019f, -1},
        {"shift", -0.009f, 0},    {"shift", 25.0f, 1000},
        {"blueGain", 3.7f, 3},    {"blueGain", -3.7f, -3},
        {"blueGain", 1e30f, 100}, {"originalWidth", 6000.0f, 600000},
    };
    for (const auto& c : cases) {
        filter.setParameter(FilterData::String(c.name), c.value);
        EXPECT_EQ(ColourEffectFilterCPU::quantised(filter, FilterData::String(c.name)), c.quantised)
            << c.name << " " << c.value;
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
