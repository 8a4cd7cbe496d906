/*
 * Turns the untyped parameters and tile grids of a merge task into checked values and library
 * objects. Parameters are read as floats, made whole, then range-checked, and a bad value ends in
 * an exception before pixels are touched. Tiles, curves and weight sets come back in owning
 * handles, so a later throw releases them.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"

#include <cmath>
#include <stdexcept>

#include "common/libs/stdlib/debug/Report.h"
#include "lbase/lbTile.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"

namespace lumo::kelda::merge {

int32_t exposureCount(const ExposureCombineParameters& parameters) {
    const size_t n = parameters._exposureValues.size();
    if (n == 0 || n > size_t(kMaxExposures)) {
        throw std::invalid_argument("A merge needs between 1 and 512 exposures");
    }
    return int32_t(n);
}

void addScalar(filtering::FilterData& filter, const Name& name, float value, float minimum,
               float maximum, bool discrete) {
    filter.addParameter(name.value, 1, &value, &minimum, &maximum, discrete);
}

float scalar(const filtering::FilterData& data, const Name& name) {
    return data.parameterValues(name.value)[0];
}

int32_t whole(const filtering::FilterData& data, const Name& name) {
    const float v = scalar(data, name);
    // The range test comes first because casting a NaN or too large a float to int32_t is
    // undefined. Such values become -1, which checkedIndex refuses; -0.5 truncates to 0 and
    // passes.
    return std::isfinite(v) && std::fabs(v) < 2.0e9f ? int32_t(v) : -1;
}

int32_t checkedIndex(const filtering::FilterData& data, const Name& name, int32_t count) {
    const int32_t i = whole(data, name);
    if (i < 0 || i >= count) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    return i;
}

float exposureValue(const filtering::FilterData& data, int32_t index) {
    return scalar(data, KeldaFilteringUtils::expEvParamName(uint64_t(index)));
}

bool positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

void addExposureValues(filtering::FilterData& filter, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // The value starts at 0, which positive() rejects, so an exposure value that was never set
        // is not used as a divisor.
        addScalar(filter, KeldaFilteringUtils::expEvParamName(uint64_t(i)), 0.0f, 0.0f, kFloatMax,
                  false);
    }
}

lbwrap::TilePtr sourceTile(const std::vector<imaging::TileArray>& grids,
                           const std::vector<math::Vec2i>& origins, size_t index,
                           imaging::RawPixelFormat format) {
    if (index >= grids.size() || index >= origins.size() || grids[index].columns() == 0 ||
        grids[index].rows() == 0) {
        throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
    }
    // A single tile is wrapped as it is; only a region spread over several tiles goes through a
    // tile set and has to be joined.
    if (grids[index].columns() == 1 && grids[index].rows() == 1) {
        return lbwrap::wrapSourceTile(grids[index](0, 0), origins[index], format);
    }
    lbTileSet* raw = nullptr;
    lbwrap::check(
        lbwrap::createTileSet(grids[index], &raw, origins[index].x, origins[index].y, format));
    return lbwrap::wholeTile(lbwrap::adoptTileSet(raw));
}

lbwrap::TilePtr resultFromFirstSource(const util::SharedPtr<imaging::ImageTile>& result,
                                      const math::Vec2i& position,
                                      const std::vector<imaging::TileArray>& grids,
                                      const std::vector<math::Vec2i>& origins,
                                      imaging::RawPixelFormat format) {
    const lbwrap::TilePtr source = sourceTile(grids, origins, 0, format);
    const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, position, format);
    // The comparison has to come before the copy, which relies on both tiles covering the same
    // pixels.
    if (!(lbwrap::Rect(source->rect) == lbwrap::Rect(out->rect))) {
        LUMO_FAIL("dstRect == srcRect");
        throw lbwrap::LBException(LB_ERROR_ARGUMENT_MISMATCH);
    }
    lbwrap::copyTile2Tile(source, out);
    return out;
}

ResponsePtr readResponse(const filtering::FilterData& data, const imaging::TileArray& grid,
                         const math::Vec2i& origin) {
    // The curves are created with 65536 entries, so the parameter and the tile must both agree
    // with that length before anything is read. A source split over several tiles is refused as
    // well.
    if (whole(data, "responseLength") != 65536 || grid.columns() != 1 || grid.rows() != 1 ||
        !grid(0, 0) || grid(0, 0)->width() != 65536 || grid(0, 0)->height() != 4) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    hdrResponseCurves* raw = nullptr;
    lbwrap::check(hdrResponseCurvesCreate(&raw, 65536));
    // The handle takes ownership before the tile is read, so the curves are freed if reading
    // throws.
    ResponsePtr curves(raw);
    KeldaFilteringUtils::readResponseFromTile(grid, origin, curves.get());
    return curves;
}

WeightSetPtr createWeightSet(int32_t count) {
    hdrWeightCurveSet* raw = nullptr;
    lbwrap::check(hdrWeightCurveSetCreate(&raw, count, 65536));
    return WeightSetPtr(raw);
}

void fillDefaultWeights(hdrWeightCurveSet* set) {
    hdrWeightCurveSetGraded(set, 0.001f, 1e-7f, 0.08f, 0.45f, 0.65f, 4.0f, 4.0f);
}

// Only the raw pointer is kept, so the caller's TilePtr must outlive the lock. If locking fails
// the constructor throws and the destructor does not run, so an unlocked tile is never unlocked.
TileLock::TileLock(const lbwrap::TilePtr& tile, int32_t mode) : _tile(tile.get()) {
    lbwrap::check(lbLockTile(_tile, mode));
}

TileLock::~TileLock() {
    lbUnlockTile(_tile);
}

}  // namespace lumo::kelda::merge
