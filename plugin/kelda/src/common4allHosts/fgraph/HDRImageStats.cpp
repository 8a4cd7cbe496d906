/*
 * Measures an HDR image in two passes over its tiles and packs the findings into two small images.
 * The first pass finds the colour and luminance extremes and the luminance mean in a record; the
 * second hands that finished record to the histogram kernels, so the passes cannot change places.
 * Worker threads write to a slot of their own per tile or to a borrowed array, and the calling
 * thread joins these afterwards, which keeps locks out of the measuring. Percentiles are taken
 * from the whole-image counts while the histogram image is being written, and only then is the
 * record stored as an image.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/HDRImageStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "lbase/lsc/lbLSC.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"

namespace lumo::kelda {

namespace {

using math::Vec2i;

constexpr int32_t kHistogramWidth = 256;
// The histogram image is cut into tiles of at most this many rows: 5000 rows make one tile of 4096
// and one of 904.
constexpr int32_t kHistogramTileHeight = 4096;

// Progress in steps up to the end of the current range (rounding never passes it).
class Steps {
public:
    explicit Steps(const HDRImageStats::Progress& progress) : _progress(progress) {}
    void setEnd(double end) { _end = end; }
    // Sets an absolute mark and, unlike advance(), is not held to the end of the range, so callers
    // must pass rising values themselves.
    void report(double v) {
        _value = v;
        if (_progress) {
            _progress(_value);
        }
    }
    void advance(double by) { report(std::min(_value + by, _end)); }

private:
    // Held by reference, so the callback has to outlive this object.
    const HDRImageStats::Progress& _progress;
    double _value = 0.0;
    double _end = 1.0;
};

// Tiles fetched (and computed where they are not yet) per chunk of whole tile rows: enough for
// every thread of the pool several times over, few enough to hold only part of a large image.
constexpr int64_t kTilesPerChunk = 64;

// Every tile of the image as a library tile read in `format`, measured by `f(index, tile)` on
// the pool and the calling thread; `index` is the tile's place in row order, so each call can
// keep its result apart. `done(tiles)` follows each chunk on the calling thread.
template <typename F, typename D>
void forEachTile(const HDRImageStats::ImagePtr& image, imaging::RawPixelFormat format, const F& f,
                 const D& done) {
    const imaging::TileLayout layout = image->tileLayout();
    const int columns = layout.tileCount.x;
    // Also keeps the division by the column count below from meeting zero.
    if (columns <= 0) {
        return;
    }
    // With 10 columns a chunk is 6 rows, 60 tiles; with 100 columns the division gives 0 and is
    // raised to one full row, so the loop still moves forward.
    const int chunkRows = int(std::max<int64_t>(1, kTilesPerChunk / columns));
    for (int first = 0; first < layout.tileCount.y; first += chunkRows) {
        const int end = std::min(layout.tileCount.y, first + chunkRows);
        imaging::TileCoordinateSet wanted;
        for (int row = first; row < end; ++row) {
            for (int column = 0; column < columns; ++column) {
                wanted.insert(Vec2i(column, row));
            }
        }
        // Declared inside the loop so that this chunk's references are dropped before the next
        // chunk is fetched, which bounds how many tiles are held here.
        imaging::TileArray tiles;
        image->getTiles(wanted, tiles, false, nullptr, imaging::HandleCallback());
        const int64_t count = int64_t(end - first) * columns;
        // Bands count tiles within the chunk and turn the number back into image tile coordinates:
        // with 10 columns and first = 6, i = 23 is row 8, column 3, and f gets index 83.
        forEachBand(count, 1, [&](int64_t a, int64_t b) {
            for (int64_t i = a; i < b; ++i) {
                const int row = first + int(i / columns);
                const int column = int(i % columns);
                // The array is indexed by image tile coordinates, not by position in the chunk,
                // and may be smaller than expected.
                const bool present =
                    uint64_t(column) < tiles.columns() && uint64_t(row) < tiles.rows();
                const auto tile = present ? tiles(uint64_t(column), uint64_t(row))
                                          : util::SharedPtr<const imaging::ImageTile>();
                // A missing tile ends the measurement, since leaving it out would give plausible
                // but wrong extremes, mean and counts.
                if (!tile) {
                    throw lbwrap::LBException(LB_ERROR_LOCK_FAILED);
                }
                // The wrapped tile is a temporary that lives just until f returns, so f must not
                // keep the pointer.
                f(int64_t(row) * columns + column,
                  lbwrap::wrapSourceTile(tile, image->tileRect(column, row).mins, format).get());
            }
        });
        done(count);
    }
}

// Per-thread histogram arrays: a band borrows one for its tiles and gives it back, and their sum
// is the same whichever band counted what.
class HistogramAccumulators {
public:
    explicit HistogramAccumulators(size_t size) : _size(size) {}

    // Creates a zeroed array only when none is free, so there are never more arrays than borrowers
    // at one moment. The lock covers the bookkeeping alone; counting needs none because a borrowed
    // array has a single user.
    std::vector<int32_t>* borrow() {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (_free.empty()) {
            _all.push_back(std::make_unique<std::vector<int32_t>>(_size, 0));
            return _all.back().get();
        }
        std::vector<int32_t>* a = _free.back();
        _free.pop_back();
        return a;
    }
    // The counts stay in the array and the next borrower adds to them; clearing it here would lose
    // the tiles counted so far.
    void giveBack(std::vector<int32_t>* a) {
        const std::lock_guard<std::mutex> lock(_mutex);
        _free.push_back(a);
    }
    // Takes no lock, so it may run only after the last band has finished. It adds to `total`,
    // which must therefore start zeroed or hold counts that are meant to stay.
    void addInto(int32_t* total) const {
        for (const auto& a : _all) {
            for (size_t i = 0; i < _size; ++i) {
                total[i] += (*a)[i];
            }
        }
    }

private:
    const size_t _size;
    std::mutex _mutex;
    // Owns the arrays. The extra indirection keeps borrowed pointers valid when this vector grows.
    std::vector<std::unique_ptr<std::vector<int32_t>>> _all;
    std::vector<std::vector<int32_t>*> _free;
};

int64_t tileCount(const HDRImageStats::ImagePtr& image) {
    const imaging::TileLayout layout = image->tileLayout();
    return int64_t(layout.tileCount.x) * layout.tileCount.y;
}

// Folds a partial record's extremes into `into` by the kernels' own rule (NaN never wins).
void mergeExtremes(float lo, float hi, float& min, float& max) {
    min = lo < min ? lo : min;
    max = hi > max ? hi : max;
}

void mergeRGBExtremes(const MIIRecord& p, MIIRecord& into) {
    mergeExtremes(p.minr, p.maxr, into.minr, into.maxr);
    mergeExtremes(p.ming, p.maxg, into.ming, into.maxg);
    mergeExtremes(p.minb, p.maxb, into.minb, into.maxb);
}

void mergeLumExtremes(const MIIRecord& p, MIIRecord& into) {
    mergeExtremes(p.minl, p.maxl, into.minl, into.maxl);
}

// Bin numbers from 0 to 255, not luminance values; setPercentiles() converts them.
struct Percentiles {
    int32_t low, median, high;
};

// Bins from the whole-image luminance counts: the first reaching 1 % and one half of the
// total from below, the last reaching 1 % from above.
Percentiles percentiles(const uint32_t* counts) {
    // Summed in 64 bits, as 256 counts of 32 bits can exceed a 32-bit total.
    uint64_t n = 0;
    for (int32_t i = 0; i < 256; ++i) {
        n += counts[i];
    }
    // The float constants lie just under one hundredth, so 1000 samples give thresholds of 9, not
    // 10. Up to 100 samples give 0, which the first bin looked at already meets: low is then 0 and
    // high 255, even if those bins are empty.
    const uint64_t lowThreshold = uint64_t(std::floor(double(n) * double(0.01f)));
    const uint64_t highThreshold = uint64_t(std::floor(double(n) * double(1.0f - 0.99f)));
    Percentiles p{255, 255, 0};
    uint64_t sum = 0;
    bool low = false, median = false;
    // By the last bin the sum equals n, which is no less than either threshold, so both values are
    // always assigned here.
    for (int32_t i = 0; i < 256; ++i) {
        sum += counts[i];
        if (!low && sum >= lowThreshold) {
            p.low = i, low = true;
        }
        if (!median && sum >= n / 2) {
            p.median = i, median = true;
        }
    }
    sum = 0;
    // With 1000 samples, 5 in bin 255 and 4 in bin 254, the sum reaches 9 at bin 254, which
    // becomes the high bin.
    for (int32_t j = 255; j >= 0; --j) {
        sum += counts[j];
        if (sum >= highThreshold) {
            p.high = j;
            break;
        }
    }
    return p;
}

// Turns bins into luminances at each bin's lower edge: for a range of -2 to 6, bin 64 becomes 0
// and bin 128 becomes 2. The record's luminance extremes and mean must be final, as they set the
// scale and serve as fallbacks.
void setPercentiles(MIIRecord& mii, const uint32_t* counts) {
    const Percentiles p = percentiles(counts);
    const float range = mii.maxl - mii.minl;
    mii.lowl = mii.minl + float(p.low) / 256.0f * range;
    mii.medl = mii.minl + float(p.median) / 256.0f * range;
    mii.highl = mii.minl + float(p.high) / 256.0f * range;
    // Happens when nearly all samples share a bin: with everything in bin 40, low and high
    // coincide, so the full range is used with the mean as the median. The two checks below still
    // run on these replacements.
    if (mii.lowl >= mii.highl) {
        LUMO_LOGF(ERROR,
                  "HDR image luminance lower percentile is not smaller than upper percentile!");
        mii.lowl = mii.minl;
        mii.highl = mii.maxl;
        mii.medl = mii.avg;
    }
    // Low and median can share a bin while high does not: bins 10, 10 and 200 move the median to
    // the middle, at bin 105.
    if (mii.medl <= mii.lowl) {
        LUMO_LOGF(ERROR, "HDR image luminance lower percentile is not smaller than its median!");
        mii.medl = (mii.lowl + mii.highl) * 0.5f;
    }
    if (mii.highl <= mii.medl) {
        LUMO_LOGF(ERROR, "HDR image luminance upper percentile is not greater than its median!");
        mii.medl = (mii.highl + mii.lowl) * 0.5f;
    }
}

// Owns the library's cell grid and frees it on every way out of the computation, exceptions
// included. A copy would free the same grid twice.
struct GridDeleter {
    lbLSCTileInfo* info = nullptr;
    ~GridDeleter() {
        if (info) {
            lbLSCDestroyTileInfo(info);
        }
    }
};

}  // namespace

// Runs the whole measurement on the calling thread, with tile work spread over the pool. Progress
// stands at 0.3 after the extremes, climbs to 0.95 through the histograms and ends at 1. With one
// image absent, its channels are still present in the output but hold NaN extremes for colour and
// zero counts.
HDRImageStats::Result HDRImageStats::computeStatistics(const ImagePtr& rgbImage,
                                                       const ImagePtr& lumImage,
                                                       const Progress& progress) {
    const bool processRGB = bool(rgbImage);
    const bool processLum = bool(lumImage);
    if (!processRGB && !processLum) {
        throw lbwrap::LBException(LB_ERROR_NULL_ARGUMENT);
    }
    if (processRGB && processLum && rgbImage->size() != lumImage->size()) {
        LUMO_FAIL("!(processRGB & processLum) || (rgbImage->size() == lumImage->size())");
        throw lbwrap::LBException(LB_ERROR_ARGUMENT_MISMATCH);
    }
    LUMO_LOGF(TRACE, "Computing HDR image statistics...");
    Steps steps(progress);
    steps.report(0.0);

    MIIRecord mii;
    // Either image will do when both are given, because their sizes were just found equal.
    const ImagePtr& sized = processLum ? lumImage : rgbImage;
    initMIIRecord(&mii, sized->size().x, sized->size().y);
    const int64_t t =
        (processRGB ? tileCount(rgbImage) : 0) + (processLum ? tileCount(lumImage) : 0);
    // The extra 1 keeps the tiles short of the mark: 11 tiles advance 0.025 each, to 0.275, and
    // the report after the pass lands on 0.3.
    const double passStep = 0.3 / double(1 + t);

    const auto advance = [&](int64_t tiles) { steps.advance(passStep * double(tiles)); };
    if (processRGB) {
        // One slot per tile, each a copy of the freshly initialised record. No two calls share a
        // slot, so the kernels write without locks and the merge waits until the pass is over.
        std::vector<MIIRecord> partial(size_t(tileCount(rgbImage)), mii);
        forEachTile(
            rgbImage, imaging::PfRGB32F,
            [&](int64_t i, lbTile* tile) { accumulateRGBMinMax(tile, &partial[size_t(i)]); },
            advance);
        for (const MIIRecord& p : partial) {
            mergeRGBExtremes(p, mii);
        }
    } else {
        // NaN marks the colour range as not measured, where the initial values could be taken for
        // real extremes.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        mii.minr = mii.ming = mii.minb = nan;
        mii.maxr = mii.maxg = mii.maxb = nan;
    }
    if (processLum) {
        // Each tile's sum apart, added in row order: the same mean for any number of threads.
        std::vector<MIIRecord> partial(size_t(tileCount(lumImage)), mii);
        std::vector<double> sums(partial.size(), 0.0);
        forEachTile(
            lumImage, imaging::PfR32F,
            [&](int64_t i, lbTile* tile) {
                accumulateLumMinMax(tile, &partial[size_t(i)]);
                lbError rc = LB_ERROR_NONE;
                sums[size_t(i)] = sumLuminance(tile, &rc);
                lbwrap::check(rc);
            },
            advance);
        double sum = 0.0;
        for (size_t i = 0; i < partial.size(); ++i) {
            mergeLumExtremes(partial[i], mii);
            sum += sums[i];
        }
        // The size is multiplied in double because a 32-bit product would overflow for an image of
        // 50000 x 50000.
        mii.avg = float(sum / (double(mii.width) * double(mii.height)));
        // Written as a negation so that NaN is caught too. Swapping the ends and widening them by
        // 0.1 gives a positive range: a flat image of value 2 becomes 1.9 to 2.1 with mean 2, and
        // an inverted pair of 5 and 3 becomes 2.9 to 5.1.
        if (!(mii.minl < mii.maxl)) {
            LUMO_LOGF(ERROR, "HDR image luminance range is non-positive!");
            const float lo = mii.minl, hi = mii.maxl;
            mii.minl = hi - 0.1f;
            mii.maxl = lo + 0.1f;
            mii.avg = (mii.minl + mii.maxl) * 0.5f;
        } else if (!(mii.minl <= mii.avg && mii.avg <= mii.maxl)) {
            LUMO_FAIL("mii.minl <= mii.avg && mii.avg <= mii.maxl");
        }
    }
    steps.report(0.3);
    steps.setEnd(0.95);

    int32_t cellWidth = 0, cellHeight = 0;
    lbwrap::check(histogramTileSize(&mii, &cellWidth, &cellHeight));
    GridDeleter grid;
    int32_t gridSize = 0;
    lbwrap::check(lbLSCCreateTileInfoCentered(mii.width, mii.height, cellWidth, cellHeight,
                                              &grid.info, &gridSize));
    const int32_t cells = grid.info->columns * grid.info->rows;
    // Two rows come before the cells: sizes in row 0 and whole-image counts in row 1, so cell c is
    // found in row c + 2.
    const int32_t rows = cells + 2;
    // Rounds up: 4095 cells make 4097 rows and so 2 tiles.
    const int32_t histogramTiles = (rows + kHistogramTileHeight - 1) / kHistogramTileHeight;
    // One unit per image tile, per cell summed and per histogram tile written, plus 4 for the
    // setup; together they fill the 0.65 between 0.3 and 0.95.
    const double step = 0.65 / double(histogramTiles + cells + t + 4);

    // Red, green, blue and luminance. A channel without an image stays empty, `array` then returns
    // null for it, and its counts are written as zeros.
    std::vector<int32_t> histograms[4];
    for (int c = 0; c < 4; ++c) {
        if (c < 3 ? processRGB : processLum) {
            histograms[c].assign(size_t(cells) * 256, 0);
        }
    }
    auto array = [&](int c) { return histograms[c].empty() ? nullptr : histograms[c].data(); };
    steps.advance(4 * step);
    const size_t cellBins = size_t(cells) * 256;
    const auto advanceHistograms = [&](int64_t tiles) { steps.advance(step * double(tiles)); };
    if (processRGB) {
        // One block holds the three channels one after another, so a single borrow serves all of
        // them: red from 0, green from cellBins, blue from 2 * cellBins.
        HistogramAccumulators counts(3 * cellBins);
        forEachTile(
            rgbImage, imaging::PfRGB32F,
            [&](int64_t, lbTile* tile) {
                std::vector<int32_t>* a = counts.borrow();
                const lbError rc =
                    fillRGBHistograms(tile, &mii, grid.info, a->data(), a->data() + cellBins,
                                      a->data() + 2 * cellBins);
                // Given back before the check, which may throw; otherwise a failure would leave
                // the array out of the free list.
                counts.giveBack(a);
                lbwrap::check(rc);
            },
            advanceHistograms);
        std::vector<int32_t> rgb(3 * cellBins, 0);
        counts.addInto(rgb.data());
        for (int c = 0; c < 3; ++c) {
            std::copy(rgb.begin() + ptrdiff_t(c * cellBins),
                      rgb.begin() + ptrdiff_t((c + 1) * cellBins), histograms[c].begin());
        }
    }
    if (processLum) {
        HistogramAccumulators counts(cellBins);
        forEachTile(
            lumImage, imaging::PfR32F,
            [&](int64_t, lbTile* tile) {
                std::vector<int32_t>* a = counts.borrow();
                const lbError rc = fillLumHistogram(tile, &mii, grid.info, a->data());
                counts.giveBack(a);
                lbwrap::check(rc);
            },
            advanceHistograms);
        // Summed straight into the final array, which was filled with zeros above.
        counts.addInto(histograms[3].data());
    }
    // Whole-image counts are the sums over the cells, with no further pass over the pixels. Bin k
    // of a cell sits at cell * 256 + k, so bin 10 of cell 3 is element 778.
    uint32_t totals[256][4] = {};
    for (int32_t cell = 0; cell < cells; ++cell) {
        for (int c = 0; c < 4; ++c) {
            if (const int32_t* h = array(c)) {
                for (int32_t k = 0; k < 256; ++k) {
                    totals[k][c] += uint32_t(h[size_t(cell) * 256 + size_t(k)]);
                }
            }
        }
        steps.advance(step);
    }

    const imaging::RawPixelFormat format = imaging::PfRGBA32;
    container::Array2D<util::SharedPtr<const imaging::ImageTile>> tiles(1,
                                                                        uint64_t(histogramTiles));
    for (int32_t ti = 0; ti < histogramTiles; ++ti) {
        const int32_t first = ti * kHistogramTileHeight;
        const int32_t height = std::min(kHistogramTileHeight, rows - first);
        const auto tile = imaging::ImageTile::create(Vec2i(kHistogramWidth, height), format,
                                                     imaging::DrawParameters());
        auto dst =
            tile->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfRGBA32>();
        if (!dst) {
            LUMO_FAIL("dst");
            throw lbwrap::LBException(LB_ERROR_LOCK_FAILED);
        }
        for (int32_t y = 0; y < height; ++y) {
            const int32_t row = first + y;
            for (int32_t k = 0; k < 256; ++k) {
                uint32_t* p = dst->pixel(k, y);
                // Clearing first leaves zeros in the unused columns of row 0 and in channels that
                // were not measured.
                p[0] = p[1] = p[2] = p[3] = 0;
                // Columns 0 to 2 hold image size, cell size and grid offset in their first two
                // components. The values are stored as unsigned, so an offset of -3 reads
                // 4294967293 and must be cast back to signed.
                if (row == 0 && k < 3) {
                    const int32_t pairs[3][2] = {{mii.width, mii.height},
                                                 {cellWidth, cellHeight},
                                                 {grid.info->left, grid.info->top}};
                    p[0] = uint32_t(pairs[k][0]);
                    p[1] = uint32_t(pairs[k][1]);
                } else if (row == 1) {
                    for (int c = 0; c < 4; ++c) {
                        p[c] = totals[k][c];
                    }
                } else if (row >= 2) {
                    for (int c = 0; c < 4; ++c) {
                        if (const int32_t* h = array(c)) {
                            p[c] = uint32_t(h[size_t(row - 2) * 256 + size_t(k)]);
                        }
                    }
                }
            }
            // Runs once, as row 1 lies in the first tile alone. It completes the record's low,
            // median and high luminance, so it has to come before writeMIIToTile().
            if (row == 1 && processLum) {
                // The totals are interleaved by channel, while percentiles() wants one contiguous
                // run of 256.
                uint32_t lum[256];
                for (int32_t k = 0; k < 256; ++k) {
                    lum[k] = totals[k][3];
                }
                setPercentiles(mii, lum);
            }
        }
        tiles(0, uint64_t(ti)) = tile;
        steps.advance(step);
    }
    ImagePtr histimg = imaging::Image::create(imaging::TilingImageSource::create(
        Vec2i(kHistogramWidth, rows), Vec2i(kHistogramWidth, kHistogramTileHeight), tiles, format));
    if (!histimg) {
        LUMO_FAIL("_histimg");
        throw lbwrap::LBException(LB_ERROR_OUT_OF_MEMORY);
    }
    LUMO_LOGF(TRACE, "HDRImageStats: Created histogram data image. height = %*, tileCount = %*") %
        rows % histogramTiles;

    steps.report(0.95);
    // Four RGBA float pixels give the record room for 16 floats.
    const auto miiTile =
        imaging::ImageTile::create(Vec2i(4, 1), imaging::PfRGBA32F, imaging::DrawParameters());
    lbwrap::check(writeMIIToTile(
        &mii, lbwrap::wrapResultTile(miiTile, Vec2i(0, 0), imaging::PfRGBA32F).get()));
    container::Array2D<util::SharedPtr<const imaging::ImageTile>> one(1, 1);
    one(0, 0) = miiTile;
    ImagePtr miiimg = imaging::Image::create(
        imaging::TilingImageSource::create(Vec2i(4, 1), Vec2i(4, 1), one, imaging::PfRGBA32F));
    if (!miiimg) {
        LUMO_FAIL("_miiimg");
        throw lbwrap::LBException(LB_ERROR_OUT_OF_MEMORY);
    }
    LUMO_LOGF(TRACE, "HDRImageStats: Created MII image");
    // Both members change together and only after the last step that checks for failure, so an
    // exception above cannot leave a new histogram beside an old record.
    _histimg = histimg;
    _miiimg = miiimg;
    Result result{{"histdataimg", _histimg}, {"miidataimg", _miiimg}};
    steps.report(1.0);
    LUMO_LOGF(TRACE, "HDRImageStats: Finished computing HDR image statistics.");
    return result;
}

// The temporary object may go at once: the returned map shares ownership of both images.
HDRImageStats::Result computeHDRImageStatistics(const HDRImageStats::ImagePtr& rgbImage,
                                                const HDRImageStats::ImagePtr& lumImage,
                                                const HDRImageStats::Progress& progress) {
    HDRImageStats stats;
    return stats.computeStatistics(rgbImage, lumImage, progress);
}

// Without a colour image the record's colour extremes are NaN and the three colour counts are
// zero.
HDRImageStats::Result computeHDRLuminanceStatistics(const HDRImageStats::ImagePtr& lumImage,
                                                    const HDRImageStats::Progress& progress) {
    return computeHDRImageStatistics(HDRImageStats::ImagePtr(), lumImage, progress);
}

}  // namespace lumo::kelda
