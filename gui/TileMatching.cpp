/*
 * Picks, from images of differing resolution, the tile that best serves a rectangle drawn at a
 * given size. findBestTile() makes a fresh context, and matchTiles() walks the images and their
 * tiles, asking the virtual accept and consider methods which candidates to skip and which to
 * record. Two winners are tracked: a primary among images of suitable size and a secondary as
 * fallback. The consider methods write the best scores to the context, where later accept calls
 * read them.
 */
#include "gui/TileMatching.h"

#include <cmath>
#include <limits>
#include <memory>

namespace lumo::gui {

namespace {

constexpr double kTolerance = 1e-7;

int snapDown(double v) {
    const double up = std::ceil(v);
    return up - v <= kTolerance ? int(up) : int(std::floor(v));
}

// The mirror case: 3.00000001 gives 3, while 3.1 gives 4.
int snapUp(double v) {
    const double down = std::floor(v);
    return v - down <= kTolerance ? int(down) : int(std::ceil(v));
}

math::Recti snapOutward(const math::GuiRect& r) {
    return math::Recti(math::Vec2i(snapDown(r.mins.x), snapDown(r.mins.y)),
                       math::Vec2i(snapUp(r.maxs.x), snapUp(r.maxs.y)));
}

// Rectangles that do not meet yield minima above maxima, so area() tests for emptiness before it
// multiplies: two negative sides would give a positive product.
math::GuiRect intersect(const math::GuiRect& a, const math::GuiRect& b) {
    return math::GuiRect(math::GuiVec2(std::max(a.mins.x, b.mins.x), std::max(a.mins.y, b.mins.y)),
                         math::GuiVec2(std::min(a.maxs.x, b.maxs.x), std::min(a.maxs.y, b.maxs.y)));
}

double area(const math::GuiRect& r) {
    return r.empty() ? 0.0 : r.width() * r.height();
}

// Unsigned subtraction of the low 32 bits wraps. Image 7 and tile 5 give 2, but image 5 and tile 6
// give 4294967295, so a tile slightly newer than its image ranks as very distant.
uint32_t versionDistance(const imaging::Image& image, uint64_t version) {
    return uint32_t(image.version()) - uint32_t(version);
}

// Version distance first, then size distance, then coverage.
bool considerByVersion(uint32_t& bestVersion, double& bestDistance, double& bestCoverage,
                       uint32_t versionDist, double distance, double coverage) {
    // A tile one version behind beats one two versions behind whatever their sizes. The three
    // records change together, so they describe one tile.
    const bool better =
        versionDist < bestVersion ||
        (versionDist == bestVersion &&
         (distance < bestDistance || (distance == bestDistance && coverage > bestCoverage)));
    if (better) {
        bestVersion = versionDist;
        bestDistance = distance;
        bestCoverage = coverage;
    }
    return better;
}

}  // namespace

TileMatchingStrategy::MatchingContext::MatchingContext()
    : primaryBestDistance(std::numeric_limits<double>::max()),
      secondaryBestDistance(std::numeric_limits<double>::max()) {}

void TileMatchingStrategy::findBestTile(const Images& images, const math::GuiRect& rect,
                                        const math::GenVec<double, 2>& size,
                                        TileDrawInfo& result) const {
    const std::unique_ptr<MatchingContext> context(createContext());
    matchTiles(images, rect, size, *context);
    if (context->primary.found) {
        result = context->primary;
    } else if (context->secondary.found) {
        result = context->secondary;
    } else {
        // The result is overwritten even without a match, so callers have to look at `found`.
        result = TileDrawInfo();
    }
}

void TileMatchingStrategy::matchTiles(const Images& images, const math::GuiRect& r,
                                      const math::GenVec<double, 2>& D,
                                      MatchingContext& context) const {
    TileDrawInfo primary;
    TileDrawInfo secondary;
    for (const auto& weak : images) {
        const util::SharedPtr<imaging::Image> image = weak.lock();
        if (!image) {
            continue;
        }
        const imaging::TileLayout layout = image->tileLayout();
        const math::Vec2i size = image->size();
        // Images above the limits are passed over only while the requested size itself is within
        // them.
        if (D.x <= _maxWidth && D.y <= _maxHeight && (size.x > _maxWidth || size.y > _maxHeight)) {
            continue;
        }
        const math::GenVec<double, 2> d(size.x - D.x, size.y - D.y);
        const double e = d.x * d.x + d.y * d.y;
        if (!acceptImage(context, e)) {
            continue;
        }
        // Suitable means less than a pixel away from the requested size, or at least as large and
        // at most twice as large on both axes. For a request of 100 by 50, 180 by 90 qualifies,
        // but 90 by 45 and 210 by 105 do not.
        const bool good = e < 1 || (0 <= d.x && d.x <= D.x && 0 <= d.y && d.y <= D.y);
        const double sx = size.x / D.x;
        const double sy = size.y / D.y;
        // The rectangle in the image's own pixels: if the request is 100 wide and the image 200, x
        // from 10 to 50 becomes 20 to 100.
        const math::GuiRect v(math::GuiVec2(r.mins.x * sx, r.mins.y * sy),
                              math::GuiVec2(r.maxs.x * sx, r.maxs.y * sy));
        const math::Recti bounds(math::Vec2i(0, 0), size);
        const math::Recti wanted = snapOutward(v) & bounds;
        if (wanted.empty()) {
            continue;
        }
        imaging::TileCoordinateSet positions;
        layout.tilesInRect(wanted, positions, false);
        imaging::TileArray tiles;
        imaging::VersionArray versions;
        image->getTiles(positions, tiles, true, &versions, imaging::HandleCallback());
        for (const math::Vec2i& at : positions) {
            // A negative index turns into a huge unsigned one and is skipped here as well.
            if (uint64_t(at.x) >= tiles.columns() || uint64_t(at.y) >= tiles.rows()) {
                continue;
            }
            const util::SharedPtr<const imaging::ImageTile>& tile = tiles(at.x, at.y);
            if (!tile) {
                continue;
            }
            const uint64_t version = versions(at.x, at.y);
            if (!acceptTile(context, *image, *tile, version)) {
                continue;
            }
            const math::Recti clipped = image->tileRect(at.x, at.y) & bounds;
            const math::GuiRect o = intersect(math::GuiRect(clipped), v);
            // Share of the wanted area this tile covers, 0.25 for a quarter; a wanted rectangle
            // without area gives 0 and skips the tile.
            const double c = area(v) > 0 ? area(o) / area(v) : 0.0;
            if (std::fabs(c) <= kTolerance) {
                continue;
            }
            TileDrawInfo* target = nullptr;
            // The consider methods update the context when they accept, so the primary one must
            // not run for an unsuitable image. A suitable tile that loses there still competes for
            // secondary.
            if (good && considerPrimary(context, *image, *tile, version, e, c)) {
                target = &primary;
            } else if (considerSecondary(context, *image, *tile, version, e, c)) {
                target = &secondary;
            }
            if (!target) {
                continue;
            }
            const math::GuiVec2 origin(clipped.mins.x, clipped.mins.y);
            target->found = true;
            target->image = image;
            target->layout = layout;
            target->tile = tile;
            target->position = at;
            target->tileOrigin = clipped.mins;
            // Source rectangles are relative to the tile: with a tile origin of 256, image pixels
            // 300 to 400 become 44 to 144.
            target->sourceRectExact = math::GuiRect(o.mins - origin, o.maxs - origin);
            // Snapping cannot leave the clipped tile, since o lies within its whole-numbered
            // edges.
            const math::Recti snapped = snapOutward(o);
            target->sourceRect =
                math::Recti(snapped.mins - clipped.mins, snapped.maxs - clipped.mins);
            target->destinationRect = math::GuiRect(math::GuiVec2(o.mins.x / sx, o.mins.y / sy),
                                                    math::GuiVec2(o.maxs.x / sx, o.maxs.y / sy));
        }
    }
    context.primary = primary;
    context.secondary = secondary;
}

bool TileMatchingStrategy::acceptImage(MatchingContext& context, double distance) const {
    // An image is rejected only if it is worse than both winners; a tie passes, because a subclass
    // may still prefer it by version or coverage.
    return !(distance > context.primaryBestDistance && distance > context.secondaryBestDistance);
}

bool TileMatchingStrategy::acceptTile(MatchingContext&, const imaging::Image&,
                                      const imaging::ImageTile&, uint64_t) const {
    return true;
}

bool TileMatchingStrategy::considerPrimary(MatchingContext& context, const imaging::Image&,
                                           const imaging::ImageTile&, uint64_t, double distance,
                                           double coverage) const {
    // Only a strictly smaller distance wins, so among equals the first one seen stays; the
    // coverage is recorded but not compared.
    if (distance < context.primaryBestDistance) {
        context.primaryBestDistance = distance;
        context.primaryCoverage = coverage;
        return true;
    }
    return false;
}

bool TileMatchingStrategy::considerSecondary(MatchingContext& context, const imaging::Image&,
                                             const imaging::ImageTile&, uint64_t, double distance,
                                             double coverage) const {
    if (distance < context.secondaryBestDistance) {
        context.secondaryBestDistance = distance;
        context.secondaryCoverage = coverage;
        return true;
    }
    return false;
}

bool VersionMatchingStrategy::acceptTile(MatchingContext&, const imaging::Image& image,
                                         const imaging::ImageTile&, uint64_t version) const {
    return version == image.version();
}

bool ClosestVersionMatchingStrategy::acceptTile(MatchingContext& context,
                                                const imaging::Image& image,
                                                const imaging::ImageTile&, uint64_t version) const {
    // The cast holds only if createContext() made a ClosestVersionMatchingContext.
    auto& c = static_cast<ClosestVersionMatchingContext&>(context);
    const uint32_t distance = versionDistance(image, version);
    // Ties pass, so that size and coverage can still decide between tiles of equal version
    // distance.
    return !(distance > c.primaryBestVersionDistance && distance > c.secondaryBestVersionDistance);
}

bool ClosestVersionMatchingStrategy::considerPrimary(MatchingContext& context,
                                                     const imaging::Image& image,
                                                     const imaging::ImageTile&, uint64_t version,
                                                     double distance, double coverage) const {
    auto& c = static_cast<ClosestVersionMatchingContext&>(context);
    return considerByVersion(c.primaryBestVersionDistance, c.primaryBestDistance, c.primaryCoverage,
                             versionDistance(image, version), distance, coverage);
}

bool ClosestVersionMatchingStrategy::considerSecondary(MatchingContext& context,
                                                       const imaging::Image& image,
                                                       const imaging::ImageTile&, uint64_t version,
                                                       double distance, double coverage) const {
    auto& c = static_cast<ClosestVersionMatchingContext&>(context);
    return considerByVersion(c.secondaryBestVersionDistance, c.secondaryBestDistance,
                             c.secondaryCoverage, versionDistance(image, version), distance,
                             coverage);
}

}  // namespace lumo::gui
