/*
 * Creates a one-channel float tile and fills it, checking the fill's error code before returning
 * it.
 */
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"

#include "lbase/lbFill.h"

namespace lumo::kelda {

lbwrap::TilePtr createMaskTile(const lbwrap::Rect& rect, float value) {
    lbwrap::TilePtr tile = lbwrap::createTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    lbwrap::check(lbFillTileFloat32(tile.get(), value));
    return tile;
}

}  // namespace lumo::kelda
