// The filter drivers on host-like images: output sharpening alone and after creative
// sharpening, the cache's part, band splits, the inking display and refusals.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::imageOf;
using kswtest::makeTile;
using kswtest::set;

namespace {

// Runs the filter drivers end to end on 61 by 47 images and compares the output pixels, which band
// splits and caches must not change. Small builders make the parameter records and the random
// source; inBands then wraps cut-outs of one output tile as images and hands each to a driver
// lambda together with the full source. The lambdas capture the records by reference, so a test
// can move a slider and call the same lambda again. Output tiles start at a fill byte, which tells
// written pixels from untouched ones.
const lbRect kImage = {0, 0, 61, 47};

// Ink count, paper and viewing distance stay 0. The drivers accept that for a display, while the
// parameter check refuses an inkjet record with any of those zeros.
ksw3_OSParams displayParams(float strength) {
    ksw3_OSParams p = {};
    p.deviceType = ksw3_osDisplay;
    p.displayStrength = strength;
    p.printWidth = p.printHeight = 100.0f;
    p.imageWidth = kImage.width;
    p.imageHeight = kImage.height;
    return p;
}

// With these sliders at 0.5 the creative step has no effect, so a test switches it on by moving a
// single slider away from here.
ksw3_CSParams neutralCreative() {
    ksw3_CSParams p = {};
    p.focus = p.structure = p.diffusion = p.debug = 0.5f;
    p.powerThreeBlur = 1;
    p.imageWidth = kImage.width;
    p.imageHeight = kImage.height;
    return p;
}

kswtest::TilePtr photo(lbChannelDetails details = LB_CHANNELS_RGB) {
    auto t = makeTile(kImage, LB_SAMPLE_UINT8, details);
    kswtest::fillRandom(t.get(), 108);
    return t;
}

// The destination's rows split into `bands`, each band filtered from the whole source.
template <typename Driver>
kswtest::TilePtr inBands(const lbTile* source, lbRect region, int bands, Driver driver) {
    // The fill byte 0xEE stays wherever a driver leaves a row unwritten, so a gap between bands
    // shows up in the comparison with another render.
    auto out = makeTile(region, source->sampleType, source->channelDetails, 1, 0xEE);
    const lbImage in = imageOf(source);
    for (int b = 0; b < bands; ++b) {
        // The end of one band is computed exactly like the start of the next, so the bands neither
        // overlap nor leave a gap. With 39 rows in 16 bands the offsets run 0, 2, 4, 7 and so on,
        // and the last one is 39 * 16 / 16 = 39.
        const int top = region.y + region.height * b / bands;
        const int bottom = region.y + region.height * (b + 1) / bands;
        const lbRect rows = {region.x, top, region.width, bottom - top};
        // The view is a tile header that the cut-out narrows to the band's rows. It has to refer
        // to the pixels of out, because out is what gets returned and compared.
        lbTile view = *out;
        EXPECT_EQ(keswick::lbGetTileCutout(out.get(), &rows, &view), LB_ERROR_NONE);
        lbImage band = imageOf(&view);
        EXPECT_EQ(driver(&in, &band), LB_ERROR_NONE) << bands;
    }
    return out;
}

}  // namespace

TEST(KeswickDrivers, OutputSharpeningIsTheSameForEveryBandSplit) {
    auto source = photo();
    const ksw3_OSParams os = displayParams(0.5f);
    ksw3_UIParams ui = {};
    ui.selectionType = ksw3_selectColourRanges;
    ui.pointCount = 1;
    ui.points[0] = {0, 0, 0, 0.4f, 0.5f, 0.5f, 0.5f};
    // The region keeps 4 to 6 source pixels on each side, so blurring near its edge can read real
    // neighbours instead of the image border.
    const lbRect region = {5, 4, 50, 39};
    const auto run = [&](const lbImage* in, lbImage* out) {
        return applyFilterOS(&os, nullptr, &ui, 0.5, in, 1.0, out);
    };
    auto whole = inBands(source.get(), region, 1, run);
    // Without this check a driver that wrote nothing would pass the loop below, since each split
    // would then equal the whole by its fill bytes.
    EXPECT_FALSE(kswtest::sameSamples(
        whole.get(), makeTile(region, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xEE).get()));
    // A band must read source rows above and below its own. If it stopped at the band edge, the
    // blur there would differ from the single-band render and the seam would fail the exact
    // comparison.
    for (int bands = 2; bands <= 16; ++bands) {
        auto split = inBands(source.get(), region, bands, run);
        ASSERT_TRUE(kswtest::sameSamples(split.get(), whole.get())) << bands << " bands";
    }
    // Strength 0: radius 0, the image comes back unchanged.
    const ksw3_OSParams off = displayParams(0.0f);
    ksw3_UIParams none = {};
    auto copy = inBands(source.get(), kImage, 1, [&](const lbImage* in, lbImage* out) {
        return applyFilterOS(&off, nullptr, &none, 0.5, in, 1.0, out);
    });
    EXPECT_TRUE(kswtest::sameSamples(copy.get(), source.get()));
}

TEST(KeswickDrivers, CreativeThenOutputSharpeningAndTheCache) {
    auto source = photo();
    const ksw3_OSParams os = displayParams(0.5f);
    const ksw3_UIParams ui = {};
    const ksw3_CSLSCParams lsc = {};
    const lbRect region = {10, 8, 40, 30};
    TileCache cache(512000);
    ksw3_CSParams cs = neutralCreative();

    // Neutral creative sliders: exactly output sharpening, nothing cached.
    const auto cos = [&](double scale) {
        // The scale is captured by value because it is a parameter of the outer lambda and is gone
        // by the time the inner one runs. The cs record is captured by reference, so later changes
        // to its sliders take effect here.
        return [&, scale](const lbImage* in, lbImage* out) {
            return applyFilterCOS(&cache, &cs, &lsc, &os, nullptr, &ui, 0.5, scale, in, out);
        };
    };
    auto plain = inBands(source.get(), region, 1, [&](const lbImage* in, lbImage* out) {
        return applyFilterOS(&os, nullptr, &ui, 0.5, in, 1.0, out);
    });
    EXPECT_TRUE(
        kswtest::sameSamples(inBands(source.get(), region, 1, cos(1.0)).get(), plain.get()));
    // A neutral creative step must leave the cache empty; entries here would mean that it had been
    // computed although it changes nothing.
    EXPECT_EQ(cache.size(), 0u);

    // Sharper focus: computed once, then found in the writable cache at full resolution.
    cs.focus = 0.8f;
    auto first = inBands(source.get(), region, 1, cos(1.0));
    EXPECT_FALSE(kswtest::sameSamples(first.get(), plain.get()));
    EXPECT_EQ(cache.size(), 2u);  // the creative result and the edge-preserving blur
    // This run takes its creative result from the cache, so equal pixels show that the stored tile
    // and the freshly computed one are interchangeable.
    auto second = inBands(source.get(), region, 1, cos(1.0));
    EXPECT_TRUE(kswtest::sameSamples(second.get(), first.get()));
    // A read-only cache must not gain entries, and the driver must then compute the result itself
    // with the same pixels.
    TileCache readOnly(512000);
    readOnly.setReadOnly(true);
    auto uncached = inBands(source.get(), region, 1, [&](const lbImage* in, lbImage* out) {
        return applyFilterCOS(&readOnly, &cs, &lsc, &os, nullptr, &ui, 0.5, 1.0, in, out);
    });
    EXPECT_TRUE(kswtest::sameSamples(uncached.get(), first.get()));
    EXPECT_EQ(readOnly.size(), 0u);
    // The two entries are dropped before the half-scale run; otherwise the size afterwards would
    // still count them and say nothing about what that run stored.
    cache.invalidate(1);
    cache.invalidate(2);
    cache.gc();
    inBands(source.get(), region, 1, cos(0.5));
    EXPECT_EQ(cache.size(), 0u);  // nothing kept below full resolution

    // Debug away from neutral: the creative result without output sharpening.
    cs.debug = 0.51f;
    auto withOutput = inBands(source.get(), region, 1, cos(1.0));
    cs.debug = 0.6f;
    auto withoutOutput = inBands(source.get(), region, 1, cos(1.0));
    EXPECT_FALSE(kswtest::sameSamples(withOutput.get(), withoutOutput.get()));
}

TEST(KeswickDrivers, InkingStrengthsAndRefusals) {
    ksw3_CSParams cs = neutralCreative();
    EXPECT_FALSE(csIsShowInking(&cs));
    // The flag is set on a point while pointCount is 0, so the query must go by the count and not
    // scan the whole array.
    cs.points[3].inking = 1;  // beyond the count
    EXPECT_FALSE(csIsShowInking(&cs));
    cs.pointCount = 4;
    // The point sits at pixel (30, 20). Its 128 / 255 and the two 0.5 values match the flat grey
    // source below, so colour is the same everywhere and the display can vary with distance alone.
    cs.points[3] = {30, 20, 0.2f, 0.5f, 0.5f, 0.5f, 1, 128.0f / 255, 0.5f, 0.5f};
    EXPECT_TRUE(csIsShowInking(&cs));

    auto source = makeTile(kImage, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 128);  // flat grey
    auto out = makeTile(kImage, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xEE);
    const lbImage in = imageOf(source.get());
    lbImage image = imageOf(out.get());
    ASSERT_EQ(applyFilterCOSInking(&cs, &in, 1.0, &image), LB_ERROR_NONE);
    // Grey, brightest at the inking point, dark far from it.
    EXPECT_EQ(get<uint8_t>(out.get(), 30, 20, 0), get<uint8_t>(out.get(), 30, 20, 2));
    // Pixel (0, 46) is the bottom left corner, 30 columns and 26 rows away from the point.
    EXPECT_GT(get<uint8_t>(out.get(), 30, 20, 0), get<uint8_t>(out.get(), 0, 46, 0));
    // The creative driver must notice the inking point by itself and give the same display as the
    // direct call, even without a cache.
    auto viaCS = makeTile(kImage, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xEE);
    lbImage viaImage = imageOf(viaCS.get());
    ASSERT_EQ(applyFilterCS(nullptr, &cs, nullptr, nullptr, &in, 1.0, &viaImage), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(viaCS.get(), out.get()));

    // At 0.5 a halftone keeps 0.8 of the strength and a display 0.75; device type 2 leaves it
    // unchanged. This helper does not refuse an unknown type, unlike the output driver further
    // down.
    EXPECT_DOUBLE_EQ(ksw3_osDeviceStrength(ksw3_osHalftone, 0.5), 0.4);
    EXPECT_DOUBLE_EQ(ksw3_osDeviceStrength(ksw3_osDisplay, 0.5), 0.375);
    EXPECT_DOUBLE_EQ(ksw3_osDeviceStrength(2, 0.5), 0.5);

    // A layout the engine does not convert: 50, nothing written, nothing left behind.
    auto rgba = makeTile(kImage, LB_SAMPLE_UINT8, LB_CHANNELS_3, 1, 0x22);
    auto rgbaOut = makeTile(kImage, LB_SAMPLE_UINT8, LB_CHANNELS_3, 1, 0x33);
    const lbImage rgbaIn = imageOf(rgba.get());
    lbImage rgbaImage = imageOf(rgbaOut.get());
    const ksw3_OSParams os = displayParams(0.5f);
    const ksw3_UIParams ui = {};
    EXPECT_EQ(applyFilterOS(&os, nullptr, &ui, 0.5, &rgbaIn, 1.0, &rgbaImage), 50);
    // Dropping the count turns inking off and the moved focus turns creative sharpening on, so the
    // combined driver takes its full path before it meets the layout.
    cs.pointCount = 0;
    cs.focus = 0.8f;
    EXPECT_EQ(
        applyFilterCOS(nullptr, &cs, nullptr, &os, nullptr, &ui, 0.5, 1.0, &rgbaIn, &rgbaImage),
        50);
    EXPECT_TRUE(kswtest::allBytes(rgbaOut.get(), 0x33));
    ksw3_OSParams unknown = displayParams(0.5f);
    unknown.deviceType = 2;
    // The images here have a layout the engine does convert, so the 513 comes from the device type
    // alone.
    EXPECT_EQ(applyFilterOS(&unknown, nullptr, &ui, 0.5, &in, 1.0, &image), 513);

    // CMYK goes through with its black tile.
    auto cmyk = makeTile(kImage, LB_SAMPLE_UINT8, ksw3_channelsCMYK);
    kswtest::fillRandom(cmyk.get(), 5);
    auto cmykOut = makeTile(kImage, LB_SAMPLE_UINT8, ksw3_channelsCMYK, 1, 0xEE);
    const lbImage cmykIn = imageOf(cmyk.get());
    lbImage cmykImage = imageOf(cmykOut.get());
    EXPECT_EQ(
        applyFilterCOS(nullptr, &cs, nullptr, &os, nullptr, &ui, 0.5, 1.0, &cmykIn, &cmykImage),
        LB_ERROR_NONE);
    EXPECT_FALSE(kswtest::allBytes(cmykOut.get(), 0xEE));
}

// The bands of one render run at once on one writable cache, as the filter object runs
// them: the same pixels as one after the other.
TEST(KeswickDrivers, ConcurrentBandsShareTheCache) {
    auto source = photo();
    const ksw3_OSParams os = displayParams(0.5f);
    const ksw3_UIParams ui = {};
    const ksw3_CSLSCParams lsc = {};
    ksw3_CSParams cs = neutralCreative();
    // Two sliders are away from neutral, so each band needs the creative result and competes for
    // the same cache entries.
    cs.focus = 0.3f;
    cs.diffusion = 0.7f;
    const lbRect region = {0, 0, kImage.width, kImage.height};
    const int bands = 8;
    const auto run = [&](TileCache* cache, bool together) {
        auto out = makeTile(region, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xEE);
        const lbImage in = imageOf(source.get());
        // Both vectors have their final size before a thread starts. Each band works on its own
        // element, and growing a vector would move elements that running threads still refer to.
        std::vector<lbTile> views(bands);
        // The -1 start value makes a band that never reported a result fail the check below.
        std::vector<lbError> results(bands, -1);
        std::vector<std::thread> threads;
        for (int b = 0; b < bands; ++b) {
            // The rows are counted from 0 without adding region.y, which is right because this
            // region starts at the top of the image.
            const int top = region.height * b / bands, bottom = region.height * (b + 1) / bands;
            const lbRect rows = {region.x, top, region.width, bottom - top};
            views[b] = *out;
            keswick::lbGetTileCutout(out.get(), &rows, &views[b]);
            // The index is captured by value since the loop goes on changing it while threads run.
            // The rest is captured by reference and outlives the threads, which are joined before
            // run returns.
            const auto band = [&, b] {
                lbImage image = imageOf(&views[b]);
                results[b] =
                    applyFilterCOS(cache, &cs, &lsc, &os, nullptr, &ui, 0.5, 1.0, &in, &image);
            };
            if (together) {
                threads.emplace_back(band);
            } else {
                band();
            }
        }
        // Joining comes before the results are read: it makes the threads' writes visible, and
        // destroying a thread that is still joinable would end the program.
        for (std::thread& t : threads) {
            t.join();
        }
        for (lbError e : results) {
            EXPECT_EQ(e, LB_ERROR_NONE);
        }
        return out;
    };
    // Each order gets its own cache, so the sequential render is computed independently and serves
    // as the reference.
    TileCache shared(512000), alone(512000);
    auto together = run(&shared, true);
    auto oneByOne = run(&alone, false);
    EXPECT_TRUE(kswtest::sameSamples(together.get(), oneByOne.get()));
    // Equal sizes mean that bands racing to compute the same tile do not leave duplicate entries
    // behind.
    EXPECT_EQ(shared.size(), alone.size());
    auto again = run(&shared, true);  // now from the cache
    EXPECT_TRUE(kswtest::sameSamples(again.get(), oneByOne.get()));
}
