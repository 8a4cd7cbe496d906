/*
 * Paints very bright pixels green and very dark ones red, and copies the others. The outer filter
 * exposes the parameters and passes them to an inner CPU filter, whose image source runs the
 * kernel tile by tile. The kernel turns the thresholds into limits on the sum of red, green and
 * blue, then picks one of four versions of mark for the switches that are on. The outer filter
 * also resets its reference source whenever a switch changes, which depends on both switches
 * together.
 */
#include "plugin/common/filtering/filters/ShadowsHighlightsMarkerFilter.h"

#include <algorithm>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/SampleConversion.h"
#include "plugin/common/filtering/filters/SourceFormats.h"

namespace lumo {
namespace plugin_common {

using lumo::filtering::KernelTile;
using lumo::filtering::SampleOf;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

struct MarkerParameter {
    const char* name;
    float value;
    float minimum;
    float maximum;
};

// Both constructors walk this table, one to declare the parameters and the other to map them, so a
// new entry reaches both filters. The default thresholds mean sums of 762 and 3 in 8 bits: 255,
// 254, 253 counts as a highlight and 1, 1, 1 as a shadow.
const MarkerParameter kParameters[6] = {
    {"originalWidth", 0.0f, 0.0f, 1000000.0f},  {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    {"markHighlights", 0.0f, 0.0f, 1.0f},       {"markShadows", 0.0f, 0.0f, 1.0f},
    {"threshold", 254.0f / 255.0f, 0.0f, 1.0f}, {"thresholdShadows", 1.0f / 255.0f, 0.0f, 1.0f}};

// The depth the samples are compared in: 8-bit and 16-bit integers as they are, every other
// kind (float, 32-bit integers) as float RGBA.
template <RawPixelFormat PF>
constexpr RawPixelFormat kDepthOf =
    rgbaFormatOf(PF) == lumo::imaging::PfRGBA8 || rgbaFormatOf(PF) == lumo::imaging::PfRGBA16
        ? rgbaFormatOf(PF)
        : lumo::imaging::PfRGBA32F;

// Scales a threshold of 0 .. 1 to the range of a pixel's sum, so that 1.0 stands for full white: 3
// * 255 = 765 in 8 bits and 3 * 65535 = 196605 in 16.
template <typename T>
constexpr float kLargestSum = 3.0f * float(lumo::imaging::fullSample<T>());
template <>
constexpr float kLargestSum<float> = 3.0f;

inline float sumOf(const uint8_t* p) {
    return float(uint32_t(p[0]) + p[1] + p[2]);
}
// The largest sum, 196605, is far below 2^24, so its float is exact and comparing with a limit
// loses nothing.
inline float sumOf(const uint16_t* p) {
    return float(uint32_t(p[0]) + p[1] + p[2]);
}
inline float sumOf(const float* p) {
    return p[0] + p[1] + p[2];
}

// The flags are template arguments so that a marking that is off costs no test per pixel. Depth
// has four samples per pixel, which the fixed steps of 4 below rely on.
template <RawPixelFormat Depth, bool Alpha, bool High, bool Shadow>
void mark(const KernelTile& tile, float highLimit, float shadowLimit) {
    using T = SampleOf<Depth>;
    const T full = lumo::imaging::fullSample<T>();
    const T zero = lumo::imaging::zeroSample<T>();
    const Recti& rect = tile.inputRects[0];
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<Depth>();
    const int width = std::min(rect.width(), out->width());
    const int height = std::min(rect.height(), out->height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<T, 4> in(lumo::filtering::typedGrid<Depth>(tile.grids[0]), rect);
    lumo::imaging::RowBuffers<T, 4> buffer(1, width);
    for (int y = 0; y < height; ++y) {
        const T* row = in.row(y, 0, width, buffer[0]);
        T* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            const T* p = row + 4 * x;
            T* o = line + 4 * x;
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
            // A source without alpha gets an opaque result. Marking changes only the three colour
            // samples, so a marked pixel keeps the alpha set here.
            o[3] = Alpha ? p[3] : full;
            // Summed from the source pixel, not the output, so that painting a highlight cannot
            // influence the shadow test. A NaN sample makes both comparisons false and leaves the
            // pixel unmarked.
            const float sum = sumOf(p);
            if (High && sum >= highLimit) {
                o[0] = zero;
                o[1] = full;
                o[2] = zero;
            }
            // Runs second, so red wins where the ranges overlap. With threshold 0.4 and
            // thresholdShadows 0.6 the 8-bit limits are about 306 and 459, and a sum of 400 is
            // painted green, then red.
            if (Shadow && shadowLimit >= sum) {
                o[0] = full;
                o[1] = zero;
                o[2] = zero;
            }
        }
    }
}

struct MarkerKernel {
    static constexpr const auto& kFormats = kEveryPixelFormat;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        constexpr RawPixelFormat Depth = kDepthOf<PF>;
        // Asked of PF rather than Depth, because Depth is an RGBA format even when the source has
        // no alpha to carry over.
        constexpr bool Alpha = (PF & 0x40000u) != 0;
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
            return;
        }
        const lumo::filtering::FilterData& data = *tile.data;
        // Only exactly 1 switches a marking on.
        const bool high = data.parameterValues(String("markHighlights"))[0] == 1.0f;
        const bool shadow = data.parameterValues(String("markShadows"))[0] == 1.0f;
        constexpr float K = kLargestSum<SampleOf<Depth>>;
        // Computed once per tile; the limits are in the units of Depth's samples, so K must come
        // from the same Depth that mark is called with.
        const float highLimit = data.parameterValues(String("threshold"))[0] * K;
        const float shadowLimit = data.parameterValues(String("thresholdShadows"))[0] * K;
        if (high && shadow) {
            mark<Depth, Alpha, true, true>(tile, highLimit, shadowLimit);
        } else if (high) {
            mark<Depth, Alpha, true, false>(tile, highLimit, shadowLimit);
        } else if (shadow) {
            mark<Depth, Alpha, false, true>(tile, highLimit, shadowLimit);
        } else {
            // With both markings off the pixels are still copied, since the result tile has to be
            // filled.
            mark<Depth, Alpha, false, false>(tile, highLimit, shadowLimit);
        }
    }
};

using MarkerTask = lumo::filtering::KernelTask<MarkerKernel>;

}  // namespace

class ShadowsHighlightsMarkerFilterCPU::ImageSource : public PixelForPixelSource<MarkerTask, 1> {
public:
    using PixelForPixelSource::PixelForPixelSource;
};

ShadowsHighlightsMarkerFilter::ShadowsHighlightsMarkerFilter(bool cacheTiles)
    : CombinedFilter(0, false),
      _cpu(makeSharedFilter(new ShadowsHighlightsMarkerFilterCPU(cacheTiles))) {
    connectInput(_cpu, String("inputImage1"), 0);
    for (const MarkerParameter& p : kParameters) {
        mapParameter(String(p.name), _cpu);
    }
    setResultFilter(_cpu);
    // Matches the defaults, where both markings are 0. parameterChanged adjusts the index only
    // after a change, so the initial state has to be set here.
    setReferenceSourceIndex(0);
}

ShadowsHighlightsMarkerFilter::~ShadowsHighlightsMarkerFilter() = default;

void ShadowsHighlightsMarkerFilter::parameterChanged(int32_t pidx) {
    // The base class goes first, so the mapped parameters are dealt with before the reference
    // source is chosen.
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    if (name == String("markHighlights") || name == String("markShadows")) {
        // Both switches are read again whichever one changed: turning markShadows off while
        // markHighlights is 1 must leave the index at -1. Only an exact 0 in both counts as off.
        const bool off = parameterValues(String("markHighlights"))[0] == 0.0f &&
                         parameterValues(String("markShadows"))[0] == 0.0f;
        setReferenceSourceIndex(off ? 0 : -1);
    }
}

ShadowsHighlightsMarkerFilterCPU::ShadowsHighlightsMarkerFilterCPU(bool cacheTiles)
    : CPUSimdFilter(64, cacheTiles) {
    addSource(String("inputImage1"));
    for (const MarkerParameter& p : kParameters) {
        addParameter(String(p.name), 1, &p.value, &p.minimum, &p.maximum);
    }
}

lumo::filtering::ImagePtr ShadowsHighlightsMarkerFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.size() != 1 || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePtr();
    }
    // The result keeps the source's own pixel format, while mark asks for its target in Depth; the
    // two differ for a three-channel source, for instance.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace plugin_common
}  // namespace lumo
