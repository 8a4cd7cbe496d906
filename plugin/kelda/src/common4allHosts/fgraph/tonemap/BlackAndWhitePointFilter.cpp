/*
 * Wires the measuring graph and does the arithmetic of its root. The histogram feeds two converter
 * and transfer chains, one per worker; the blurred luminance and the first worker's image feed
 * both adjust filters. The root's task reads each of its three images whole, takes the percentiles
 * first and the median second, because the percentile pass also finds the value range that the
 * median's histogram spans. One task object holds that range and both work buffers, and each
 * measurement overwrites them. The nine results leave as a single 10 x 1 tile.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlackAndWhitePointFilter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/BlurFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LuminanceAdjustFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/SinterFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

// The graph connects its last stages to the root under these names, and the task finds its inputs
// by them, so both sides must use the same constants.
const String kBawInputImage("inputImage-bawpf");
const String kLaf2Image("laf2Image");
const String kSinterImage("sinterImage");

namespace {

const String kHistogramBins("histogramBins");
const String kLowerPercentile("lowerPercentile");
const String kUpperPercentile("upperPercentile");
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The samples of a whole one-channel float source in row order.
std::vector<float> samplesOf(const std::vector<imaging::TileArray>& grids,
                             const std::vector<Vec2i>& origins, size_t index) {
    const lbwrap::TilePtr tile = merge::sourceTile(grids, origins, index, imaging::PfR32F);
    const lbLockedTile locked(tile.get(), LB_LOCKMODE_READ);
    raiseOnError(locked.error());
    const lbRect& r = tile->rect;
    std::vector<float> out;
    // Widening before the multiplication keeps the product out of 32-bit arithmetic.
    out.reserve(size_t(r.width) * size_t(r.height));
    // Coordinates start at the tile's own corner, which need not be 0, 0.
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            out.push_back(locked.at(x, y));
        }
    }
    return out;
}

}  // namespace

// Computes the whole record in one call. The members below are scratch state that passes from
// percentile() through measure() to histogramMedian().
class BlackAndWhitePointFilter::RootFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // Looking the sources up by name keeps this code independent of the order in which the
        // constructor adds them.
        const int input = data->sourceIndex(kBawInputImage);
        const int laf2 = data->sourceIndex(kLaf2Image);
        const int sinter = data->sourceIndex(kSinterImage);
        const int mii = data->sourceIndex(kMiiDataImage);
        const MIIRecord record = readStatistics(grids[size_t(mii)]);

        // Stored settings may hold any value: the median takes 1 to kMaxHistogramBins bins.
        const float bins = merge::scalar(*data, kHistogramBins);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well. The test has to come before the cast to an integer and before _histBins - 1 is
        // formed below.
        if (!(bins >= 1.0f && bins <= float(kMaxHistogramBins))) {
            raiseOnError(LB_ERROR_INVALID_ARGUMENT);
        }
        _histBins = uint64_t(bins);
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32F>();
        if (!out || out->width() != IMAGE_DATA_SIZE || out->height() != 1) {
            LUMO_FAIL(
                "_histBins > 0 && dst->size() == math::Vec2i(BlackAndWhitePointFilter::IMAGE_DATA_"
                "SIZE, 1)");
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        const float lower = merge::scalar(*data, kLowerPercentile);
        const float upper = merge::scalar(*data, kUpperPercentile);
        LUMO_ASSERT_MSG(lower >= 0.0f, "lowerPercentile >= 0.f");
        // The lower setting is in percent: the default 0.03 becomes the fraction 0.0003, which
        // selects the 3rd smallest of 10000 samples.
        const float pl = 0.01f * lower;
        // The upper setting covers only the last percent: 0 gives 0.99, the default 0.5 gives
        // 0.995 and 1 gives 1. The factor is the float distance from 0.99f to 1, slightly under
        // 0.01 because 0.99f lies slightly above 0.99, so the sum does not pass 1.
        const float pu = 0.99f + 0.0099999905f * upper;
        LUMO_ASSERT_MSG(pl <= pu && pu <= 1.0f,
                        "upperPercentile >= lowerPercentile && upperPercentile <= 1.f");

        BAWRecord baw;
        measure(samplesOf(grids, origins, size_t(input)), pl, pu, nullptr, baw.adjustedLower,
                baw.adjustedMedian, baw.adjustedUpper);
        measure(samplesOf(grids, origins, size_t(laf2)), pl, pu, nullptr, baw.perceivedLower,
                baw.perceivedMedian, baw.perceivedUpper);
        // Only the sinter image gets the statistics record, so its median is taken over the
        // record's minl to maxl instead of the image's own extremes.
        measure(samplesOf(grids, origins, size_t(sinter)), pl, pu, &record, baw.sinterLower,
                baw.sinterMedian, baw.sinterUpper);
        baw.writeToScanline(out->line(0));
    }

private:
    // The percentiles and median of one image; `range` replaces the median's value range.
    void measure(const std::vector<float>& v, float pl, float pu, const MIIRecord* range,
                 float& lower, float& median, float& upper) {
        // Each call also stores the image's extreme value, in _minl and then in _maxl. Both must
        // have run before histogramMedian(), which would otherwise bin over the range of the
        // previous image.
        lower = percentile(v, pl, std::less<float>(), kFloatMax, _minl);
        // The upper percentile is counted from the top, hence 1 - pu with the order reversed: for
        // pu = 0.995 and 10000 samples it is the 50th largest value.
        upper = percentile(v, 1.0f - pu, std::greater<float>(), -kFloatMax, _maxl);
        LUMO_ASSERT_MSG(lower >= _minl, "lpvalue >= _minl");
        LUMO_ASSERT_MSG(upper <= _maxl && upper >= lower, "upvalue <= _maxl && upvalue >= lpvalue");
        // Replaced only after the percentiles and their checks, so lower and upper still come from
        // the image itself.
        if (range) {
            _minl = range->minl;
            _maxl = range->maxl;
        }
        median = histogramMedian(v);
    }

    // The n-th smallest (`Before` less) or largest value through a bounded heap of n; `end` is
    // the heap's extreme value, the smallest or largest it kept. NaN never enters the heap.
    template <class Before>
    float percentile(const std::vector<float>& v, float fraction, Before before, float fill,
                     float& end) {
        LUMO_ASSERT_MSG(fraction >= 0.0f && fraction <= 1.0f,
                        "percentile >= 0.0f && percentile <= 1.0f");
        // Adding 0.5 before the truncation rounds to the nearest count.
        size_t n = size_t(double(float(v.size()) * fraction) + 0.5);
        // At least one slot is kept, so front() is valid even for an empty image or a fraction of
        // 0. The upper limit matters because float(v.size()) is inexact for large images and could
        // ask for more values than there are, leaving fills in the heap.
        n = std::min(std::max<size_t>(n, 1), std::max<size_t>(v.size(), 1));
        _heap.assign(n, fill);
        for (const float x : v) {
            // The fill loses against every ordinary value, so the first n of them replace the
            // fills. Later a value enters only if it beats the current front; a tie is skipped, as
            // it would not change the result.
            if (before(x, _heap.front())) {
                std::pop_heap(_heap.begin(), _heap.end(), before);
                _heap.back() = x;
                std::push_heap(_heap.begin(), _heap.end(), before);
            }
        }
        const float top = _heap.front();
        // Under `before` the minimum is the most extreme entry: the smallest value for std::less,
        // the largest for std::greater.
        end = *std::min_element(_heap.begin(), _heap.end(), before);
        return top;
    }

    // The median by a histogram of _histBins bins over [_minl, _minl + _range): values
    // outside count in the end bins, values that give no bin (NaN) are not counted.
    float histogramMedian(const std::vector<float>& v) {
        // Widens the range by two float steps so that _maxl itself falls inside the last bin. For
        // d = 1, frexp gives e = 1 and 2^-22 is added. For a constant image d and e are 0, and the
        // range becomes 2^-23 instead of a zero divisor.
        const float d = _maxl - _minl;
        int e = 0;
        std::frexp(d, &e);
        _range = d + std::ldexp(1.0f, e - 23);
        LUMO_ASSERT_MSG(_range > _maxl - _minl, "_range > _maxl - _minl");
        _histogram.assign(_histBins, 0);
        for (const float x : v) {
            const float t = (x - _minl) / _range * float(_histBins);
            if (std::isnan(t)) {
                continue;
            }
            // Converting a negative or too large float to an unsigned integer is undefined, so t
            // is limited first; 1.0e19f still fits in 64 bits. The limit by _histBins - 1 then
            // puts values above the range, including infinity, into the last bin.
            const uint64_t bin =
                t < 0.0f ? 0 : std::min(_histBins - 1, uint64_t(std::min(t, 1.0e19f)));
            ++_histogram[bin];
        }
        // Half of all samples, rounded down; NaN samples count here although no bin holds them.
        const size_t count = size_t(double(v.size()) * 0.5);
        uint64_t sum = 0;
        for (uint64_t k = 0; k < _histBins; ++k) {
            sum += _histogram[k];
            if (sum >= count) {
                // Places the median inside bin k by assuming its samples are spread evenly. With
                // bins 2, 4, 3, 1 and ten samples, count is 5 and the sum reaches 6 at k = 1, so
                // the fraction is 1 - 1/4 = 0.75. Over a range from 0 to 1 the median is then 1.75
                // / 4 = 0.4375.
                const float fraction =
                    _histogram[k] > 0 ? 1.0f - float(sum - count) / float(_histogram[k]) : 0.0f;
                LUMO_ASSERT_MSG(fraction > 0.0f && fraction <= 1.0f,
                                "fraction > 0.f && fraction <= 1.f");
                const float position = float(k) + fraction;
                return _minl + (_maxl - _minl) * position / float(_histBins);
            }
        }
        // Fewer counted values than half the pixels (NaN): no median within the range.
        return _minl;
    }

    float _minl = 0.0f;
    float _maxl = 0.0f;
    uint64_t _histBins = 0;
    float _range = 0.0f;
    std::vector<uint32_t> _histogram;
    std::vector<float> _heap;
};

// Asks for every source in full, whatever part of the result is wanted, because a percentile or
// median depends on all pixels. An index without a size gets an empty rectangle.
class BlackAndWhitePointFilter::RootFilter::ImageSource
    : public merge::TaskSource<RootFilter::Task, merge::SourceRegion::WholeFirstSource> {
public:
    using TaskSource::TaskSource;

    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti&) override {
        return Recti(index < sizes.size() ? sizes[index] : Vec2i(0, 0));
    }
};

BlackAndWhitePointFilter::RootFilter::RootFilter() : CPUFilter(0, true) {
    addSource(kBawInputImage);
    addSource(kLaf2Image);
    addSource(kSinterImage);
    addSource(kMiiDataImage);
    // The upper limit is the constant that compute() checks again; at 2^20 bins the 32-bit
    // counters take 4 MiB.
    merge::addScalar(*this, kHistogramBins, 256.0f, 1.0f, float(kMaxHistogramBins), true);
    merge::addScalar(*this, kLowerPercentile, 0.03f, 0.0f, 1.0f, false);
    merge::addScalar(*this, kUpperPercentile, 0.5f, 0.0f, 1.0f, false);
}

filtering::SharedFilter BlackAndWhitePointFilter::RootFilter::create() {
    return makeSharedFilter(new RootFilter());
}

Vec2i BlackAndWhitePointFilter::RootFilter::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(IMAGE_DATA_SIZE, 1);
}

// Equal to the result size, so that one tile holds the whole record, as compute() demands.
Vec2i BlackAndWhitePointFilter::RootFilter::preferredTileSize() const {
    return Vec2i(IMAGE_DATA_SIZE, 1);
}

// The pixel format must stay PfR32F, since compute() requests its target in that format.
ImagePtr BlackAndWhitePointFilter::RootFilter::createResultImage(
    const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, preferredTileSize(),
                                               imaging::PfR32F);
}

// Creates the inner filters, sets their start values, then connects them and publishes their
// parameters. The filters must exist first, because connecting and mapping work on the handles
// stored in the members.
BlackAndWhitePointFilter::BlackAndWhitePointFilter() : CombinedFilter(64, false) {
    _blur = makeSharedFilter(new BlurFilterS());
    _lscConverter = HistogramConverter::create();
    _sinterConverter = HistogramConverter::create();
    _lscTransfer = LSCHist2TransferFilter::create();
    _sinterTransfer = SinterHist2TransferFilter::create();
    _lscWorker = LSCWorkerFilter::create();
    _sinterWorker = LSCWorkerFilter::create();
    _adjust = LuminanceAdjustFilter::create();
    _perceivedAdjust = LuminanceAdjustFilter::create();
    _root = RootFilter::create();
    // The order matters: the connectInput calls below address these sources by position, 0 for the
    // luminance, 1 for the histogram and 2 for the statistics.
    addSource(kBawInputImage);
    addSource(kHistDataImage);
    addSource(kMiiDataImage);

    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    // The write lock is a temporary, so it is held for one assignment only.
    const auto set = [](const filtering::SharedFilter& f, const char* name, float value) {
        f->writeLock()->setParameter(String(name), value);
    };
    set(_blur, "radiusParam", p.lsc.blurRadiusParam);
    set(_lscConverter, "histPreValue", -1.0f);
    set(_lscConverter, "tileChunkDim", float(p.lsc.lscTileChunkDim));
    set(_lscTransfer, "radiusParam", p.lsc.lscRadiusParam);
    set(_sinterConverter, "histPreValue", 1.0f);
    set(_sinterConverter, "tileChunkDim", float(p.sinter.sinterTileChunkDim));
    set(_sinterTransfer, "radiusParam", p.sinter.sinterRadiusParam);
    set(_sinterTransfer, "matpParam", p.sinter.sinterStrength);
    set(_sinterTransfer, "lemmingsParam", p.sinter.lemmingsParam);

    connectInput(_blur, kLuminanceImage, 0);
    connectInput(_blur, kMiiDataImage, 2);
    // Both converters read the same histogram and differ in histPreValue, -1 here and 1 for
    // sinter. That value is not mapped to an outer parameter, so users of the graph cannot change
    // it through one.
    connectInput(_lscConverter, kHistDataImage, 1);
    connect(_lscTransfer, kHistDataImage, _lscConverter);
    connectInput(_lscWorker, kLuminanceImage, 0);
    connect(_lscWorker, kTransferImage, _lscTransfer);
    connectInput(_lscWorker, kMiiDataImage, 2);
    connectInput(_sinterConverter, kHistDataImage, 1);
    connect(_sinterTransfer, kHistDataImage, _sinterConverter);
    connectInput(_sinterWorker, kLuminanceImage, 0);
    connect(_sinterWorker, kTransferImage, _sinterTransfer);
    connectInput(_sinterWorker, kMiiDataImage, 2);

    // Several inner filters call their parameter "radiusParam" or "tileChunkDim"; the outer names
    // keep them apart.
    mapParameter(String("blurRadiusParam"), _blur, String("radiusParam"));
    mapParameter(String("lscRadiusParam"), _lscTransfer, String("radiusParam"));
    mapParameter(String("lscTileChunkDim"), _lscConverter, String("tileChunkDim"));
    mapParameter(String("sinterRadiusParam"), _sinterTransfer, String("radiusParam"));
    mapParameter(String("sinterTileChunkDim"), _sinterConverter, String("tileChunkDim"));
    mapParameter(String("sinterStrength"), _sinterTransfer, String("matpParam"));
    mapParameter(String("lemmingsParam"), _sinterTransfer, String("lemmingsParam"));

    const String shared[] = {String("surreal"), String("debug"), String("weightReflum")};
    // Both adjust filters get identical images; only their parameters make the two results differ.
    for (const filtering::SharedFilter& adjust : {_adjust, _perceivedAdjust}) {
        connectInput(adjust, kLuminanceImage, 0);
        connectInput(adjust, kMiiDataImage, 2);
        connect(adjust, String("gaussImage"), _blur);
        connect(adjust, String("lscImage"), _lscWorker);
    }
    // These three reach the first adjust filter only. The second takes its strength from an outer
    // parameter of its own, starting at 0.5, and has no mapping for the dark and bright modifiers.
    for (const char* name : {"strength", "strengthModifierDark", "strengthModifierBright"}) {
        mapParameter(String(name), _adjust);
    }
    for (const String& name : shared) {
        mapParameter(name, _adjust);
    }
    set(_perceivedAdjust, "strength", 0.5f);
    mapParameter(String("strengthForPerceivedBrightnessCorr"), _perceivedAdjust,
                 String("strength"));
    for (const String& name : shared) {
        mapParameter(name, _perceivedAdjust);
    }

    connect(_root, kBawInputImage, _adjust);
    connect(_root, kLaf2Image, _perceivedAdjust);
    connect(_root, kSinterImage, _sinterWorker);
    connectInput(_root, kMiiDataImage, 2);
    mapParameter(kHistogramBins, _root);
    mapParameter(kLowerPercentile, _root);
    mapParameter(kUpperPercentile, _root);
    setResultFilter(_root);
}

// Releases the filters in reverse order of creation, consumers before the filters that feed them.
// The loop runs over pointers because a list of handles would hold copies, and clearing those
// would leave the members set.
BlackAndWhitePointFilter::~BlackAndWhitePointFilter() {
    for (filtering::SharedFilter* f :
         {&_root, &_perceivedAdjust, &_adjust, &_sinterWorker, &_lscWorker, &_sinterTransfer,
          &_lscTransfer, &_sinterConverter, &_lscConverter, &_blur}) {
        *f = filtering::SharedFilter();
    }
}

filtering::SharedFilter BlackAndWhitePointFilter::create() {
    return makeSharedFilter(new BlackAndWhitePointFilter());
}

}  // namespace lumo::kelda
