// What the drivers share: the tiles a call owns and the cache tiles it holds, given back
// in one clean-up, and the conversions of a host image into a working tile and back.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3DRIVERTILES_H
#define PLUGIN_KESWICK_ENGINE_KSW3DRIVERTILES_H

#include <vector>

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/TileCache.h"

namespace keswick {

class DriverTiles {
public:
    explicit DriverTiles(TileCache* cache) : cache_(cache) {}
    DriverTiles(const DriverTiles&) = delete;
    DriverTiles& operator=(const DriverTiles&) = delete;
    ~DriverTiles() { finish(LB_ERROR_NONE); }

    // A float tile of the call's own.
    lbError create(const lbRect& rect, lbChannelDetails details, lbBitmapFormat layout,
                   lbTile** tile);
    // Takes ownership of a tile made elsewhere.
    void own(lbTile* tile) { owned_.push_back(tile); }
    // Gives one of the call's tiles back at once.
    lbError destroy(lbTile* tile);
    // A cache tile of type and rectangle at this scale, held until the clean-up; null when
    // the cache has none (or only full-resolution tiles are cached and this is not one).
    lbTile* lookUp(int32_t type, const lbRect& rect, double scale);
    // Offers one of the call's tiles to the cache; once stored it stays held until the
    // clean-up, so that no collection frees it while the call reads it.
    void offer(int32_t type, const lbRect& rect, double scale, lbTile* tile,
               const uint32_t* revision);
    uint32_t revision();
    // Destroys the own tiles and releases the held ones; `error` is kept when set, else
    // the first clean-up failure is the result.
    lbError finish(lbError error);

private:
    TileCache* cache_;
    std::vector<lbTile*> owned_;
    std::vector<lbTile*> held_;
};

// The source image over `rect` into a new working tile (and for CMYK a black tile of
// `blackLayout`), both owned by `tiles`; 50 for a layout the engine does not convert.
lbError convertIn(const lbImage* source, const lbRect& rect, lbBitmapFormat blackLayout,
                  DriverTiles* tiles, lbTile** working, lbTile** black);
lbError convertOut(const lbTile* working, const lbTile* black, const lbImage* source,
                   lbImage* destination);
// The source image's rectangle, or an empty one for kinds without.
lbRect imageRect(const lbImage* image);

}  // namespace keswick

#endif
