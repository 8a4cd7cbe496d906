/*
 * Compares the two filter forms of the local contrast and sinter stages with a reference that
 * calls the library directly on one tile. The split form passes histograms through a converter, a
 * table filter and a worker; the single form does the whole job in one filter that reads luminance
 * from the fourth channel of an RGBA image. Settings picks the stage and its values, and the same
 * statistics feed reference and filters, so results can be compared exactly. Further tests cover
 * the layout of the transfer image, levels of another size, the renewal of tables when the
 * statistics change, and how often tables are made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/SinterFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TransferTasks.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR16;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGBA32F;
using lumo::math::Vec2i;
using namespace lumo::kelda;
namespace lbwrap = lumo::lbwrap;
using namespace lumo::kelda::tonemap;
using namespace lumo::kelda::tonemap::testing;

// The values of either stage: LSC reads "radiusParam" and "histToTransferFunctionMode",
// sinter "radiusParam", "matpParam" and "lemmingsParam".
struct Settings {
    // The field order matters, because the tests fill this struct by position. {0.8f, 3.0f, 0.0f}
    // means radius 0.8, chunk 3 and mode 0, and leaves sinter false, which selects LSC.
    float radius = 0.5f;
    float chunk = 1.0f;
    float mode = 1.0f;
    bool sinter = false;
    float matp = 1.0f;
    float lemmings = 1.0f;
};

// Sets what the table stage reads and leaves out the chunk size. In the split form that value
// belongs to the converter, so callers set "tileChunkDim" themselves, on the converter or on the
// single filter.
void setTableValues(const lumo::filtering::SharedFilter& f, const Settings& s) {
    setValue(f, "radiusParam", s.radius);
    if (s.sinter) {
        setValue(f, "matpParam", s.matp);
        setValue(f, "lemmingsParam", s.lemmings);
    } else {
        setValue(f, "histToTransferFunctionMode", s.mode);
    }
}

// The whole chain on one library tile, straight from the library: fine grid, chunks, tables and
// the mapping of every pixel at `scale`.
std::vector<float> reference(const ImagePtr& luminance, const HDRImageStats::Result& stats,
                             const Settings& s, double scale) {
    // Collects the histogram tiles into one column, one row per tile, so that the library sees
    // them together as a single set.
    const lumo::imaging::TileArray hist = [&] {
        lumo::imaging::TileArray t(1, uint64_t(stats.at("histdataimg")->tileLayout().tileCount.y));
        for (uint64_t r = 0; r < t.rows(); ++r) {
            t(0, r) = stats.at("histdataimg")->getTile(0, int(r), false);
        }
        return t;
    }();
    lumo::imaging::TileArray mii(1, 1);
    mii(0, 0) = stats.at("miidataimg")->getTile(0, 0, false);
    const MIIRecord record = readStatistics(mii);
    const GridPtr fine = createGrid(fineHistogramGeometry(hist));
    const HistogramBlock fineBins(*fine, 0);
    copyFineHistograms(hist, *fine, fineBins.bins());
    // The chunk value is cut to a whole number and then fitted to the fine grid. The fitting
    // matters for requests such as 1000, which is more than the grid's total of about 850 cells.
    const GridPtr chunks = createChunkGrid(*fine, fitChunkSize(*fine, int32_t(s.chunk)));
    const HistogramBlock bins(*chunks, s.sinter ? 1 : -1);
    // Adds the fine bins up into chunk bins, so copyFineHistograms must have filled fineBins by
    // now, and the tables below can be made only afterwards.
    EXPECT_EQ(lbLSCAddHistogramsToGrid(fine.get(), chunks.get(), fineBins.bins(), bins.bins()), 0);
    const TransferTables tables(*chunks);
    if (s.sinter) {
        lbLSCFillEqualizingTransferFunctions(chunks.get(), bins.bins(), sinterMatpFromParam(s.matp),
                                             sinterLemmingsFromParam(s.lemmings), tables.levels(),
                                             float(sinterRadiusFromParam(s.radius)));
    } else {
        // The cast drops the fraction before the comparison, so a mode of 0.99 counts as 0. A
        // later test holds the filter to the same rule.
        lbLSCFillTransferFunctions(chunks.get(), bins.bins(), tables.levels(),
                                   int32_t(s.mode) == 1 ? 1 : 0,
                                   float(lscRadiusFromParam(s.radius)));
    }
    const lbwrap::TilePtr in = wholeTile(luminance);
    const lbwrap::TilePtr out = lbwrap::createTile(in->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    // The luminance range comes from the statistics record and not from the input tile. A reduced
    // level is therefore mapped with the range of the full image, and only `scale` tells the
    // library about its size.
    EXPECT_EQ(lbLSCFilter(chunks.get(), tables.levels(), in.get(), out.get(), record.minl,
                          record.maxl, scale),
              0);
    return samplesOf(out);
}

// The split form: converter, tables and worker.
ImagePtr splitForm(const ImagePtr& luminance, const HDRImageStats::Result& stats,
                   const Settings& s) {
    // The chunk size enters at the converter, the remaining settings at the table filter. The
    // worker gets no settings; it needs the luminance, the transfer image and the statistics, in
    // this order.
    const auto converter = HistogramConverter::create();
    setValue(converter, "tileChunkDim", s.chunk);
    const auto tables =
        s.sinter ? SinterHist2TransferFilter::create() : LSCHist2TransferFilter::create();
    setTableValues(tables, s);
    const ImagePtr converted = converter->writeLock()->createResultImage({stats.at("histdataimg")});
    const ImagePtr transfer = tables->writeLock()->createResultImage({converted});
    return resultOf(LSCWorkerFilter::create(), {luminance, transfer, stats.at("miidataimg")});
}

// The single filter over the luminance in the fourth channel of an RGBA image.
ImagePtr singleForm(const Flat<PfR32F>& lum, int tile, const HDRImageStats::Result& stats,
                    const Settings& s) {
    Flat<PfRGBA32F> rgba(lum.width, lum.height);
    for (int y = 0; y < lum.height; ++y) {
        for (int x = 0; x < lum.width; ++x) {
            // The first channel gets a constant that differs from the luminance, so a filter that
            // read it instead of the fourth would not match the reference.
            rgba.at(x, y, 0) = 1.0f;
            rgba.at(x, y, 3) = lum.at(x, y, 0);
        }
    }
    const auto filter = s.sinter ? SinterFilter::create() : LSCFilter::create();
    setTableValues(filter, s);
    setValue(filter, "tileChunkDim", s.chunk);
    return resultOf(filter, {toImage(rgba, tile), stats.at("histdataimg"), stats.at("miidataimg")});
}

std::vector<float> samples(const ImagePtr& image) {
    return toFlat<PfR32F>(image).samples;
}

// Both forms of the stage against the chain on one tile, for every tiling and thread count.
// About 850 statistics cells: at the default chunk of 1 the transfer image holds over a
// thousand tables, several tiles high.
void expectFormsMatchTheChain(const std::vector<Settings>& cases) {
    // Neither side is a multiple of 64: 203 is 3 x 64 + 11 and 151 is 2 x 64 + 23, so there are
    // partial tiles at the right and bottom edges.
    const Flat<PfR32F> lum = logLuminance(203, 151, 5);
    // Made once from a fixed tiling. Just the luminance is cut anew for each tiling below, so a
    // difference has to come from the stages and not from the statistics.
    const auto stats = statisticsOf(toImage(lum, 64));
    for (const Settings& s : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (s.sinter ? "sinter" : "lsc") << ", radius " << s.radius << ", chunk "
                     << s.chunk << ", mode " << s.mode << ", matp " << s.matp << ", lemmings "
                     << s.lemmings);
        const std::vector<float> expected = reference(toImage(lum, 64), stats, s, 1.0);
        ASSERT_EQ(expected.size(), lum.samples.size());
        // Without this, stages that passed their input through unchanged could agree with each
        // other and prove nothing.
        EXPECT_NE(expected, lum.samples);
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            // The samples are compared without a tolerance: a tile border or thread count that
            // changed even the last bit of one pixel would fail.
            EXPECT_EQ(samples(splitForm(toImage(lum, tile.x), stats, s)), expected);
            EXPECT_EQ(samples(singleForm(lum, tile.x, stats, s)), expected);
        });
    }
}

TEST(TransferStages, LocalContrastFormsEqualTheWholeImageChainForEveryTiling) {
    expectFormsMatchTheChain({{0.5f, 1.0f, 1.0f}, {0.8f, 3.0f, 0.0f}, {0.2f, 1000.0f, 1.0f}});
}

// The third number of each row is the mode. It has no effect here, since neither setTableValues
// nor the reference reads it when sinter is set; it merely holds the place before the flag.
TEST(TransferStages, SinterFormsEqualTheWholeImageChainForEveryTiling) {
    // The default, a radius of 1 at 0 with no step bound and one-sided lemmings, a bounded
    // step; chunks of several cells, as sinter tables cost a pass over the bins per bin.
    expectFormsMatchTheChain({{0.5f, 3.0f, 1.0f, true, 1.0f, 1.0f},
                              {0.0f, 2.0f, 1.0f, true, 0.0f, 0.2f},
                              {0.7f, 4.0f, 1.0f, true, 0.25f, 0.6f}});
}

TEST(TransferStages, TransferImageCarriesTheGridAsThirtyTwoBitIntegers) {
    const Flat<PfR32F> lum = logLuminance(203, 151, 9);
    const auto stats = statisticsOf(toImage(lum, 64));
    const auto converter = HistogramConverter::create();
    setValue(converter, "tileChunkDim", 2.0f);
    const ImagePtr converted = resultOf(converter, {stats.at("histdataimg")});
    const Flat<lumo::imaging::PfR32> c = toFlat<lumo::imaging::PfR32>(converted);

    const auto tables = LSCHist2TransferFilter::create();
    const Flat<PfR16> t = toFlat<PfR16>(resultOf(tables, {converted}));
    EXPECT_EQ(t.width, 256);
    EXPECT_GE(t.height, 256);
    // Each 32-bit value of the converter's image lies in two neighbouring 16-bit samples, joined
    // here in memory order. Value k takes samples 2k and 2k + 1, so the last one, k = 5, sits in
    // samples 10 and 11.
    for (int k = 0; k < 6; ++k) {
        int32_t v = 0;
        std::memcpy(&v, &t.at(2 * k, 0, 0), 2);
        std::memcpy(reinterpret_cast<char*>(&v) + 2, &t.at(2 * k + 1, 0, 0), 2);
        EXPECT_EQ(uint32_t(v), c.at(k, 0, 0)) << k;
    }
    // Six values fill 12 samples; the remaining 244 of the first row have to be zero.
    for (int x = 12; x < 256; ++x) {
        ASSERT_EQ(t.at(x, 0, 0), 0) << x;
    }

    // A mode of 0.99 is mode 0: other tables than mode 1's.
    setValue(tables, "histToTransferFunctionMode", 0.99f);
    const auto mode0 = LSCHist2TransferFilter::create();
    setValue(mode0, "histToTransferFunctionMode", 0.0f);
    const auto almost = toFlat<PfR16>(resultOf(tables, {converted})).samples;
    EXPECT_EQ(almost, toFlat<PfR16>(resultOf(mode0, {converted})).samples);
    // Shows that the mode changes the tables at all; otherwise the equality above would hold for a
    // filter that ignored it.
    EXPECT_NE(almost, t.samples);
}

TEST(TransferStages, AHalfSizeLevelMapsAtHalfScaleAndALargerOneFails) {
    const Flat<PfR32F> lum = logLuminance(203, 151, 13);
    const auto stats = statisticsOf(toImage(lum, 64));
    const Flat<PfR32F> half = logLuminance(102, 76, 14);
    // The factor is the ratio of the diagonals, about 127.2 / 253.0 = 0.503. The statistics still
    // come from the full image.
    const double scale = std::sqrt(102.0 * 102 + 76 * 76) / std::sqrt(203.0 * 203 + 151 * 151);
    EXPECT_EQ(samples(splitForm(toImage(half, 32), stats, Settings())),
              reference(toImage(half, 32), stats, Settings(), scale));
    // A level larger than the full image: the factor is above 1 and the tiles fail.
    const Flat<PfR32F> larger = logLuminance(260, 200, 15);
    // Here the diagonals give about 328.0 / 253.0 = 1.30. The failure inside the tiles must reach
    // the caller as an exception instead of leaving an incomplete picture.
    EXPECT_THROW(splitForm(toImage(larger, 64), stats, Settings()), std::exception);
}

}  // namespace

namespace {

TEST(TransferStages, TheSingleFilterMakesNewTablesForNewHistogramsOfTheSameGrid) {
    const Flat<PfR32F> first = logLuminance(203, 151, 21);
    Flat<PfR32F> second = logLuminance(203, 151, 22);
    // Negating and halving moves the values, 2 becoming -1, while the image keeps its size. The
    // histograms and the luminance range change, but the grid does not.
    for (float& v : second.samples) {
        v = -v * 0.5f;
    }
    const auto stats1 = statisticsOf(toImage(first, 64));
    const auto stats2 = statisticsOf(toImage(second, 64));
    for (const bool sinter : {false, true}) {
        Settings s;
        s.sinter = sinter;
        s.chunk = 3.0f;
        const auto filter = sinter ? SinterFilter::create() : LSCFilter::create();
        setTableValues(filter, s);
        setValue(filter, "tileChunkDim", s.chunk);
        const ImagePtr luminance = toImage(first, 256);
        Flat<PfRGBA32F> rgba(first.width, first.height);
        for (size_t i = 0; i < first.samples.size(); ++i) {
            // Fills the fourth channel alone: pixel 2 writes sample 11.
            rgba.samples[4 * i + 3] = first.samples[i];
        }
        // The result image is kept instead of just its samples, because its source is given other
        // inputs below and then computed again.
        const ImagePtr result = filter->writeLock()->createResultImage(
            {toImage(rgba, 256), stats1.at("histdataimg"), stats1.at("miidataimg")});
        EXPECT_EQ(samples(lumo::filtering::computeImage(result)),
                  reference(luminance, stats1, s, 1.0));
        // The same tasks see histograms of another image on the same grid.
        auto& source =
            static_cast<lumo::filtering::GenericCPUFilter::ImageSource&>(*result->source());
        // Histograms and statistics are exchanged together, since tables of one image do not
        // belong with the luminance range of another. Input 0 stays, so the second reference pairs
        // the first luminance with stats2. Tables kept merely because the grid is unchanged would
        // give the earlier result and fail.
        source.setSource(1, stats2.at("histdataimg"));
        source.setSource(2, stats2.at("miidataimg"));
        EXPECT_EQ(samples(lumo::filtering::computeImage(result)),
                  reference(luminance, stats2, s, 1.0));
    }
}

}  // namespace

namespace {

// The tables hold for the whole transfer image: however many tiles and threads render it,
// they are made once.
TEST(TransferStages, AManyTileTransferImageMakesItsTablesOnce) {
    const Flat<PfR32F> lum = logLuminance(203, 151, 5);
    const auto stats = statisticsOf(toImage(lum, 64));
    const ImagePtr converted = resultOf(HistogramConverter::create(), {stats.at("histdataimg")});
    for (const bool sinter : {false, true}) {
        for (const int threads : {1, 8}) {
            SCOPED_TRACE(::testing::Message() << (sinter ? "sinter, " : "lsc, ") << threads);
            // With one thread the tiles come one after another; with eight, several may ask for
            // the tables at the same time, and still one set may be made.
            lumo::testkit::usePool(threads);
            const auto tables =
                sinter ? SinterHist2TransferFilter::create() : LSCHist2TransferFilter::create();
            // The counter keeps running across filters, so the test takes the difference. Each
            // pass uses a new table filter and therefore expects exactly one new set.
            const uint64_t before = convertedTableSetsMade();
            const ImagePtr transfer = resultOf(tables, {converted});
            // Makes the count below meaningful: with at least four rows of tiles, building the
            // tables per tile would raise the counter by four or more.
            EXPECT_GE(transfer->tileLayout().tileCount.y, 4);
            EXPECT_EQ(convertedTableSetsMade() - before, 1u);
        }
    }
    // Keeps the eight-thread setting from carrying over into later tests.
    lumo::testkit::usePool(0);
}

}  // namespace
