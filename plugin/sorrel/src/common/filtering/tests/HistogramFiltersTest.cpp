/*
 * Renders small synthetic images through three histogram filters and compares them with values
 * worked out here in plain loops or with other renders of the same filter. The channel and mix
 * tests hand expectResultMatches a factory that builds the filter for a given tile size, together
 * with the input, the expected samples and a tolerance. The transfer function tests have no
 * independent reference: they compare whole renders bit for bit, so they show which settings share
 * a result and which change it, not that the curves themselves are right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/HistogramMixFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/SelectChannelFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/TransferFunctionsFromHistogramsFilter.h"

namespace lumo {
namespace sorrel {
namespace histogramtest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

// The parameter counts channels from 1, loses its fraction and is then limited to the four
// channels: 1.9 picks channel 0, 2.0 picks channel 1, 0 and -3 end at channel 0, and 9 ends at
// channel 3.
TEST(SelectChannelFilter, KeepsTheChosenChannelAfterTruncatingAndClamping) {
    const Flat<PfRGBA16> input = pattern<PfRGBA16>(33, 17);
    struct Case {
        float value;
        int channel;
    };
    ::LogCapture log;
    for (const Case& c : {Case{1.0f, 0}, Case{1.9f, 0}, Case{2.0f, 1}, Case{4.0f, 3}, Case{0.0f, 0},
                          Case{-3.0f, 0}, Case{9.0f, 3}}) {
        SCOPED_TRACE(c.value);
        std::vector<double> expected;
        for (int i = 0; i < 33 * 17; ++i) {
            // Samples are interleaved four to a pixel. The chosen one must land in red, with green
            // and blue zero and alpha one whatever the input alpha was.
            expected.insert(
                expected.end(),
                {unitOf<PfRGBA16>(input.samples[size_t(i) * 4 + c.channel]), 0.0, 0.0, 1.0});
        }
        expectResultMatches<PfRGBA16F>(
            [&](const Vec2i& tile) {
                const SharedFilter filter = withTileSize<SelectChannelFilter>(tile, false);
                filter->writeLock()->setParameter(String("selectedChannel"), c.value);
                return filter;
            },
            {toImage<PfRGBA16>(input, 13)}, Vec2i(33, 17), expected, {1e-3});
    }
}

// The nine-histogram mean written from its definition: a neighbour tile beyond the grid is the
// middle one.
std::vector<double> mixed(const Flat<PfRGBA32F>& in, int w) {
    // The width must be a whole multiple of w, or the samples left over at the right would form a
    // column that is not counted here.
    const int columns = in.width / w;
    std::vector<double> out;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const int column = x / w;
            for (int c = 0; c < 4; ++c) {
                double sum = 0.0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The two axes fall back separately. In the top left corner of a larger
                        // grid the middle tile therefore counts four times, the right and lower
                        // neighbours twice each and the diagonal one once, which keeps the divisor
                        // at nine.
                        const int yy = y + dy >= 0 && y + dy < in.height ? y + dy : y;
                        const int cc = column + dx >= 0 && column + dx < columns ? dx : 0;
                        // Moving by w samples reaches the same bin of the neighbouring histogram;
                        // a row of the image is one row of histograms.
                        sum += in.at(x + cc * w, yy, c);
                    }
                }
                out.push_back(sum / 9.0);
            }
        }
    }
    return out;
}

TEST(HistogramMixFilter, AveragesTheSameBinOverTheNineTilesAround) {
    struct Case {
        int width;
        int columns;
        int rows;
    };
    // The grids give a tile with all eight neighbours, a lone tile whose mean is the tile itself,
    // a single row and a single column.
    for (const Case& c : {Case{4, 7, 5}, Case{4, 1, 1}, Case{5, 6, 1}, Case{8, 1, 9}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " bins, " << c.columns << "x" << c.rows);
        const Flat<PfRGBA32F> input = pattern<PfRGBA32F>(c.width * c.columns, c.rows);
        expectResultMatches<PfRGBA16F>(
            [&](const Vec2i& tile) {
                const SharedFilter filter = withTileSize<HistogramMixFilter>(tile, false);
                filter->writeLock()->setParameter(String("histogramWidth"), float(c.width));
                return filter;
            },
            {toImage<PfRGBA32F>(input, 9)}, Vec2i(c.width * c.columns, c.rows),
            mixed(input, c.width), {1e-3});
    }
}

TEST(HistogramMixFilter, ReadsWholeHistogramsAroundTheTile) {
    const SharedFilter filter = Filter::makeSharedFilter(new HistogramMixFilter(false));
    const ImagePtr input = toImage<PfRGBA32F>(Flat<PfRGBA32F>(640, 16), 64);
    const ImagePtr result = filter->readLock()->createResultImage({input});
    auto& source = static_cast<HistogramMixFilter::ImageSource&>(*result->source());
    const auto data = filter->readLock()->dataSnapshot();
    // The tile spans x from 100 to 227, which touches the 64-bin histograms 1 to 3. One more on
    // each side makes 0 to 4, or 320 samples. Downwards one extra row is needed, while the row
    // above the image is cut off, so 8 rows become 9.
    EXPECT_EQ(source.inputRect(data, {Vec2i(640, 16)}, 0, Recti(100, 0, 128, 8)),
              Recti(0, 0, 320, 9));
    ::LogCapture log;
    // Only one input size is given, so input 1 does not exist; the answer must be an empty
    // rectangle and a message in the log.
    EXPECT_EQ(source.inputRect(data, {Vec2i(640, 16)}, 1, Recti(100, 0, 128, 8)),
              Recti(0, 0, 0, 0));
    EXPECT_TRUE(log.contains("false"));
}

// Tile histograms of 64 bins, the first channel a smooth bump per tile.
ImagePtr histograms() {
    Flat<PfRGBA32F> flat(64 * 3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 64 * 3; ++x) {
            const double bin = x % 64;
            // The peaks lie at bins 20, 30 and 40 in the upper row and 25, 35 and 45 in the lower
            // one, so no two tiles are alike. Ten bins from its peak a bump has fallen to exp(-2),
            // about 0.135.
            const double centre = 20.0 + 10.0 * (x / 64) + 5.0 * y;
            flat.at(x, y, 0) = float(std::exp(-(bin - centre) * (bin - centre) / 50.0));
            // The other channels have different shapes, a ramp and two constants, so that reading
            // another channel can change the result.
            flat.at(x, y, 1) = float(bin / 64.0);
            flat.at(x, y, 2) = 0.5f;
            flat.at(x, y, 3) = 1.0f;
        }
    }
    return toImage<PfRGBA32F>(flat, 64);
}

std::vector<float> transferFunctions(float mode) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new TransferFunctionsFromHistogramsFilter(false));
    filter->writeLock()->setParameter(String("sinterStrucLscMode"), mode);
    const ImagePtr result = filter->readLock()->createResultImage({histograms()});
    return toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)).samples;
}

TEST(TransferFunctionsFromHistogramsFilter, ModeSwitchesBetweenTheTwoEstimators) {
    const std::vector<float> first = transferFunctions(1.0f);
    const std::vector<float> second = transferFunctions(2.0f);
    // This has to hold first: if both estimators gave the same samples, the comparisons below
    // would prove nothing.
    EXPECT_FALSE(sameBits(first, second));
    for (float mode : {6.0f}) {
        EXPECT_TRUE(sameBits(transferFunctions(mode), first)) << mode;
    }
    // Mode 1.5 belongs with mode 2, so the value is not cut down to 1 the way the channel number
    // is in SelectChannelFilter.
    for (float mode : {1.5f, 3.0f, 4.0f, 5.0f, 7.0f}) {
        EXPECT_TRUE(sameBits(transferFunctions(mode), second)) << mode;
    }
}

TEST(TransferFunctionsFromHistogramsFilter, ForwardsItsParametersToTheNodes) {
    const std::vector<float> defaults = transferFunctions(1.0f);
    // Changes one parameter on a fresh filter. The mode keeps its default of 1, checked below, so
    // a render differs from `defaults` by that one setting alone.
    const auto withSetting = [](const char* name, float value) {
        const SharedFilter filter =
            Filter::makeSharedFilter(new TransferFunctionsFromHistogramsFilter(false));
        filter->writeLock()->setParameter(String(name), value);
        return toFlat<PfRGBA32F>(lumo::filtering::computeImage(
                                     filter->readLock()->createResultImage({histograms()})))
            .samples;
    };
    for (const auto& setting : {std::pair<const char*, float>{"sigma2", 5.0f},
                                {"selectedChannel", 2.0f},
                                {"maxDeriv", 0.5f}}) {
        // This shows only that the setting reaches the result, not in which direction it moves the
        // curves.
        EXPECT_FALSE(sameBits(withSetting(setting.first, setting.second), defaults))
            << setting.first;
    }
    const SharedFilter filter =
        Filter::makeSharedFilter(new TransferFunctionsFromHistogramsFilter(false));
    const auto locked = filter->readLock();
    for (const auto& expected : {std::pair<const char*, float>{"sinterStrucLscMode", 1.0f},
                                 {"selectedChannel", 1.0f},
                                 {"histogramWidth", 64.0f},
                                 {"sigma2", 20.0f},
                                 {"maxDeriv", 2.0f},
                                 {"lemmingType", 0.0f}}) {
        // The assertion ends the test before the values of a missing parameter are read.
        ASSERT_TRUE(locked->hasParameter(String(expected.first))) << expected.first;
        EXPECT_EQ(locked->parameterValues(String(expected.first))[0], expected.second);
    }
}

}  // namespace histogramtest
}  // namespace sorrel
}  // namespace lumo
