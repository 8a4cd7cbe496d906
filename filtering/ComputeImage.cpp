/*
 * Replaces a lazily computed image or pyramid by one that holds finished tiles. computeImage asks
 * the source for all tiles of its layout in one call, checks the grid it gets back and wraps it in
 * a tiling source with the same image size, tile size and pixel format. computeImagePyramid
 * repeats this level by level, so an exception from one level abandons the whole pyramid.
 */
#include "filtering/ComputeImage.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImagingException;
using lumo::imaging::TileArray;
using lumo::imaging::TileCoordinateSet;
using lumo::imaging::TileLayout;
using lumo::math::Vec2i;

namespace {

// Logs before throwing, so the reason is on record even where a caller swallows the exception.
[[noreturn]] void failComputation(const std::string& message) {
    LUMO_LOGF(ERROR, "computeImage(): %*") % message.c_str();
    throw ImagingException(ImagingException::Unknown, message, "computeImage");
}

}  // namespace

ImagePtr computeImage(const ImagePtr& image) {
    const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source = image->source();
    const TileLayout layout = source->tileLayout();
    const Vec2i count = layout.tileCount;
    if (count.x <= 0 || count.y <= 0) {
        LUMO_FAIL("count.x > 0 && count.y > 0");
        return ImagePtr();
    }
    TileArray tiles(uint64_t(count.x), uint64_t(count.y));
    TileCoordinateSet all;
    layout.allTiles(all);
    source->getTiles(tiles, all, false, nullptr, lumo::imaging::HandleCallback());
    // A request that was cancelled or overtaken by a newer version leaves tiles empty; a
    // tiling source needs every one of them.
    for (const Vec2i& pos : all) {
        // The bounds come first because the later terms index the grid. The casts also catch a
        // negative position: -1 becomes a huge unsigned number and fails the comparison.
        if (uint64_t(pos.x) >= tiles.columns() || uint64_t(pos.y) >= tiles.rows() ||
            !tiles(pos.x, pos.y) || !tiles(pos.x, pos.y)->valid()) {
            failComputation("tile (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                            ") was not computed");
        }
    }
    const lumo::util::SharedPtr<lumo::imaging::ImageSource> frozen =
        lumo::imaging::TilingImageSource::create(layout.imageSize, layout.tileSize, tiles,
                                                 source->pixelFormat());
    if (!frozen) {
        failComputation("the computed tiles do not form one image");
    }
    return lumo::imaging::Image::create(frozen);
}

ImagePyramidPtr computeImagePyramid(const ImagePyramidPtr& pyramid) {
    using lumo::imaging::ImagePyramid;
    std::vector<ImagePtr> levels;
    for (int i = 0; i < pyramid->levelCount(); ++i) {
        levels.push_back(computeImage(pyramid->level(i)));
    }
    // The shape is asked of the input pyramid because the vector of levels does not carry it.
    if (pyramid->isSingleImage()) {
        LUMO_ASSERT(levels.size() == 1);
        return ImagePyramid::createSingle(levels.front());
    }
    return pyramid->isList() ? ImagePyramid::createList(levels) : ImagePyramid::create(levels);
}

}  // namespace filtering
}  // namespace lumo
