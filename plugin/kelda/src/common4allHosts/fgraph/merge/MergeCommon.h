#pragma once
// What the filters of the merge graph share: the checked exposure count of a parameter set,
// declaring and reading their one-component parameters, the checks of indices and exposure
// values a task makes before it reads anything, and source regions of a task as library
// tiles. A task that cannot compute its tile throws, so that the engine marks the tile failed.

#include <cstdint>
#include <memory>
#include <vector>

#include "filtering/Filter.h"
#include "imaging/ImageTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda::merge {

using String = filtering::FilterData::String;

// A parameter name given as text or as a string.
struct Name {
    Name(const char* text) : value(text) {}
    Name(const String& name) : value(name) {}
    String value;
};

// n, the number of exposure values; std::invalid_argument for none or more than 512.
int32_t exposureCount(const ExposureCombineParameters& parameters);

constexpr float kFloatMax = 3.4028235e38f;

void addScalar(filtering::FilterData& filter, const Name& name, float value, float minimum,
               float maximum, bool discrete);
float scalar(const filtering::FilterData& data, const Name& name);
// The value truncated toward zero.
int32_t whole(const filtering::FilterData& data, const Name& name);
// The index parameter `name`, refused (LBException 513) unless it names one of `count`.
int32_t checkedIndex(const filtering::FilterData& data, const Name& name, int32_t count);
// ev(i), the value of "expEvParam" i.
float exposureValue(const filtering::FilterData& data, int32_t index);
// Whether the value can divide: finite and above 0.
bool positive(float value);

// The declared per-exposure parameters of the merge, the anti-ghosting and response filters.
void addExposureValues(filtering::FilterData& filter, int32_t n);

// The tiles of source `index` of a task, at that source's origin, read in `format`, as one
// library tile (the single tile itself, else a copy of the region).
lbwrap::TilePtr sourceTile(const std::vector<imaging::TileArray>& grids,
                           const std::vector<math::Vec2i>& origins, size_t index,
                           imaging::RawPixelFormat format);

// The output tile of a task that sees its whole first source, as a library tile at
// `position` holding a copy of that source; refused (LBException 514) when the two differ in
// place or size.
lbwrap::TilePtr resultFromFirstSource(const util::SharedPtr<imaging::ImageTile>& result,
                                      const math::Vec2i& position,
                                      const std::vector<imaging::TileArray>& grids,
                                      const std::vector<math::Vec2i>& origins,
                                      imaging::RawPixelFormat format);

struct ResponseDeleter {
    void operator()(hdrResponseCurves* curves) const { hdrResponseCurvesDestroy(curves); }
};
using ResponsePtr = std::unique_ptr<hdrResponseCurves, ResponseDeleter>;
// The four curves of a response source; refused (LBException 513) unless "responseLength" is
// 65,536 and the source is a four-row image of that many columns.
ResponsePtr readResponse(const filtering::FilterData& data, const imaging::TileArray& grid,
                         const math::Vec2i& origin);

struct WeightSetDeleter {
    void operator()(hdrWeightCurveSet* set) const { hdrWeightCurveSetDestroy(set); }
};
using WeightSetPtr = std::unique_ptr<hdrWeightCurveSet, WeightSetDeleter>;
WeightSetPtr createWeightSet(int32_t count);
// The merge's default curves for `set->count` exposures: peak at 0.08, 0.001 at 0 and 1e-7 at
// 1 for the middle one, the ends rising with the fourth power to 0.45 and 0.65.
void fillDefaultWeights(hdrWeightCurveSet* set);

// The float at (x, y) of a locked one- or more-channel float tile, channel k.
inline float floatAt(const lbTile& tile, int32_t x, int32_t y, int32_t k = 0) {
    return reinterpret_cast<const float*>(tile.data + lbPixelOffset(tile, x, y) +
                                          int64_t(k) * tile.channelStride)[0];
}

// A tile locked for as long as the lock lives; throws the library's code.
class TileLock {
public:
    TileLock(const lbwrap::TilePtr& tile, int32_t mode);
    ~TileLock();
    TileLock(const TileLock&) = delete;
    TileLock& operator=(const TileLock&) = delete;
    const lbTile& operator*() const { return *_tile; }

private:
    lbTile* _tile;
};

}  // namespace lumo::kelda::merge
