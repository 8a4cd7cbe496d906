/*
 * Divides a filter's output into patches and records, for each output tile, the sub-tiles that
 * draw it and the input regions they read. createTiling resets the tiling, then adds candidate
 * patches that need just one tile of each used input, largest first. What stays uncovered is
 * filled with the largest free rectangle, again and again. Both passes go through addPatch, which
 * may shrink a patch to respect the maximum tile size, so coverage is tracked from the rectangle
 * it returns and not from the one requested.
 */
#include "filtering/GenericTiledFilter.h"

#include <algorithm>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/RectOverlap.h"
#include "filtering/MaxSupportedSize.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The empty check matters for inverted rectangles, where two negative sides would multiply to a
// positive area.
int area(const Recti& r) {
    return r.empty() ? 0 : r.width() * r.height();
}

Vec2i minimum(const Vec2i& a, const Vec2i& b) {
    return Vec2i(std::min(a.x, b.x), std::min(a.y, b.y));
}

// Shifts the rectangle, keeping its size, so that it lies inside `bounds`; one larger than the
// bounds ends on their top-left corner.
Recti movedInside(Recti r, const Recti& bounds) {
    Vec2i shift(0, 0);
    if (r.maxs.x > bounds.maxs.x) {
        shift.x = bounds.maxs.x - r.maxs.x;
    }
    if (r.maxs.y > bounds.maxs.y) {
        shift.y = bounds.maxs.y - r.maxs.y;
    }
    r = r + shift;
    // The near edges are corrected last and so win when the rectangle is too large: 0..4 in bounds
    // 0..2 first moves to -2..2, then back to 0..4.
    shift = Vec2i(0, 0);
    if (r.mins.x < bounds.mins.x) {
        shift.x = bounds.mins.x - r.mins.x;
    }
    if (r.mins.y < bounds.mins.y) {
        shift.y = bounds.mins.y - r.mins.y;
    }
    return r + shift;
}

}  // namespace

GenericTiledFilter::~GenericTiledFilter() = default;

// Maps a region of an input to the output that can be computed from it, the counterpart of
// sourceRect. The default suits filters that read just the pixel they write. With a border of 2,
// an override would turn 0..10 into 2..8, and sourceRect would turn 2..8 back into 0..10. The two
// must agree, or addPatch can end up with patches that cover nothing new.
Recti GenericTiledFilter::ImageSource::computableRect(const FilterDataPtr&,
                                                      const std::vector<Vec2i>&, uint32_t,
                                                      const Recti& rect) {
    return rect;
}

Recti GenericTiledFilter::ImageSource::sourceRect(const FilterDataPtr&, const std::vector<Vec2i>&,
                                                  uint32_t, const Recti& rect) {
    return rect;
}

bool GenericTiledFilter::ImageSource::uses(const FilterDataPtr& data,
                                           const std::vector<Vec2i>& sizes, uint32_t index) const {
    return filter()->unsafeGet()->usesSource(data, sizes, index);
}

void GenericTiledFilter::ImageSource::createTiling(const FilterDataPtr& data,
                                                   const Vec2i& outputSize) {
    startTiling(outputSize);
    const Recti output(outputSize);
    if (output.empty()) {
        return;
    }

    math::RectOverlap<int> overlap(outputSize.x, outputSize.y);
    std::vector<Recti> candidates;
    collectCandidatePatches(data, candidates);
    // Large patches go first, which keeps the number of patches low. The stable sort leaves equal
    // areas in the order they were collected.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Recti& a, const Recti& b) { return area(a) > area(b); });

    const bool gpu = usesGPU();
    for (const Recti& candidate : candidates) {
        // A patch of 256 pixels or more is taken whatever its tile use. At the first small,
        // wasteful one the pass ends: the later candidates are no larger, and the loop below
        // covers their area with rectangles of its own choice.
        if (area(candidate) <= 255 && relativeTileUse(data, candidate) < 0.5f) {
            break;
        }
        // On the GPU, patches under 4 pixels on a side are left to the loop below, which can widen
        // them.
        if (!gpu || (candidate.width() >= 4 && candidate.height() >= 4)) {
            overlap.addRect(addPatch(data, candidate));
        }
    }

    // A rectangle that addPatch had to shrink comes back in parts. With a maximum of 512 and no
    // border, an uncovered width of 1000 gives 0..512 first and 512..1000 in the next round.
    while (!overlap.isFullyOverlapped()) {
        const Recti uncovered = overlap.largestNonOverlappedRect();
        Recti rect = uncovered;
        if (rect.empty()) {
            LUMO_FAIL("!rect.empty()");
            break;
        }
        if (area(rect) <= 31) {
            LUMO_LOGF(WARNING,
                      "GenericTiledFilter::ImageSource::createTiling: very small output patch "
                      "(%*x%*) - may result in a large number of patches") %
                rect.width() % rect.height();
        }
        // Widens thin rectangles to 4 pixels and moves them back into the output: with an output
        // 100 wide, 98..100 becomes 98..102 and then 96..100. The result may overlap finished
        // patches, which is why progress is checked against `uncovered`.
        if (gpu) {
            if (rect.width() <= 3) {
                rect.maxs.x = rect.mins.x + 4;
            }
            if (rect.height() <= 3) {
                rect.maxs.y = rect.mins.y + 4;
            }
            rect = movedInside(rect, output);
        }
        const Recti added = addPatch(data, rect);
        if ((added & uncovered).empty()) {
            // Only filters whose computableRect and sourceRect disagree, or a maximum tile size
            // too small for their border, get here: the patch covers nothing new, and the rest
            // of the output stays uncovered rather than the loop spinning.
            LUMO_FAIL("!(added & uncovered).empty()");
            break;
        }
        overlap.addRect(added);
    }
}

// Finds the output rectangles that need a single tile of every used input, by intersecting the
// tile grids through computableRect. With input tiles 0..64 and 64..100 in one source, 0..50 and
// 50..100 in another, and no border, the patches are 0..50, 50..64 and 64..100. With borders,
// output near a tile edge may belong to no candidate and is left to createTiling's second pass.
void GenericTiledFilter::ImageSource::collectCandidatePatches(const FilterDataPtr& data,
                                                              std::vector<Recti>& out) {
    const std::vector<Vec2i> sizes = sourceSizes();
    const uint32_t count = uint32_t(_sources.size());
    uint32_t first = 0;
    while (first < count && !uses(data, sizes, first)) {
        ++first;
    }
    if (first == count) {
        LUMO_FAIL("usedSource < sourceCount");
        return;
    }
    const TileLayout& firstLayout = _sources[first].layout;
    // A stack of partial results: an entry (j, patch) says that the used inputs up to j can each
    // supply `patch` from one tile.
    std::vector<std::pair<uint32_t, Recti>> work;
    for (int x = 0; x < firstLayout.tileCount.x; ++x) {
        for (int y = 0; y < firstLayout.tileCount.y; ++y) {
            const Recti computable = computableRect(data, sizes, first, firstLayout.tileRect(x, y));
            if (computable.empty()) {
                continue;
            }
            work.emplace_back(first, computable);
            while (!work.empty()) {
                // Copies the entry, since a reference into the vector would dangle after pop_back.
                const auto [j, patch] = work.back();
                work.pop_back();
                if (j + 1 == count) {
                    out.push_back(patch);
                } else if (uses(data, sizes, j + 1)) {
                    const TileLayout& layout = _sources[j + 1].layout;
                    std::vector<Vec2i> tiles;
                    layout.tilesInRect(sourceRect(data, sizes, j + 1, patch), tiles, true);
                    for (const Vec2i& t : tiles) {
                        const Recti q =
                            patch & computableRect(data, sizes, j + 1, layout.tileRect(t.x, t.y));
                        // A tile may be touched only by the border that the patch reads; it then
                        // yields no output of its own and is dropped.
                        if (!q.empty()) {
                            work.emplace_back(j + 1, q);
                        }
                    }
                } else {
                    // An unused input sets no limit, but the index still has to advance to the
                    // last input for the patch to be output.
                    work.emplace_back(j + 1, patch);
                }
            }
        }
    }
}

// Returns the smallest share of any touched input tile that the patch really reads. Reading 16x4
// pixels of a 16x16 tile gives 0.25, under createTiling's limit of 0.5. With no used input the
// result is 1.
float GenericTiledFilter::ImageSource::relativeTileUse(const FilterDataPtr& data,
                                                       const Recti& rect) {
    const std::vector<Vec2i> sizes = sourceSizes();
    float smallest = 1.0f;
    for (uint32_t i = 0; i < _sources.size(); ++i) {
        if (!uses(data, sizes, i)) {
            continue;
        }
        const Recti needed = sourceRect(data, sizes, i, rect);
        const TileLayout& layout = _sources[i].layout;
        std::vector<Vec2i> tiles;
        layout.tilesInRect(needed, tiles, false);
        LUMO_ASSERT(!tiles.empty());
        for (const Vec2i& t : tiles) {
            const Recti tile = layout.tileRect(t.x, t.y);
            const float share = float(area(tile & needed)) / float(area(tile));
            LUMO_ASSERT(share > 0.0f && share <= 1.0f);
            smallest = std::min(smallest, share);
        }
    }
    return smallest;
}

// Shrinks the requested patch until each used input's region fits the maximum size, fixes the
// regions to read, then cuts the patch along the output tile grid. The returned rectangle can be
// smaller than the request, or empty, and callers must go on with it.
Recti GenericTiledFilter::ImageSource::addPatch(const FilterDataPtr& data, const Recti& requested) {
    const Vec2i supported = maxSupportedSize();
    LUMO_ASSERT_MSG(_maxTileSize.x <= supported.x, "Invalid tile size");
    LUMO_ASSERT_MSG(_maxTileSize.y <= supported.y, "Invalid tile size");
    const Vec2i maxSize = minimum(_maxTileSize, supported);
    if (requested.empty()) {
        LUMO_FAIL("!requested.empty()");
        return requested;
    }

    const std::vector<Vec2i> sizes = sourceSizes();
    const uint32_t count = uint32_t(_sources.size());
    // Each input narrows the patch left by the ones before it, so the cuts add up.
    Recti patch = requested;
    for (uint32_t i = 0; i < count; ++i) {
        if (!uses(data, sizes, i)) {
            continue;
        }
        const Recti needed = sourceRect(data, sizes, i, patch);
        if (needed.width() <= maxSize.x && needed.height() <= maxSize.y) {
            continue;
        }
        // The best of three windows of the largest allowed size: at either corner or centred.
        const Vec2i s = minimum(maxSize, needed.size());
        const Vec2i centre((needed.mins.x + needed.maxs.x) / 2,
                           (needed.mins.y + needed.maxs.y) / 2);
        // Halving rounds down, so for an odd size the centred window is one pixel smaller and
        // never exceeds the maximum.
        const Vec2i half(s.x / 2, s.y / 2);
        const Recti windows[] = {Recti(needed.mins, needed.mins + s),
                                 Recti(needed.maxs - s, needed.maxs),
                                 Recti(centre - half, centre + half)};
        Recti best;
        // Starting at -1 accepts the first window even if nothing is computable from it. The
        // strict comparison below keeps the earlier window on a tie, which favours the top-left
        // corner.
        int bestArea = -1;
        for (const Recti& window : windows) {
            const Recti computable = computableRect(data, sizes, i, window);
            if (area(computable) > bestArea) {
                best = computable;
                bestArea = area(computable);
            }
        }
        LUMO_ASSERT(!(best & patch).empty());
        patch = patch & best;
    }
    LUMO_ASSERT(!patch.empty());

    // Computed in a second pass, because a later input may have cut the patch after an earlier one
    // was checked. Unused inputs keep an empty rectangle.
    std::vector<Recti> reads(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!uses(data, sizes, i)) {
            continue;
        }
        Recti needed = sourceRect(data, sizes, i, patch);
        const TileLayout layout = _sources[i].img->tileLayout();
        // The tile holding the region's top-left pixel: with 256-pixel tiles from 0, a region
        // 300..400 falls in tile 1, 256..512. A region that crosses the tile's edge or starts
        // before the first tile fails the containment test below and is read as it stands.
        const Vec2i t((needed.mins.x - layout.origin.x) / layout.tileSize.x,
                      (needed.mins.y - layout.origin.y) / layout.tileSize.y);
        const Recti tile = layout.tileRect(t.x, t.y);
        // Reading the whole input tile lets a task take it as it is, without assembly; a tile
        // larger than the maximum size would make the region too large for the renderer.
        if ((needed & tile) == needed && tile.width() <= maxSize.x && tile.height() <= maxSize.y) {
            needed = tile;
        }
        LUMO_ASSERT(needed.width() <= maxSize.x && needed.height() <= maxSize.y);
        LUMO_ASSERT(!needed.empty());
        reads[i] = needed;
    }

    // Clipping to the image follows the choice of read regions, so these can cover more than the
    // clipped patch needs. If nothing is left, no sub-tile is added.
    patch.mins = Vec2i(std::max(patch.mins.x, 0), std::max(patch.mins.y, 0));
    patch.maxs = minimum(patch.maxs, _layout.imageSize);
    if (patch.empty()) {
        return patch;
    }

    const Vec2i tileSize = _layout.tileSize;
    const Vec2i start(patch.mins.x / tileSize.x, patch.mins.y / tileSize.y);
    // The end is exclusive, hence the last pixel is divided: with 256-pixel tiles, a patch
    // 200..512 gives 511 / 256 + 1 = 2, so tiles 0 and 1.
    const Vec2i end((patch.maxs.x - 1) / tileSize.x + 1, (patch.maxs.y - 1) / tileSize.y + 1);
    LUMO_ASSERT(start.x >= 0 && start.y >= 0);
    LUMO_ASSERT(end.x <= _layout.tileCount.x && end.y <= _layout.tileCount.y);
    LUMO_ASSERT(start.x < end.x && start.y < end.y);
    for (int y = std::max(start.y, 0); y < std::min(end.y, _layout.tileCount.y); ++y) {
        for (int x = std::max(start.x, 0); x < std::min(end.x, _layout.tileCount.x); ++x) {
            const Recti tile = _layout.tileRect(x, y);
            SubTile subTile;
            // Relative to the output tile: patch 200..300 on tile 256..512 becomes 0..44.
            subTile.info.dstRect = (patch & tile) - tile.mins;
            if (subTile.info.dstRect.empty()) {
                LUMO_FAIL("!dstRect.empty()");
                continue;
            }
            // Unused inputs get an entry too, so the position in `sources` equals the input's
            // index. All sub-tiles of one patch share the same read regions.
            for (uint32_t j = 0; j < count; ++j) {
                TaskInfo::SourceTile source;
                source.used = uses(data, sizes, j);
                source.img = source.used ? _sources[j].img : ImagePtr();
                source.tile = reads[j];
                subTile.info.sources.push_back(source);
            }
            subTile.info.tileOrigin = tile.mins;
            subTile.info.owner = this;
            _tiles(uint64_t(x), uint64_t(y)).subTiles.push_back(subTile);
        }
    }
    return patch;
}

}  // namespace filtering
}  // namespace lumo
