#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/WholeLevelBlur.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/thread/TileJobs.h"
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
using Sums = ImageData<double, 1>;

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

// The summed-area table of a plane in a tile of the image base library's allocator, the memory
// its own box blur takes, locked while it lives.
class SumsTile {
public:
    explicit SumsTile(const lumo::util::SharedPtr<Plane>& plane) {
        lbTile model;
        lumo::lbwrap::createTileForImageData(plane, model, 0, 0);
        rc = lbCreateIntegralImageTile(&model, &_tile);
        if (rc == LB_ERROR_NONE) {
            rc = lbLockTile(_tile, LB_LOCKMODE_WRITE);
        }
        if (rc == LB_ERROR_NONE) {
            _locked = true;
            sums = Sums::create(plane->width(), plane->height(),
                                reinterpret_cast<double*>(_tile->data),
                                uint64_t(_tile->rowStride) / sizeof(double), false);
        }
    }
    ~SumsTile() {
        if (_locked) {
            lbUnlockTile(_tile);
        }
        lbDestroyTile(_tile);
    }
    SumsTile(const SumsTile&) = delete;
    SumsTile& operator=(const SumsTile&) = delete;

    lumo::util::SharedPtr<Sums> sums;
    lbError rc = LB_ERROR_NONE;

private:
    lbTile* _tile = nullptr;
    bool _locked = false;
};

// Runs `work(first, end)` over bands covering 0 to `count`, at least `minPerBand` long, on
// the default pool and the calling thread. Each band writes only its own indices, so the
// result does not depend on the thread count. Returns the first failure of a band.
template <class Work>
lbError inBands(int32_t count, int32_t minPerBand, const Work& work) {
    const int threads = std::max(1, lumo::thread::defaultThreadPoolThreadCount());
    const int bands = int(std::clamp<int64_t>(count / std::max(1, minPerBand), 1, 4 * threads));
    std::atomic<int> failure{LB_ERROR_NONE};
    lumo::thread::forEachTile(
        bands,
        [&](int b) {
            const int32_t first = int32_t(int64_t(count) * b / bands);
            const int32_t end = int32_t(int64_t(count) * (b + 1) / bands);
            const lbError rc = work(first, end);
            if (rc != LB_ERROR_NONE) {
                int none = LB_ERROR_NONE;
                failure.compare_exchange_strong(none, int(rc));
            }
            return double(end - first);
        },
        double(count), lumo::util::Function1<void, double>());
    return lbError(failure.load());
}

// Rows and columns a band takes at the least: enough to keep a worker's start-up small
// against its work.
constexpr int32_t kMinPerBand = 16;

// The summed-area table of the plane: first the running sums down every column (bands of
// columns), then the running sums of those along every row (bands of rows). Each sum is
// formed in the order of a single pass over the image, so the table holds the same bits.
void sumAreas(const Plane& plane, Sums& sums) {
    const int32_t w = plane.width();
    const int32_t h = plane.height();
    inBands(w, kMinPerBand, [&](int32_t first, int32_t end) {
        double* above = nullptr;
        for (int32_t y = 0; y < h; ++y) {
            const float* in = plane.line(y);
            double* out = sums.line(y);
            for (int32_t x = first; x < end; ++x) {
                out[x] = (above ? above[x] : 0.0) + double(in[x]);
            }
            above = out;
        }
        return LB_ERROR_NONE;
    });
    inBands(h, kMinPerBand, [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
            double* line = sums.line(y);
            double row = 0.0;
            for (int32_t x = 0; x < w; ++x) {
                row += line[x];
                line[x] = row;
            }
        }
        return LB_ERROR_NONE;
    });
}

// The image base library's three box means over the whole plane, in place, with its box
// width and its summed-area tables; the means of each pass are written in bands of rows, each
// band through tiles of its own.
lbError blurBox(const lumo::util::SharedPtr<Plane>& plane, double sigma) {
    int32_t border = 0;
    lbError rc = lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const int32_t r = border / 3;
    const int32_t w = plane->width();
    const int32_t h = plane->height();
    const SumsTile table(plane);
    if (table.rc != LB_ERROR_NONE) {
        return table.rc;
    }
    const lumo::util::SharedPtr<Sums>& sums = table.sums;
    for (int pass = 0; pass < 3 && rc == LB_ERROR_NONE; ++pass) {
        sumAreas(*plane, *sums);
        rc = inBands(h, kMinPerBand, [&](int32_t first, int32_t end) {
            lbTile sumsView;
            lumo::lbwrap::createTileForImageData(sums, sumsView, 0, 0);
            PlaneSet image(plane);
            if (image.rc != LB_ERROR_NONE) {
                return image.rc;
            }
            const lbRect band = {0, first, w, end - first};
            lbTileSet* rows = nullptr;
            lbError bandRc = lbGetTileSetCutout(image.set, &band, &rows);
            if (bandRc == LB_ERROR_NONE) {
                bandRc = lbBoxMeanTile2TileSet(&sumsView, r, r, rows, nullptr, nullptr);
            }
            lbDestroyTileSet(rows);
            return bandRc;
        });
    }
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
        const int32_t tileCount = int32_t(grid.rows * grid.columns);
        inBands(tileCount, 1, [&](int32_t first, int32_t end) {
            for (int32_t i = first; i < end; ++i) {
                const int column = int(uint64_t(i) % grid.columns);
                const int row = int(uint64_t(i) / grid.columns);
                const Recti rect = grid.layout.tileRect(column, row) & Recti(size);
                const auto& data = tiles[size_t(i)];
                for (int y = 0; y < rect.height(); ++y) {
                    const TIn* in = data->line(y);
                    float* line = plane->pixel(margin + rect.mins.x, margin + rect.mins.y + y);
                    for (int x = 0; x < rect.width(); ++x) {
                        line[x] = float(in[3 * x + c]) * scale;
                    }
                }
            }
            return LB_ERROR_NONE;
        });
        repeatEdges(*plane, margin);
        const lbError rc =
            plan.method == BlurMethod::Box ? blurBox(plane, plan.sigma) : blurCascade(plane, plan);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        inBands(size.y, kMinPerBand, [&](int32_t first, int32_t end) {
            for (int y = first; y < end; ++y) {
                const float* line = plane->pixel(margin, margin + y);
                TOut* o = out.line(y);
                for (int x = 0; x < size.x; ++x) {
                    o[3 * x + c] = toSample<TOut>(line[x]);
                }
            }
            return LB_ERROR_NONE;
        });
    }
    return LB_ERROR_NONE;
}

template lbError blurWholeLevel<lumo::imaging::PfRGB8, lumo::imaging::PfRGB8>(
    const lumo::filtering::InputGrid&, const Vec2i&, const BlurPlan&, ImageData<uint8_t, 3>&);
template lbError blurWholeLevel<lumo::imaging::PfRGB16, lumo::imaging::PfRGB16>(
    const lumo::filtering::InputGrid&, const Vec2i&, const BlurPlan&, ImageData<uint16_t, 3>&);
