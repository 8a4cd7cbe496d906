#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/WholeLevelBlur.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "imaging/RawImageStorage.h"
#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/blur/lbGaussianBlurYoungVanVlietCascade.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"
#include "lbase/lbase2stdlibWrapper/DataTiles.h"

using lumo::imaging::ImageData;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::SampleOf;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Plane = ImageData<float, 1>;

namespace {

// A tile set of one view tile over a plane the caller keeps.
class PlaneSet {
public:
    explicit PlaneSet(const lumo::util::SharedPtr<Plane>& plane, int32_t margin = 0) {
        lumo::lbwrap::createTileForImageData(plane, _tile, -margin, -margin);
        rc = lbCreateTileSetFromTile(&_tile, &set);
    }
    ~PlaneSet() { lbDestroyTileSet(set); }
    PlaneSet(const PlaneSet&) = delete;
    PlaneSet& operator=(const PlaneSet&) = delete;

    lbTileSet* set = nullptr;
    lbError rc = LB_ERROR_NONE;

private:
    lbTile _tile;
};

lbError blurBox(const lumo::util::SharedPtr<Plane>& plane, double sigma) {
    PlaneSet image(plane);
    if (image.rc != LB_ERROR_NONE) {
        return image.rc;
    }
    lbTileSet* work = nullptr;
    lbError rc = lbCreateIntegralImageTileSet(image.set, 512, 512, &work);
    if (rc == LB_ERROR_NONE) {
        // The blur runs to its end: nothing cancels it from inside.
        rc = lbGaussianBlurTileSetBoxFilter(&image.set->rect, image.set, work, nullptr, nullptr,
                                            sigma);
    }
    lbDestroyTileSet(work);
    return rc;
}

// The cascade reads the plane extended by its border on every side and writes a plane of the
// same extent, of which the level's part is kept.
lbError blurCascade(lumo::util::SharedPtr<Plane>& plane, const BlurPlan& plan) {
    const int32_t margin = plan.border;
    const lumo::util::SharedPtr<Plane> blurred = Plane::create(plane->width(), plane->height());
    lbError rc = LB_ERROR_NONE;
    {
        PlaneSet source(plane, margin);
        PlaneSet destination(blurred, margin);
        rc = source.rc != LB_ERROR_NONE ? source.rc : destination.rc;
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        rc = lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(
            source.set, plan.passes, destination.set, plan.sigma, kCascadeFirstSigma,
            kCascadeLastSigma);
    }
    plane = blurred;
    return rc;
}

template <typename T>
T toSample(float v) {
    constexpr float top = float(std::numeric_limits<T>::max());
    // NaN fails both tests and gives 0.
    if (!(v > 0.0f)) {
        return T(0);
    }
    return v >= top ? T(std::numeric_limits<T>::max()) : T(v + 0.5f);
}

// Repeats the pixels of the plane's inner part, `margin` from every side, out to its edges.
void repeatEdges(Plane& plane, int32_t margin) {
    const int32_t w = plane.width();
    const int32_t h = plane.height();
    for (int32_t y = margin; y < h - margin; ++y) {
        float* line = plane.line(y);
        std::fill(line, line + margin, line[margin]);
        std::fill(line + w - margin, line + w, line[w - margin - 1]);
    }
    for (int32_t y = 0; y < margin; ++y) {
        std::copy(plane.line(margin), plane.line(margin) + w, plane.line(y));
        std::copy(plane.line(h - margin - 1), plane.line(h - margin - 1) + w,
                  plane.line(h - 1 - y));
    }
}

}  // namespace

template <RawPixelFormat In, RawPixelFormat Out>
lbError blurWholeLevel(const lumo::filtering::InputGrid& grid, const Vec2i& size,
                       const BlurPlan& plan, ImageData<SampleOf<Out>, 3>& out) {
    using TIn = SampleOf<In>;
    using TOut = SampleOf<Out>;
    if (size.x <= 0 || size.y <= 0 || out.width() < size.x || out.height() < size.y) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The input in the format the blur reads, once for the three channels.
    std::vector<lumo::util::SharedPtr<const ImageData<TIn, 3>>> tiles(grid.tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!grid.tiles[i]) {
            return LB_ERROR_NULL_ARGUMENT;
        }
        tiles[i] = grid.tiles[i]->getStorage<RawImageStorage>()->template getData<In>();
    }
    // Input values and the output's steps differ in scale for mixed formats.
    const float scale =
        float(std::numeric_limits<TOut>::max()) / float(std::numeric_limits<TIn>::max());
    const int32_t margin = plan.method == BlurMethod::Box ? 0 : plan.border;
    if (margin < 0 || int64_t(size.x) + 2 * int64_t(margin) > INT32_MAX / 4) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lumo::util::SharedPtr<Plane> plane;
    for (int c = 0; c < 3; ++c) {
        plane = Plane::create(size.x + 2 * margin, size.y + 2 * margin);
        for (uint64_t row = 0; row < grid.rows; ++row) {
            for (uint64_t column = 0; column < grid.columns; ++column) {
                const Recti rect = grid.layout.tileRect(int(column), int(row)) & Recti(size);
                const auto& data = tiles[column + grid.columns * row];
                for (int y = 0; y < rect.height(); ++y) {
                    const TIn* in = data->line(y);
                    float* line = plane->pixel(margin + rect.mins.x, margin + rect.mins.y + y);
                    for (int x = 0; x < rect.width(); ++x) {
                        line[x] = float(in[3 * x + c]) * scale;
                    }
                }
            }
        }
        repeatEdges(*plane, margin);
        const lbError rc =
            plan.method == BlurMethod::Box ? blurBox(plane, plan.sigma) : blurCascade(plane, plan);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        for (int y = 0; y < size.y; ++y) {
            const float* line = plane->pixel(margin, margin + y);
            TOut* o = out.line(y);
            for (int x = 0; x < size.x; ++x) {
                o[3 * x + c] = toSample<TOut>(line[x]);
            }
        }
    }
    return LB_ERROR_NONE;
}

template lbError blurWholeLevel<lumo::imaging::PfRGB8, lumo::imaging::PfRGB8>(
    const lumo::filtering::InputGrid&, const Vec2i&, const BlurPlan&, ImageData<uint8_t, 3>&);
template lbError blurWholeLevel<lumo::imaging::PfRGB16, lumo::imaging::PfRGB16>(
    const lumo::filtering::InputGrid&, const Vec2i&, const BlurPlan&, ImageData<uint16_t, 3>&);
