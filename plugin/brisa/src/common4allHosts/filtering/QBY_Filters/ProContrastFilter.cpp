/*
 * Corrects contrast and colour cast of an image using a second, five pixel wide statistics image.
 * Before tiles are rendered, ProContrastSource requests all statistics tiles, and its preprocess
 * builds the curves or keeps the previous ones when the four percentages match. The CPU twin then
 * maps its tiles through these curves in ProContrastKernel. The GPU twin uses the same
 * preprocessing, which also stores the curves as a small texture, and runs a shader.
 * ProContrastFilter creates both twins and hands them to GPUAutoSwitchFilter.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastFilter.h"

#include <algorithm>
#include <cstdint>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/RegularTiling.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterData;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using procontrastfilter::QBYPreprocessData;
using String = FilterData::String;

namespace {

constexpr int kStatisticsWidth = 5;
constexpr RawPixelFormat kFormats[2] = {PfRGB8, PfRGB16};
// The order is that of ProContrastPercentages, which preprocess fills from the key by position.
// Swapping two names here would silently swap two settings.
const char* const kKeyParameters[4] = {"correctContrast", "correctColorCast", "protect_shadows",
                                       "protect_hilights"};

std::vector<int32_t> keyOf(const FilterData& data) {
    std::vector<int32_t> key;
    for (const char* name : kKeyParameters) {
        // Comparing whole percentages means that slider movements too small to change one of them
        // reuse the existing curves.
        key.push_back(ColourEffectFilterCPU::quantised(data, String(name)));
    }
    return key;
}

// Both twins' sources and parameters.
void declareProContrast(FilterData& data) {
    // The order counts: the image is source 0 and the statistics are source 1 in every index used
    // below.
    data.addSource(String("inputImage"));
    data.addSource(String("minMaxAverage"));
    const lumo::filtering::ParameterSpec parameters[] = {{"correctColorCast", 0.5f, 0.0f, 1.0f},
                                                         {"correctContrast", 0.5f, 0.0f, 1.0f},
                                                         {"protect_shadows", 0.25f, 0.0f, 1.0f},
                                                         {"protect_hilights", 0.25f, 0.0f, 1.0f}};
    lumo::filtering::addParameters(data, parameters);
}

// Both sources are there and the statistics are one row of five pixels wide: another width
// would read other values as the five points.
bool statisticsAcceptable(const std::vector<ImagePtr>& sources) {
    // Both twins call this before creating a result and return an empty image when it fails, so
    // their image sources start out with two inputs.
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return false;
    }
    if (sources[1]->size().x != kStatisticsWidth) {
        LUMO_LOGF(ERROR, "The minMaxAverage width must be 5, not %*") % sources[1]->size().x;
        return false;
    }
    return true;
}

// Reads the first five pixels of the statistics image's top row from its tiles; false when a
// tile is missing.
bool readStatistics(const lumo::filtering::InputGrid& grid, ProContrastStatistics& stats) {
    const int tileWidth = grid.layout.tileSize.x;
    // An empty grid or a zero tile width stops here, before the division by tileWidth.
    if (tileWidth <= 0 || grid.rows == 0) {
        return false;
    }
    uint8_t rgba[4 * kStatisticsWidth];
    for (int p = 0; p < kStatisticsWidth; ++p) {
        // The five points may be spread over several tiles: with tiles 2 wide, point 3 lies in
        // column 1 at offset 1. Row 0 is enough, as the points sit in the top line.
        const uint64_t column = uint64_t(p / tileWidth);
        if (column >= grid.columns || !grid.tile(column, 0)) {
            return false;
        }
        const auto pixels = grid.tile(column, 0)->getDataRGBA8();
        std::copy_n(pixels->line(0) + 4 * (p % tileWidth), 4, rgba + 4 * p);
    }
    // `stats` is written only after all five points were found, so a failed read leaves it
    // untouched.
    stats = ProContrastStatistics::fromPixels(rgba);
    return true;
}

// Texel i of row c: curve c at trunc(i * 2047 / 255) in single precision, rounded to 8 bits.
lumo::util::SharedPtr<const lumo::imaging::ImageTile> curveTexture(const IntLut (&curves)[3]) {
    const lumo::util::SharedPtr<lumo::imaging::ImageTile> tile =
        lumo::imaging::ImageTile::create(Vec2i(256, 3), lumo::imaging::PfR8, {});
    auto texels = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                      ->getDataTarget<lumo::imaging::PfR8>();
    for (int c = 0; c < 3; ++c) {
        uint8_t* row = texels->line(c);
        for (int i = 0; i < 256; ++i) {
            // Texel 128 reads curve entry 1027 and texel 255 the last one, 2047, so the 256 texels
            // span the whole curve.
            row[i] = tone::to8(curves[c](int32_t(float(i) * 8.0274506f)));
        }
    }
    return tile;
}

}  // namespace

namespace procontrastfilter {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    for (int i = 0; i < count; ++i) {
        // kernel[0] is the saturation worked out in ProContrastKernel::run, not the contrast
        // itself.
        proContrastPixel(rgb + 3 * i, kernel[0], curves);
    }
}

}  // namespace procontrastfilter

// What both twins' image sources share: the curves are built from every tile of the statistics
// image before any tile, and kept while the four percentages stay the same.
template <class Base>
class ProContrastSource : public Base {
public:
    using Base::Base;

    // The statistics image, empty when it is missing.
    virtual ImagePtr statistics() const = 0;

    // The curves apply to the whole image, so the statistics tiles are requested regardless of
    // which output tile is wanted. A missing image yields an empty set.
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        lumo::filtering::SourceTileSet tiles;
        if (const ImagePtr image = statistics()) {
            const Vec2i count = image->tileLayout().tileCount;
            for (int32_t y = 0; y < count.y; ++y) {
                for (int32_t x = 0; x < count.x; ++x) {
                    tiles.insert(lumo::filtering::SourceTile(1, x, y));
                }
            }
        }
        return tiles;
    }
    // preprocess is to be called each time, since it does the comparison of keys itself and
    // returns early when nothing changed.
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }

    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids& grids,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        if (!data) {
            LUMO_FAIL("false");
            return previous;
        }
        std::vector<int32_t> key = keyOf(*data);
        // The cast gives null for a missing previous object as well as for one of another type,
        // and both lead to a fresh build.
        const auto* old = dynamic_cast<const QBYPreprocessData*>(previous);
        if (old && old->key == key) {
            return previous;
        }
        // The previous object is left unmodified; changed settings get an object of their own.
        auto* built = new QBYPreprocessData();
        // The key is stored with the curves because the next call compares against it.
        built->key = key;
        // Without the statistics the curves stay the identity.
        if (grids.size() == 2 && readStatistics(grids[1], built->statistics)) {
            const ProContrastPercentages p{key[0], key[1], key[2], key[3]};
            buildProContrastCurves(built->statistics, p, built->curves);
        } else {
            LUMO_FAIL("minMaxAverageImageWidth == 5");
        }
        // The texture is made from the finished curves, so it must come after the build; without
        // statistics it shows the identity.
        built->preprocessDataTile = curveTexture(built->curves);
        return built;
    }
};

class ProContrastFilterBaseCPU::ImageSource
    : public ProContrastSource<lumo::filtering::CPUFilter::ImageSource> {
public:
    using ProContrastSource<lumo::filtering::CPUFilter::ImageSource>::ProContrastSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // Collects the inputs anew on each call and accepts exactly two, so index 1 is safe to read.
    ImagePtr statistics() const override {
        std::vector<ImagePtr> images;
        appendInputImages(images);
        return images.size() == 2 ? images[1] : ImagePtr();
    }

    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index >= 2 || sizes.size() <= index) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        // A result tile needs the same rectangle of the image, cut to its bounds, but the
        // statistics as a whole, because the five points belong to no particular place in the
        // picture.
        return index == 0 ? outputRect & Recti(sizes[0]) : Recti(sizes[1]);
    }
};

// Desaturates by the current "correctContrast" and maps through the curves of the data.
struct ProContrastKernel {
    static constexpr const auto& kFormats = lumo::pluginfilter::kFormats;
    // createResultImage produces only the two formats listed in kFormats, so refusing others does
    // not affect its images.
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;
    // The result's format selects which instantiation of `run` handles the tile.
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        const auto* curves = dynamic_cast<const QBYPreprocessData*>(tile.preprocessData.get());
        // Without both inputs or without curves of the expected type the tile is left unwritten.
        if (tile.grids.size() != 2 || !curves) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        // The saturation is derived from the contrast at render time and is not stored with the
        // curves: contrast 50 gives 100 - 50 / 8 = 94 percent.
        const int32_t saturation[1] = {proContrastSaturation(
            ColourEffectFilterCPU::quantised(*tile.data, String("correctContrast")))};
        mapToneTile<PF>(tile, *curves, saturation);
    }
};

class ProContrastFilterBaseCPU::Task : public lumo::filtering::KernelTask<ProContrastKernel> {
public:
    using lumo::filtering::KernelTask<ProContrastKernel>::KernelTask;
};

lumo::util::SharedPtr<lumo::filtering::FilterTask>
ProContrastFilterBaseCPU::ImageSource::createTask(const lumo::filtering::FilterTaskInfo& info) {
    // The cast is unchecked and relies on the framework handing a CPU image source a
    // GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
}

// The integer acts as a flag: any value but 0 is passed on as true, here and in the GPU twin.
ProContrastFilterBaseCPU::ProContrastFilterBaseCPU(int n) : CPUFilter(0, n != 0) {
    declareProContrast(*this);
}

ImagePtr ProContrastFilterBaseCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!statisticsAcceptable(sources)) {
        return ImagePtr();
    }
    // 8-bit images stay 8-bit; every other input format yields a 16-bit result.
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

// The tiles of the GPU twin read their own rectangle of the image and all of the statistics.
class ProContrastFilterBaseGPU::ImageSource
    : public ProContrastSource<
          lumo::filtering::RegularTiling<lumo::filtering::ShaderFilterGT::ImageSource>> {
public:
    using ProContrastSource<lumo::filtering::RegularTiling<
        lumo::filtering::ShaderFilterGT::ImageSource>>::ProContrastSource;

    ImagePtr statistics() const override {
        return _sources.size() == 2 ? _sources[1].img : ImagePtr();
    }
    Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                     const Recti& outputRect) override {
        if (index >= 2 || sizes.size() <= index) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        // The same rule as the CPU twin's inputRect: the tile's own part of the image and all of
        // the statistics.
        return index == 0 ? outputRect & Recti(sizes[0]) : Recti(sizes[1]);
    }
};

ProContrastFilterBaseGPU::ProContrastFilterBaseGPU(int n)
    : ShaderFilterGT(String("filters/ProContrast"), n != 0, lumo::imaging::PfRGBA16F, 0) {
    declareProContrast(*this);
    // The shader receives the contrast as a property, while the other three settings reach the GPU
    // side through the preprocessed curves.
    addShaderProperty(String("correctContrast"), String("correctContrast"), Conversion(), 0);
}

ImagePtr ProContrastFilterBaseGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!statisticsAcceptable(sources)) {
        return ImagePtr();
    }
    // The shared helper builds the image around this class's ImageSource, which brings in the
    // curve preprocessing.
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources, outputFormat());
}

lumo::filtering::SharedFilter ProContrastFilter::create(int n) {
    return lumo::filtering::Filter::makeSharedFilter(new ProContrastFilter(n));
}

// Both twins get the same `n` and declare their sources and parameters through declareProContrast,
// so they can stand in for each other.
ProContrastFilter::ProContrastFilter(int n)
    : GPUAutoSwitchFilter(
          lumo::filtering::Filter::makeSharedFilter(new ProContrastFilterBaseCPU(n)),
          lumo::filtering::Filter::makeSharedFilter(new ProContrastFilterBaseGPU(n)), false) {}

}  // namespace pluginfilter
}  // namespace lumo
