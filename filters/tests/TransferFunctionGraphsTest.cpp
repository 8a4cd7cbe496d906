/*
 * Checks filters that build transfer tables for image tiles and apply them: which parameters they
 * declare, what size and format their results have, and whether the samples agree with a
 * reference. The tests that compute images start from one synthetic photo, and a helper builds a
 * graph, sets its tile size and histogram width and computes its result. Parameters go in under a
 * write lock before the result image is created under a read lock. The thread pool is set up
 * before anything is computed, and a log capture is opened before the calls whose messages are
 * counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/LSCFilter.h"
#include "filters/SinterFilter.h"
#include "filters/TileTransferFunctionFilter.h"
#include "filters/testing/Samples.h"

namespace lumo {
namespace filtering {
namespace transfergraphstest {

using namespace kit;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = FilterData::String;

// One row of an expected parameter table. For a parameter with two components, such as tileSize,
// the default and the limits are those of the first component.
struct Declared {
    const char* name;
    uint64_t components;
    float defaultValue, minimum, maximum;
};

// Rows must follow the filter's own index order, since row i is compared with parameter i. The
// counts are compared first because the loop indexes the filter by the table's size. A failed
// ASSERT leaves only this helper; the calling test carries on.
void expectParameters(const Filter& f, const std::vector<Declared>& table) {
    ASSERT_EQ(f.parameterCount(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const auto* info = f.parameterInfo(int32_t(i));
        ASSERT_TRUE(info);
        EXPECT_EQ(std::string(info->name.c_str()), table[i].name);
        EXPECT_EQ(info->components, table[i].components) << table[i].name;
        EXPECT_FLOAT_EQ(info->defaultValue[0], table[i].defaultValue) << table[i].name;
        EXPECT_FLOAT_EQ(info->minValue[0], table[i].minimum) << table[i].name;
        EXPECT_FLOAT_EQ(info->maxValue[0], table[i].maximum) << table[i].name;
    }
}

// A soft gradient with texture, 16-bit RGB.
Flat<PfRGB16> photo(int w, int h) {
    Flat<PfRGB16> f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The base runs from 0.15 at the left edge to 0.85 at the right, and the ripple adds
            // at most 0.1 either way, so samples stay within 0.05 to 0.95 and the clamp does not
            // flatten the texture. The width must be at least 2, as w - 1 is the divisor.
            const double base = 0.15 + 0.7 * x / (w - 1);
            const double ripple = 0.1 * std::sin(x * 0.7) * std::cos(y * 0.5);
            // The ripple is scaled by 1/3, 2/3 and 3/3, so the three channels differ.
            for (int k = 0; k < 3; ++k) {
                f.at(x, y, k) =
                    fromUnit<PfRGB16>(std::min(std::max(base + ripple * (k + 1) / 3, 0.0), 1.0));
            }
        }
    }
    return f;
}

TEST(LSCFilter, DeclaresTheGraphsParameters) {
    const SharedFilter lsc = Filter::makeSharedFilter(new LSCFilter(false, 2));
    expectParameters(*lsc->readLock(), {{"histogramWidth", 1, 64, 1, 512},
                                        {"sigma2", 1, 20, 0.5f, 200},
                                        {"tileSize", 2, 0.02f, 0.005f, 1},
                                        {"rgbMode", 1, 0, 0, 3},
                                        {"structureStrength", 1, 4, 1, 8},
                                        {"structureSpread", 1, 1, 0, 2}});
    const SharedFilter sinter = Filter::makeSharedFilter(new SinterFilter(2, true));
    expectParameters(*sinter->readLock(), {{"histogramWidth", 1, 64, 1, 512},
                                           {"sigma2", 1, 20, 0.5f, 200},
                                           {"tileSize", 2, 0.02f, 0.005f, 1},
                                           {"maxDeriv", 1, 2, 0, 10},
                                           {"maxDerivLeft", 1, 0, 0, 10},
                                           {"maxDerivRight", 1, 0, 0, 10},
                                           {"lemmingType", 1, 0, 0, 2}});
    // One weight for the original comes first, then the same three parameters for each source,
    // told apart by the suffix _0 or _1.
    const SharedFilter dual = Filter::makeSharedFilter(new DualSinterFilter(1, false));
    expectParameters(*dual->readLock(), {{"originalWeight", 1, 0, 0, 1},
                                         {"sourceWeight_0", 1, 0, 0, 1},
                                         {"sigma2_0", 1, 20, 0.5f, 200},
                                         {"tileSize_0", 2, 0.02f, 0.005f, 1},
                                         {"sourceWeight_1", 1, 0, 0, 1},
                                         {"sigma2_1", 1, 20, 0.5f, 200},
                                         {"tileSize_1", 2, 0.02f, 0.005f, 1}});
}

// The tables of a 60 x 40 image with tiles of 0.2 of the diagonal (14 pixels): 5 x 3 tiles.
template <class Graph, class... Args>
ImagePtr tables(float histogramWidth, const std::vector<ImagePtr>& in, Args... args) {
    // The extra arguments reach the graph's constructor, which is where a caller chooses the kind
    // of result. Each write lock is a temporary that ends with its statement, so none is still
    // held when the read lock is taken.
    const SharedFilter f = Filter::makeSharedFilter(new Graph(args...));
    f->writeLock()->setParameter(String("tileSize"), 0.2f, 0.2f);
    f->writeLock()->setParameter(String("histogramWidth"), histogramWidth);
    return computeImage(f->readLock()->createResultImage(in));
}

// All three requests lie within the graphs' declared range of 1 to 512, yet 300 must be used as
// 256 and 2 as 4. The count of zero messages shows that the value is limited before it reaches a
// stage with a narrower range.
TEST(LSCFilter, ForwardsTheHistogramWidthWithinEveryStagesRange) {
    lumo::testkit::usePool(2);
    const std::vector<ImagePtr> in{toImage(photo(60, 40), 16)};
    ::LogCapture log;
    for (const auto& [asked, used] :
         {std::pair{32.0f, 32}, std::pair{300.0f, 256}, std::pair{2.0f, 4}}) {
        SCOPED_TRACE(asked);
        const ImagePtr lsc = tables<LSCFilter>(asked, in, false, 2u);
        // Each tile takes one run of bins within a row, so the widths are 5 * 32 = 160, 5 * 256 =
        // 1280 and 5 * 4 = 20, with one row for each of the 3 rows of tiles.
        EXPECT_EQ(lsc->size(), Vec2i(5 * used, 3));
        const ImagePtr sinter = tables<SinterFilter>(asked, in, 2, false);
        EXPECT_EQ(sinter->size(), Vec2i(5 * used, 3));
    }
    EXPECT_EQ(log.count("Parameter set out of range"), 0);
}

TEST(LSCFilter, AppliesItsOwnTablesAndKeepsAFlatImageFlat) {
    lumo::testkit::usePool(3);
    // The samples below are compared for exact equality, so noise must be off on both sides. The
    // switch is static and outlives this test's filters, hence the call that sets it to false at
    // the end.
    TileTransferFunctionFilter::setNoiseDisabled(true);
    const std::vector<ImagePtr> in{toImage(photo(60, 40), 16)};
    const ImagePtr transferImage = tables<LSCFilter>(32, in, false, 2u);
    const SharedFilter transfer =
        Filter::makeSharedFilter(new TileTransferFunctionFilter(1, 1, false));
    static_cast<GPUAutoSwitchFilter&>(*transfer->writeLock()).switchImplementation(false);
    // These repeat the values set in tables(); with others the tables would be read with the wrong
    // layout.
    transfer->writeLock()->setParameter(String("tileSize"), 0.2f, 0.2f);
    transfer->writeLock()->setParameter(String("histogramWidth"), 32.0f);
    const ImagePtr applied =
        computeImage(transfer->readLock()->createResultImage({in[0], transferImage}));
    EXPECT_EQ(toFlat<PfR32F>(tables<LSCFilter>(32, in, false, 0u)).samples,
              toFlat<PfR32F>(applied).samples);

    // A flat grey: every tile's mean luminance near the grey level is the grey itself.
    Flat<PfRGB16> grey(60, 40);
    std::fill(grey.samples.begin(), grey.samples.end(), fromUnit<PfRGB16>(0.4));
    const Flat<PfR32F> flat = toFlat<PfR32F>(tables<LSCFilter>(32, {toImage(grey, 16)}, false, 0u));
    for (float v : flat.samples) {
        ASSERT_NEAR(v, 0.4, 0.02);
    }
    TileTransferFunctionFilter::setNoiseDisabled(false);
}

TEST(SinterFilter, GivesTheResultOfItsKind) {
    lumo::testkit::usePool(2);
    const std::vector<ImagePtr> in{toImage(photo(60, 40), 16)};
    const auto result = [&](int kind) {
        const SharedFilter f = Filter::makeSharedFilter(new SinterFilter(kind, false));
        f->writeLock()->setParameter(String("tileSize"), 0.2f, 0.2f);
        return computeImage(f->readLock()->createResultImage(in));
    };
    // Kind 2 yields the tables themselves, as the size test above shows, and is the 8-bit one
    // here.
    EXPECT_EQ(result(2)->pixelFormat(), PfRGBA8);
    EXPECT_EQ(result(1)->pixelFormat(), PfR32F);
    EXPECT_EQ(result(5)->pixelFormat(), PfR32F);
    const ImagePtr colour = result(0);
    EXPECT_EQ(colour->pixelFormat(), PfRGBA32F);
    const std::vector<float> samples = toFlat<PfRGBA32F>(colour).samples;
    // Alpha is the last of four interleaved floats, at indices 3, 7, 11 and so on, and must be
    // fully opaque.
    for (size_t i = 3; i < samples.size(); i += 4) {
        ASSERT_EQ(samples[i], 1.0f);
    }
}

TEST(DualSinterFilter, PassesTheInputThroughOrReportsNoWeight) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> p = photo(30, 20);
    const std::vector<ImagePtr> in{toImage(p, 16)};
    const SharedFilter dual = Filter::makeSharedFilter(new DualSinterFilter(0, false));
    // Both source weights default to 0, so the original is the whole sum and must come back sample
    // for sample.
    dual->writeLock()->setParameter(String("originalWeight"), 1.0f);
    EXPECT_EQ(toFlat<PfRGB16>(computeImage(dual->readLock()->createResultImage(in))).samples,
              p.samples);
    ::LogCapture log;
    dual->writeLock()->setParameter(String("originalWeight"), 0.0f);
    // With every weight at 0 the image is computed only for the message it logs. The capture was
    // opened after the first computation, so that one cannot add to the count.
    computeImage(dual->readLock()->createResultImage(in));
    EXPECT_GE(log.count("!isZero(sumWeights)"), 1);
}

}  // namespace transfergraphstest
}  // namespace filtering
}  // namespace lumo
