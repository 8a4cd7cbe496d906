/*
 * Applies five tone curves to an image, either on the CPU or through a GPU graph, behind one
 * switching filter. Each colour sample goes through the master curve and then its own channel's
 * curve; a fifth curve remaps the resulting luminance, and the strength blends the outcome with
 * the input. The CPU side computes all tables in a preprocessing step and reads them per row,
 * while the GPU side renders each curve into a lookup image for its program. One shared parameter
 * list keeps the names of both sides equal.
 */
#include "filters/LevelsAndCurvesFilter2.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/LacDataToTextureFilter.h"
#include "filters/PointRows.h"
#include "filters/ShaderFilter.h"
#include "filters/TexturePixels.h"
#include "filters/WholeTableShaderSource.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

namespace {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = LevelsAndCurvesPreprocess;
using String = FilterData::String;

constexpr int kTableSize = Preprocess::kTableSize;
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

String pointName(const String& prefix, int index) {
    return prefix + "point" + lumo::text::itostr(index, 10);
}

// The 73 parameters, in the order both sides declare them: `add` receives the full name, the
// curve channel (-1 for the shader's own) with the name without its prefix, and the range.
template <class Add>
void forEachParameter(const Add& add) {
    // The pointers handed to `add` are the default, the minimum and the maximum, in that order.
    // They point at locals, so a receiver may use them only during the call.
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    const float minusOne = -1.0f;
    const float two = 2.0f, twelve = 12.0f, hundred = 100.0f, million = 1000000.0f;
    add(String("originalWidth"), -1, String("originalWidth"), 1, zero, zero, &million);
    add(String("originalHeight"), -1, String("originalHeight"), 1, zero, zero, &million);
    for (int c = 0; c < Preprocess::kChannelCount; ++c) {
        // Each of the five channels contributes a count, a gamma and twelve points, 14 names; 5 *
        // 14 plus width, height and strength makes 73.
        const String prefix = Preprocess::channelName(c);
        add(prefix + "numPoints", c, String("numPoints"), 1, &two, &two, &twelve);
        add(prefix + "gamma", c, String("gamma"), 1, zero, &minusOne, one);
        for (int k = 0; k < Preprocess::kPointCount; ++k) {
            // Point 0 starts at (1, 1) and the others at (0, 0). With the default count of 2 just
            // the two ends are in use, which is the identity curve.
            add(pointName(prefix, k), c, pointName(String(), k), 2, k == 0 ? one : zero, zero, one);
        }
    }
    add(String("strength"), -1, String("strength"), 1, &hundred, zero, &hundred);
}

// Both sides refuse a first input with neither three nor four channels.
bool acceptsInput(const std::vector<ImagePtr>& sources) {
    // The channel count sits in three bits of the pixel format, from bit 12 up. An empty list or a
    // null first image counts as 0 channels, so it is refused below without being dereferenced.
    const int channels =
        sources.empty() || !sources[0] ? 0 : int((uint32_t(sources[0]->pixelFormat()) >> 12) & 7u);
    if (channels != 3 && channels != 4) {
        LUMO_FAIL(
            "RAW_PF_EXTRACT_NUM_CHANNELS(sources[0](0, 0)->pixelFormat()) == 3 || "
            "RAW_PF_EXTRACT_NUM_CHANNELS(sources[0](0, 0)->pixelFormat()) == 4");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// CPU

constexpr RawPixelFormat kLevelsFormats[9] = {
    lumo::imaging::PfRGB8,    lumo::imaging::PfRGB16,   lumo::imaging::PfRGB16F,
    lumo::imaging::PfRGB32F,  lumo::imaging::PfRGBA8,   lumo::imaging::PfRGBA16,
    lumo::imaging::PfRGBA16F, lumo::imaging::PfRGBA32F, lumo::imaging::PfBGRA8};

// The sample value that stands for 1.0 in each storage type; for half floats it must be converted,
// since the stored bits differ from those of a float.
template <typename T>
T opaque() {
    if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(1.0f);
    } else if constexpr (std::is_same_v<T, float>) {
        return 1.0f;
    } else {
        return std::is_same_v<T, uint8_t> ? T(255) : T(65535);
    }
}

// The table at t in [0, 1], linear between entries t * 255 apart; t is never NaN here.
inline float lookup(const float* table, float t) {
    // Both ends are settled before the conversion to an integer, so the index below cannot be
    // negative.
    if (t <= 0.0f) {
        return table[0];
    }
    if (t >= 1.0f) {
        return table[kTableSize - 1];
    }
    const float u = t * float(kTableSize - 1);
    // The cap of 254 keeps i + 1 inside the table; should u reach 255, the weights become 0 and 1
    // and pick the last entry. At t = 0.5, u is 127.5, and entries 127 and 128 count half each.
    const int i = std::min(int(u), kTableSize - 2);
    return (float(i + 1) - u) * table[i] + (u - float(i)) * table[i + 1];
}

// Limits to 0 to 1. The argument order of std::min matters: a NaN fails both comparisons and comes
// out as 1, whereas with the arguments swapped it would pass through.
inline float unit(float v) {
    return v < 0.0f ? 0.0f : std::min(1.0f, v);
}

// How much room a luminance leaves its channels.
inline float room(float y) {
    // A parabola that peaks at 0.28 for mid grey and falls to 0.03 at 0 and 1. It stays positive a
    // little beyond that range, up to about 0.529 away from the middle.
    const float d = y - 0.5f;
    return 0.28f - d * d;
}

// Computes one tile, pixel by pixel and without reading neighbours. The curves give new colour
// values, their luminance goes through the fifth curve, and the colours are then moved to the new
// luminance with their distances from it rescaled. The tables are only read here; they must have
// been filled by the preprocessing.
template <RawPixelFormat PF>
void levelsTile(const KernelTile& tile, const Preprocess::MultiChanPreprocessData& curves) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    // The parameter is a percentage; s and w add up to 1, so the final mix is a plain
    // interpolation.
    const float s = clampedParameter(*tile.data, String("strength")) / 100.0f;
    const float w = 1.0f - s;
    // Table order is fixed: 0 is the master curve, 1 to 3 belong to the samples in turn, and 4 is
    // the luminance curve. The GPU side's lookup names follow the same order.
    const float* master = curves.channels[0].table;
    const float* channel[3] = {curves.channels[1].table, curves.channels[2].table,
                               curves.channels[3].table};
    const float* smart = curves.channels[4].table;
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    // An 8-bit sample has 256 values: its value and its two curves are taken once per task,
    // the same floats the per-sample path computes.
    constexpr bool kBytes = std::is_same_v<T, uint8_t>;
    // For wider samples these arrays are unused but still need a length of 1, as standard C++ has
    // no arrays of length zero.
    float unitOf[kBytes ? 256 : 1];
    float curved[3][kBytes ? 256 : 1];
    if constexpr (kBytes) {
        for (int i = 0; i < 256; ++i) {
            unitOf[i] = texturekernel::toUnit(uint8_t(i));
            for (int k = 0; k < 3; ++k) {
                // The master curve is applied first and the channel curve to its result. Swapping
                // the two would change the picture, and the order must match the per-sample path
                // below.
                curved[k][i] = lookup(channel[k], lookup(master, unitOf[i]));
            }
        }
    }
    forEachInputRow<PF>(tile, [&](int y, int width, const T* row) {
        T* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            float a[3];
            float v[3];
            for (int k = 0; k < 3; ++k) {
                if constexpr (kBytes) {
                    a[k] = unitOf[row[N * x + k]];
                    v[k] = curved[k][row[N * x + k]];
                } else {
                    a[k] = texturekernel::toUnit(row[N * x + k]);
                    v[k] = lookup(channel[k], lookup(master, a[k]));
                }
            }
            // The weights add up to 1, so for a grey pixel the luminance equals its three
            // channels. It is taken after the curves, not from the input.
            const float lum = 0.299f * v[0] + 0.587f * v[1] + 0.114f * v[2];
            const float bright = lookup(smart, lum);
            const float newRoom = room(bright);
            // Taken within [0, 1], the old luminance's room is at least 0.03 even for float
            // inputs and curves above 1, where it would otherwise reach 0.
            const float oldRoom = room(unit(lum));
            for (int k = 0; k < 3; ++k) {
                // Each channel's distance from the old luminance is scaled by the ratio of the two
                // rooms and added to the new luminance. With lum = 0.5, bright = 0.8 and v = 0.7
                // the ratio is 0.19 / 0.28, about 0.68, so the result is 0.8 + 0.2 * 0.68, about
                // 0.94. An unchanged luminance within 0 to 1 gives a ratio of 1 and leaves the
                // channel as it was, apart from the limit.
                const float adjusted = unit((v[k] - lum) * newRoom / oldRoom + bright);
                // The blend partner is the input sample before any curve, so strength 0 switches
                // off all five curves, not just the luminance step. At strength 25 the result is
                // three quarters input and one quarter adjusted.
                line[N * x + k] = texturekernel::fromUnit<T>(a[k] * w + adjusted * s);
            }
            if constexpr (N == 4) {
                // Alpha is not carried over: the output is opaque at any strength, even 0.
                line[N * x + 3] = opaque<T>();
            }
        }
    });
}

// Connects the pixel loop to the format dispatch: the nine listed formats each get their own
// instance, and others are handled as the AsFloatRgb setting says.
struct LevelsKernel {
    static constexpr const auto& kFormats = kLevelsFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // The tile carries its data as a base pointer, so its type is checked here. Without the
        // five tables nothing is written to the tile.
        const auto* curves =
            dynamic_cast<const Preprocess::MultiChanPreprocessData*>(tile.preprocessData.get());
        if (!curves) {
            LUMO_FAIL("preprocessData");
            return;
        }
        levelsTile<PF>(tile, *curves);
    }
};

class LevelsAndCurvesFilter2CPU : public CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    explicit LevelsAndCurvesFilter2CPU(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
        addSource(String("inputImage"));
        // Curve parameters keep their channel prefix here because this one filter holds all five
        // curves.
        forEachParameter([this](const String& name, int, const String&, uint64_t components,
                                const float* value, const float* minimum, const float* maximum) {
            addParameter(name, components, value, minimum, maximum);
        });
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class LevelsAndCurvesFilter2CPU::Task : public KernelTask<LevelsKernel> {
public:
    using KernelTask<LevelsKernel>::KernelTask;
};

class LevelsAndCurvesFilter2CPU::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<FilterTask>(
            new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    // The tables depend on parameters alone, so no input tile has to be fetched before
    // preprocessing; the step itself is always requested, since the kernel cannot work without it.
    SourceTileSet preprocessInputTiles(const FilterDataPtr&) override { return SourceTileSet(); }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids&,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap&) override {
        // The previous result is passed along with the parameters, and the image grids are
        // ignored.
        return Preprocess::computeMultiChannel(data, previous);
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0 || sizes.empty()) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        // Each output pixel needs just the input pixel at the same place, so the rectangle is
        // passed on without a margin and cut to the input's size.
        return outputRect & Recti(sizes[0]);
    }
};

ImagePtr LevelsAndCurvesFilter2CPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // This check must come first: the pixel format of sources[0] is read below, and a refused
    // input yields a null image instead.
    if (!acceptsInput(sources)) {
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// GPU

const char* const kLookupSources[Preprocess::kChannelCount] = {
    "curveLookupRGB", "curveLookupR", "curveLookupG", "curveLookupB", "curveLookupSmartBrightness"};

// A percentage to a factor in 0 to 1, limited to the parameter's range on the way.
ShaderFilterBase::Values percentToFactor(const ShaderFilterBase::Values& values,
                                         const ShaderFilterTask*, const FilterDataPtr&) {
    // The comparison is written so that a NaN lands on 0. A value of 150 is cut to 100 and gives
    // the factor 1; 25 gives 0.25.
    const float v = values[0] > 0.0f ? std::min(values[0], 100.0f) : 0.0f;
    return ShaderFilterBase::Values{v / 100.0f, 0.0f, 0.0f, 0.0f};
}

// The program that applies the curves. It knows nothing of points or gammas: the curves reach it
// as five further source images, and its own parameters are the original size and the strength.
class LevelsAndCurvesFilter2Shader : public ShaderFilterGT {
public:
    class ImageSource;

    explicit LevelsAndCurvesFilter2Shader(bool cacheTiles)
        : ShaderFilterGT(String("filters/lac"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
        addSource(String("inputImage"));
        for (const char* name : kLookupSources) {
            addSource(String(name));
        }
        const float zero = 0.0f, hundred = 100.0f, million = 1000000.0f;
        const Conversion unchanged;
        for (const char* name : {"originalWidth", "originalHeight"}) {
            addParameter(String(name), 1, &zero, &zero, &million);
            addShaderProperty(String(name), String(name), unchanged, 0);
        }
        addParameter(String("strength"), 1, &hundred, &zero, &hundred);
        // The strength is converted on its way to the program, while the sizes above are passed
        // unchanged; the parameter itself stays a percentage as on the CPU side.
        addShaderProperty(String("strength"), String("strength"), Conversion(&percentToFactor), 0);
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class LevelsAndCurvesFilter2Shader::ImageSource
    : public WholeTableShaderSource<Preprocess::kChannelCount> {
public:
    using WholeTableShaderSource<Preprocess::kChannelCount>::WholeTableShaderSource;
};

ImagePtr LevelsAndCurvesFilter2Shader::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!acceptsInput(sources)) {
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources, sources[0]->pixelFormat());
}

// The GPU graph: one lookup image per curve and the program that applies the five.
class LevelsAndCurvesFilter2GPU : public CombinedFilter {
public:
    explicit LevelsAndCurvesFilter2GPU(bool cacheTiles) : CombinedFilter(0, false) {
        addSource(String("inputImage"));
        for (SharedFilter& texture : _textures) {
            texture = Filter::makeSharedFilter(new LacDataToTextureFilter(true));
        }
        _shader = Filter::makeSharedFilter(new LevelsAndCurvesFilter2Shader(cacheTiles));
        connectInput(_shader, String("inputImage"), 0);
        for (int c = 0; c < Preprocess::kChannelCount; ++c) {
            // Lookup name and texture filter share the index c. If the two orders diverged, a
            // curve would silently act on the wrong channel.
            connect(_shader, String(kLookupSources[c]), _textures[c]);
        }
        forEachParameter([this](const String& name, int channel, const String& target, uint64_t,
                                const float*, const float*, const float*) {
            // The outer names carry a channel prefix, but each texture filter knows a single curve
            // without one. The mapping therefore sends channel 2's gamma to plain "gamma" of
            // _textures[2]; channel -1 marks the program's own parameters, which keep their names.
            mapParameter(name, channel < 0 ? _shader : _textures[channel], target);
        });
        setResultFilter(_shader);
    }

private:
    SharedFilter _textures[Preprocess::kChannelCount];
    SharedFilter _shader;
};

}  // namespace

// Both alternatives offer the same input name and the same 73 parameter names, so a setting has
// the same target whichever of them runs. The caching flag is given to both.
LevelsAndCurvesFilter2::LevelsAndCurvesFilter2(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new LevelsAndCurvesFilter2CPU(cacheTiles)),
                          Filter::makeSharedFilter(new LevelsAndCurvesFilter2GPU(cacheTiles)),
                          false) {}

LevelsAndCurvesFilter2::~LevelsAndCurvesFilter2() = default;

}  // namespace filtering
}  // namespace lumo
