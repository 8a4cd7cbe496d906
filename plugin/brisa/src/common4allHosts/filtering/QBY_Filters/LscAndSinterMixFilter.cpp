/*
 * Mixes an image with two one-channel lanes, on the CPU or in a shader, behind a filter that
 * switches between the two. Both sides declare the same sources and parameters through
 * declareMixInputs and refuse the same bad input through hasMixSources. On the CPU, LscMixKernel
 * turns a tile's rows into float planes from 0 to 1, lets lscMixRow compute them and rounds the
 * result back to integers. The shader side instead binds each property to a parameter and a
 * conversion.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixFilter.h"

#include <algorithm>
#include <type_traits>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixKernel.h"
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// The formats the kernel reads natively; an image in another format reaches it as float RGBA.
constexpr RawPixelFormat kMixFormats[2] = {PfRGB16, PfRGB8};

// With these defaults the lane strengths are 0 while "strengthFactor" and "totalStrength" are 100,
// so the lanes add nothing until a strength is set.
const lumo::filtering::ParameterSpec kMixParameters[] = {
    {"strength0", 0.0f, -100.0f, 100.0f},
    {"strength0_hi", 0.0f, -100.0f, 100.0f},
    {"strength0_med", 0.0f, -100.0f, 100.0f},
    {"strength0_low", 0.0f, -100.0f, 100.0f},
    {"strength1", 0.0f, -100.0f, 100.0f},
    {"strength1_hi", 0.0f, -100.0f, 100.0f},
    {"strength1_med", 0.0f, -100.0f, 100.0f},
    {"strength1_low", 0.0f, -100.0f, 100.0f},
    {"strengthFactor", 100.0f, -100.0f, 100.0f},
    {"totalStrength", 100.0f, 0.0f, 100.0f},
    {"selectedChannel0", 1.0f, 1.0f, 4.0f, true},
    {"selectedChannel1", 1.0f, 1.0f, 4.0f, true},
    {"sinterStrucLscMode0", 1.0f, 1.0f, 7.0f, true},
    {"sinterStrucLscMode1", 1.0f, 1.0f, 7.0f, true},
    {"brightness", 0.0f, -100.0f, 100.0f},
    {"contrast", 0.0f, -100.0f, 100.0f},
    {"saturation", 0.0f, -100.0f, 100.0f},
    {"protectShadows", 0.0f, 0.0f, 100.0f},
    {"protectHighlights", 0.0f, 0.0f, 100.0f},
    {"boostShadows", 0.0f, 0.0f, 100.0f},
    {"boostHighlights", 0.0f, 0.0f, 100.0f}};

// The source order is what hasMixSources, the kernel's grids and inputRect index by: 0 the image,
// 1 and 2 the lanes.
void declareMixInputs(lumo::filtering::FilterData& data) {
    for (const char* name : {"inputImage", "lane0", "lane1"}) {
        data.addSource(String(name));
    }
    lumo::filtering::addParameters(data, kMixParameters);
}

// Whether the three sources are there and the lanes have the image's size (a smaller lane
// would leave part of every tile unwritten); a refusal is reported.
bool hasMixSources(const std::vector<ImagePtr>& sources) {
    // Each pointer is tested as well as the count, because the size check below dereferences all
    // three.
    if (sources.size() != 3 || !sources[0] || !sources[1] || !sources[2]) {
        LUMO_FAIL("sources.size() == 3");
        return false;
    }
    const Vec2i size = sources[0]->size();
    if (sources[1]->size() != size || sources[2]->size() != size) {
        LUMO_LOGF(ERROR, "Local contrast mix: lanes of %*x%* and %*x%* for an image of %*x%*") %
            sources[1]->size().x % sources[1]->size().y % sources[2]->size().x %
            sources[2]->size().y % size.x % size.y;
        return false;
    }
    return true;
}

// The value that stands for 1.0 in a sample type; float samples are already on that scale, so they
// are divided by 1.
template <class T>
constexpr float sampleMaximum() {
    return std::is_same_v<T, uint8_t> ? 255.0f : (std::is_same_v<T, uint16_t> ? 65535.0f : 1.0f);
}

}  // namespace

// The three instances: RGB 8-bit in and out, RGB 16-bit in and out, float RGBA in (unclamped)
// and RGB 16-bit out.
struct LscMixKernel {
    static constexpr const auto& kFormats = kMixFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::ReadAsFloatRgba;

    // Processes one tile for input format PF. The lanes are read as 16-bit single-channel images
    // whatever the format of the main image.
    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kIn = lumo::imaging::PixelFormatTraits<PF>::channels;
        // Must agree with the format createResultImage gives the result: 8-bit only for an 8-bit
        // source, 16-bit otherwise.
        constexpr RawPixelFormat kOut = PF == PfRGB8 ? PfRGB8 : PfRGB16;
        using Out = lumo::imaging::SampleOf<kOut>;
        constexpr float kInMax = sampleMaximum<T>();
        constexpr float kOutMax = sampleMaximum<Out>();
        if (tile.grids.size() != 3 || tile.inputRects.size() != 3) {
            LUMO_FAIL("sources.size() == 3");
            return;
        }
        // Read once per tile, so that all its rows use the same settings.
        const LscMixSettings settings = LscMixSettings::of(*tile.data);
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<kOut>();
        // The area worked on is the smallest of the tile, the output storage and the three input
        // rectangles, so no row is read or written past its end. An empty intersection leaves the
        // tile untouched.
        int width = std::min(rect.width(), out->width());
        int height = std::min(rect.height(), out->height());
        for (const Recti& r : tile.inputRects) {
            width = std::min(width, r.width());
            height = std::min(height, r.height());
        }
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<T, kIn> input(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                     tile.inputRects[0]);
        const lumo::imaging::RowReader<uint16_t, 1> lane0(
            lumo::filtering::typedGrid<lumo::imaging::PfR16>(tile.grids[1]), tile.inputRects[1]);
        const lumo::imaging::RowReader<uint16_t, 1> lane1(
            lumo::filtering::typedGrid<lumo::imaging::PfR16>(tile.grids[2]), tile.inputRects[2]);
        // Scratch rows lent to the readers and allocated once per tile. The loop uses the pointers
        // that row returns and does not read these buffers directly.
        std::vector<T> inputRow(size_t(width) * kIn);
        std::vector<uint16_t> lane0Row(static_cast<size_t>(width));
        std::vector<uint16_t> lane1Row(static_cast<size_t>(width));
        // Three channel planes, two lanes and three result planes, in floats.
        std::vector<float> planes(8 * size_t(width));
        // The planes lie one after another, each width floats long: colour at 0 to 2, lanes at 3
        // and 4, results at 5 to 7. Adding a plane means raising the factor 8 above.
        float* const rgb[3] = {planes.data(), planes.data() + width, planes.data() + 2 * width};
        float* const lanes[2] = {planes.data() + 3 * width, planes.data() + 4 * width};
        float* const result[3] = {planes.data() + 5 * width, planes.data() + 6 * width,
                                  planes.data() + 7 * width};
        for (int j = 0; j < height; ++j) {
            const T* px = input.row(j, 0, width, inputRow.data());
            const uint16_t* l0 = lane0.row(j, 0, width, lane0Row.data());
            const uint16_t* l1 = lane1.row(j, 0, width, lane1Row.data());
            for (int i = 0; i < width; ++i) {
                for (int c = 0; c < 3; ++c) {
                    // Stepping by kIn but copying three channels drops the alpha of float RGBA
                    // input. An 8-bit sample of 51 becomes 51 / 255 = 0.2; float samples keep
                    // values outside 0 to 1.
                    rgb[c][i] = float(px[kIn * i + c]) / kInMax;
                }
                lanes[0][i] = float(l0[i]) / 65535.0f;
                lanes[1][i] = float(l1[i]) / 65535.0f;
            }
            lscMixRow(settings, rgb, lanes[0], lanes[1], result, width);
            Out* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                for (int c = 0; c < 3; ++c) {
                    // Adding 0.5 before truncating rounds to nearest: 0.5 in 8 bits is 127.5 + 0.5
                    // = 128, and 1.0 gives 255. Nothing is clamped here, so lscMixRow has to
                    // deliver values from 0 to 1.
                    line[3 * i + c] = Out(int(result[c][i] * kOutMax + 0.5f));
                }
            }
        }
    }
};

class LscAndSinterMixFilterCPU::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        // The static cast relies on the info having been created as a GenericCPUFilter::TaskInfo.
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    // A point operation: every source is read at the result's rectangle.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        // Only indices 0 to 2 exist; for others the failure is reported and an empty rectangle
        // returned, so nothing is requested.
        if (index > 2 || sizes.size() <= index) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        // Clipped to the source's own bounds: a tile spanning 64 to 128 over an image 100 wide
        // asks for 64 to 100.
        return outputRect & Recti(sizes[index]);
    }
};

// Both variants are created up front with the same caching choice, and their matching parameter
// sets let either one stand in for the other.
LscAndSinterMixFilter::LscAndSinterMixFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new LscAndSinterMixFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new LscAndSinterMixFilterGPU(cacheTiles)),
                          false) {}

LscAndSinterMixFilter::~LscAndSinterMixFilter() = default;

LscAndSinterMixFilterCPU::LscAndSinterMixFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    declareMixInputs(*this);
}

LscAndSinterMixFilterCPU::~LscAndSinterMixFilterCPU() = default;

// Returns a null image when the sources are refused, so callers must be ready for one.
ImagePtr LscAndSinterMixFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!hasMixSources(sources)) {
        return ImagePtr();
    }
    // Float and other unlisted inputs therefore come out as 16-bit RGB, without alpha.
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    // There is no delete here: the image is created from the source's own reference and takes it
    // from there.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

// Renders to half-float RGBA. The conversions turn the user's ranges into the shader's, so a range
// changed in kMixParameters has to be checked against them too.
LscAndSinterMixFilterGPU::LscAndSinterMixFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/LscAndSinterMix"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    declareMixInputs(*this);
    using namespace lumo::sorrel;
    // For properties that carry the same name as their parameter; the two derived from "contrast"
    // need different names and are added directly below.
    const auto bind = [this](const char* name, const MixConversion& c) {
        addShaderProperty(String(name), String(name), c, 0);
    };
    // "strengthFactor" gets no property of its own; the two overall lane strengths use
    // strengthTimesFactor, the band strengths bandStrength.
    bind("strength0", strengthTimesFactor("strength0"));
    for (const char* name : {"strength0_hi", "strength0_med", "strength0_low"}) {
        bind(name, bandStrength(name));
    }
    bind("strength1", strengthTimesFactor("strength1"));
    for (const char* name : {"strength1_hi", "strength1_med", "strength1_low"}) {
        bind(name, bandStrength(name));
    }
    bind("totalStrength", percentOf("totalStrength"));
    for (const char* name :
         {"selectedChannel0", "selectedChannel1", "sinterStrucLscMode0", "sinterStrucLscMode1"}) {
        // Channels and modes are selectors rather than amounts, so they are bound with a default
        // conversion instead of a percentage.
        bind(name, MixConversion());
    }
    bind("brightness", percentOf("brightness"));
    // One parameter feeds two gammas, the protected one with half the scale, 0.005 against 0.01.
    addShaderProperty(String("contrast_gamma"), String("contrast"), contrastGamma(0.01f), 0);
    addShaderProperty(String("protectedGamma"), String("contrast"), contrastGamma(0.005f), 0);
    for (const char* name :
         {"saturation", "protectShadows", "protectHighlights", "boostShadows", "boostHighlights"}) {
        bind(name, percentOf(name));
    }
}

LscAndSinterMixFilterGPU::~LscAndSinterMixFilterGPU() = default;

ImagePtr LscAndSinterMixFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!hasMixSources(sources)) {
        return ImagePtr();
    }
    // Unlike the CPU side, this passes on the source's own pixel format instead of choosing
    // between 8 and 16 bits.
    return lumo::filtering::createShaderImage<ShaderFilterGT::ImageSource>(
        *this, sources, sources[0]->pixelFormat());
}

}  // namespace pluginfilter
}  // namespace lumo
