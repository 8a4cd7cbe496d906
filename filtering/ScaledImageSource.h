#pragma once

#include <cstdint>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"
#include "jobs/TileAssemblyJob.h"

namespace lumo {
namespace filtering {

// Another image reduced to a smaller size (independently per axis), served in tiles of its own
// size. Each missing output tile is one scale job that reduces the input tiles under the
// tile's footprint in place, followed by a cache job; the same size with the input's own tile
// size hands the input's tiles through. Enlarging is not supported. Create it with create():
// the jobs it plans hold it through its self reference.
class ScaledImageSource : public lumo::imaging::ImageSource {
public:
    using Vec2i = lumo::math::Vec2i;
    using Recti = lumo::math::Recti;

    class TileScaleJob;

    static lumo::util::SharedPtr<ScaledImageSource> create(const lumo::imaging::Image::Ptr& source,
                                                           const Vec2i& scaledSize,
                                                           const Vec2i& tileSize);
    ~ScaledImageSource() override;

    lumo::imaging::TileLayout tileLayout() const override;
    void getTiles(lumo::imaging::TileArray& tiles,
                  const lumo::imaging::TileCoordinateSet& coordinates, bool fast_fallback,
                  lumo::imaging::VersionArray* versions,
                  const lumo::imaging::HandleCallback& handleCallback) override;
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& jobs,
                                                    lumo::thread::JobSet& existingJobs) override;
    void collectInputSources(lumo::imaging::ImageSourceList& inputs) override;
    lumo::util::SharedPtr<lumo::imaging::ImageSource> selfRef() override;

    bool passesThrough() const { return _passThrough; }
    // The rectangle of the input that output rectangle `rect` is reduced from.
    Recti footprint(const Recti& rect) const;

private:
    ScaledImageSource(const lumo::imaging::Image::Ptr& source, const Vec2i& scaledSize,
                      const Vec2i& tileSize);

    lumo::imaging::TileGetter planPassThrough(int column, int row,
                                              lumo::thread::DependentJobList& jobs,
                                              lumo::thread::JobSet& existingJobs);
    lumo::imaging::TileGetter planScale(int column, int row, lumo::thread::DependentJobList& jobs,
                                        lumo::thread::JobSet& existingJobs);

    lumo::imaging::TileLayout _layout;
    lumo::imaging::Image::Ptr _source;
    Vec2i _scaledSize;
    double _scale[2] = {0.0, 0.0};
    uint64_t _sourceBaseVersion = 0;
    lumo::util::Connection _sourceConnection;
    bool _passThrough = false;
    lumo::util::WeakSharedPtr<lumo::imaging::ImageSource> _self;
};

// Reduces the input tiles under one output tile's footprint into a new tile. Of the assembly
// job it uses the grid of input tiles (from tile `grid_origin_` on), the output tile's rectangle
// as the region, the check that every input tile is in CPU memory (the job then runs on a pool
// worker, else where tiles can be read back) and the identity by region.
class ScaledImageSource::TileScaleJob : public lumo::jobs::TileAssemblyJob {
public:
    // The footprint relative to the top-left pixel of the grid's first tile.
    Recti _sourceRect;

    TileScaleJob();
    DependentJob* clone() const override { return new TileScaleJob(*this); }
    lumo::text::FastString<char> description() const override;
    bool compute() override;
};

// The whole image reduced at once into a grid of finished tiles of `tileSize`, each tile made
// as the scaled source's scale job makes it. Empty for a pixel format that cannot be scaled;
// a tile that cannot be computed throws.
lumo::util::SharedPtr<lumo::imaging::ImageSource> scaleImage(const lumo::imaging::Image::Ptr& image,
                                                             const lumo::math::Vec2i& scaledSize,
                                                             const lumo::math::Vec2i& tileSize);

}  // namespace filtering
}  // namespace lumo
