/*
 * Works out which input tiles a filter needs when it looks only at the pixels around its control
 * points, and builds result images and pyramids through a subclass's image source. The constructor
 * declares the input and the per-point values; createResultImage asks the subclass for a source,
 * and the pyramid version repeats that per level. When tiles are requested, usesSource first tells
 * whether the input matters, and inputTiles turns each point's centre into tile coordinates.
 */
#include "plugin/common/filtering/filters/ControlPointSetupFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace plugin_common {

using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// A centre coordinate held in 0 .. 1 (a NaN reads 0), so that its pixel position always fits.
inline float clampedUnit(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// Gives the smallest rectangle around both. An empty rectangle at the origin would still pull the
// result to 0, 0, which is why inputTiles never passes its initial one.
inline Recti unite(const Recti& a, const Recti& b) {
    return Recti(Vec2i(std::min(a.mins.x, b.mins.x), std::min(a.mins.y, b.mins.y)),
                 Vec2i(std::max(a.maxs.x, b.maxs.x), std::max(a.maxs.y, b.maxs.y)));
}

}  // namespace

ControlPointSetupFilter::ControlPointSetupFilter(uint64_t maxHandleCount, bool cacheTiles)
    : GenericCPUFilter(maxHandleCount, cacheTiles) {
    addSource(String("inputImage"));
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    // The arguments after the component count are default, minimum and maximum. A new point thus
    // sits at 0, 0 with diameter 0.2, activated and not inking.
    const float diameter = 0.2f;
    addHandleParameter(String("center"), 2, zero, zero, one);
    addHandleParameter(String("diameter"), 1, &diameter, zero, one);
    addHandleParameter(String("activated"), 1, one, zero, one);
    addHandleParameter(String("inking"), 1, zero, zero, one);
}

lumo::filtering::ImagePtr ControlPointSetupFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    const Vec2i tileSize = preferredTileSize();
    const Vec2i size = resultSize(sources);
    const lumo::util::SharedPtr<lumo::imaging::ImageSource> source =
        createImageSource(holder(), size, sources, tileSize);
    // A subclass may return no source; the caller then gets a null image.
    return source ? lumo::imaging::Image::create(source) : lumo::filtering::ImagePtr();
}

lumo::filtering::ImagePyramidPtr ControlPointSetupFilter::createResultImagePyramid(
    const std::vector<lumo::filtering::ImagePyramidPtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePyramidPtr();
    }
    std::vector<lumo::filtering::ImagePtr> levels;
    for (int i = 0; i < sources[0]->levelCount(); ++i) {
        std::vector<lumo::filtering::ImagePtr> inputs;
        for (const lumo::filtering::ImagePyramidPtr& source : sources) {
            // Only the first pyramid must exist. A null one further on becomes a null image at its
            // own position, so the source indices stay as the subclass expects.
            inputs.push_back(source ? source->level(i) : lumo::filtering::ImagePtr());
        }
        // A null level is pushed too, which keeps the level numbers in step with the input's.
        levels.push_back(createResultImage(inputs));
    }
    return lumo::imaging::ImagePyramid::createList(levels);
}

bool ControlPointSetupFilter::usesSource(const lumo::filtering::FilterDataPtr& data,
                                         const std::vector<Vec2i>&, uint32_t) const {
    return data && data->handleCount() != 0;
}

Recti ControlPointSetupFilter::ImageSource::inputTiles(const lumo::filtering::FilterDataPtr& data,
                                                       const std::vector<Vec2i>&,
                                                       uint32_t sourceIndex, const Recti&,
                                                       lumo::imaging::TileCoordinateSet& tiles) {
    if (sourceIndex != 0) {
        LUMO_FAIL("sourceIndex == 0");
    }
    std::vector<lumo::filtering::ImagePtr> images;
    appendInputImages(images);
    Recti result(Vec2i(0, 0), Vec2i(0, 0));
    if (images.empty() || !images[0] || !data) {
        return result;
    }
    const lumo::imaging::TileLayout layout = images[0]->tileLayout();
    const Vec2i imageSize = images[0]->size();
    const Recti bounds(imageSize);
    const int32_t center = data->handleParameterIndex(String("center"));
    bool any = false;
    for (auto id = data->handlesBegin(); id != data->handlesEnd(); ++id) {
        const float* c = data->handleParameterValues(*id, center);
        if (!c) {
            continue;
        }
        // A centre of 1.0 on a 512 pixel wide image gives px 512, one past the last pixel. With
        // 256 pixel tiles, dx -1 still finds column 1, while 512 and 513 give column 2, which the
        // range check drops.
        const int px = int(clampedUnit(c[0]) * float(imageSize.x));
        const int py = int(clampedUnit(c[1]) * float(imageSize.y));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // Integer division rounds towards zero, so pixel -1 lands in column 0 for tiles
                // wider than one pixel. At px 256 the neighbours 255 and 256 fall into columns 0
                // and 1, and both tiles are taken.
                const int column = (px + dx) / layout.tileSize.x;
                const int row = (py + dy) / layout.tileSize.y;
                if (column < 0 || column >= layout.tileCount.x || row < 0 ||
                    row >= layout.tileCount.y) {
                    continue;
                }
                tiles.insert(Vec2i(column, row));
                const Recti rect = layout.tileRect(column, row) & bounds;
                // The first rectangle replaces the empty start value: uniting it with a tile at
                // 256 .. 512 would give 0 .. 512. Two distant points yield a rectangle spanning
                // the gap, but the tiles in between are not inserted.
                result = any ? unite(result, rect) : rect;
                any = true;
            }
        }
    }
    return result;
}

}  // namespace plugin_common
}  // namespace lumo
