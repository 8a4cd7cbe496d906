#pragma once
// What the HDR product's filters, models and dialogs share: the names of the per-exposure
// sources and parameters of the merge graph, exposure steps as light factors, a filter's whole
// result in one call, the bridges between framework tiles and image base library tiles that
// the merge tasks use, the inking decision of the tone-mapping filters and the tile-caching
// flag of the sub-filters made by class name.

#include <cstdint>
#include <vector>

#include "filtering/Filter.h"
#include "imaging/ImageTile.h"
#include "imaging/TileRequestExecutor.h"
#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"

namespace lumo::kelda::KeldaFilteringUtils {

using String = filtering::FilterData::String;

// The prefix followed by the index in decimal: exposure0, expEnabledParam10.
String exposureSourceName(uint64_t index);
String exposureThumbnailSourceName(uint64_t index);
String maskSourceName(uint64_t index);
String expEvParamName(uint64_t index);
String avgBrightnessParamName(uint64_t index);
String expEnabledParamName(uint64_t index);

// 2 to the power x, as exp(ln 2 x) in single precision.
float evToFactor(float x);

// The filter's result over `inputs`, every tile computed. The result image is made under the
// filter's read lock, its tiles after the lock is released; the filter's exceptions pass on.
filtering::ImagePtr computeFilterResult(const filtering::SharedFilter& filter,
                                        const std::vector<filtering::ImagePtr>& inputs);
filtering::ImagePtr computeFilterResult(const filtering::SharedFilter& filter,
                                        const filtering::ImagePtr& input);

// The first tile of source `indices[k]`, placed at that source's origin and read in `format`
// (0: the tile's own), as `out[k]`; `out` is sized by the caller, which destroys the tiles.
// The first failure stops the loop and is answered; later entries stay untouched.
lbError wrapSourceTiles(const std::vector<imaging::TileArray>& grids,
                        const std::vector<math::Vec2i>& origins,
                        const std::vector<int32_t>& indices, std::vector<lbTile*>& out,
                        imaging::RawPixelFormat format);

// Rows 0 to 3 of a four-row float tile into the four curves, column j of the tile into entry j.
// Throws LBException(513) for a tile that is not four rows high or wider than the curves, and
// the library's code when the tile cannot be read.
void readResponseFromTile(const imaging::TileArray& grid, const math::Vec2i& origin,
                          hdrResponseCurves* curves);
// Sample (x, y) of the float tile, in image coordinates, into entry x of curve y. Throws
// LBException(513) for a pixel outside the set's curves or their samples.
void readWeightsFromTile(const imaging::TileArray& grid, const math::Vec2i& origin,
                         hdrWeightCurveSet* weights);

// The tiles in ascending order of their values (ties keep their order); a length mismatch is
// reported and answers nothing.
void sortExposureTilesByEv(const std::vector<lbTile*>& exposures, const std::vector<float>& expEv,
                           std::vector<lbTile*>& sorted);

// Whether the combined tone-mapping filter has to render the inking view, from its
// "disableAllControlPoints" and "globalInking" and its handles' "activated" and "inking".
bool inkingRequired(const filtering::FilterData& filter);

// The tile-caching flag of the sub-filters the product makes by class name: false for all.
bool filterCachesTiles(const String& className);
// True for the cross-scale and control-point mask filters' CPU and GPU class names.
bool isListedFilterName(const String& className);

}  // namespace lumo::kelda::KeldaFilteringUtils
