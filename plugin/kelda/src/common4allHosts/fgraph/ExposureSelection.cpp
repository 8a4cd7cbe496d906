/*
 * Shrinks exposures to thumbnails and chooses among them by counting pixels. The thumbnail is made
 * in two passes: tiles are scaled one by one, then their actual sizes give the size of the result
 * and the place of each piece. Both selection functions wrap the first tile of the exposures and
 * walk it through a shared pixel visitor that reports the smallest and largest colour sample. The
 * choice of further exposures also keeps a map of covered pixels, so the reference has to be
 * marked before candidates are scored.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/ExposureSelection.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "lbase/lbCopy.h"
#include "lbase/lbPixel.h"
#include "lbase/lbResample.h"
#include "lbase/lbTile.h"

namespace lumo::kelda::KeldaFilteringUtils {

namespace {

constexpr int32_t kCatmullRom = 2;

// The smallest and largest of the red, green and blue samples of every pixel of a 16-bit tile.
template <class Visit>
void forEachPixel(const lbwrap::TilePtr& tile, const Visit& visit) {
    lbPixel p(tile.get(), LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
    lbwrap::check(p.error);
    const lbRect& r = tile->rect;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            lbwrap::check(lbPixelMoveTo(&p, x, y));
            const auto at = [&](int32_t offset) {
                return *reinterpret_cast<const uint16_t*>(p.current + offset);
            };
            // The offsets come from the pixel accessor, so the channel order is not assumed here.
            // As int32_t the samples, 0 to 65535, compare correctly with signed thresholds.
            const int32_t red = at(p.redOffset), green = at(p.greenOffset), blue = at(p.blueOffset);
            visit(x, y, std::min({red, green, blue}), std::max({red, green, blue}));
        }
    }
}

std::vector<lbwrap::TilePtr> firstTiles(
    const std::vector<util::SharedPtr<imaging::Image>>& images) {
    std::vector<lbwrap::TilePtr> tiles;
    for (const auto& image : images) {
        // Wrapped at origin (0, 0) for all images, so that equal coordinates mean the same place
        // in different exposures; the coverage map depends on that.
        tiles.push_back(lbwrap::wrapSourceTile(image->getTile(0, 0, false), math::Vec2i(0, 0),
                                               imaging::PfRGB16));
    }
    return tiles;
}

}  // namespace

lbwrap::TilePtr createThumbnailTile(const imaging::TileArray& tiles,
                                    const imaging::TileLayout& layout, int32_t targetSize,
                                    imaging::RawPixelFormat format) {
    const math::Vec2i count = layout.computeTileCount();
    // The counts are proved positive before the casts, since a negative count would turn into a
    // huge unsigned one. A grid larger than the layout is accepted, and the surplus is not read.
    if (!(count.x > 0 && count.y > 0) || tiles.columns() < uint64_t(count.x) ||
        tiles.rows() < uint64_t(count.y)) {
        LUMO_FAIL("lumo::math::Vec2i(0, 0) < srcTileCount");
        return lbwrap::TilePtr();
    }
    // The 0.999 offsets the truncation below: for target 256 and a side of 4096 in one tile the
    // product is about 256.999, which gives 256. With several tiles each one truncates, so the sum
    // can be smaller: target 99 and four tiles of 250 give 4 x 24 = 96.
    const float s =
        (float(targetSize) + 0.999f) / float(std::max(layout.imageSize.x, layout.imageSize.y));
    container::Array2D<lbwrap::TilePtr> scaled(uint64_t(count.x), uint64_t(count.y));
    for (int32_t r = 0; r < count.y; ++r) {
        for (int32_t c = 0; c < count.x; ++c) {
            const lbwrap::TilePtr source =
                lbwrap::wrapSourceTile(tiles(uint64_t(c), uint64_t(r)), math::Vec2i(0, 0), format);
            const lbwrap::Rect rect(0, 0, int32_t(float(source->rect.width) * s),
                                    int32_t(float(source->rect.height) * s));
            const lbwrap::TilePtr small =
                lbwrap::createTile(rect, source->sampleType, source->channelDetails);
            // A tile is resampled from its own pixels alone, without its neighbours.
            lbwrap::check(lbResampleTileToTile(source.get(), kCatmullRom, small.get()));
            scaled(uint64_t(c), uint64_t(r)) = small;
        }
    }
    // Row 0 gives the total width and column 0 the total height. This relies on equal widths
    // within a column and equal heights within a row, as a regular tile grid has.
    int32_t width = 0, height = 0;
    for (int32_t c = 0; c < count.x; ++c) {
        width += scaled(uint64_t(c), 0)->rect.width;
    }
    for (int32_t r = 0; r < count.y; ++r) {
        height += scaled(0, uint64_t(r))->rect.height;
    }
    const lbwrap::TilePtr result = lbwrap::createTile(
        lbwrap::Rect(0, 0, width, height), scaled(0, 0)->sampleType, scaled(0, 0)->channelDetails);
    // Positions are running sums of the scaled sizes, because the last tiles may be smaller:
    // widths 64, 64 and 30 are placed at 0, 64 and 128 in a result 158 wide.
    int32_t y = 0;
    for (int32_t r = 0; r < count.y; ++r) {
        int32_t x = 0;
        for (int32_t c = 0; c < count.x; ++c) {
            const lbwrap::TilePtr& t = scaled(uint64_t(c), uint64_t(r));
            lbwrap::copyTile2Tile(t, result, lbwrap::Rect(t->rect), x, y);
            x += t->rect.width;
        }
        y += scaled(0, uint64_t(r))->rect.height;
    }
    return result;
}

int32_t chooseReferenceExposure(const std::vector<util::SharedPtr<imaging::Image>>& exposures,
                                int32_t dark, int32_t bright) {
    int32_t best = 0;
    // -1 means that nothing has been counted yet, so the first exposure is accepted whatever its
    // count.
    int64_t fewest = -1;
    const std::vector<lbwrap::TilePtr> tiles = firstTiles(exposures);
    for (size_t i = 0; i < tiles.size(); ++i) {
        int64_t clipped = 0;
        forEachPixel(tiles[i], [&](int32_t, int32_t, int32_t lo, int32_t hi) {
            // A pixel can count twice: with dark 1000 and bright 60000, samples of 500, 30000 and
            // 65000 add 2. Values equal to a limit do not count.
            clipped += (lo < dark) + (hi > bright);
        });
        // The strict comparison keeps the earlier exposure on a tie.
        if (fewest < 0 || clipped < fewest) {
            fewest = clipped;
            best = int32_t(i);
        }
    }
    return best;
}

void chooseBestExposures(const std::vector<util::SharedPtr<imaging::Image>>& exposures,
                         int32_t reference, int32_t low, int32_t high, int32_t wanted,
                         std::vector<int32_t>& chosen) {
    // Cleared before the check, so a refused reference leaves no old choice behind. An empty list
    // is refused too, as no index is below 0 exposures, which makes tiles[0] valid further down.
    chosen.clear();
    const int32_t n = int32_t(exposures.size());
    if (reference < 0 || reference >= n) {
        LUMO_FAIL("referenceIndex < exposures.size()");
        return;
    }
    const std::vector<lbwrap::TilePtr> tiles = firstTiles(exposures);
    const lbRect frame = tiles[0]->rect;
    const double pixels = double(frame.width) * double(frame.height);
    std::vector<uint8_t> covered(size_t(frame.width) * size_t(frame.height), 0);
    // Maps a pixel to its byte in the coverage map, which has the frame of exposure 0: at origin
    // (0, 0) and width 100, pixel (5, 2) is byte 205. Pixels outside that frame give null and are
    // left out, so the map is not written past its end.
    const auto cell = [&](int32_t x, int32_t y) -> uint8_t* {
        if (x < frame.x || y < frame.y || x >= frame.x + frame.width ||
            y >= frame.y + frame.height) {
            return nullptr;
        }
        return &covered[size_t(y - frame.y) * size_t(frame.width) + size_t(x - frame.x)];
    };
    // New pixels of exposure j; marks them when `mark` is set.
    const auto gain = [&](int32_t j, bool mark) {
        int64_t added = 0;
        forEachPixel(tiles[size_t(j)], [&](int32_t x, int32_t y, int32_t lo, int32_t hi) {
            uint8_t* c = cell(x, y);
            // Both limits are exclusive, and a pixel that is already covered adds nothing.
            if (c && lo > low && hi < high && !*c) {
                ++added;
                *c = mark ? 1 : 0;
            }
        });
        return added;
    };
    int64_t total = gain(reference, true);
    LUMO_LOGF(
        DEBUG,
        "KeldaFilteringUtils::chooseBestExposures: %* percent covered by reference-exposure") %
        (100.0 * double(total) / pixels);
    chosen.push_back(reference);
    // The reference counts towards `wanted`, so 1 or less returns it alone. The limit of n
    // guarantees that a round still has an exposure to take.
    while (int32_t(chosen.size()) < std::min(wanted, n)) {
        int32_t best = -1;
        // Lower than the -1 of taken exposures, whose score is in turn lower than the 0 or more of
        // free ones. A free exposure therefore wins each round, even if it adds no pixel.
        int64_t bestScore = -2;
        for (int32_t j = 0; j < n; ++j) {
            const bool taken = std::find(chosen.begin(), chosen.end(), j) != chosen.end();
            // Scored anew in each round, because the gains shrink as the map fills: if exposures 1
            // and 3 both add the same 70 pixels, 1 is taken and 3 then scores 0.
            const int64_t score = taken ? -1 : gain(j, false);
            if (!taken) {
                LUMO_LOGF(DEBUG,
                          "KeldaFilteringUtils::chooseBestExposures: %* percent covered if adding "
                          "exposure %*") %
                    (100.0 * double(total + score) / pixels) % j;
            }
            if (score > bestScore) {
                bestScore = score;
                best = j;
            }
        }
        chosen.push_back(best);
        LUMO_LOGF(DEBUG, "KeldaFilteringUtils::chooseBestExposures:Adding exposure %*") % best;
        // Repeats the count of the winner, this time marking its pixels, so that the next round
        // sees them as covered.
        total += gain(best, true);
        LUMO_LOGF(DEBUG, "KeldaFilteringUtils::chooseBestExposures: %* percent covered") %
            (100.0 * double(total) / pixels);
    }
}

}  // namespace lumo::kelda::KeldaFilteringUtils
