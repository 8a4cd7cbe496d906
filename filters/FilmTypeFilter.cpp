/*
 * Assembles the film look as filter graphs: the colour cast feeds the grain, and the cast itself
 * switches between a CPU filter and a GPU graph. In the GPU graph, the curve filters and a small
 * CPU filter for the faded tone produce table images, which the shader reads along with the input.
 * Outer parameters are mapped down to the inner filters, and the order of those mappings sets the
 * order in which they appear outside. That order has to match the CPU filter's, because the switch
 * compares both sides name by name.
 */
#include "filters/FilmTypeFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/FilmTypeColorCast.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "filters/LacDataToTextureFilter.h"
#include "filters/ShaderFilter.h"
#include "filters/WholeTableShaderSource.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = LevelsAndCurvesPreprocess;
using String = FilterData::String;

constexpr int kTableSize = Preprocess::kTableSize;
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

// The first five entries follow the channel order of the curve tables and the last is the faded
// table. The constructors index this list by channel, and the shader registers its sources in this
// order after the input image.
const char* const kLookupSources[Preprocess::kChannelCount + 1] = {
    "curveLookupRGB",  "curveLookupR", "curveLookupG", "curveLookupB", "curveLookupSmartBrightness",
    "curveLookupFaded"};

// The faded tone table as one row of 256 one-channel floats; it never changes.
class FadedLutTextureFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    FadedLutTextureFilter() : CPUFilter(0, true) {}

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

// The faded-tone table, copied into the 256 x 1 float image.
struct FadedToneTableKernel : FixedFormatKernel<lumo::imaging::PfR32F> {
    // Copies the part of the table that the tile covers. A tile starting at 10 with a width of 20
    // would receive entries 10 to 29.
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (!tile.grids.empty()) {
            LUMO_FAIL("sources.size() == 0");
        }
        const Recti& rect = tile.info.tileRect;
        if (rect.width() != kTableSize) {
            LUMO_FAIL("info().dstRect.width() == 256");
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfR32F>();
        const int first = std::max(rect.mins.x, 0);
        // The limits keep the copy inside both the table and the result; a start beyond the table
        // makes the width negative, and the test below then skips the copy.
        const int width = std::min({rect.width(), tile.result->width(), kTableSize - first});
        if (width > 0 && tile.result->height() > 0) {
            std::copy(fadedToneTable() + first, fadedToneTable() + first + width, out->line(0));
        }
    }
};

class FadedLutTextureFilter::Task : public KernelTask<FadedToneTableKernel> {
public:
    using KernelTask<FadedToneTableKernel>::KernelTask;
};

class FadedLutTextureFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<FilterTask>(
            new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti&) override {
        // The table is computed without reading an image, so no input area is requested.
        return kEmpty;
    }
};

ImagePtr FadedLutTextureFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // The tile size equals the image size, so the table comes as one whole tile, which is the
    // width the kernel checks for.
    ImageSource* source = new ImageSource(holder(), Vec2i(kTableSize, 1), sources,
                                          Vec2i(kTableSize, 1), lumo::imaging::PfR32F);
    return lumo::imaging::Image::create(source->selfRef());
}

// A percentage to a factor, limited to the parameter's declared range on the way.
template <int Low, int High>
ShaderFilterBase::Values percentToFactor(const ShaderFilterBase::Values& values,
                                         const ShaderFilterTask*, const FilterDataPtr&) {
    // Written so that NaN, for which the comparison is false, ends at the lower limit. With the
    // range -200 .. 200 an input of 250 gives a factor of 2.
    const float v = values[0] > float(Low) ? std::min(values[0], float(High)) : float(Low);
    return ShaderFilterBase::Values{v / 100.0f, 0.0f, 0.0f, 0.0f};
}

// Picks the range from the declared minimum: 0 belongs to the strength, -100 to the global
// saturation and the fade, and -200 to the bands. The exact comparisons work because these values
// are whole numbers that a float represents exactly. A minimum other than the first two falls
// through to the widest range.
ShaderFilterBase::Conversion conversionFor(float minimum) {
    if (minimum == 0.0f) {
        return ShaderFilterBase::Conversion(&percentToFactor<0, 100>);
    }
    if (minimum == -100.0f) {
        return ShaderFilterBase::Conversion(&percentToFactor<-100, 100>);
    }
    return ShaderFilterBase::Conversion(&percentToFactor<-200, 200>);
}

// The program over the image, the five curve tables and the faded table; its uniforms carry
// the colour parameters divided by 100.
class FilmTypeColorCastFilterShader : public ShaderFilterGT {
public:
    class ImageSource;

    explicit FilmTypeColorCastFilterShader(bool cacheTiles)
        : ShaderFilterGT(String("filters/film_type"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
        addSource(String("inputImage"));
        for (const char* name : kLookupSources) {
            addSource(String(name));
        }
        // The parameters have to be registered before the loop, which walks them to give each a
        // uniform of the same name.
        addColorCastColorParameters(*this);
        for (int32_t i = 0; i < parameterCount(); ++i) {
            const ParameterInfo& info = *parameterInfo(i);
            addShaderProperty(info.name, info.name, conversionFor(info.minValue[0]), 0);
        }
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class FilmTypeColorCastFilterShader::ImageSource
    : public WholeTableShaderSource<Preprocess::kChannelCount + 1> {
public:
    using WholeTableShaderSource<Preprocess::kChannelCount + 1>::WholeTableShaderSource;
};

// Passes the input's pixel format on to the shader image and returns an empty image when there is
// no input.
ImagePtr FilmTypeColorCastFilterShader::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources, sources[0]->pixelFormat());
}

// The GPU graph: the five curve tables, the faded table and the program over them.
class FilmTypeColorCastFilterGPU : public CombinedFilter {
public:
    // Builds the inner filters first, then wires them, then maps the parameters. The caching
    // choice goes to the shader, while the table filters are created with caching on regardless of
    // it.
    explicit FilmTypeColorCastFilterGPU(bool cacheTiles) : CombinedFilter(0, false) {
        addSource(String("inputImage"));
        for (SharedFilter& curve : _curves) {
            curve = Filter::makeSharedFilter(new LacDataToTextureFilter(true));
        }
        _faded = Filter::makeSharedFilter(new FadedLutTextureFilter());
        _shader = Filter::makeSharedFilter(new FilmTypeColorCastFilterShader(cacheTiles));
        connectInput(_shader, String("inputImage"), 0);
        // Connects curve c to the source name at the same index, so that the program reads the
        // tables in the channel order of the CPU code.
        for (int c = 0; c < Preprocess::kChannelCount; ++c) {
            connect(_shader, String(kLookupSources[c]), _curves[c]);
        }
        connect(_shader, String(kLookupSources[Preprocess::kChannelCount]), _faded);
        // The curve parameters carry their channel's prefix here and none on the tables.
        FilterData names;
        // A scratch object that is filled just to obtain the names and their order from the same
        // function the CPU filter uses.
        addColorCastCurveParameters(names);
        const int perChannel = names.parameterCount() / Preprocess::kChannelCount;
        for (int32_t i = 0; i < names.parameterCount(); ++i) {
            // With 70 names and 5 channels there are 14 per channel, so index 16 belongs to
            // channel 1. It is that channel's third parameter, the prefix followed by "point0",
            // and is mapped to plain "point0" on curve filter 1.
            const int channel = i / perChannel;
            const String name = names.parameterName(i);
            const String prefix = Preprocess::channelName(channel);
            mapParameter(name, _curves[channel], String(name.c_str() + prefix.length()));
        }
        // Comes after the curve mappings so that the colour parameters follow them, as they do on
        // the CPU side.
        mapAllParameters(_shader);
        setResultFilter(_shader);
    }

    // Releases the program before the tables connected to it, in the reverse of the order in which
    // the constructor created them.
    ~FilmTypeColorCastFilterGPU() override {
        _shader = SharedFilter();
        _faded = SharedFilter();
        for (int c = Preprocess::kChannelCount - 1; c >= 0; --c) {
            _curves[c] = SharedFilter();
        }
    }

private:
    SharedFilter _curves[Preprocess::kChannelCount];
    SharedFilter _faded;
    SharedFilter _shader;
};

}  // namespace

// Creates both implementations at once, whichever will run, since the base class compares them and
// maps parameters to both. The caching flag goes to the two inner filters, and the switch around
// them gets false.
FilmTypeColorCastFilter::FilmTypeColorCastFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new FilmTypeColorCastFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new FilmTypeColorCastFilterGPU(cacheTiles)),
                          false) {}

FilmTypeColorCastFilter::~FilmTypeColorCastFilter() = default;

// Chains input, colour cast and grain, with the grain as the result. Mapping the colour cast first
// puts its parameters ahead of the grain's.
FilmTypeFilter::FilmTypeFilter(int cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _colorCast = Filter::makeSharedFilter(new FilmTypeColorCastFilter(cacheTiles != 0));
    _grain = GrainFilter::create(cacheTiles != 0);
    connectInput(_colorCast, String("inputImage"), 0);
    connect(_grain, String("inputImage"), _colorCast);
    setResultFilter(_grain);
    mapAllParameters(_colorCast);
    mapAllParameters(_grain);
}

FilmTypeFilter::~FilmTypeFilter() {
    // The grain takes the colour cast as its input, so it is let go first.
    _grain = SharedFilter();
    _colorCast = SharedFilter();
}

}  // namespace filtering
}  // namespace lumo
