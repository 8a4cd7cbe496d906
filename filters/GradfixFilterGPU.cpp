/*
 * Runs the gradient diffusion as shader passes over one image patch at a time, and chooses between
 * the GPU and the CPU for it. The image source grows an output rectangle by the diffusion's reach
 * to find what to read. The task then binds both source tiles, alternates two work textures
 * through the row and column sweeps, and draws the last pass into the destination tile. Positions
 * are handed to the shaders in image coordinates, so tiles with different origins line up. The
 * switching filter at the end checks the reach again whenever a parameter changes.
 */
#include "filters/GradfixFilterGPU.h"

#include <string>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ClampedParameter.h"
#include "filters/GradfixFilter.h"
#include "filters/ProgramCache.h"
#include "filters/SameSizeSources.h"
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
using String = FilterData::String;

namespace {

Recti emptyRect() {
    return Recti(Vec2i(0, 0), Vec2i(0, 0));
}

// The cast drops any fraction, so 2.7 gives 2. The margin and the task's loop both take their
// count from here: if they differed, a patch could be too small for the steps run on it.
int timesteps(const FilterData& data) {
    return static_cast<int>(clampedParameter(data, String("numberOfTimesteps")));
}

// The margin of a level `levelWidth` wide, within what a GPU patch leaves room for.
int gpuMargin(const FilterData& data, int levelWidth) {
    // Two margins of 510 take 1020 of a 1024 pixel patch, so at least 4 computable pixels remain
    // between them.
    return std::min(gradfixReach(gradfixLevelStep(data, levelWidth), timesteps(data)),
                    kGradfixGPUMaxMargin);
}

// How many doubling spans reduce a line of `n` values: n - 1 halved until it is 0, at least
// once.
int stepPasses(int n) {
    // For n = 5, v goes 4, 2, 1, 0: three passes, whose spans 1, 2 and 4 add up to more than the 4
    // pixels between the line's ends. For n = 1 the do loop still counts one pass.
    int count = 0;
    unsigned v = unsigned(n > 0 ? n - 1 : 0);
    do {
        v >>= 1;
        ++count;
    } while (v != 0);
    return count;
}

// A texture bound to sampler `index`, whose texel (0, 0) holds the image position `origin`.
struct Bound {
    SharedPtr<Texture> texture;
    Vec2i origin;
};

void bindSource(lumo::gpu::TextureOperator& op, int index, const Bound& source) {
    using S = lumo::gpu::TextureOperator::String;
    const std::string i = std::to_string(index);
    const std::string slot = "[" + i + "]";
    op.setTexture(S(("S" + i).c_str(), lumo::text::MrmCopy), source.texture);
    // Normalised coordinates divide by the allocated size, which may differ from the used size, so
    // the scale comes from texSize() and only source_res reports size().
    const Vec2i allocated = source.texture->texSize();
    const Vec2i size = source.texture->size();
    const double sx = 1.0 / allocated.x;
    const double sy = 1.0 / allocated.y;
    op.setUniform(S(("source_scale" + slot).c_str(), lumo::text::MrmCopy), float(sx), float(sy));
    // Together with the scale this maps image position x to (x - origin) / allocated. With origin
    // 512 and 1024 allocated texels, position 768 gives 0.75 - 0.5 = 0.25, which is texel 256.
    op.setUniform(S(("source_trans" + slot).c_str(), lumo::text::MrmCopy),
                  float(-source.origin.x * sx), float(-source.origin.y * sy));
    op.setUniform(S(("source_delta" + slot).c_str(), lumo::text::MrmCopy), float(sx), float(sy));
    op.setUniform(S(("source_res" + slot).c_str(), lumo::text::MrmCopy), float(size.x),
                  float(size.y));
}

// The uniforms every pass of one task shares, each parameter within its range.
struct PassValues {
    // Holds bare name pointers, so the names must outlive this object; the string literals used
    // below do.
    std::vector<std::pair<const char*, float>> uniforms;
    Recti bounds;

    // `levelWidth` is the width of the whole image level, not of the patch: the step has to be the
    // same for every tile of a level. `lineBounds` are the image pixels that the line solves may
    // use.
    PassValues(const FilterData& data, int modifierMode, int levelWidth, const Recti& lineBounds)
        : bounds(lineBounds) {
        uniforms = {
            {"strength", clampedParameter(data, String("strength"))},
            {"deltaT", gradfixLevelStep(data, levelWidth)},
            {"sharpenStrength", clampedParameter(data, String("sharpenStrength"))},
            {"equalizeKappa", clampedParameter(data, String("equalizeKappa"))},
            {"equalizeGamma", clampedParameter(data, String("equalizeGamma"))},
        };
        // These four are declared only in modifier mode 3, so they are read only then. B and D are
        // divided by 255 while A and C pass unchanged: a modifier_B of 51 arrives as about 0.2.
        if (modifierMode == 3) {
            constexpr float kInv255 = 0.003921569f;
            uniforms.emplace_back("modifier_A", clampedParameter(data, String("modifier_A")));
            uniforms.emplace_back("modifier_B",
                                  clampedParameter(data, String("modifier_B")) * kInv255);
            uniforms.emplace_back("modifier_C", clampedParameter(data, String("modifier_C")));
            uniforms.emplace_back("modifier_D",
                                  clampedParameter(data, String("modifier_D")) * kInv255);
        }
    }

    void apply(lumo::gpu::TextureOperator& op) const {
        using S = lumo::gpu::TextureOperator::String;
        for (const auto& uniform : uniforms) {
            op.setUniform(S(uniform.first), uniform.second);
        }
        op.setUniform(S("x_min"), float(bounds.mins.x));
        // Rectangles exclude their upper edge but the shader gets the last pixel itself: bounds
        // from 0 to 800 become 0 and 799.
        op.setUniform(S("x_max"), float(bounds.maxs.x - 1));
        op.setUniform(S("y_min"), float(bounds.mins.y));
        op.setUniform(S("y_max"), float(bounds.maxs.y - 1));
    }
};

// One pass: `program` over `region` of `target`, drawing the image rectangle `quad`.
void renderPass(const SharedPtr<lumo::gpu::RenderTarget>& target, const Recti& region,
                const SharedPtr<lumo::gpu::Shader>& program, const Bound (&inputs)[3],
                const PassValues& values, float span, bool initial, bool output,
                const Recti& quad) {
    using S = lumo::gpu::TextureOperator::String;
    lumo::gpu::TextureOperator op(target, region);
    op.setShader(program);
    SharedPtr<lumo::gpu::Drawer> drawer = op.begin();
    for (int i = 0; i < 3; ++i) {
        bindSource(op, i, inputs[i]);
    }
    values.apply(op);
    op.setUniform(S("span"), span);
    op.setUniform(S("initialPass"), initial ? 1.0f : 0.0f);
    op.setUniform(S("finalOutput"), output ? 1.0f : 0.0f);
    // The corners carry image positions instead of the usual 0 to 1 range, and bindSource's scale
    // and offset turn them into texels per sampler. `quad` and `region` must be equal in size, or
    // a target pixel would no longer stand for one image pixel.
    op._texCoordsSet = true;
    op._texCoords[0] = float(quad.mins.x);
    op._texCoords[1] = float(quad.mins.y);
    op._texCoords[2] = float(quad.maxs.x);
    op._texCoords[3] = float(quad.maxs.y);
    op.setSubrect(region);
    op.apply(drawer);
    op.end();
    // The work texture read here as the current state is the render target of the next pass, and
    // OpenGL leaves sampling from the texture being drawn to undefined, so the samplers are
    // emptied first.
    for (const char* sampler : {"S0", "S1", "S2"}) {
        op.setTexture(S(sampler), SharedPtr<Texture>());
    }
}

}  // namespace

// Uses "deltaT" unscaled, so the answer doesn't depend on which level is being rendered. It
// compares the unlimited reach; gpuMargin() would hide an excess because it cuts the reach to the
// limit.
bool gradfixFitsGPU(const FilterData& data) {
    const float tau = clampedParameter(data, String("deltaT"));
    return gradfixReach(tau, timesteps(data)) <= kGradfixGPUMaxMargin;
}

GradfixFilterGPU::GradfixFilterGPU(int modifierMode, int channelMode, bool cacheTiles)
    : GenericTiledFilter(0, cacheTiles),
      _programName("filters/gradfix"),
      _modifierMode(modifierMode),
      _channelMode(channelMode) {
    if (channelMode != 0 && channelMode != 1) {
        throw ImagingException(ImagingException::Unknown, "channel mode must be 0 or 1",
                               "GradfixFilterGPU");
    }
    // The order fixes the source indices: compute() takes index 0 as the input image and index 1
    // as the processed one.
    addSource(String("inputImage"));
    addSource(String("processedImage"));
    addGradfixParameters(*this, modifierMode);
}

GradfixFilterGPU::~GradfixFilterGPU() = default;

// Returns a null image unless there are exactly two sources of equal size. Channel mode 1 yields a
// half-float single channel here, where the CPU filter writes 16-bit integers.
ImagePtr GradfixFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!twoSourcesOfOneSize(sources)) {
        return ImagePtr();
    }
    const std::vector<Vec2i> sizes = imageSizes(sources);
    const lumo::imaging::RawPixelFormat format =
        _channelMode == 0 ? lumo::imaging::PfRGBA16F : lumo::imaging::PfR16F;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sizes), sources, preferredTileSize(sizes), format);
    return lumo::imaging::Image::create(source->selfRef());
}

void GradfixFilterGPU::invalidate() {
    _programs.drop();
    GenericTiledFilter::invalidate();
}

Vec2i GradfixFilterGPU::preferredTileSize(const std::vector<Vec2i>&) const {
    return gpuFilterTileSize();
}

SharedPtr<lumo::gpu::Shader> GradfixFilterGPU::program(Pass pass, bool horizontal,
                                                       uint64_t sourceCount) {
    // Two slots per pass kind, rows before columns: Final along the columns is 2 * 2 + 1 = 5. The
    // modes are fixed per filter and need no place in the key. `sourceCount` isn't in it either,
    // so callers have to pass the same count each time.
    return _programs.get(int(pass) * 2 + (horizontal ? 0 : 1),
                         [&] { return buildProgram(pass, horizontal, sourceCount); });
}

SharedPtr<lumo::gpu::Shader> GradfixFilterGPU::buildProgram(Pass pass, bool horizontal,
                                                            uint64_t sourceCount) const {
    // Exactly one phase flag and one axis flag are 1, so each program holds a single kind of pass.
    auto flag = [](bool on) { return on ? std::string("1") : std::string("0"); };
    const std::string defines =
        "#define SOURCECOUNT " + std::to_string(sourceCount) + "\n#define SETUPPHASE " +
        flag(pass == SetUp) + "\n#define STEPPHASE " + flag(pass == Step) +
        "\n#define FINALPHASE " + flag(pass == Final) + "\n#define HORIZONTAL " + flag(horizontal) +
        "\n#define VERTICAL " + flag(!horizontal) + "\n#define GradfixModifierMode " +
        std::to_string(_modifierMode) + "\n#define GradfixChannelMode " +
        std::to_string(_channelMode) + "\n";
    return buildProgramOrThrow(_programName, defines, sourceCount);
}

GradfixFilterGPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                           const std::vector<ImagePtr>& inputs,
                                           const Vec2i& tileSize,
                                           lumo::imaging::RawPixelFormat pixelFormat)
    : GenericTiledFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat,
                                      TiledFilter::ImageSource::TaskPerSubtile) {
    reportOversizedTiles(tileSize);
    // kGradfixGPUMaxMargin is derived from this limit; changing one means changing the other.
    _maxTileSize = Vec2i(1024, 1024);
}

SharedPtr<FilterTask> GradfixFilterGPU::ImageSource::createTask(const FilterTaskInfo& info) {
    // The cast is unchecked: `info` must be a TiledFilter::TaskInfo.
    return SharedPtr<FilterTask>(
        new GradfixFilterGPUTask(this, static_cast<const TiledFilter::TaskInfo&>(info)));
}

lumo::imaging::TileGetter GradfixFilterGPU::ImageSource::createComputationJobs(
    int column, int row, lumo::thread::DependentJobList& jobs, lumo::thread::JobSet& existingJobs) {
    // Checked before any job is queued, so an unsuitable size doesn't surface halfway through the
    // work.
    checkTextureSizes(tileLayout(), _sources);
    return GenericTiledFilter::ImageSource::createComputationJobs(column, row, jobs, existingJobs);
}

// The inverse of sourceRect(). With a margin of 10, a source span of 90 to 210 yields 100 to 200.
// If the image ends at 210, the upper side stays at 210, since no pixels are missing beyond the
// border. A span too narrow for its margins gives the empty rectangle.
Recti GradfixFilterGPU::ImageSource::computableRect(const FilterDataPtr& data,
                                                    const std::vector<Vec2i>& sourceSizes,
                                                    uint32_t index, const Recti& sourceRect) {
    if (index > 1 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return emptyRect();
    }
    const Vec2i size = sourceSizes[index];
    const int m = gpuMargin(*data, size.x);
    Recti rect = sourceRect;
    rect.mins.x += rect.mins.x == 0 ? 0 : m;
    rect.mins.y += rect.mins.y == 0 ? 0 : m;
    rect.maxs.x -= rect.maxs.x == size.x ? 0 : m;
    rect.maxs.y -= rect.maxs.y == size.y ? 0 : m;
    return rect.empty() ? emptyRect() : rect;
}

Recti GradfixFilterGPU::ImageSource::sourceRect(const FilterDataPtr& data,
                                                const std::vector<Vec2i>& sourceSizes,
                                                uint32_t index, const Recti& outputRect) {
    if (index > 1 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return emptyRect();
    }
    const Vec2i size = sourceSizes[index];
    // Must use the same margin as computableRect(), or a tile read for an output rectangle could
    // turn out too small to compute it.
    return outputRect.extendedBy(gpuMargin(*data, size.x)) & Recti(size);
}

void GradfixFilterGPUTask::compute(SharedPtr<lumo::imaging::ImageTile>& destination,
                                   const TiledFilter::SourceTiles& sources,
                                   const FilterDataPtr& data, const PreprocessDataPtr&) {
    auto* filter = dynamic_cast<GradfixFilterGPU*>(this->filter()->unsafeGet());
    if (!filter) {
        LUMO_FAIL("sfilter");
        throw gpuError("A gradient diffusion task without its filter");
    }
    if (data->sourceCount() != 2) {
        LUMO_FAIL("source_count == 2");
    }
    const TiledFilter::TaskInfo::SubItem& item = info();
    if (sources.size() < 2 || item.sources.size() < 2 || !item.sources[0].img) {
        throw gpuError("The gradient diffusion needs both source tiles");
    }
    const Bound input{textureOf(sources[0]), item.sources[0].tile.mins};
    const Bound processed{textureOf(sources[1]), item.sources[1].tile.mins};
    if (!input.texture || !processed.texture) {
        throw gpuError("A source tile of the gradient diffusion holds no texture");
    }
    // One more than the filter's sources: the third sampler holds the current state of the
    // diffusion.
    const uint64_t programSources = data->sourceCount() + 1;
    // Indexed by pass kind, then axis with 0 for rows. Fetching them up front makes a failed build
    // throw before anything is drawn.
    SharedPtr<lumo::gpu::Shader> programs[3][2];
    for (int pass = 0; pass < 3; ++pass) {
        for (int axis = 0; axis < 2; ++axis) {
            programs[pass][axis] =
                filter->program(GradfixFilterGPU::Pass(pass), axis == 0, programSources);
        }
    }

    // Source 0's tile covers `region` of the image, and so do both work tiles.
    const Recti region = item.sources[0].tile;
    const Vec2i imageSize = item.sources[0].img->size();
    // Clipping to the image makes the lines end at its border even where a tile reaches past it.
    const PassValues values(*data, filter->modifierMode(), imageSize.x, region & Recti(imageSize));
    const Vec2i n = input.texture->size();
    const Recti whole(Vec2i(0, 0), n);
    SharedPtr<lumo::imaging::ImageTile> tiles[2];
    SharedPtr<lumo::gpu::TextureImageStorage> work[2];
    for (int i = 0; i < 2; ++i) {
        tiles[i] = lumo::imaging::ImageTile::create(n, lumo::imaging::PfRGBA16F, {});
        work[i] = renderTarget(tiles[i], "the gradient diffusion");
    }
    // dstRect counts from the destination tile's corner; adding the tile's origin gives image
    // positions. With an origin of 1024, pixels 0 to 256 become 1024 to 1280.
    const Recti quad(item.dstRect.mins + item.tileOrigin, item.dstRect.maxs + item.tileOrigin);
    const int steps = timesteps(*data);
    // Only the last timestep writes the destination, so the count has to be at least 1.
    for (int k = 0; k < steps; ++k) {
        for (const bool horizontal : {true, false}) {
            const int reductions = stepPasses(horizontal ? n.x : n.y);
            // Pass 0 sets up, passes 1 to `reductions` step, and `last` finishes. A line of 5
            // pixels takes passes 0 to 4.
            const int last = reductions + 1;
            for (int p = 0; p <= last; ++p) {
                const int kind = p == 0      ? GradfixFilterGPU::SetUp
                                 : p == last ? GradfixFilterGPU::Final
                                             : GradfixFilterGPU::Step;
                const bool output = !horizontal && p == last && k == steps - 1;
                // Each pass reads the work tile it doesn't write: even passes draw into work[0]
                // and read work[1], odd ones the reverse. Pass 0 therefore expects the previous
                // sweep's result in work[1].
                Bound current{work[p % 2 == 1 ? 0 : 1]->texture(), region.mins};
                const bool initial = horizontal && k == 0 && p == 0;
                // No sweep has filled work[1] yet, so the very first pass starts from the
                // processed image.
                if (initial) {
                    current = processed;
                }
                const Bound inputs[3] = {input, processed, current};
                // Passes 1, 2 and 3 get spans 1, 2 and 4; the final pass gets the next doubling, 8
                // after three reductions.
                const float span = p == 0 ? 0.0f : float(1 << (p - 1));
                const SharedPtr<lumo::gpu::Shader>& program = programs[kind][horizontal ? 0 : 1];
                // The output pass covers only the requested rectangle, without the margin that
                // earlier passes had to compute for it.
                if (output) {
                    renderPass(renderTarget(destination, "the gradient diffusion")->target(),
                               item.dstRect, program, inputs, values, span, false, true, quad);
                } else {
                    renderPass(work[p % 2]->target(), whole, program, inputs, values, span, initial,
                               false, region);
                }
            }
            // The last pass wrote A when the count of step passes is odd: B holds every
            // finished sweep.
            if (reductions % 2 == 1) {
                // With 3 reductions the final pass is number 4, which is even and writes work[0].
                // Tiles and targets are swapped together so that each index keeps its pair.
                std::swap(work[0], work[1]);
                std::swap(tiles[0], tiles[1]);
            }
        }
    }
}

GradfixFilter::GradfixFilter(int modifierMode, int channelMode, bool cacheTiles)
    : GPUAutoSwitchFilter(
          GradfixFilterCPU::create(modifierMode, channelMode, cacheTiles),
          Filter::makeSharedFilter(new GradfixFilterGPU(modifierMode, channelMode, cacheTiles)),
          false) {
    // A base constructor can't reach this class's wantsGPU() override, so the choice is checked
    // here again with the margin test included.
    if (wantsGPU() != usesGPUImplementation()) {
        switchImplementation(wantsGPU());
    }
}

void GradfixFilter::parameterChanged(int32_t pidx) {
    // The base class handles the change first. The margin depends on "deltaT" and the number of
    // timesteps, so either one may move the filter across the limit, in both directions.
    GPUAutoSwitchFilter::parameterChanged(pidx);
    const bool useGPU = wantsGPU();
    if (useGPU != usesGPUImplementation()) {
        switchImplementation(useGPU);
    }
}

bool GradfixFilter::wantsGPU() const {
    return GPUAutoSwitchFilter::wantsGPU() && gradfixFitsGPU(*this);
}

}  // namespace filtering
}  // namespace lumo
