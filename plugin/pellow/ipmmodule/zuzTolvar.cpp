/*
 * Answers the host's calls around a control-point rendering: the source area a rectangle needs,
 * the areas to scan beforehand, the rendering itself and the colours read back afterwards. The
 * control points are read from host parameters by indexed name, with their count held to 0 to
 * 1000. Prefiltering has two stages: the first GetPrefilterType after construction or ResetFilter
 * asks for the whole image, later ones for a small square per control point. ResetFilter also
 * empties both tile caches but keeps the hue weights built at construction.
 */
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

#include <algorithm>

#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/src/image/NVFunctions.h"
#include "plugin/pellow/src/image/RectFunctions.h"

using tolvar::IndexedName;

const double zuzTolvar::TWOPI = 6.283185307179586;

namespace {

// The margin of `scale` as the driver grows its rectangles: trunc(4 x scale) and three
// growths of 32, each rounded up to the alignment.
int32_t Align(int32_t v, int32_t a) {
    // Adding a - 1 and dropping the remainder rounds a non-negative v up to a multiple of a: with
    // a = 16, 4 gives 16 and 32 stays 32.
    return (a + v - 1) - ((a + v - 1) % a);
}

}  // namespace

zuzTolvar::zuzTolvar(_lumoHost* host) : zuzFilterEx(host) {
    BuildHueWeights();
    BuildBrightnessSurface();
    hostInterface().setIntParameter("HandleCount", 0);
    alignment = lumo::NVFunctions::GetImplementation() == lumo::NVFunctions::kSSE2 ? 16 : 4;
    prepCache = std::make_unique<TileCache<TileCacheEntryPrep>>(hostInterfacePtr());
    lscCache = std::make_unique<TileCache<TileCacheEntryLSC>>(hostInterfacePtr());
    threadPool = std::make_unique<lumo::thread::ThreadPool>(0, lumo::thread::PRIORITY_LOW);
    BuildShadowExponentTable();
    BuildPowerTable();
    BuildCurves();
}

zuzTolvar::~zuzTolvar() = default;

void zuzTolvar::ResetFilter() {
    prefilterRects.clear();
    // Must be zeroed together with the vector: GetPrefilterType refills the vector only when the
    // count changes, so a leftover 1 would make it write to element 0 of an empty vector.
    prefilterRectCount = 0;
    prefilterReady = false;
    lscReady = false;
    lscHistograms = {};
    lscTransfer = {};
    lscCenterX = {};
    lscCenterY = {};
    lscFalloff = {};
    lscTileOfColumn = {};
    lscTileOfRow = {};
    lscCache->reset();
    prepCache->reset();
}

int32_t zuzTolvar::GetFilterBounds(ZUZ_CALL_GETFILTERBOUNDS* call) {
    lumoRect r = call->outputRect;
    // At scale 1 this is 16 + 3 x 32 = 112 with an alignment of 16, and 4 + 96 = 100 with an
    // alignment of 4.
    const int32_t margin = Align(tolvar::TruncClamped(call->scale * 4, 0, 1 << 20), alignment) +
                           3 * Align(32, alignment);
    imgFuncRectAddBounds(r, lumoSize{margin, margin});
    imgFuncRectClip(r, lumoSize{call->imageWidth, call->imageHeight});
    call->inputRect = r;
    return 0;
}

int32_t zuzTolvar::GetUIDescription(ZUZ_CALL_GETUIDESCRIPTION* call) {
    static const char empty[] = "";
    call->description = empty;
    return 0;
}

int32_t zuzTolvar::GetControlPointCount(int32_t* count) {
    int32_t n = 0;
    const int32_t status = hostInterface().getIntParameter("HandleCount", &n);
    // On failure *count is left as it was, so callers start it at 0.
    if (status == 0) {
        *count = std::clamp(n, 0, kMaxControlPoints);
    }
    return status;
}

int32_t zuzTolvar::GetControlPointPosition(int32_t i, lumoPoint* p) {
    if (i < 0 || i >= kMaxControlPoints) {
        return kBadIndex;
    }
    return hostInterface().getPointParameter(IndexedName("Handle[%d].CPPos", i).c_str(), p);
}

int32_t zuzTolvar::GetControlPointImageSize(int32_t i, lumoPoint* p) {
    if (i < 0 || i >= kMaxControlPoints) {
        return kBadIndex;
    }
    return hostInterface().getPointParameter(IndexedName("Handle[%d].ImgSize", i).c_str(), p);
}

int32_t zuzTolvar::GetPrefilterType(ZUZ_CALL_GETPREFILTERTYPE* call) {
    if (call->reset != 0) {
        ResetFilter();
    }
    call->type = zuzPrefilterRects;
    call->reserved = 1;
    call->rectCount = 0;
    call->rects = nullptr;
    int32_t n = 0;
    const int32_t status = GetControlPointCount(&n);
    // The whole-image stage needs exactly one rectangle, whatever the number of control points.
    const int32_t count = prefilterReady ? n : 1;
    if (count != prefilterRectCount) {
        prefilterRectCount = count;
        prefilterRects.assign(std::max(count, 0), lumoRect{});
    }
    if (!prefilterReady) {
        prefilterRects[0] = {0, 0, call->imageWidth, call->imageHeight};
        call->type = zuzPrefilterWholeImageTiled;
        call->rectCount = 1;
        call->rects = prefilterRects.data();
        // Set even when the count could not be read, so the next call moves on to the control
        // points.
        prefilterReady = true;
        return status;
    }
    for (int32_t i = 0; i < count; ++i) {
        lumoVelmHandle handle{};
        const int32_t read =
            hostInterface().getVelmHandleParameter(IndexedName("Handle[%d]", i).c_str(), &handle);
        if (read != 0) {
            return read;
        }
        // Seven pixels each way with the point in the middle: x = 10 covers columns 7 to 13.
        prefilterRects[i] = {handle.handle.x - 3, handle.handle.y - 3, 7, 7};
    }
    // A failed count left n at 0, so the loop did not run and the status is returned with no
    // rectangles set.
    if (count <= 0 && status != 0) {
        return status;
    }
    call->rectCount = prefilterRectCount;
    call->rects = prefilterRects.empty() ? nullptr : prefilterRects.data();
    return 0;
}

int32_t zuzTolvar::PostFilter(ZUZ_CALL_POSTFILTER* call) {
    int32_t n = 0;
    const int32_t status = GetControlPointCount(&n);
    if (status != 0) {
        return status;
    }
    for (int32_t i = 0; i < n; ++i) {
        lumoVelmHandle handle{};
        const int32_t read =
            hostInterface().getVelmHandleParameter(IndexedName("Handle[%d]", i).c_str(), &handle);
        if (read != 0) {
            return read;
        }
        if (handle.active != 0) {
            // Handle positions are in full-size pixels while the result is scaled: x = 101 at
            // scale 0.5 reads column 50.
            lumoPoint p{tolvar::TruncInt(handle.handle.x * call->scale),
                        tolvar::TruncInt(handle.handle.y * call->scale)};
            lumoColor colour{};
            hostInterface().imageGetPixelColor(call->result, &p, call->scale * 3, &colour);
            hostInterface().setColorParameter(IndexedName("UserColor[%d]", i).c_str(), &colour);
        }
    }
    return 0;
}

int32_t zuzTolvar::Filter(ZUZ_CALL_FILTER* call) {
    return zuzFilterEx::callFilter<zuzTolvar, -1>(this, call);
}

void zuzTolvar::BuildHueWeights() {
    // Two full turns are stored so that HueMatrix can index with its offsets without wrapping.
    for (int e = 0; e < 720; ++e) {
        const int m = e % 360;
        const int d = std::min(m, 360 - m);
        // A tent over the distance to the nearest full turn: 1024 at 0 degrees, 512 at 60 or 300,
        // and 0 from 120 to 240.
        const float v = float(d) / -120.0f + 1.0f;
        hueWeights[e] = v < 0 ? 0.0f : v * 1024.0f;
    }
}

void zuzTolvar::HueMatrix(int32_t h, float* m) const {
    // The clamp keeps the three indices between 60 and 660, inside the 720 entries.
    h = std::clamp(h, -180, 180);
    // The three weights lie 120 degrees apart. A turn of 0 gives 1024, 0, 0 and so the identity;
    // 60 gives 512, 0, 512, whose sum is still 1024, so equal channels stay equal.
    const float a = hueWeights[h + 360], b = hueWeights[h + 480], c = hueWeights[h + 240];
    const float rows[9] = {a, b, c, c, a, b, b, c, a};
    std::copy(rows, rows + 9, m);
}
