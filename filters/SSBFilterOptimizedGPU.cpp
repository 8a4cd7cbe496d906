/*
 * Runs the structure blur as three chained renderings and pairs this GPU filter with the CPU one
 * behind a switch. The image source works out which source region an output rectangle needs and
 * which output a source region allows, using the CPU filter's margin. For each sub-tile the task
 * fetches the three step programs, renders the source texture into one intermediate tile and that
 * into another, and then draws the wanted rectangle into the destination. All passes address
 * pixels by image position, so each carries the position of its input's first texel and the limits
 * for its taps.
 */
#include "filters/SSBFilterOptimizedGPU.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ProgramCache.h"
#include "filters/SSBFilterOptimized.h"
#include "filters/ShaderFilter.h"
#include "gpu/Drawer.h"
#include "gpu/Renderer.h"
#include "gpu/Shader.h"
#include "gpu/Texture.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/TextureOperator.h"
#include "gpu/TextureTarget.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::gpu::Texture;
using lumo::imaging::ImagingException;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

namespace {

// Taken from the CPU filter, so a change of the tap reach there moves the tile rectangles here as
// well.
constexpr int kMargin = SSBOptimizedFilterCPU::kMargin;

Recti emptyRect() {
    return Recti(Vec2i(0, 0), Vec2i(0, 0));
}

// One pass: `program` over `region` of `target`, reading `input`, whose texel (0, 0) holds the
// image position `origin`; `quad` is the image rectangle drawn and `bounds` the image positions
// taps are clamped to.
void renderPass(const SharedPtr<lumo::gpu::RenderTarget>& target, const Recti& region,
                const SharedPtr<lumo::gpu::Shader>& program, const SharedPtr<Texture>& input,
                const Vec2i& origin, const Recti& quad, const Recti& bounds) {
    using String = lumo::gpu::TextureOperator::String;
    lumo::gpu::TextureOperator op(target, region);
    op.setShader(program);
    SharedPtr<lumo::gpu::Drawer> drawer = op.begin();
    op.setTexture(String("S0"), input);
    const Vec2i allocated = input->texSize();
    const Vec2i size = input->size();
    // Texture coordinates are fractions of the allocated texture, which is asked for separately
    // from the used size, so the scale must come from texSize() and not from size().
    const double sx = 1.0 / allocated.x;
    const double sy = 1.0 / allocated.y;
    op.setUniform(String("source_scale[0]"), float(sx), float(sy));
    // Together with the scale this maps an image position p to (p - origin) / allocated. With an
    // origin of 172 and 1024 texels allocated, position 300.5 becomes 128.5 / 1024.
    op.setUniform(String("source_trans[0]"), float(-origin.x * sx), float(-origin.y * sy));
    op.setUniform(String("source_delta[0]"), float(sx), float(sy));
    op.setUniform(String("source_res[0]"), float(size.x), float(size.y));
    op.setUniform(String("x_min"), float(bounds.mins.x));
    // The rectangle's maxs are exclusive while the shader limits are inclusive, hence the 1 taken
    // off.
    op.setUniform(String("x_max"), float(bounds.maxs.x - 1));
    op.setUniform(String("y_min"), float(bounds.mins.y));
    op.setUniform(String("y_max"), float(bounds.maxs.y - 1));
    op._texCoordsSet = true;
    // The coordinates handed over are image positions, not fractions; the scale and translation
    // uniforms above relate them to the texture.
    op._texCoords[0] = float(quad.mins.x);
    op._texCoords[1] = float(quad.mins.y);
    op._texCoords[2] = float(quad.maxs.x);
    op._texCoords[3] = float(quad.maxs.y);
    op.setSubrect(region);
    op.apply(drawer);
    op.end();
    op.setTexture(String("S0"), SharedPtr<Texture>());
}

}  // namespace

SSBOptimizedFilterGPU::SSBOptimizedFilterGPU(bool cacheTiles,
                                             lumo::imaging::RawPixelFormat pixelFormat)
    : GenericTiledFilter(0, cacheTiles),
      _programName("filters/blur_ssb_optimized"),
      _pixelFormat(pixelFormat) {
    addSource(String("inputImage"));
    // The source and the parameter carry the same names as on the CPU filter, so both sides of the
    // switch are set up alike.
    const ParameterSpec parameters[] = {{"forceNoSimd", 0.0f, 0.0f, 1.0f}};
    addParameters(*this, parameters);
}

SSBOptimizedFilterGPU::~SSBOptimizedFilterGPU() = default;

ImagePtr SSBOptimizedFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    const std::vector<Vec2i> sizes = imageSizes(sources);
    ImageSource* source = new ImageSource(holder(), resultSize(sizes), sources,
                                          preferredTileSize(sizes), _pixelFormat);
    return lumo::imaging::Image::create(source->selfRef());
}

void SSBOptimizedFilterGPU::invalidate() {
    _programs.drop();
    GenericTiledFilter::invalidate();
}

Vec2i SSBOptimizedFilterGPU::preferredTileSize(const std::vector<Vec2i>&) const {
    return gpuFilterTileSize();
}

SharedPtr<lumo::gpu::Shader> SSBOptimizedFilterGPU::stepProgram(int step, uint64_t sourceCount) {
    // Steps count from 1, unlike the program array in the task. A step outside the range throws
    // before the cache is touched.
    if (step < 1 || step > kSteps) {
        LUMO_FAIL("step >= 1 && step <= 3");
        throw gpuError("The structure blur has no pass " + std::to_string(step));
    }
    // The slot is found by the step alone, and sourceCount matters only while building. Callers
    // must therefore pass the same count each time, or they get a program built for another one.
    return _programs.get(step, [&] { return buildStepProgram(step, sourceCount); });
}

SharedPtr<lumo::gpu::Shader> SSBOptimizedFilterGPU::buildStepProgram(int step,
                                                                     uint64_t sourceCount) {
    // The defines select the pass within the one shared program. Step 2 with one source gives
    // SOURCECOUNT 1 and STEP 2, each on its own line because a preprocessor directive ends with
    // its line.
    const std::string defines = "#define SOURCECOUNT " + std::to_string(sourceCount) +
                                "\n#define STEP " + std::to_string(step) + "\n";
    return buildProgramOrThrow(_programName, defines, sourceCount);
}

SSBOptimizedFilterGPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                const std::vector<ImagePtr>& inputs,
                                                const Vec2i& tileSize,
                                                lumo::imaging::RawPixelFormat pixelFormat)
    : GenericTiledFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat,
                                      TiledFilter::ImageSource::TaskPerSubtile) {
    reportOversizedTiles(tileSize);
    _maxTileSize = Vec2i(1024, 1024);
}

SharedPtr<FilterTask> SSBOptimizedFilterGPU::ImageSource::createTask(const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new SSBOptimizedFilterGPUTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
}

lumo::imaging::TileGetter SSBOptimizedFilterGPU::ImageSource::createComputationJobs(
    int column, int row, lumo::thread::DependentJobList& jobs, lumo::thread::JobSet& existingJobs) {
    // Checked before the base class makes its jobs, so if the check throws, this call has added
    // nothing to the job list.
    checkTextureSizes(tileLayout(), _sources);
    return GenericTiledFilter::ImageSource::createComputationJobs(column, row, jobs, existingJobs);
}

// The counterpart of sourceRect: the output that can be computed from a given part of the source.
// `sourceRect` is expected to lie within the image, because a side counts as a border only when it
// is exactly 0 or the image size.
Recti SSBOptimizedFilterGPU::ImageSource::computableRect(const FilterDataPtr&,
                                                         const std::vector<Vec2i>& sourceSizes,
                                                         uint32_t index, const Recti& sourceRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return emptyRect();
    }
    const Vec2i size = sourceSizes[0];
    Recti rect = sourceRect;
    // In an image 1000 wide, a source part from 0 to 512 allows output from 0 to 428: the left
    // side is the image border, where taps are clamped, and the right side loses 84.
    rect.mins.x += rect.mins.x == 0 ? 0 : kMargin;
    rect.mins.y += rect.mins.y == 0 ? 0 : kMargin;
    rect.maxs.x -= rect.maxs.x == size.x ? 0 : kMargin;
    rect.maxs.y -= rect.maxs.y == size.y ? 0 : kMargin;
    // A part too narrow for its margins turns inside out, as 200 .. 300 becomes 284 .. 216, and is
    // returned as the plain empty rectangle.
    return rect.empty() ? emptyRect() : rect;
}

Recti SSBOptimizedFilterGPU::ImageSource::sourceRect(const FilterDataPtr&,
                                                     const std::vector<Vec2i>& sourceSizes,
                                                     uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return emptyRect();
    }
    // A 1024 x 1024 output well inside a larger image needs 1192 x 1192 of the source.
    return outputRect.extendedBy(kMargin) & Recti(sourceSizes[0]);
}

void SSBOptimizedFilterGPUTask::compute(SharedPtr<lumo::imaging::ImageTile>& destination,
                                        const TiledFilter::SourceTiles& sources,
                                        const FilterDataPtr& data, const PreprocessDataPtr&) {
    auto* filter = dynamic_cast<SSBOptimizedFilterGPU*>(this->filter()->unsafeGet());
    if (!filter) {
        LUMO_FAIL("sfilter");
        throw gpuError("A structure blur task without its filter");
    }
    if (data->sourceCount() != 1) {
        LUMO_FAIL("source_count == 1");
    }
    const TiledFilter::TaskInfo::SubItem& item = info();
    // An empty source list gives a null texture here, so the one test below covers both cases.
    const SharedPtr<Texture> source =
        sources.empty() ? SharedPtr<Texture>() : textureOf(sources[0]);
    if (!source || item.sources.empty() || !item.sources[0].img) {
        throw gpuError("The structure blur's source tile holds no texture");
    }
    // All three programs are fetched before any intermediate tile is created, so a failed build
    // throws before anything has been allocated or drawn. The first use of a step compiles it
    // here.
    const SharedPtr<lumo::gpu::Shader> programs[SSBOptimizedFilterGPU::kSteps] = {
        filter->stepProgram(1, data->sourceCount()), filter->stepProgram(2, data->sourceCount()),
        filter->stepProgram(3, data->sourceCount())};

    // The source tile covers `region` of the image; both intermediate stages cover it too.
    const Recti region = item.sources[0].tile;
    // Where the region ends inside the image, taps are clamped at its edge and the pixels near it
    // come out wrong, but the margin absorbs this. If the output starts at 256 and the source at
    // 172, pass 1 is right from 200, pass 2 from 228 and pass 3 from 256.
    const Recti bounds = region & Recti(item.sources[0].img->size());
    // The first two passes draw `region` over `whole` with one texel per image position, so the
    // source texture must be as large as the region.
    const Vec2i size = source->size();
    const Recti whole(Vec2i(0, 0), size);
    SharedPtr<lumo::imaging::ImageTile> tiles[2];
    SharedPtr<lumo::gpu::TextureImageStorage> stages[2];
    for (int i = 0; i < 2; ++i) {
        tiles[i] = lumo::imaging::ImageTile::create(size, lumo::imaging::PfRGBA16F, {});
        stages[i] = renderTarget(tiles[i], "the structure blur");
    }
    // Each pass reads what the one before has rendered, so the order is fixed. Both stages start
    // at the same image position as the source, which is why the origin stays region.mins in all
    // three calls.
    renderPass(stages[0]->target(), whole, programs[0], source, region.mins, region, bounds);
    renderPass(stages[1]->target(), whole, programs[1], stages[0]->texture(), region.mins, region,
               bounds);
    // dstRect counts from the destination tile's corner, while the shader works in image
    // positions. With a tile origin of 512, a dstRect from 0 to 256 is drawn as 512 to 768.
    const Recti quad(item.dstRect.mins + item.tileOrigin, item.dstRect.maxs + item.tileOrigin);
    renderPass(renderTarget(destination, "the structure blur")->target(), item.dstRect, programs[2],
               stages[1]->texture(), region.mins, quad, bounds);
}

// The two sides deliver different formats, RGB16 from the CPU filter and RGBA16F from the GPU
// filter, so whatever reads the result must accept both.
SSBOptimizedFilter::SSBOptimizedFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(
          Filter::makeSharedFilter(new SSBOptimizedFilterCPU(cacheTiles)),
          Filter::makeSharedFilter(new SSBOptimizedFilterGPU(cacheTiles, lumo::imaging::PfRGBA16F)),
          false) {}

}  // namespace filtering
}  // namespace lumo
