#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/TileLayout.h"

namespace lumo::gui {

// The stored tile chosen to cover a rectangle of the destination, and the parts to draw.
struct TileDrawInfo {
    bool found = false;
    util::SharedPtr<imaging::Image> image;
    imaging::TileLayout layout;
    util::SharedPtr<const imaging::ImageTile> tile;
    math::Vec2i position{0, 0};
    math::Vec2i tileOrigin{0, 0};
    // Tile-local pixels, snapped outward, and exact.
    math::Recti sourceRect;
    math::GuiRect sourceRectExact;
    // In requested pixels.
    math::GuiRect destinationRect;
};

// Chooses, among the stored tiles of a layer's images, the one that best covers a rectangle
// of the requested size; nothing is computed. Sizes and rectangles are in requested pixels.
class TileMatchingStrategy {
public:
    using Images = std::vector<util::WeakSharedPtr<imaging::Image>>;

    // The state of one match.
    class MatchingContext {
    public:
        virtual ~MatchingContext() = default;
        double primaryCoverage = 0;
        double primaryBestDistance;
        double secondaryCoverage = 0;
        double secondaryBestDistance;
        TileDrawInfo primary;
        TileDrawInfo secondary;

        MatchingContext();
    };

    TileMatchingStrategy() = default;
    TileMatchingStrategy(int maxWidth, int maxHeight)
        : _maxWidth(maxWidth), _maxHeight(maxHeight) {}
    virtual ~TileMatchingStrategy() = default;

    // The best tile of the primary pass, else of the secondary one, else a record not found.
    virtual void findBestTile(const Images& images, const math::GuiRect& rect,
                              const math::GenVec<double, 2>& size, TileDrawInfo& result) const;
    virtual void matchTiles(const Images& images, const math::GuiRect& rect,
                            const math::GenVec<double, 2>& size, MatchingContext& context) const;
    virtual MatchingContext* createContext() const { return new MatchingContext(); }
    virtual bool acceptImage(MatchingContext& context, double distance) const;
    virtual bool acceptTile(MatchingContext& context, const imaging::Image& image,
                            const imaging::ImageTile& tile, uint64_t version) const;
    virtual bool considerPrimary(MatchingContext& context, const imaging::Image& image,
                                 const imaging::ImageTile& tile, uint64_t version, double distance,
                                 double coverage) const;
    virtual bool considerSecondary(MatchingContext& context, const imaging::Image& image,
                                   const imaging::ImageTile& tile, uint64_t version,
                                   double distance, double coverage) const;

private:
    int _maxWidth = 0;
    int _maxHeight = 0;
};

// Any version, the closest size.
class DefaultMatchingStrategy : public TileMatchingStrategy {};

// Only tiles of their source's current version.
class VersionMatchingStrategy : public TileMatchingStrategy {
public:
    bool acceptTile(MatchingContext& context, const imaging::Image& image,
                    const imaging::ImageTile& tile, uint64_t version) const override;
};

// The nearest version first, then the closest size, then the larger coverage.
class ClosestVersionMatchingStrategy : public TileMatchingStrategy {
public:
    class ClosestVersionMatchingContext : public MatchingContext {
    public:
        uint32_t primaryBestVersionDistance = 2147483647u;
        uint32_t secondaryBestVersionDistance = 2147483647u;
    };

    MatchingContext* createContext() const override { return new ClosestVersionMatchingContext(); }
    bool acceptImage(MatchingContext&, double) const override { return true; }
    bool acceptTile(MatchingContext& context, const imaging::Image& image,
                    const imaging::ImageTile& tile, uint64_t version) const override;
    bool considerPrimary(MatchingContext& context, const imaging::Image& image,
                         const imaging::ImageTile& tile, uint64_t version, double distance,
                         double coverage) const override;
    bool considerSecondary(MatchingContext& context, const imaging::Image& image,
                           const imaging::ImageTile& tile, uint64_t version, double distance,
                           double coverage) const override;
};

}  // namespace lumo::gui
