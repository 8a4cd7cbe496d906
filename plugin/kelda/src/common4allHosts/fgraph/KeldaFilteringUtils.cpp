/*
 * Bridges the merge graph and the image base library: it builds indexed source and parameter
 * names, runs a filter to a finished image, and moves float tiles into response and weight curves.
 * The tile readers go through floatTile, which rejects a grid without a first tile and then reads
 * that tile alone, so a caller has to supply its data in one tile. Bad input is answered in two
 * ways: the curve readers throw LBException, while wrapSourceTiles returns an lbError. The
 * functions keep no state between calls apart from a constant name list.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ComputeImage.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbTile.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"

namespace lumo::kelda::KeldaFilteringUtils {

namespace {

String indexed(const char* prefix, uint64_t index) {
    return String(std::string(prefix) + std::to_string(index));
}

// The first tile of a grid read as one float channel; 513 for a grid without one.
auto floatTile(const imaging::TileArray& grid) {
    if (grid.columns() == 0 || grid.rows() == 0 || !grid(0, 0)) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    return grid(0, 0)->getStorage<imaging::RawImageStorage>()->getData<imaging::PfR32F>();
}

}  // namespace

String exposureSourceName(uint64_t index) {
    return indexed("exposure", index);
}
String exposureThumbnailSourceName(uint64_t index) {
    return indexed("exposureThumbnail", index);
}
String maskSourceName(uint64_t index) {
    return indexed("mask", index);
}
String expEvParamName(uint64_t index) {
    return indexed("expEvParam", index);
}
String avgBrightnessParamName(uint64_t index) {
    return indexed("avgBrightnessParam", index);
}
String expEnabledParamName(uint64_t index) {
    return indexed("expEnabledParam", index);
}

// An x of 1 gives about 2 and an x of -2 gives exp(-1.386), about 0.25. The result is rounded, so
// it should not be compared exactly with a power of two.
float evToFactor(float x) {
    return std::exp(std::log(2.0f) * x);
}

filtering::ImagePtr computeFilterResult(const filtering::SharedFilter& filter,
                                        const std::vector<filtering::ImagePtr>& inputs) {
    filtering::ImagePtr result;
    {
        // The block ends the reader's life before computeImage runs; computing inside it would
        // hold the filter's lock for the whole of the pixel work.
        const auto reader = filter->readLock();
        result = reader->createResultImage(inputs);
    }
    return filtering::computeImage(result);
}

filtering::ImagePtr computeFilterResult(const filtering::SharedFilter& filter,
                                        const filtering::ImagePtr& input) {
    return computeFilterResult(filter, std::vector<filtering::ImagePtr>{input});
}

lbError wrapSourceTiles(const std::vector<imaging::TileArray>& grids,
                        const std::vector<math::Vec2i>& origins,
                        const std::vector<int32_t>& indices, std::vector<lbTile*>& out,
                        imaging::RawPixelFormat format) {
    for (size_t k = 0; k < indices.size(); ++k) {
        const size_t i = size_t(indices[k]);
        // The order of these tests matters: a negative index turns into a huge size_t, and grid i
        // may be touched only once i is known to be in range. Entries of out filled before a
        // failure stay filled, so the caller has to destroy them on the error path too.
        if (indices[k] < 0 || i >= grids.size() || i >= origins.size() || k >= out.size() ||
            grids[i].columns() == 0 || grids[i].rows() == 0 || !grids[i](0, 0)) {
            return LB_ERROR_INVALID_ARGUMENT;
        }
        const lbError rc =
            lbwrap::createTile(grids[i](0, 0), &out[k], origins[i].x, origins[i].y, format);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

void readResponseFromTile(const imaging::TileArray& grid, const math::Vec2i&,
                          hdrResponseCurves* curves) {
    const auto data = floatTile(grid);
    // A tile narrower than the curves is accepted; the entries past its width keep whatever the
    // curves held before.
    if (data->height() != 4 || data->width() > curves->length) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    float* rows[4] = {curves->red, curves->green, curves->blue, curves->lum};
    for (int32_t r = 0; r < 4; ++r) {
        // Copying goes row by row through line(r), so nothing here relies on the tile's rows lying
        // next to each other in memory.
        std::memcpy(rows[r], data->line(r), size_t(data->width()) * sizeof(float));
    }
}

void readWeightsFromTile(const imaging::TileArray& grid, const math::Vec2i& origin,
                         hdrWeightCurveSet* weights) {
    const auto data = floatTile(grid);
    // The origin places the tile within the curve set: a tile 128 wide and 2 high at (256, 1)
    // fills entries 256 to 383 of curves 1 and 2, which takes a count of at least 3 here.
    if (origin.x < 0 || origin.y < 0 || origin.y + data->height() > weights->count) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    for (int32_t r = 0; r < data->height(); ++r) {
        hdrWeightCurve* curve = weights->curves[origin.y + r];
        // Curves carry their own sample counts, so the width is tested per row. When a later row
        // fails, the rows before it have already been written.
        if (origin.x + data->width() > curve->count) {
            throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
        std::memcpy(curve->values + origin.x, data->line(r), size_t(data->width()) * sizeof(float));
    }
}

void sortExposureTilesByEv(const std::vector<lbTile*>& exposures, const std::vector<float>& expEv,
                           std::vector<lbTile*>& sorted) {
    // Clearing first means that sorted must not be the same vector as exposures.
    sorted.clear();
    if (exposures.size() != expEv.size()) {
        LUMO_FAIL("exposures.size() == expEv.size()");
        return;
    }
    std::vector<std::pair<double, size_t>> keys;
    // The index is the second sort key because std::sort is not stable. Values 0, -2, 0 give the
    // keys (-2, 1), (0, 0), (0, 2), so the tiles come out in the order 1, 0, 2.
    for (size_t i = 0; i < expEv.size(); ++i) {
        keys.emplace_back(double(expEv[i]), i);
    }
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys) {
        sorted.push_back(exposures[key.second]);
    }
}

// The global mode has three outcomes: 1 asks for inking, -1 leaves the choice to the control
// points, and any other value refuses it. With the points disabled there is nobody to defer to, so
// -1 then counts as no.
bool inkingRequired(const filtering::FilterData& filter) {
    const bool allDisabled =
        flagFromParam(filter.parameterValues(String("disableAllControlPoints"))[0]);
    const int32_t mode = inkingModeFromParam(filter.parameterValues(String("globalInking"))[0]);
    if (allDisabled) {
        return mode == 1;
    }
    // No control points at all: nothing to ink.
    if (filter.handleCount() == 0) {
        return false;
    }
    if (mode != -1) {
        return mode == 1;
    }
    for (auto it = filter.handlesBegin(); it != filter.handlesEnd(); ++it) {
        // A point counts only if its activated value is exactly 1 and its inking value is nonzero
        // after truncation, so an inking of 0.7 reads as off. One such point settles the answer.
        if (filter.handleParameterValues(*it, String("activated"))[0] == 1.0f &&
            int32_t(filter.handleParameterValues(*it, String("inking"))[0]) != 0) {
            return true;
        }
    }
    return false;
}

bool filterCachesTiles(const String&) {
    return false;
}

bool isListedFilterName(const String& className) {
    static const String names[] = {String("CrossScaleFilterCPU"), String("CrossScaleFilterGPU"),
                                   String("ControlPointMasksFilterCPU"),
                                   String("ControlPointMasksFilterGPU")};
    return std::find(std::begin(names), std::end(names), className) != std::end(names);
}

}  // namespace lumo::kelda::KeldaFilteringUtils
