/*
 * Connects the texture kernel to the tiled filter framework. Each image level gets its own
 * ImageSource, which picks a fitting texture level and picks again when a scale parameter changes.
 * While a tile is planned, inputRect tells which pixels of both inputs it needs, and createTask
 * records the texture's format and level sizes. The task later bundles these with the fetched
 * tiles and hands them to the plain or the SSE2 kernel. Planning and kernel both derive the
 * placement from the filter data and the frame, so the two must stay in step.
 */
#include "filters/TextureSamplerMultiscale.h"

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"
#include "filters/TextureSamplerKernel.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Each row holds name, default, minimum, maximum and a flag set on the mode parameters. Strength
// reaches below zero because the kernel inverts the texture for negative values.
constexpr ParameterSpec kParameters[] = {
    {"scaleMode", 0.0f, 0.0f, 2.0f, true},
    {"scaleFactor", 1.0f, 0.01f, 10.0f, false},
    {"post_scale_factor", 1.0f, 1.0f, 1.1f, false},
    {"angle", 0.0f, 0.0f, 360.0f, false},
    {"posMode", 0.0f, 0.0f, 4.0f, true},
    {"posX", 0.5f, -1.0f, 2.0f, false},
    {"posY", 0.5f, -1.0f, 2.0f, false},
    {"sub_center_x", 0.5f, 0.0f, 1.0f, false},
    {"sub_center_y", 0.5f, 0.0f, 1.0f, false},
    {"sub_size_x", 0.333333f, 0.0f, 1.0f, false},
    {"sub_size_y", 0.333333f, 0.0f, 1.0f, false},
    {"borderMode", 1.0f, 0.0f, 4.0f, true},
    {"blendMode", 0.0f, 0.0f, 17.0f, true},
    {"strength", 100.0f, -100.0f, 100.0f, false},
    {"originalWidth", 0.0f, 0.0f, 1000000.0f, false},
    {"originalHeight", 0.0f, 0.0f, 1000000.0f, false},
};

// The parameters the choice of texture level depends on.
bool choosesTextureLevel(const FilterData::String& name) {
    // Must name each parameter that textureScaleFor reads; one left out would keep the old texture
    // level installed after a change.
    for (const char* scaleName :
         {"scaleMode", "scaleFactor", "post_scale_factor", "originalWidth", "originalHeight"}) {
        if (name == FilterData::String(scaleName)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TextureSamplerMultiscaleCPU::TextureSamplerMultiscaleCPU(bool cachesTiles)
    : CPUSimdFilter(0, cachesTiles) {
    // The order fixes the indices used throughout: source 0 is the image, source 1 the texture.
    addSource(String("inputImage"));
    addSource(String("texture"));
    addParameters(*this, kParameters);
}

ImagePtr TextureSamplerMultiscaleCPU::createResultImage(const std::vector<ImagePtr>&) {
    LUMO_FAIL("false");
    return ImagePtr();
}

ImagePyramidPtr TextureSamplerMultiscaleCPU::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    // Both pyramids must exist and have at least one level, since level 0 of the image and the
    // texture's level sizes go into each frame. Otherwise the result is null.
    if (sources.size() != 2 || !sources[0] || !sources[1] || sources[0]->levelCount() == 0 ||
        sources[1]->levelCount() == 0) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePyramidPtr();
    }
    const Vec2i tileSize = preferredTileSize();
    std::vector<ImagePtr> levels;
    for (int i = 0; i < sources[0]->levelCount(); ++i) {
        // The texture level of equal index is only a first entry; the ImageSource constructor
        // installs the level chosen by scale as source 1.
        const std::vector<ImagePtr> images{sources[0]->level(i), sources[1]->level(i)};
        ImageSource* source =
            new ImageSource(holder(), images[0]->size(), images, tileSize, sources, i);
        levels.push_back(lumo::imaging::Image::create(source->selfRef()));
    }
    return lumo::imaging::ImagePyramid::create(levels);
}

TextureSamplerMultiscaleCPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                      const std::vector<ImagePtr>& images,
                                                      const Vec2i& tileSize,
                                                      const std::vector<ImagePyramidPtr>& pyramids,
                                                      int level)
    : CPUSimdFilter::ImageSource(filter, size, images, tileSize, images[0]->pixelFormat()),
      _sourcePyramids(pyramids),
      _level(level) {
    // The image and texture pyramids are read by index from here on. They are kept whole, not just
    // the chosen level, because a later scale change may need another texture level.
    LUMO_ASSERT(_sourcePyramids.size() == 2);
    // The creator holds the filter's lock while it builds the result.
    updateTextureLevel(*filter->unsafeGet());
}

TextureSamplerMultiscaleCPU::ImageSource::~ImageSource() = default;

// Collects the sizes that scale and placement are computed from: the full image, each texture
// level and the image level given by the caller.
TextureFrame TextureSamplerMultiscaleCPU::ImageSource::frameFor(const Vec2i& levelSize) const {
    TextureFrame frame;
    frame.imageFullSize = _sourcePyramids[0]->level(0)->size();
    for (int i = 0; i < _sourcePyramids[1]->levelCount(); ++i) {
        frame.textureLevelSizes.push_back(_sourcePyramids[1]->level(i)->size());
    }
    frame.levelSize = levelSize;
    return frame;
}

void TextureSamplerMultiscaleCPU::ImageSource::updateTextureLevel(const Filter& filter) {
    // The size of this image level takes part in the choice, so different image levels can end up
    // with different texture levels.
    const TextureScale scale =
        textureScaleFor(filter, frameFor(_sourcePyramids[0]->level(_level)->size()));
    // setSource swaps the input under the planning mutex, so a tile is planned with one level.
    setSource(1, _sourcePyramids[1]->level(scale.level));
}

lumo::util::SharedPtr<FilterTask> TextureSamplerMultiscaleCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // Called while the tile is planned, under the same lock as the swap of the texture level.
    std::vector<ImagePtr> inputs;
    // Asks for the inputs installed now instead of going through the pyramids, so the recorded
    // format belongs to the level this tile is planned with. PfRGBA8 stands in when there is no
    // texture input.
    appendInputImages(inputs);
    const RawPixelFormat textureFormat =
        inputs.size() > 1 && inputs[1] ? inputs[1]->pixelFormat() : lumo::imaging::PfRGBA8;
    // The level size is left at zero here because the task fills it in from its own layout before
    // the kernel runs.
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info), frameFor(Vec2i(0, 0)),
                 textureFormat));
}

void TextureSamplerMultiscaleCPU::ImageSource::parameterChanged(int32_t pidx, Filter& filter) {
    CPUSimdFilter::ImageSource::parameterChanged(pidx, filter);
    // Other parameters, such as angle or strength, need no new level: the kernel reads them from
    // the filter data of each tile.
    if (choosesTextureLevel(filter.parameterName(pidx))) {
        updateTextureLevel(filter);
    }
}

Recti TextureSamplerMultiscaleCPU::ImageSource::inputRect(const FilterDataPtr& data,
                                                          const std::vector<Vec2i>& sourceSizes,
                                                          uint32_t index, const Recti& outputRect) {
    if (index == 0 && !sourceSizes.empty()) {
        // The image is needed pixel for pixel, clipped to its size: for an image 1000 wide, output
        // columns 768 to 1024 need 768 to 1000.
        return outputRect & Recti(sourceSizes[0]);
    }
    if (index != 1 || sourceSizes.size() < 2) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // The installed texture level, whose size the task reads too.
    const TexturePlacement placement =
        placeTexture(*data, frameFor(sourceSizes[0]), sourceSizes[1]);
    // Read with the same truncation as in the kernel, so the region requested here and the later
    // sampling follow one border mode.
    const int border = truncatedParameter(*data, String("borderMode"));
    return textureRegionFor(placement, border, sourceSizes[1], outputRect);
}

TextureSamplerMultiscaleCPU::Task::Task(FilterImageSource* source,
                                        const GenericCPUFilter::TaskInfo& info,
                                        const TextureFrame& frame,
                                        RawPixelFormat texturePixelFormat)
    : CPUSimdFilter::Task(source, info), _frame(frame), _texturePixelFormat(texturePixelFormat) {}

TextureSamplerMultiscaleCPU::Task::~Task() = default;

template <class Run>
void TextureSamplerMultiscaleCPU::Task::run(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
    const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
    const std::vector<Recti>& inputRects, const std::vector<Vec2i>& inputOrigins, Run sample) {
    // Each list must hold one entry for the image and one for the texture; on a mismatch the
    // result tile is left unwritten.
    if (grids.size() != 2 || inputRects.size() != 2 || inputOrigins.size() != 2 ||
        info().sourceLayouts.size() != 2) {
        LUMO_FAIL("grids.size() == 2");
        return;
    }
    // Works on a copy, so the frame recorded at planning stays as it was.
    TextureFrame frame = _frame;
    frame.levelSize = info().layout.imageSize;
    // Filled by position, so the order must match the fields of TextureTile. Image and texture
    // entries share their types, and the compiler would not notice a swap.
    const TextureTile tile{result,
                           grids[0],
                           inputRects[0],
                           grids[1],
                           inputRects[1],
                           inputOrigins[1],
                           info().sourceLayouts[1].imageSize,
                           *data,
                           info().tileRect,
                           frame};
    // The image's format comes from its tiles, the texture's from planning, because a tile that
    // needs no texels can have an empty texture grid.
    sample(tile, firstTileFormat(grids[0]), _texturePixelFormat);
}

void TextureSamplerMultiscaleCPU::Task::computeSse2(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
    const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
    const PreprocessDataPtr&, const std::vector<Recti>& inputRects,
    const std::vector<Vec2i>& inputOrigins) {
    // The two compute methods differ only in the function passed to `run`, so a change to the
    // tile's set-up reaches both.
    run(result, grids, data, inputRects, inputOrigins, sampleTextureSse2);
}

void TextureSamplerMultiscaleCPU::Task::computePlain(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
    const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
    const PreprocessDataPtr&, const std::vector<Recti>& inputRects,
    const std::vector<Vec2i>& inputOrigins) {
    run(result, grids, data, inputRects, inputOrigins, sampleTexturePlain);
}

}  // namespace filtering
}  // namespace lumo
