#pragma once

#include <cstdint>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"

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

    static lumo::util::SharedPtr<ScaledImageSource> create(
        const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source, const Vec2i& scaledSize,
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
    ScaledImageSource(const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source,
                      const Vec2i& scaledSize, const Vec2i& tileSize);

    lumo::imaging::TileGetter planPassThrough(int column, int row,
                                              lumo::thread::DependentJobList& jobs,
                                              lumo::thread::JobSet& existingJobs);
    lumo::imaging::TileGetter planScale(int column, int row, lumo::thread::DependentJobList& jobs,
                                        lumo::thread::JobSet& existingJobs);

    lumo::imaging::TileLayout _layout;
    lumo::util::SharedPtr<lumo::imaging::ImageSource> _source;
    Vec2i _scaledSize;
    double _scale[2] = {0.0, 0.0};
    uint64_t _sourceBaseVersion = 0;
    lumo::util::Connection _sourceConnection;
    bool _passThrough = false;
    lumo::util::WeakSharedPtr<lumo::imaging::ImageSource> _self;
};

// Reduces the input tiles under one output tile's footprint into a new tile.
class ScaledImageSource::TileScaleJob : public lumo::imaging::ImageSourceJob {
public:
    // The output tile, in scaled-image coordinates.
    Recti tileRect;
    // The input tiles read, from tile `firstSourceTile` on, and the footprint relative to the
    // top-left pixel of that tile.
    Vec2i firstSourceTile;
    lumo::imaging::TileGetterArray sourceTiles;
    Recti sourceRect;
    lumo::util::SharedPtr<const lumo::imaging::ImageTile> result;

    TileScaleJob();
    DependentJob* clone() const override { return new TileScaleJob(*this); }
    // On a pool worker when every input tile is in CPU memory, else where it can be read back.
    RunMode precondition() override;
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const ImageSourceJob& other) const override;
};

}  // namespace filtering
}  // namespace lumo
