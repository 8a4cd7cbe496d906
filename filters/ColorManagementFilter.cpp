/*
 * Converts images between two ICC profiles, either on the CPU through a colour cube held in memory
 * or on the GPU through the same kind of cube laid out as a lookup image. On the CPU, the filter
 * picks the result format from its mode and makes an image source, whose tasks take a cube from
 * the filter's shared cache and convert the overlapping source tiles. On the GPU, a filter without
 * sources renders the cube and its tone curves into one tile, and a shader reads that tile beside
 * the input. The outermost filter builds both paths from the same profiles. When no conversion can
 * be made, the CPU copies the pixels and the table holds the identity, so both paths leave colours
 * unchanged.
 */
#include "filters/ColorManagementFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "icc/Transform.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::icc::ColorProfile;
using lumo::icc::ShapedColorCube;
using lumo::imaging::PfInvalid;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

using String = FilterData::String;

// The formats the CPU kernels are built for.
constexpr RawPixelFormat kColorKernelFormats[6] = {PfRGB8,  PfRGB16,  PfRGB32F,
                                                   PfRGBA8, PfRGBA16, PfRGBA32F};

// 32 * 32 = 1024 texels wide and 32 + 2 = 34 rows high. The table's image size, its tile size and
// the rectangle the shader requests all come from this constant, which keeps the table in a single
// tile.
const Recti kLookupRect(
    Vec2i(0, 0),
    Vec2i(ColorTransformLookupTable::NB_GREEN_SAMPLES* ColorTransformLookupTable::NB_BLUE_SAMPLES,
          ColorTransformLookupTable::NB_RED_SAMPLES + ColorTransformLookupTable::NB_CURVE_ROWS));

// Returned where a precondition on the source index or sizes fails, so that no source pixels are
// requested.
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

// Decides two things: whether a finer source needs convertNarrowing, and which lattice size the
// kernel asks for.
constexpr bool isEightBit(RawPixelFormat format) {
    return format == PfRGB8 || format == PfRGBA8;
}

// An 8-bit result of a finer source: the source is converted in float, at its own precision,
// and each sample rounded once into 8 bits. Reading the source as 8-bit first would cut its
// samples down (the storage truncates) before the conversion and round them again after it.
template <RawPixelFormat PF, class Storage, class Out>
void convertNarrowing(const ShapedColorCube& cube, const Recti& inTile, const Storage& storage,
                      const Recti& inResult, const Out& out) {
    // The float format keeps the channel count of PF, so one running sample index serves both the
    // converted row and the output row in the loop below.
    constexpr RawPixelFormat kFloat = PF == PfRGB8 ? PfRGB32F : PfRGBA32F;
    constexpr int kChannels = PF == PfRGB8 ? 3 : 4;
    const auto in = storage->template getData<kFloat>();
    // The scratch image covers only the overlap and starts at (0, 0), while inTile and inResult
    // are positions in the source tile and in the result. All three have the same size, so pixels
    // map one to one.
    const Recti whole(Vec2i(0, 0), inTile.size());
    const auto converted =
        lumo::imaging::ImageData<float, kChannels>::create(whole.width(), whole.height());
    lumo::icc::Transform::apply(cube, inTile, in, whole, converted);
    for (int y = 0; y < whole.height(); ++y) {
        const float* from = converted->line(y);
        // line() gives the start of the whole result row, so the column offset has to be counted
        // in samples: column 10 of an RGBA8 result starts at byte 40.
        uint8_t* to = out->line(inResult.mins.y + y) + inResult.mins.x * kChannels;
        for (int x = 0; x < whole.width() * kChannels; ++x) {
            // Both comparisons are false for NaN, which therefore becomes 0. The clamp has to come
            // before the cast, because converting a float outside the range of uint8_t is
            // undefined. With the added half, 0.5 gives 128.0 and is stored as 128, and 1.0 gives
            // 255.5 and is stored as 255.
            const float v = from[x] > 1.0f ? 1.0f : (from[x] >= 0.0f ? from[x] : 0.0f);
            to[x] = uint8_t(v * 255.0f + 0.5f);
        }
    }
}

// Converts every source tile's overlap with the destination tile through `cube`; without a cube
// the pixels are copied unconverted.
template <RawPixelFormat PF>
void convertTile(const SharedPtr<lumo::imaging::ImageTile>& result,
                 const lumo::imaging::TileArray& grid, const Vec2i& tileSize,
                 const Recti& inputRect, const ShapedColorCube* cube) {
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    for (uint64_t r = 0; r < grid.rows(); ++r) {
        for (uint64_t c = 0; c < grid.columns(); ++c) {
            // The grid is indexed column first. An absent tile is skipped, and its part of the
            // result is not written here.
            const auto& tile = grid(c, r);
            if (!tile) {
                continue;
            }
            // Positions step by the nominal tile size, but the cell's extent comes from the tile
            // itself, so a tile smaller than nominal covers just the pixels it holds.
            const Vec2i at(int(c) * tileSize.x, int(r) * tileSize.y);
            const Recti cell(at, at + Vec2i(tile->width(), tile->height()));
            const Recti overlap = cell & inputRect;
            if (overlap.empty()) {
                continue;
            }
            // The overlap is in image coordinates and is shifted once for each side. With
            // 256-pixel tiles and an inputRect spanning x 200 to 456, the tile at x 256 overlaps
            // from 256 to 456: that is 0 to 200 within the tile and 56 to 256 within the result.
            const Recti inTile(overlap.mins - at, overlap.maxs - at);
            const Recti inResult(overlap.mins - inputRect.mins, overlap.maxs - inputRect.mins);
            const auto storage = tile->template getStorage<lumo::imaging::RawImageStorage>();
            // convertNarrowing treats any format other than PfRGB8 as RGBA8, so it must be
            // instantiated for the two 8-bit formats alone; a plain run-time test would still
            // compile it for the others. The source format is tested per tile.
            if constexpr (isEightBit(PF)) {
                if (cube && !isEightBit(tile->pixelFormat())) {
                    convertNarrowing<PF>(*cube, inTile, storage, inResult, out);
                    continue;
                }
            }
            // The source is read in the result's format, so from here on both sides have the same
            // sample type and channel count.
            const auto in = storage->template getData<PF>();
            if (cube) {
                lumo::icc::Transform::apply(*cube, inTile, in, inResult, out);
            } else {
                out->copyFrom(inResult.mins, in, inTile);
            }
        }
    }
}

}  // namespace

// The inverse of modes 1 to 4 in colorManagementOutputFormat: PfRGBA16 gives 2, and mode 2 gives
// PfRGBA16 again. The numbers in the two switches have to change together.
int32_t modeForPixelFormat(RawPixelFormat format) {
    switch (format) {
        case PfRGB8:
            return 3;
        case PfRGB16:
            return 4;
        case PfRGBA8:
            return 1;
        case PfRGBA16:
            return 2;
        default:
            return 0;
    }
}

// Modes 1 to 4 ignore the input, even its channel count. Modes 5 and 6 change the sample depth but
// keep the channels, so mode 5 turns PfRGBA16 into PfRGBA8 and PfRGB32F into PfRGB8. Unknown and
// negative modes behave like mode 0.
RawPixelFormat colorManagementOutputFormat(int32_t mode, RawPixelFormat input) {
    const uint32_t channels = RAW_PF_EXTRACT_NUM_CHANNELS(input);
    switch (mode) {
        case 1:
            return PfRGBA8;
        case 2:
            return PfRGBA16;
        case 3:
            return PfRGB8;
        case 4:
            return PfRGB16;
        case 5:
            return channels == 3 ? PfRGB8 : (channels == 4 ? PfRGBA8 : PfInvalid);
        case 6:
            return channels == 3 ? PfRGB16 : (channels == 4 ? PfRGBA16 : PfInvalid);
        default:
            return lumo::imaging::listsFormat<kColorKernelFormats>(input) ? input : PfInvalid;
    }
}

// ---------------------------------------------------------------------------------------------
// The shared cubes

ColorCubeCache::ColorCubeCache(const ColorProfile::Ptr& from, const ColorProfile::Ptr& to)
    : _from(from), _to(to) {}

// The lock is held while a cube is being sampled, so tasks that ask for the same lattice at once
// wait for the first one instead of sampling it again. The search is linear because the list stays
// short: the kernel below asks for two lattice sizes.
std::shared_ptr<const ShapedColorCube> ColorCubeCache::cube(int lattice) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    for (const auto& entry : _cubes) {
        if (entry.first == lattice) {
            return entry.second;
        }
    }
    std::shared_ptr<const ShapedColorCube> made(
        lumo::icc::createShapedColorCube(_from, _to, lattice));
    if (!made) {
        LUMO_LOGF(WARNING,
                  "Color management: no conversion between the profiles %* and %*, the "
                  "pixels stay as they are") %
            (_from ? _from->description() : "(none)") % (_to ? _to->description() : "(none)");
    }
    // A null result is stored as well. Later calls for this lattice then return from the loop
    // above, with neither a new attempt nor a new warning.
    _cubes.emplace_back(lattice, made);
    return made;
}

// ---------------------------------------------------------------------------------------------
// CPU

ColorManagementFilterCPU::ColorManagementFilterCPU(const ColorProfile::Ptr& from,
                                                   const ColorProfile::Ptr& to, bool cacheTiles,
                                                   int32_t mode)
    : CPUFilter(0, cacheTiles), _cubes(std::make_shared<ColorCubeCache>(from, to)), _mode(mode) {
    // The only source, and so index 0 in createResultImage and in inputRect.
    addSource(String("inputImage"));
}

// The format is settled before any image source exists, so a refused input costs no cube. The
// cubes themselves are not sampled here but when a task first runs.
ImagePtr ColorManagementFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    const RawPixelFormat input = sources[0]->pixelFormat();
    const RawPixelFormat format = colorManagementOutputFormat(_mode, input);
    if (format == PfInvalid) {
        LUMO_LOGF(ERROR, "Color management: mode %* cannot convert a %* image") % _mode %
            lumo::imaging::pixelFormatToString(input);
        return ImagePtr();
    }
    // The source receives the filter's own cache, so all images made by one filter share its
    // cubes.
    ImageSource* source = new ImageSource(holder(), sources, format, _cubes);
    return lumo::imaging::Image::create(source->selfRef());
}

// Reads inputs[0] without a check; createResultImage has already turned away an empty list and a
// null first image.
ColorManagementFilterCPU::ImageSource::ImageSource(const SharedFilter& filter,
                                                   const std::vector<ImagePtr>& inputs,
                                                   RawPixelFormat format,
                                                   std::shared_ptr<ColorCubeCache> cubes)
    // Output tiles coincide with the input's tiles.
    : CPUFilter::ImageSource(filter, inputs[0]->size(), inputs, inputs[0]->tileLayout().tileSize,
                             format),
      _cubes(std::move(cubes)) {}

// The cast is unchecked and relies on the caller passing a GenericCPUFilter::TaskInfo. The task
// state holds its own reference to the cache, which keeps the cubes alive for as long as the task
// exists.
SharedPtr<FilterTask> ColorManagementFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(new Task(this,
                                          static_cast<const GenericCPUFilter::TaskInfo&>(info),
                                          ColorManagementTaskState{_cubes}));
}

// The conversion works pixel by pixel, so an output area needs the same area of the input, cut to
// the image. For an image 1000 pixels wide, an output tile from x 768 to 1024 requests 768 to
// 1000.
Recti ColorManagementFilterCPU::ImageSource::inputRect(const FilterDataPtr&,
                                                       const std::vector<Vec2i>& sourceSizes,
                                                       uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty() || !(size() == sourceSizes[0])) {
        LUMO_FAIL("sourceIndex == 0 && size() == sourceSizes[0]");
        return kEmpty;
    }
    return outputRect & Recti(sourceSizes[0]);
}

namespace {

// The format of the source's tiles; the result's while there is none.
RawPixelFormat sourceFormat(const KernelTile& tile) {
    // The first tile present stands for the whole grid, and the answer affects just the choice of
    // lattice. If there is no tile at all, convertTile has nothing to convert, so the fallback has
    // no effect on pixels.
    const lumo::imaging::TileArray& grid = tile.grids[0];
    for (uint64_t r = 0; r < grid.rows(); ++r) {
        for (uint64_t c = 0; c < grid.columns(); ++c) {
            if (grid(c, r)) {
                return grid(c, r)->pixelFormat();
            }
        }
    }
    return tile.result->pixelFormat();
}

}  // namespace

// The per-format part of the CPU task. PF in run is the format of the result, not of the source,
// because convertTile writes its target as PF and adapts the source to it.
struct ColorManagementKernel {
    static constexpr const auto& kFormats = kColorKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;

    // The result image was made only for formats the kernels write.
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const ColorManagementTaskState& state) {
        // convertTile reads the first grid, the first input rectangle and the first source layout,
        // so these have to exist before it is called.
        if (tile.grids.size() != 1 || tile.inputRects.size() != 1 ||
            tile.info.sourceLayouts.empty()) {
            LUMO_FAIL("sources.size() == 1");
            return;
        }
        // The coarser lattice is used only when both ends are 8-bit. It has 33 * 33 * 33 = 35937
        // points against 274625 for 65, and its 32 intervals per axis are about 8 code values wide
        // each. An RGB8 result from a 16-bit source takes 65.
        const std::shared_ptr<const ShapedColorCube> cube =
            state.cubes->cube(isEightBit(PF) && isEightBit(sourceFormat(tile)) ? 33 : 65);
        // The local shared pointer keeps the cube alive throughout the call, which receives a
        // plain pointer. A null cube makes convertTile copy the pixels.
        convertTile<PF>(tile.result, tile.grids[0], tile.info.sourceLayouts[0].tileSize,
                        tile.inputRects[0], cube.get());
    }
};

// The header only forward-declares ColorManagementKernel, so the destructor is defined here, below
// the complete struct.
ColorManagementFilterCPU::Task::~Task() = default;

// ---------------------------------------------------------------------------------------------
// The lookup table

namespace {

// An image source without inputs whose tile size equals its image size. LookupTableTask depends on
// that: it accepts a 1 by 1 grid of destination tiles and nothing else.
class LookupTableSource : public SimpleFilter::ImageSource {
public:
    LookupTableSource(const SharedFilter& filter, const ColorProfile::Ptr& from,
                      const ColorProfile::Ptr& to)
        : SimpleFilter::ImageSource(filter, kLookupRect.size(), {}, kLookupRect.size(), PfRGBA32F),
          _from(from),
          _to(to) {}

    // Defined after LookupTableTask, since creating the task needs its complete type.
    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;

private:
    ColorProfile::Ptr _from;
    ColorProfile::Ptr _to;
};

// Fills the table in two passes, first the lattice rows and then the two curve rows, from one
// ShapedColorCube made for the call. It does not use ColorCubeCache, so the table's 32-point cube
// is separate from the CPU cubes.
class LookupTableTask : public SimpleFilter::Task {
public:
    LookupTableTask(FilterImageSource* source, const SimpleFilter::TaskInfo& info,
                    const ColorProfile::Ptr& from, const ColorProfile::Ptr& to)
        : SimpleFilter::Task(source, info), _from(from), _to(to) {}

    void compute(const OutputTileGrid& destination, const std::vector<InputTileGrid>&,
                 const FilterDataPtr&) override {
        if (destination.rows() != 1 || destination.columns() != 1 || !destination(0, 0)) {
            LUMO_FAIL("dsttiles.rows() == 1 && dsttiles.columns() == 1");
            return;
        }
        constexpr int kR = ColorTransformLookupTable::NB_RED_SAMPLES;
        constexpr int kG = ColorTransformLookupTable::NB_GREEN_SAMPLES;
        constexpr int kB = ColorTransformLookupTable::NB_BLUE_SAMPLES;
        constexpr int kCurve = ColorTransformLookupTable::NB_CURVE_SAMPLES;
        const auto out = destination(0, 0)
                             ->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<PfRGBA32F>();
        // The loops below write through raw row pointers without further checks. The last texel of
        // a row starts at float 4 * 1023, and the last row is 33, so a smaller target would be
        // overrun.
        if (out->width() != kG * kB ||
            out->height() != kR + ColorTransformLookupTable::NB_CURVE_ROWS) {
            LUMO_FAIL(
                "outdata->width() == ColorTransformLookupTable::NB_GREEN_SAMPLES * "
                "ColorTransformLookupTable::NB_BLUE_SAMPLES && outdata->height() == "
                "ColorTransformLookupTable::NB_RED_SAMPLES + "
                "ColorTransformLookupTable::NB_CURVE_ROWS");
            return;
        }
        // Without a conversion: the identity, as the CPU side leaves unconvertible pixels.
        const std::unique_ptr<ShapedColorCube> shaped =
            lumo::icc::createShapedColorCube(_from, _to, kR);
        // The loop counters are used directly as lattice indices, which works because the cube was
        // made with kR points per axis and kG and kB have the same value.
        for (int r = 0; r < kR; ++r) {
            float* row = out->line(r);
            for (int g = 0; g < kG; ++g) {
                for (int b = 0; b < kB; ++b) {
                    // Blue varies fastest, then green, and each row is one red level. For g = 2
                    // and b = 5 the texel is 2 * 32 + 5 = 69, which starts at float 276 of the
                    // row.
                    float* texel = row + 4 * (g * kB + b);
                    if (shaped) {
                        const lumo::math::Vec3f& v = shaped->cube().entry(r, g, b);
                        texel[0] = v[0];
                        texel[1] = v[1];
                        texel[2] = v[2];
                    } else {
                        // Dividing by the count less one puts the end points exactly on 0 and 1:
                        // index 31 gives 31 / 31 = 1.
                        texel[0] = float(r) / float(kR - 1);
                        texel[1] = float(g) / float(kG - 1);
                        texel[2] = float(b) / float(kB - 1);
                    }
                    texel[3] = 1.0f;
                }
            }
        }
        // The curve rows follow the lattice directly, as rows 32 and 33. A curve has 1024 samples,
        // the width of the table, so it fills its row.
        float* input = out->line(kR);
        float* output = out->line(kR + 1);
        for (int i = 0; i < kCurve; ++i) {
            const float u = float(i) / float(kCurve - 1);
            for (int c = 0; c < 3; ++c) {
                input[4 * i + c] = shaped ? shaped->shapeInput(c, u) : u;
                // The output curve is stored over the square root of its argument, so the sample
                // at u holds the curve's value at u * u. This places samples more densely near
                // black: a cube value of 0.0001 is found at u = 0.01, about texel 10, where even
                // spacing would put it at about texel 0.1. Without a conversion the row holds u *
                // u itself, so looking up the root of a value returns that value.
                output[4 * i + c] = shaped ? shaped->unshapeOutput(c, u * u) : u * u;
            }
            input[4 * i + 3] = output[4 * i + 3] = 1.0f;
        }
    }

private:
    ColorProfile::Ptr _from;
    ColorProfile::Ptr _to;
};

// Hands both profiles to the task, which samples the conversion only when it computes. The cast
// relies on the caller passing a SimpleFilter::TaskInfo.
SharedPtr<FilterTask> LookupTableSource::createTask(const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new LookupTableTask(this, static_cast<const SimpleFilter::TaskInfo&>(info), _from, _to));
}

}  // namespace

ColorTransformLookupTable::ColorTransformLookupTable(const ColorProfile::Ptr& from,
                                                     const ColorProfile::Ptr& to)
    : SimpleFilter(0, true), _from(from), _to(to) {}

// The table depends on the two profiles alone; the sources are checked for being empty but never
// read.
ImagePtr ColorTransformLookupTable::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!sources.empty()) {
        LUMO_FAIL("sources.size() == 0");
    }
    return lumo::imaging::Image::create((new LookupTableSource(holder(), _from, _to))->selfRef());
}

// ---------------------------------------------------------------------------------------------
// GPU

ColorManagementShader::ColorManagementShader(const String& programName, bool interpolation,
                                             bool cacheTiles)
    : ShaderFilterGT(programName, cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    // The order of these two calls sets the indices used below: 0 is the image and 1 the lookup
    // table. The names are the ones ColorManagementFilterGPU connects by.
    addSource(String("inputImage"));
    addSource(String("lookup"));
    // Wraps a fixed number as a Conversion that ignores its arguments. The value is captured by
    // copy, so it remains valid after the constructor returns.
    const auto constant = [](float v) {
        return Conversion([v](const Values&, const ShaderFilterTask* const&, const FilterDataPtr&) {
            return Values{v, v, v, 0.0f};
        });
    };
    addShaderProperty(String("cubesamples"), String(), constant(32.0f), 3);
    addShaderProperty(String("cubedims"), String(), constant(256.0f), 3);
    setShaderProperty(String("INTERPOLATION"), interpolation ? 1 : 0);
}

// Both images are required, and the result takes its format from the first, so the float format of
// the table does not carry over.
ImagePtr ColorManagementShader::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources, sources[0]->pixelFormat());
}

// The image is needed exactly where output is wanted. The table is requested whole whatever the
// output area, because a pixel's colour, not its position, decides which texels it reads.
Recti ColorManagementShader::ImageSource::sourceRect(const FilterDataPtr&,
                                                     const std::vector<Vec2i>&, uint32_t index,
                                                     const Recti& outputRect) {
    if (index == 0) {
        return outputRect;
    }
    if (index == 1) {
        return kLookupRect;
    }
    LUMO_FAIL("false");
    return kEmpty;
}

// Answers the opposite question to sourceRect: which output can be computed from a given part of a
// source. Part of the image yields the same part of the output.
Recti ColorManagementShader::ImageSource::computableRect(const FilterDataPtr&,
                                                         const std::vector<Vec2i>& sourceSizes,
                                                         uint32_t index, const Recti& sourceRect) {
    if (index == 0) {
        return sourceRect;
    }
    if (index == 1 && !sourceSizes.empty()) {
        if (!(sourceRect == kLookupRect)) {
            LUMO_FAIL(
                "sourceRect == Recti(0, 0, ColorTransformLookupTable::NB_GREEN_SAMPLES * "
                "ColorTransformLookupTable::NB_BLUE_SAMPLES, "
                "ColorTransformLookupTable::NB_RED_SAMPLES + "
                "ColorTransformLookupTable::NB_CURVE_ROWS)");
        }
        // With the table present, it limits no output pixel, so the answer is the full size of
        // source 0, the image, and not the size of the table.
        return Recti(sourceSizes[0]);
    }
    LUMO_FAIL("false");
    return kEmpty;
}

// The caller supplies one image. The table is an inner filter built from the profiles and wired to
// the shader's second source.
ColorManagementFilterGPU::ColorManagementFilterGPU(const ColorProfile::Ptr& from,
                                                   const ColorProfile::Ptr& to, bool interpolation,
                                                   bool cacheTiles)
    : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const SharedFilter lookup = makeSharedFilter(new ColorTransformLookupTable(from, to));
    const SharedFilter shader = makeSharedFilter(
        new ColorManagementShader(String("filters/ColorManagement"), interpolation, cacheTiles));
    // The outer source 0 feeds the shader's image, the table feeds its lookup, and the shader's
    // output becomes the result of the whole. The source names must match those the shader
    // registers.
    connectInput(shader, String("inputImage"), 0);
    connect(shader, String("lookup"), lookup);
    setResultFilter(shader);
}

// Runs with interpolation off and mode 0, which makes the CPU side keep the input's format.
ColorManagementFilter::ColorManagementFilter(const ColorProfile::Ptr& from,
                                             const ColorProfile::Ptr& to, bool cacheTiles)
    : ColorManagementFilter(from, to, false, cacheTiles, 0) {}

// Both sides are created at once from the same profiles. The mode reaches only the CPU filter and
// the interpolation flag only the GPU one, while cacheTiles goes to both.
ColorManagementFilter::ColorManagementFilter(const ColorProfile::Ptr& from,
                                             const ColorProfile::Ptr& to, bool interpolation,
                                             bool cacheTiles, int32_t mode)
    : GPUAutoSwitchFilter(
          makeSharedFilter(new ColorManagementFilterCPU(from, to, cacheTiles, mode)),
          makeSharedFilter(new ColorManagementFilterGPU(from, to, interpolation, cacheTiles)),
          false) {}

}  // namespace filtering
}  // namespace lumo
