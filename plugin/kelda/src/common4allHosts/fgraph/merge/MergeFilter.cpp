/*
 * Computes the output tiles of the merge graph's last step: the merged image, or one of the
 * display modes that show its ingredients. The filter declares its sources in a fixed order, and
 * the image source tells the engine which region of a source a tile needs. Task::compute then
 * bundles the task's inputs into a MergeTile and picks a tile function by displayMode. Those
 * functions find sources by index, so the declaration order, the index parameters, inputRect and
 * usesSource must agree. Unusable exposure values give a black tile, while bad indices throw and
 * fail it.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeFilter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"
#include "plugin/kelda/src/common4allHosts/backend/lbPixelSteps.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::GenericCPUFilter;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
namespace names = KeldaFilteringUtils;

using merge::checkedIndex;
using merge::exposureValue;
using merge::positive;
using merge::scalar;
using merge::TileLock;
using merge::whole;

namespace {

// What every display mode of one tile reads.
struct MergeTile {
    // The members are references to the arguments of one compute call, so a MergeTile must not
    // outlive that call.
    const util::SharedPtr<imaging::ImageTile>& result;
    const std::vector<imaging::TileArray>& grids;
    const filtering::FilterData& data;
    const std::vector<Vec2i>& origins;
    const GenericCPUFilter::TaskInfo& info;
    int32_t n;

    bool enabled(int32_t i) const {
        return scalar(data, names::expEnabledParamName(uint64_t(i))) > 0.0f;
    }
    Vec2i imageSize() const { return info.layout.imageSize; }
    Vec2i sourceSize(size_t index) const { return info.sourceLayouts[index].imageSize; }
    lbwrap::TilePtr output() const {
        return lbwrap::wrapResultTile(result, info.tileRect.mins, imaging::PfRGB32F);
    }
    lbwrap::TilePtr source(size_t index, imaging::RawPixelFormat format) const {
        return merge::sourceTile(grids, origins, index, format);
    }
};

// Every pixel of the output tile set to `pixel(x, y, out)` (absolute coordinates).
template <class Pixel>
void writePixels(const MergeTile& t, const Pixel& pixel) {
    // The handle is declared before the lock, so the tile is unlocked before its handle is
    // released. The loops run over the tile's own rectangle, which is why callbacks get image
    // coordinates and not tile-relative ones.
    const lbwrap::TilePtr out = t.output();
    TileLock lock(out, LB_LOCKMODE_WRITE);
    const lbTile& o = *lock;
    for (int32_t y = o.rect.y; y < o.rect.y + o.rect.height; ++y) {
        for (int32_t x = o.rect.x; x < o.rect.x + o.rect.width; ++x) {
            pixel(x, y, reinterpret_cast<float*>(o.data + lbPixelOffset(o, x, y)));
        }
    }
}

void writeBlack(const MergeTile& t) {
    writePixels(t, [](int32_t, int32_t, float* out) { out[0] = out[1] = out[2] = 0.0f; });
}

// Bilinear samples of a float map that is stored at a reduced size, read with one positioning
// and three steps per sample; neighbours beyond the last column or row read the edge.
class MapSampler {
public:
    MapSampler(const lbwrap::TilePtr& map, const Vec2i& imageSize)
        : _map(map),
          _pixel(map.get(), LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE),
          _sx(float(map->rect.width) / float(imageSize.x)),
          _sy(float(map->rect.height) / float(imageSize.y)),
          _rect(map->rect) {
        // The cursor reports failure through its error field, so it has to be checked here, before
        // the first sample moves it.
        lbwrap::check(_pixel.error);
    }

    // Channel k of the map at the image position (x, y).
    void sample(int32_t x, int32_t y, int32_t channels, float* out) {
        // Image positions are scaled to map positions: with an image 4000 wide and a map 1000
        // wide, x = 10 gives mx = 2.5, so xi = 2 and fx = 0.5.
        const float mx = float(x) * _sx;
        const float my = float(y) * _sy;
        const int32_t xi = int32_t(mx);
        const int32_t yi = int32_t(my);
        // For x inside the image, xi stays below the map width. A violation is reported here and
        // the sampling goes on.
        if (!(xi < _rect.width)) {
            LUMO_FAIL("(int)xCoordAbsInMask < thumbnailSize.x");
        }
        if (!(yi < _rect.height)) {
            LUMO_FAIL("(int)yCoordAbsInMask < thumbnailSize.y");
        }
        const float fx = mx - float(xi);
        const float fy = my - float(yi);
        float m00[4], m10[4], m11[4], m01[4];
        // The corners are visited in the order top left, top right, bottom right, bottom left. The
        // moves and the m variables belong together, so changing one step changes which corner the
        // later reads get.
        lbwrap::check(lbPixelMoveTo(&_pixel, _rect.x + xi, _rect.y + yi));
        read(channels, m00);
        lbwrap::check(lbPixelMoveTo(&_pixel, _rect.x + xi + 1, _rect.y + yi));
        read(channels, m10);
        lbwrap::check(lbPixelStepDown(&_pixel, 1));
        read(channels, m11);
        lbwrap::check(lbPixelStepLeft(&_pixel, 1));
        read(channels, m01);
        for (int32_t k = 0; k < channels; ++k) {
            // Weights the corners by the fractions: fx = 0.5 and fy = 0 give the mean of m00 and
            // m10, and the lower row does not count.
            out[k] = (1.0f - fx) * ((1.0f - fy) * m00[k] + fy * m01[k]) +
                     fx * ((1.0f - fy) * m10[k] + fy * m11[k]);
        }
    }

private:
    void read(int32_t channels, float* v) const {
        for (int32_t k = 0; k < channels; ++k) {
            // Goes through the channel offsets and memcpy, so the channels need be neither
            // adjacent nor aligned for float.
            std::memcpy(&v[k], _pixel.current + _pixel.channelOffset[k], sizeof(float));
        }
    }

    // Declared before _pixel so that the tile is held before the cursor opens on it and is
    // released only after the cursor is gone.
    lbwrap::TilePtr _map;
    lbPixel _pixel;
    float _sx;
    float _sy;
    lbRect _rect;
};

const uint16_t* rgb16At(const lbTile& tile, int32_t x, int32_t y) {
    return reinterpret_cast<const uint16_t*>(tile.data + lbPixelOffset(tile, x, y));
}

// The weight curves of the exposures `members` (ascending indices): all ones for a single
// exposure, the graph's curves when every exposure takes part, the default curves otherwise.
merge::WeightSetPtr weightsFor(const MergeTile& t, const std::vector<int32_t>& members) {
    const int32_t count = int32_t(members.size());
    merge::WeightSetPtr set = merge::createWeightSet(count);
    // This case must be tested first, because a lone exposure also satisfies count == t.n and
    // would otherwise read the graph's curves.
    if (t.n == 1) {
        hdrWeightCurveSetFillOnes(set.get());
    } else if (count == t.n) {
        // An unusable parameter arrives as -1, which becomes a huge size_t and fails the bounds
        // check below.
        const size_t index = size_t(whole(t.data, "multiWeightSetSourceIndex"));
        if (index >= t.grids.size()) {
            throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
        KeldaFilteringUtils::readWeightsFromTile(t.grids[index], t.origins[index], set.get());
    } else {
        merge::fillDefaultWeights(set.get());
    }
    return set;
}

merge::ResponsePtr response(const MergeTile& t) {
    const size_t index = size_t(whole(t.data, "responseSourceIndex"));
    if (index >= t.grids.size()) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    return merge::readResponse(t.data, t.grids[index], t.origins[index]);
}

// ev(N/2), the value every factor and scale is relative to.
float middleValue(const MergeTile& t) {
    // For four exposures this is index 2, for five also 2. It does not depend on which exposure is
    // the reference or on whether the middle one is enabled.
    return exposureValue(t.data, t.n / 2);
}

// Collects the exposures that take part, orders them by relative exposure and hands them to
// hdrMergeExposures with masks, curves and weights in the same order.
void mergeTile(const MergeTile& t) {
    const int32_t reference = checkedIndex(t.data, "referenceExposureIndex", t.n);
    std::vector<int32_t> members;
    for (int32_t i = 0; i < t.n; ++i) {
        if (t.enabled(i)) {
            members.push_back(i);
        }
    }
    // With nothing enabled the merge runs on the reference alone, so there is at least one member
    // from here on.
    if (members.empty()) {
        members.push_back(reference);
    }
    const float middle = middleValue(t);
    std::vector<float> factors;
    for (int32_t i : members) {
        const float ev = exposureValue(t.data, i);
        // The middle value is a divisor even when its exposure is disabled, so it is tested along
        // with the members' own values.
        if (!positive(middle) || !positive(ev)) {
            writeBlack(t);
            return;
        }
        // Exposure values 0.5, 2 and 8 with 2 in the middle give the factors 0.25, 1 and 4.
        factors.push_back(ev / middle);
    }
    // Exposures, their masks and their weight curves in ascending order of factor.
    std::vector<size_t> order(members.size());
    // Positions are sorted instead of the factors, so that one permutation can be applied to
    // tiles, masks, factors and curves. The stable sort keeps equal factors in exposure order.
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return double(factors[a]) < double(factors[b]); });
    merge::ResponsePtr curves = response(t);
    const size_t length = size_t(curves->length);
    // The colour curves are overwritten with the luminance curve, so the merge applies the same
    // response to red, green and blue.
    std::memcpy(curves->red, curves->lum, length * sizeof(float));
    std::memcpy(curves->green, curves->lum, length * sizeof(float));
    std::memcpy(curves->blue, curves->lum, length * sizeof(float));
    const merge::WeightSetPtr weights = weightsFor(t, members);
    std::vector<lbwrap::TilePtr> held;
    std::vector<lbTile*> exposures, masks;
    std::vector<float> sortedFactors;
    std::vector<hdrWeightCurve*> sortedCurves;
    // This start value stays in force when the reference is disabled while others are enabled: it
    // is then not among the members, and the middle position stands in for it.
    int32_t referencePosition = int32_t(members.size()) / 2;
    for (size_t k = 0; k < order.size(); ++k) {
        // order[k] is a position among the members and i the exposure index. Sources are looked up
        // by i, but factors and weight curves by position; the two differ as soon as an exposure
        // is left out.
        const int32_t i = members[order[k]];
        held.push_back(t.source(size_t(i), imaging::PfRGB16));
        exposures.push_back(held.back().get());
        held.push_back(t.source(size_t(t.n + i), imaging::PfR32F));
        masks.push_back(held.back().get());
        sortedFactors.push_back(factors[order[k]]);
        sortedCurves.push_back(weights->curves[order[k]]);
        if (i == reference) {
            referencePosition = int32_t(k);
        }
    }
    // A view that borrows the curve pointers, so weights must stay alive until the merge call
    // returns. In the same way, held keeps the tiles behind the raw pointers alive.
    hdrWeightCurveSet sortedSet{int32_t(sortedCurves.size()), sortedCurves.data()};
    // The layout of the first mask source supplies the size passed for the masks as a whole, so
    // they need to share one size.
    const Vec2i maskSize = t.sourceSize(size_t(t.n));
    const lbwrap::TilePtr out = t.output();
    lbwrap::check(hdrMergeExposures(sortedFactors.data(), int32_t(exposures.size()),
                                    referencePosition, &sortedSet, exposures.data(), masks.data(),
                                    curves.get(), hdrSize{t.imageSize().x, t.imageSize().y},
                                    hdrSize{maskSize.x, maskSize.y}, out.get()));
}

void averageTile(const MergeTile& t) {
    std::vector<lbwrap::TilePtr> tiles;
    for (int32_t i = 0; i < t.n; ++i) {
        if (t.enabled(i)) {
            tiles.push_back(t.source(size_t(i), imaging::PfRGB32F));
        }
    }
    // Leaving here also keeps the division by the tile count below from dividing by zero.
    if (tiles.empty()) {
        writeBlack(t);
        return;
    }
    // TileLock can be neither copied nor moved, so the vector holds pointers. It is declared after
    // tiles, so the locks go before the handles.
    std::vector<std::unique_ptr<TileLock>> locks;
    for (const auto& tile : tiles) {
        locks.emplace_back(new TileLock(tile, LB_LOCKMODE_READ));
    }
    const float share = 1.0f / float(tiles.size());
    writePixels(t, [&](int32_t x, int32_t y, float* out) {
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (const auto& lock : locks) {
            for (int32_t c = 0; c < 3; ++c) {
                sum[c] += merge::floatAt(**lock, x, y, c);
            }
        }
        for (int32_t c = 0; c < 3; ++c) {
            out[c] = sum[c] * share;
        }
    });
}

// Modes 2 to 6: one exposure, its mask or its weight; black while it is disabled.
void displayedTile(const MergeTile& t, int32_t mode) {
    const int32_t d = checkedIndex(t.data, "displayedSourceIndex", t.n);
    if (!t.enabled(d)) {
        writeBlack(t);
        return;
    }
    const float middle = middleValue(t);
    const float ev = exposureValue(t.data, d);
    const bool scaled = mode == 3 || mode == 6;
    if (scaled && (!positive(middle) || !positive(ev))) {
        writeBlack(t);
        return;
    }
    // The inverse of the factor used in mergeTile: an exposure value of 8 against a middle of 2
    // gives 0.25, which brings the exposure to the level of the middle one.
    const float scale = scaled ? middle / ev : 1.0f;
    merge::ResponsePtr curves;
    // Only modes 3 and 6 load the response; in the others curves stays null and must not be
    // dereferenced.
    if (scaled) {
        curves = response(t);
    }
    if (mode == 4) {
        // The mask alone is shown here, so this mode returns before the exposure tile is fetched
        // and locked.
        MapSampler mask(t.source(size_t(t.n + d), imaging::PfR32F), t.imageSize());
        writePixels(t, [&](int32_t x, int32_t y, float* out) {
            mask.sample(x, y, 1, out);
            out[1] = out[2] = out[0];
        });
        return;
    }
    const lbwrap::TilePtr exposure = t.source(size_t(d), imaging::PfRGB16);
    TileLock lock(exposure, LB_LOCKMODE_READ);
    if (mode == 2 || mode == 3) {
        writePixels(t, [&](int32_t x, int32_t y, float* out) {
            const uint16_t* v = rgb16At(*lock, x, y);
            for (int32_t c = 0; c < 3; ++c) {
                // Mode 2 maps 0 to 65535 onto 0 to 1. Mode 3 uses the 16-bit value as an index,
                // which cannot run past the 65536 entries of the curve.
                out[c] = mode == 2 ? float(v[c]) / 65535.0f : curves->red[v[c]] * scale;
            }
        });
        return;
    }
    std::vector<int32_t> members;
    const int32_t reference = checkedIndex(t.data, "referenceExposureIndex", t.n);
    size_t position = 0;
    for (int32_t i = 0; i < t.n; ++i) {
        // The weight set has one curve per member, so the displayed exposure needs its position in
        // this list. With 1, 3 and 4 enabled, reference 1 and d = 3, the position is 1. The
        // reference counts as a member even while disabled.
        if (t.enabled(i) || i == reference) {
            if (i == d) {
                position = members.size();
            }
            members.push_back(i);
        }
    }
    const merge::WeightSetPtr weights = weightsFor(t, members);
    const float* w = weights->curves[position]->values;
    MapSampler mask(t.source(size_t(t.n + d), imaging::PfR32F), t.imageSize());
    writePixels(t, [&](int32_t x, int32_t y, float* out) {
        const uint16_t* v = rgb16At(*lock, x, y);
        float m = 0.0f;
        mask.sample(x, y, 1, &m);
        // The weight is looked up at the truncated mean of the channels. The sum is at most
        // 196605, which fits in 32 bits, and a third of that is 65535, the last entry of the
        // curve.
        const float p = m * w[(int32_t(v[0]) + v[1] + v[2]) / 3];
        if (mode == 5) {
            out[0] = out[1] = out[2] = p;
        } else {
            out[0] = p * scale * curves->red[v[0]];
            out[1] = p * scale * curves->green[v[1]];
            out[2] = p * scale * curves->blue[v[2]];
        }
    });
}

void shadowsAndHighlightsTile(const MergeTile& t) {
    // No check is needed here: a -1 turns into a huge index, which sourceTile refuses with an
    // exception.
    const size_t index = size_t(whole(t.data, "shadowsAndHighlightsMapIndex"));
    MapSampler map(t.source(index, imaging::PfRGBA32F), t.imageSize());
    writePixels(t, [&](int32_t x, int32_t y, float* out) {
        float v[4];
        map.sample(x, y, 4, v);
        out[0] = v[0];
        out[1] = v[1];
        // Four map channels have to fit into three, so the last two share blue and the larger one
        // shows.
        out[2] = std::max(v[2], v[3]);
    });
}

}  // namespace

class MergeFilter::Task : public filtering::CPUFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const GenericCPUFilter::TaskInfo& info, int32_t n)
        : CPUFilter::Task(source, info), _n(n) {}

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& inputOrigins) override {
        const MergeTile tile{result, grids, *data, inputOrigins, info(), _n};
        const int32_t mode = whole(*data, "displayMode");
        switch (mode) {
            case 0:
                mergeTile(tile);
                return;
            case 1:
                averageTile(tile);
                return;
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
                displayedTile(tile, mode);
                return;
            case 7:
                shadowsAndHighlightsTile(tile);
                return;
            default:
                // The parameter allows values up to 99, so 8 to 99 end here, as does the -1 that
                // whole returns for an unusable value.
                LUMO_FAIL("false");
                throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
    }

private:
    int32_t _n;
};

class MergeFilter::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const Vec2i& size,
                const std::vector<ImagePtr>& inputs, int32_t n)
        : CPUFilter::ImageSource(filter, size, inputs, imaging::preferredCPUTileSize(),
                                 imaging::PfRGB32F),
          _n(n) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        // The cast is unchecked and relies on the engine passing a GenericCPUFilter::TaskInfo to
        // this image source.
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _n));
    }

    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        const int32_t i = int32_t(index);
        // The response is requested as a strip of responseLength by 4, so that parameter decides
        // whether the tile passes the size checks in readResponse.
        if (i == whole(*data, "responseSourceIndex")) {
            return Recti(Vec2i(0, 0), Vec2i(whole(*data, "responseLength"), 4));
        }
        if (i == whole(*data, "multiWeightSetSourceIndex")) {
            return Recti(Vec2i(0, 0), Vec2i(65536, _n));
        }
        // Masks and the shadows and highlights map are sampled at scaled positions, so an output
        // tile may need pixels far from its own rectangle; the whole image is requested. An index
        // without a known size gets an empty rectangle.
        if ((i >= _n && i < 2 * _n) || i == whole(*data, "shadowsAndHighlightsMapIndex")) {
            return Recti(Vec2i(0, 0), index < sizes.size() ? sizes[index] : Vec2i(0, 0));
        }
        return outputRect;
    }

private:
    int32_t _n;
};

// The order of the addSource calls fixes the source indices. For three exposures these are 0 to 2,
// their masks 3 to 5, then response 6, weight set 7 and map 8, matching the defaults 2n, 2n + 1
// and 2n + 2 below.
MergeFilter::MergeFilter(const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _n(merge::exposureCount(*parameters)) {
    using merge::addScalar;
    const float n = float(_n);
    for (int32_t i = 0; i < _n; ++i) {
        addSource(names::exposureSourceName(uint64_t(i)));
    }
    for (int32_t i = 0; i < _n; ++i) {
        addSource(names::maskSourceName(uint64_t(i)));
    }
    addSource(String("response"));
    addSource(String("multiWeightSet"));
    addSource(String("shadowsAndHighlightsMap"));
    for (int32_t i = 0; i < _n; ++i) {
        addScalar(*this, names::avgBrightnessParamName(uint64_t(i)), 0, 0, merge::kFloatMax, false);
        addScalar(*this, names::expEvParamName(uint64_t(i)), 0, 0, merge::kFloatMax, false);
        addScalar(*this, names::expEnabledParamName(uint64_t(i)), 0, 0, 1, true);
    }
    addScalar(*this, "exposureCount", n, 1, n, true);
    // The clamp needs an upper bound of at least 0, which holds because exposureCount has already
    // refused an empty bracket.
    addScalar(*this, "referenceExposureIndex",
              float(std::clamp(parameters->_referenceExposureIndex, 0, _n - 1)), 0, n - 1, true);
    // Starts at 256 while readResponse accepts only 65536, so the length must be set before modes
    // 0, 3 and 6 can compute a tile.
    addScalar(*this, "responseLength", 256, 256, 65536, true);
    addScalar(*this, "responseSourceIndex", 2 * n, 0, 1000, true);
    addScalar(*this, "multiWeightSetSourceIndex", 2 * n + 1, 0, 1000, true);
    addScalar(*this, "shadowsAndHighlightsMapIndex", 2 * n + 2, 0, 1000, true);
    addScalar(*this, "antiGhostingEnabled", parameters->_antiGhostingEnabled ? 1.0f : 0.0f, 0, 1,
              true);
    addScalar(*this, "weightFuncOffsetYLeft", 0.001f, 1e-8f, 0.95f, false);
    addScalar(*this, "weightFuncOffsetYRight", 1e-7f, 1e-8f, 0.95f, false);
    addScalar(*this, "displayMode", 0, 0, 99, true);
    addScalar(*this, "displayedSourceIndex", 0, 0, n - 1, true);
    addScalar(*this, "debugFlag", 0, 0, 1, true);
    addScalar(*this, "workingColorSpace", 2, 0, 2, true);
    addScalar(*this, "mergedImageSaturation", 1, 0, 2, false);
    // The enabled flags were declared as 0, so only listed exposures are switched on. Indices
    // outside the bracket are skipped, and a duplicate just sets the same flag again.
    for (int32_t i : parameters->_enabledExposures) {
        if (i >= 0 && i < _n) {
            setParameter(names::expEnabledParamName(uint64_t(i)), 1.0f);
        }
    }
}

filtering::SharedFilter MergeFilter::create(const ExposureCombineParametersPtr& parameters,
                                            bool cacheTiles) {
    return makeSharedFilter(new MergeFilter(parameters, cacheTiles));
}

ImagePtr MergeFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // The count must match the constructor's source list, since later lookups go by index. On a
    // mismatch, or when the first exposure is missing, the caller gets an empty pointer and no
    // exception.
    if (sources.size() != size_t(2 * _n + 3) || !sources[0]) {
        LUMO_FAIL("sources.size() == 2 * exposureCount + 3");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources, _n);
    return imaging::Image::create(source->selfRef());
}

bool MergeFilter::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>&,
                             uint32_t index) const {
    const int32_t i = int32_t(index);
    const int32_t reference = whole(*data, "referenceExposureIndex");
    if (i < 2 * _n) {
        const int32_t e = i < _n ? i : i - _n;
        // An exposure and its mask are needed together. The reference stays in use even when
        // disabled, because mergeTile falls back on it when nothing is enabled.
        return e == reference || scalar(*data, names::expEnabledParamName(uint64_t(e))) > 0.0f;
    }
    return true;
}

}  // namespace lumo::kelda
