/*
 * Separates alpha from colour in image pyramids, joins them again, and runs a single filter to
 * completion. A split takes a pyramid apart into levels, splits each level tile by tile into two
 * new images, and rebuilds pyramids of the source's kind from them. The split copies its pixels at
 * once, whereas the merge only sets up a filter result. A merge needs both pyramids to have the
 * same levels and sizes, which holds for the two results of a split in which every level was RGBA.
 */
#include "plugin/common/filtering/ImageProcessingUtils.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ComputeImage.h"
#include "imaging/ImagingException.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "plugin/common/filtering/filters/MergeAlphaChannelFilter.h"

namespace lumo {
namespace plugin_common {
namespace ImageProcessingUtils {

using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::imaging::ImagePyramid;
using lumo::imaging::ImageTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;

namespace {

// Used both to accept an image and to choose the splitTile instance, so the two cannot disagree. A
// format added here must have four samples per pixel with alpha last, because splitTile relies on
// that.
constexpr RawPixelFormat kSplitFormats[4] = {lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16,
                                             lumo::imaging::PfRGBA16F, lumo::imaging::PfRGBA32F};

// Keeps the low twelve bits of the source format and replaces everything above them. splitTile
// writes both outputs through the source's sample type, so the derived formats must keep that
// type.
constexpr RawPixelFormat rgbPartOf(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((format & 0xFFFu) | 0x3B000u);
}
constexpr RawPixelFormat alphaPartOf(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((format & 0xFFFu) | 0x41000u);
}

// The alpha formats are kept in the storage of the one-channel R format of their samples.
constexpr RawPixelFormat storedAlphaOf(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((format & 0xFFFu) | 0x9000u);
}

// Copies samples 0 to 2 of every pixel into the RGB tile and sample 3 into the alpha tile. The
// colour is copied a whole pixel at a time, its fourth sample landing where the next pixel's
// red goes; the last pixel of a row copies its three.
template <RawPixelFormat PF>
void splitTile(const ImageTile& source, ImageTile& rgb, ImageTile& alpha) {
    using T = lumo::imaging::SampleOf<PF>;
    // The alpha tile is created with alphaPartOf's format, but its data is reached through
    // storedAlphaOf's.
    const auto in = source.getStorage<lumo::imaging::RawImageStorage>()->template getData<PF>();
    const auto outRgb = rgb.getTargetStorage<lumo::imaging::RawImageStorage>()
                            ->template lockedGetDataTarget<rgbPartOf(PF)>();
    const auto outAlpha = alpha.getTargetStorage<lumo::imaging::RawImageStorage>()
                              ->template lockedGetDataTarget<storedAlphaOf(PF)>();
    const int width = source.width();
    // An empty row has no last pixel, and the code after the first loop would write at index -3.
    if (width <= 0) {
        return;
    }
    for (int y = 0; y < source.height(); ++y) {
        const T* __restrict p = in->line(y);
        T* __restrict c = outRgb->line(y);
        T* __restrict a = outAlpha->line(y);
        // Must run from left to right and stop one pixel early. With a width of 2, the copy for x
        // = 0 fills c[0] to c[3], and the alpha in c[3] is then replaced by the second pixel's
        // red. The same four-sample copy for that last pixel would reach c[6], past the six
        // samples of the row.
        for (int x = 0; x + 1 < width; ++x) {
            std::memcpy(c + 3 * x, p + 4 * x, 4 * sizeof(T));
        }
        c[3 * width - 3] = p[4 * width - 4];
        c[3 * width - 2] = p[4 * width - 3];
        c[3 * width - 1] = p[4 * width - 2];
        for (int x = 0; x < width; ++x) {
            a[x] = p[4 * x + 3];
        }
    }
}

// Splits one RGBA image; false for any other format.
bool splitImage(const ImagePtr& image, ImagePtr& rgb, ImagePtr& alpha) {
    const RawPixelFormat format = image->pixelFormat();
    // Returns before touching either output, so the caller can pass the original image on.
    if (!lumo::imaging::listsFormat<kSplitFormats>(format)) {
        return false;
    }
    const lumo::imaging::TileLayout layout = image->tileLayout();
    lumo::imaging::TileCoordinateSet all;
    layout.allTiles(all);
    lumo::imaging::TileArray tiles;
    image->getTiles(all, tiles, false, nullptr, lumo::imaging::HandleCallback());
    lumo::imaging::TilingImageSource::Grid rgbGrid(tiles.columns(), tiles.rows());
    lumo::imaging::TilingImageSource::Grid alphaGrid(tiles.columns(), tiles.rows());
    for (const Vec2i& pos : all) {
        const lumo::util::SharedPtr<const ImageTile> tile = tiles(pos.x, pos.y);
        if (!tile) {
            // A missing tile leaves the same cell unset in both grids, so colour and alpha keep
            // the same layout.
            continue;
        }
        const lumo::util::SharedPtr<ImageTile> rgbTile =
            ImageTile::create(tile->size(), rgbPartOf(format), tile->drawParameters());
        const lumo::util::SharedPtr<ImageTile> alphaTile =
            ImageTile::create(tile->size(), alphaPartOf(format), tile->drawParameters());
        // Turns the run-time format into a template argument. The check at the top used the same
        // list, so a match is certain here.
        lumo::imaging::visitFormat<kSplitFormats>(format, [&](auto tag) {
            splitTile<decltype(tag)::value>(*tile, *rgbTile, *alphaTile);
        });
        rgbGrid(pos.x, pos.y) = rgbTile;
        alphaGrid(pos.x, pos.y) = alphaTile;
    }
    // Both images take over the source's size and tile size, so a grid position covers the same
    // pixels in all three.
    rgb = ImagePtr(lumo::imaging::Image::create(lumo::imaging::TilingImageSource::create(
        image->size(), layout.tileSize, rgbGrid, rgbPartOf(format))));
    alpha = ImagePtr(lumo::imaging::Image::create(lumo::imaging::TilingImageSource::create(
        image->size(), layout.tileSize, alphaGrid, alphaPartOf(format))));
    return true;
}

std::vector<ImagePtr> levelsOf(const ImagePyramidPtr& pyramid) {
    std::vector<ImagePtr> levels;
    // A single image counts as one level without asking for levelCount().
    const int count = pyramid->isSingleImage() ? 1 : pyramid->levelCount();
    for (int i = 0; i < count; ++i) {
        levels.push_back(pyramid->level(i));
    }
    return levels;
}

// A pyramid of the same kind as `shape` over `levels`.
ImagePyramidPtr shapedLike(const ImagePyramidPtr& shape, const std::vector<ImagePtr>& levels) {
    if (shape->isSingleImage()) {
        // A single-image pyramid can hold just one level. Both callers in the splitting code pass
        // levels that come from levelsOf, which gives one for this kind.
        if (levels.size() != 1) {
            LUMO_FAIL("dstImagesRGB.size() == 1");
        }
        return ImagePyramid::createSingle(levels.front());
    }
    return shape->isList() ? ImagePyramid::createList(levels) : ImagePyramid::create(levels);
}

}  // namespace

// The result has one entry per input, in order, but alphaImages grows only for images that were
// split and is not cleared first. Given RGBA, RGB and RGBA, it returns three images and appends
// two alphas, so the indices match only if every image was split. An empty pointer is passed
// through like an unsupported format.
std::vector<ImagePtr> splitAlphaChannel(const std::vector<ImagePtr>& images,
                                        std::vector<ImagePtr>& alphaImages) {
    std::vector<ImagePtr> rgbImages;
    for (const ImagePtr& image : images) {
        ImagePtr rgb;
        ImagePtr alpha;
        if (image && splitImage(image, rgb, alpha)) {
            rgbImages.push_back(rgb);
            alphaImages.push_back(alpha);
        } else {
            rgbImages.push_back(image);
        }
    }
    return rgbImages;
}

ImagePyramidPtr splitAlphaChannel(const ImagePyramidPtr& source, ImagePyramidPtr& alpha) {
    std::vector<ImagePtr> alphaImages;
    const std::vector<ImagePtr> rgbImages = splitAlphaChannel(levelsOf(source), alphaImages);
    // With nothing split there is no level to build a pyramid from, so `alpha` keeps what the
    // caller had in it.
    if (!alphaImages.empty()) {
        alpha = shapedLike(source, alphaImages);
    }
    return shapedLike(source, rgbImages);
}

ImagePyramidPtr mergeAlphaChannel(const ImagePyramidPtr& rgb, const ImagePyramidPtr& alpha) {
    if (!alpha) {
        return rgb;
    }
    const std::vector<ImagePtr> colorLevels = levelsOf(rgb);
    const std::vector<ImagePtr> alphaLevels = levelsOf(alpha);
    // The level counts are compared first, because the loop uses one index for both lists. It
    // stops at the first level whose sizes differ.
    bool same = colorLevels.size() == alphaLevels.size();
    for (size_t i = 0; same && i < colorLevels.size(); ++i) {
        same = colorLevels[i]->size() == alphaLevels[i]->size();
    }
    if (!same) {
        LUMO_LOGF(ERROR, "The alpha pyramid does not match its %*x%* colour pyramid") %
            colorLevels[0]->size().x % colorLevels[0]->size().y;
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "alpha and colour images differ in size",
                                              "ImageProcessingUtils");
    }
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new MergeAlphaChannelFilter(true));
    // The order of the inputs matters: colour first, then alpha. The temporary read lock lasts
    // until the end of this statement and so covers the whole call.
    return filter->readLock()->createResultImagePyramid({rgb, alpha});
}

ImagePyramidPtr applyFilterAndCompute(const lumo::filtering::SharedFilter& filter,
                                      const ImagePyramidPtr& source) {
    ImagePyramidPtr result;
    {
        // The lock is held only while the result pyramid is set up. The inner block releases it
        // before the computation starts.
        const auto locked = filter->readLock();
        result = locked->createResultImagePyramid({source});
    }
    return lumo::filtering::computeImagePyramid(result);
}

}  // namespace ImageProcessingUtils
}  // namespace plugin_common
}  // namespace lumo
