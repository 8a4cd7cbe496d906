/*
 * Blurs a pyramid level on the GPU by running shader passes over a coarser level: a horizontal
 * Gaussian, a vertical one and a resampling to the wanted size. createResultImagePyramid gives out
 * one proxy image per level and remembers it in _levels, guarded by _levelsMutex. A parameter
 * change goes to the inner filter _blur first; updateInputLevels then chooses the level to read
 * again and embeds a new chain of passes in each live proxy. Within a pass, sourceRect tells which
 * input an output needs and computableRect which output an input allows, so the two have to be
 * changed together.
 */
#include "filters/FastBlurFilterGPU.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"
#include "filters/FastBlurMath.h"
#include "filters/ScalingOps.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using String = FilterData::String;
using Values = ShaderFilterBase::Values;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

namespace {

const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

// The power of two between the sizes of a level and the coarser level it is resampled from.
int levelScale(const Vec2i& size, const Vec2i& inputSize) {
    // A side that has reached 1 pixel stops halving, so its ratio falls behind the other side's.
    // From 64 x 2 to 8 x 1 the ratios are 8 and 2, and the larger one is the true distance between
    // the levels.
    const int px = getPowerOfTwoScale(size.x, inputSize.x);
    const int py = getPowerOfTwoScale(size.y, inputSize.y);
    if (px != py && inputSize.x != 1 && inputSize.y != 1) {
        LUMO_FAIL(
            "getPowerOfTwoScale(srcSize.x, dstSize.x) == getPowerOfTwoScale(srcSize.y, "
            "dstSize.y) || (dstSize.x == 1 || dstSize.y == 1)");
    }
    return std::max(px, py);
}

// Sides on the image's edge stay there; the others move inward by `margin`.
Recti shrunkInside(const Recti& rect, const Vec2i& size, int margin) {
    Recti r = rect;
    // A side on the edge needs no margin because the taps beyond it are made up from pixels
    // inside. With a width of 100 and a margin of 5, columns 0 to 64 shrink to 0 to 59, and 64 to
    // 100 shrink to 69 to 100.
    r.mins.x += r.mins.x <= 0 ? 0 : margin;
    r.mins.y += r.mins.y <= 0 ? 0 : margin;
    r.maxs.x -= r.maxs.x >= size.x ? 0 : margin;
    r.maxs.y -= r.maxs.y >= size.y ? 0 : margin;
    return r.empty() ? kEmpty : r;
}

// The plain entry of a filter made with its size and scaling factor, which is never used:
// reported, then the first image's size at a factor of 1.
template <class Sized>
ImagePtr unsizedFallback(Sized& filter, const std::vector<ImagePtr>& sources) {
    LUMO_FAIL("false");
    const Vec2i size = sources.empty() || !sources[0] ? Vec2i(0, 0) : sources[0]->size();
    return filter.createResultImage(size, sources, 1.0);
}

int methodOf(const FilterData& data) {
    return truncatedParameter(data, String("interpolationMethod"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Passes

FastBlurFilterGPUSubfilter::FastBlurFilterGPUSubfilter(const String& programName, bool cacheTiles,
                                                       RawPixelFormat format)
    : ShaderFilterGT(programName, cacheTiles, format, 0) {
    addSource(String("inputImage"));
}

ImagePtr FastBlurFilterGPUSubfilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return unsizedFallback(*this, sources);
}

ImagePtr FastBlurFilterGPUSubfilter::createResultImage(const Vec2i& size,
                                                       const std::vector<ImagePtr>& images,
                                                       double scalingFactor) {
    ImageSource* source = createImageSource(size, images, preferredTileSize(imageSizes(images)),
                                            outputFormat(), scalingFactor);
    return lumo::imaging::Image::create(source->selfRef());
}

FastBlurFilterGPUGaussian::FastBlurFilterGPUGaussian(bool vertical, bool cacheTiles,
                                                     RawPixelFormat format)
    : FastBlurFilterGPUSubfilter(String("filters/FastBlurGaussian"), cacheTiles, format),
      _vertical(vertical) {
    const ParameterSpec parameters[] = {{"sigma", 0.0f, 0.0f, 10000.0f, true}};
    addParameters(*this, parameters);
    // The kernel tile's width: the taps from the centre out.
    addShaderProperty(
        String("kernelsize"), String("sigma"),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            // The width is read from the tile that preprocess made for this task, so it matches
            // the weights the shader gets. 0 stands for no kernel.
            const PreprocessDataPtr& preprocess = task->renderedPreprocess();
            const auto* kernel = dynamic_cast<const ShaderPreprocessData*>(preprocess.get());
            const int width =
                kernel && kernel->preprocessDataTile ? kernel->preprocessDataTile->size().x : 0;
            return Values{float(width), 0.0f, 0.0f, 0.0f};
        }),
        0);
    // One program for both directions.
    addShaderProperty(
        String("vertical"), String("sigma"),
        Conversion([vertical](const Values&, const ShaderFilterTask* const&, const FilterDataPtr&) {
            return Values{vertical ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        }),
        0);
}

FastBlurFilterGPUSubfilter::ImageSource* FastBlurFilterGPUGaussian::createImageSource(
    const Vec2i& size, const std::vector<ImagePtr>& images, const Vec2i& tileSize,
    RawPixelFormat format, double scalingFactor) {
    return new ImageSource(holder(), size, images, tileSize, format, scalingFactor, _vertical);
}

// Gives the number of input pixels the kernel reaches to either side. Sigma is in full-resolution
// pixels and is divided by the scaling factor first: 40 at a factor of 8 is a sigma of 5 on the
// level read. The result has to cover the taps preprocess makes from the same two values.
int FastBlurFilterGPUGaussian::ImageSource::halfWidth(const FilterData& data,
                                                      const Vec2i& inputSize) const {
    // Along an axis of one pixel every mirrored tap is that same pixel, so no margin is needed.
    // The second test keeps a factor of 0 out of the division.
    if ((_vertical ? inputSize.y : inputSize.x) == 1 || _scalingFactor <= 0.0) {
        return 0;
    }
    return computeKernelRadius(double(clampedParameter(data, String("sigma"))) / _scalingFactor);
}

FilterPreprocessData* FastBlurFilterGPUGaussian::ImageSource::preprocess(
    const FilterDataPtr& data, const InputGrids&, FilterPreprocessData* previous,
    const SourceTileMap&) {
    const float sigma = clampedParameter(*data, String("sigma"));
    const auto* last = dynamic_cast<FastBlurFilterPreprocessDataGPU*>(previous);
    // Sigma alone decides on reuse because the scaling factor is fixed when the image source is
    // made. A null `previous` fails the cast and leads to a new kernel.
    if (last && last->sigma() == sigma) {
        return previous;
    }
    std::vector<double> points;
    if (size() == Vec2i(1, 1)) {
        points.push_back(0.0);
    } else if (_scalingFactor > 0.0) {
        computeSamplingPoints(points, double(sigma), _scalingFactor);
    }
    std::vector<double> weights;
    computeKernel(weights, points, double(sigma));
    auto* result = new FastBlurFilterPreprocessDataGPU(sigma);
    // Without weights preprocessDataTile stays unset, which the kernelsize property turns into 0.
    if (!weights.empty()) {
        const SharedPtr<lumo::imaging::ImageTile> tile = lumo::imaging::ImageTile::create(
            Vec2i(int(weights.size()), 1), lumo::imaging::PfR32F, {});
        auto pixels = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                          ->getDataTarget<lumo::imaging::PfR32F>();
        float* row = pixels->line(0);
        for (size_t j = 0; j < weights.size(); ++j) {
            row[j] = float(weights[j]);
        }
        result->preprocessDataTile = tile;
    }
    return result;
}

Recti FastBlurFilterGPUGaussian::ImageSource::sourceRect(const FilterDataPtr& data,
                                                         const std::vector<Vec2i>& sourceSizes,
                                                         uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    // The margin is added on both axes though the pass reads along one, and is cut at the image,
    // where mirroring supplies the rest. With a half width of 5, columns 64 to 128 of a 130 wide
    // input need 59 to 130.
    return outputRect.extendedBy(halfWidth(*data, sourceSizes[0])) & Recti(sourceSizes[0]);
}

Recti FastBlurFilterGPUGaussian::ImageSource::computableRect(const FilterDataPtr& data,
                                                             const std::vector<Vec2i>& sourceSizes,
                                                             uint32_t index,
                                                             const Recti& sourceRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    // The reverse of sourceRect with the same margin: columns 59 to 130 of that input allow 64 to
    // 130.
    return shrunkInside(sourceRect, sourceSizes[0], halfWidth(*data, sourceSizes[0]));
}

FastBlurFilterGPUInterpolate::FastBlurFilterGPUInterpolate(bool cacheTiles, RawPixelFormat format)
    : FastBlurFilterGPUSubfilter(String("filters/FastBlurInterpolate"), cacheTiles, format) {
    // The value of dummyParam is not used; it gives scaleFactor, which comes from image sizes, a
    // parameter to be attached to.
    const ParameterSpec parameters[] = {{"interpolationMethod", 2.0f, 0.0f, 2.0f, true},
                                        {"dummyParam", 0.0f, 0.0f, 100000.0f, true}};
    addParameters(*this, parameters);
    addShaderProperty(String("interpolationMethod"), String("interpolationMethod"), Conversion(),
                      0);
    // 1 / s, from the sizes of the level read and of the level made.
    addShaderProperty(
        String("scaleFactor"), String("dummyParam"),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const TiledFilter::TaskInfo::SubItem& item = task->info();
            const bool known = !item.sources.empty() && item.sources[0].img && item.owner;
            const int s = known ? levelScale(item.owner->size(), item.sources[0].img->size()) : 1;
            return Values{1.0f / float(s), 0.0f, 0.0f, 0.0f};
        }),
        0);
}

FastBlurFilterGPUSubfilter::ImageSource* FastBlurFilterGPUInterpolate::createImageSource(
    const Vec2i& size, const std::vector<ImagePtr>& images, const Vec2i& tileSize,
    RawPixelFormat format, double scalingFactor) {
    return new ImageSource(holder(), size, images, tileSize, format, scalingFactor);
}

Recti FastBlurFilterGPUInterpolate::ImageSource::sourceRect(const FilterDataPtr& data,
                                                            const std::vector<Vec2i>& sourceSizes,
                                                            uint32_t index,
                                                            const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    // The bicubic margin is added here, which is why fastBlurCoarseRect gets false where the CPU
    // side passes method == 2. Around a sample in pixel X, bilinear reads X and X + 1, bicubic X -
    // 1 to X + 2, one more on either side.
    const int s = levelScale(size(), sourceSizes[0]);
    const int margin = methodOf(*data) == 2 ? 1 : 0;
    return fastBlurCoarseRect(outputRect, s, false).extendedBy(margin) & Recti(sourceSizes[0]);
}

// Finds the output pixels whose taps lie inside sourceRect. Once the bicubic margin is taken off,
// the two-tap condition of bilinear remains, and its bounds are scaled up to the output.
Recti FastBlurFilterGPUInterpolate::ImageSource::computableRect(
    const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes, uint32_t index,
    const Recti& sourceRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    const Vec2i inputSize = sourceSizes[0];
    const Vec2i own = size();
    const float s = float(levelScale(own, inputSize));
    const int margin = methodOf(*data) == 2 ? 1 : 0;
    const Recti inner = shrunkInside(sourceRect, inputSize, margin);
    if (inner.empty()) {
        return kEmpty;
    }
    // Taps beyond the image's edge are clamped to it: an edge side reaches the output's edge.
    const auto low = [&](int v) {
        // Output pixel x samples at (x + 0.5) / s - 0.5, and its first tap must not lie before v.
        // With s = 4 and v = 2 this gives 10: pixel 10 samples at 2.125, while pixel 9 samples at
        // 1.875 and would need input pixel 1.
        return v <= 0 ? 0 : int(std::ceil((float(v) + 0.5f) * s - 0.5f));
    };
    const auto high = [&](int v, int n, int out) {
        // v is an exclusive end, and so is the result. With s = 4 and v = 6 this gives 22: pixel
        // 21 samples at 4.875 and reads 4 and 5, while pixel 22 samples at 5.125 and would need 6.
        return v >= n ? out : int(std::floor((float(v) - 0.5f) * s + 0.5f));
    };
    const Recti mapped(
        Vec2i(low(inner.mins.x), low(inner.mins.y)),
        Vec2i(high(inner.maxs.x, inputSize.x, own.x), high(inner.maxs.y, inputSize.y, own.y)));
    const Recti clipped = mapped & Recti(own);
    return clipped.empty() ? kEmpty : clipped;
}

// ---------------------------------------------------------------------------------------------
// The passes of one level

namespace {

// The order matters: parameters are addressed by pass number, as in "0_sigma" and
// "2_interpolationMethod", and createResultImage gives the requested size to the last pass.
std::vector<SharedFilter> levelPasses(bool cacheTiles, RawPixelFormat format) {
    return {Filter::makeSharedFilter(new FastBlurFilterGPUGaussian(false, cacheTiles, format)),
            Filter::makeSharedFilter(new FastBlurFilterGPUGaussian(true, cacheTiles, format)),
            Filter::makeSharedFilter(new FastBlurFilterGPUInterpolate(cacheTiles, format))};
}

}  // namespace

FastBlurMultiShaderFilterGPU::FastBlurMultiShaderFilterGPU(bool cacheTiles, RawPixelFormat format)
    : MultiShaderFilter(levelPasses(cacheTiles, format), false) {}

ImagePtr FastBlurMultiShaderFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return unsizedFallback(*this, sources);
}

// Chains the passes: the first reads `images`, each later one the image made just before it. The
// scaling factor matters to the two Gaussians, which work at the input's size; the resampling
// takes its scale from the image sizes instead.
ImagePtr FastBlurMultiShaderFilterGPU::createResultImage(const Vec2i& size,
                                                         const std::vector<ImagePtr>& images,
                                                         double scalingFactor) {
    std::vector<ImagePtr> made;
    for (size_t i = 0; i < passes().size(); ++i) {
        const SharedPtr<Filter> locked = passes()[i]->readLock();
        auto& pass = static_cast<FastBlurFilterGPUSubfilter&>(*locked);
        const std::vector<ImagePtr> inputs =
            made.empty() ? images : std::vector<ImagePtr>{made.back()};
        // Rows and columns keep their input's size.
        const Vec2i passSize =
            i + 1 == passes().size() ? size : pass.resultSize(imageSizes(inputs));
        made.push_back(pass.createResultImage(passSize, inputs, scalingFactor));
    }
    auto* source = new MultiShaderFilter::ImageSource(holder(), images, made);
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// The level filter

FastBlurFilterGPU::FastBlurFilterGPU(bool cacheTiles, RawPixelFormat format)
    : Filter(0, false),
      _blur(makeSharedFilter(new FastBlurMultiShaderFilterGPU(cacheTiles, format))) {
    addSource(String("inputImage"));
    addFastBlurParameters(*this);
}
FastBlurFilterGPU::~FastBlurFilterGPU() = default;

ImagePtr FastBlurFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    const ImagePyramidPtr pyramid = createImagePyramid(sources[0], Progress(), 1.0f, 1.0f);
    const ImagePyramidPtr result = createResultImagePyramid({pyramid});
    return result ? result->level(0) : ImagePtr();
}

// Builds the chain that shows `inputLevel` at the size of `level`. The factor is the reduction
// from the original to level 0 times the scale from level 0 to the input level: widths of 4000,
// 1000 and 250 give 4 * 4 = 16, so a sigma of 80 becomes 5 on the level read.
ImagePtr FastBlurFilterGPU::candidate(const ImagePyramidPtr& pyramid, int level, int inputLevel) {
    const Vec2i level0 = pyramid->level(0)->size();
    const Vec2i inputSize = pyramid->level(inputLevel)->size();
    const int w = int(clampedParameter(*this, String("originalWidth")));
    // Rounded to the nearest whole number, so that 4001 / 1000 still counts as 4. While
    // originalWidth is 0 the factor is 0 too, and the Gaussians ask for no margin.
    const double reduction = std::floor(double(w) / double(std::max(level0.x, 1)) + 0.5);
    const double f = reduction * double(levelScale(level0, inputSize));
    const SharedPtr<Filter> blur = _blur->readLock();
    return static_cast<FastBlurMultiShaderFilterGPU&>(*blur).createResultImage(
        pyramid->level(level)->size(), {pyramid->level(inputLevel)}, f);
}

ImagePyramidPtr FastBlurFilterGPU::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    if (sources.empty() || !sources[0] || sources[0]->levelCount() == 0) {
        return ImagePyramidPtr();
    }
    const ImagePyramidPtr& pyramid = sources[0];
    std::vector<ImagePtr> levels;
    std::vector<LevelProxy> made;
    for (int e = 0; e < pyramid->levelCount(); ++e) {
        LevelProxy entry;
        entry.pyramid = pyramid;
        entry.level = e;
        // Counts the levels this output may read, itself included. With sides of 32, 16, 8, 4, 2
        // and 1 pixels, level 0 counts 4 and stops before the 2 x 2 level; level 4 counts just
        // itself, as the size test spares the first.
        while (e + entry.candidates < pyramid->levelCount()) {
            const Vec2i size = pyramid->level(e + entry.candidates)->size();
            if (entry.candidates > 0 && (size.x < 4 || size.y < 4)) {
                break;
            }
            ++entry.candidates;
        }
        const SharedPtr<lumo::imaging::ImageProxy> proxy =
            lumo::imaging::ImageProxy::create(candidate(pyramid, e, e), false);
        // The entry holds the proxy weakly: the image given out keeps it alive, and
        // updateInputLevels drops the entry afterwards.
        entry.proxy = proxy;
        levels.push_back(
            lumo::imaging::Image::create(proxy.static_cast_to<lumo::imaging::ImageSource>()));
        made.push_back(entry);
    }
    {
        Lock lock(_levelsMutex);
        _levels.insert(_levels.end(), made.begin(), made.end());
    }
    updateInputLevels();
    if (pyramid->isSingleImage()) {
        return lumo::imaging::ImagePyramid::createSingle(levels[0]);
    }
    return lumo::imaging::ImagePyramid::create(levels);
}

// Points each live proxy at the level the parameters now ask for. Entries whose proxy is gone are
// left out of the new list, which also lets go of their pyramid. It locks _levelsMutex itself and
// then read-locks _blur through candidate, so a caller must hold neither _levelsMutex nor the
// write lock of _blur.
void FastBlurFilterGPU::updateInputLevels() {
    Lock lock(_levelsMutex);
    std::vector<LevelProxy> live;
    for (LevelProxy& entry : _levels) {
        const SharedPtr<lumo::imaging::ImageProxy> proxy = entry.proxy.lock();
        if (!proxy) {
            continue;
        }
        if (entry.candidates <= 0) {
            LUMO_FAIL("!_sources.empty()");
            continue;
        }
        // The rule of the CPU side, whose walk back over small levels ends where the
        // candidates end.
        const int offset = fastBlurInputLevel(*this, *entry.pyramid, entry.level) - entry.level;
        // Clamped to the levels counted for this entry. If level 2 is to read level 5, the offset
        // is 3; with 2 candidates it becomes 1, and level 3 is shown.
        entry.shown = std::min(std::max(offset, 0), entry.candidates - 1);
        // A new chain of passes: the proxy would keep serving tiles of a chain made before the
        // change.
        proxy->setEmbedded(candidate(entry.pyramid, entry.level, entry.level + entry.shown));
        live.push_back(entry);
    }
    _levels.swap(live);
}

int FastBlurFilterGPU::shownInputLevel(int level) const {
    Lock lock(_levelsMutex);
    // New entries are appended, so searching from the back finds the newest pyramid when several
    // are alive.
    for (auto it = _levels.rbegin(); it != _levels.rend(); ++it) {
        if (it->level == level && it->proxy.lock()) {
            return it->level + it->shown;
        }
    }
    return -1;
}

void FastBlurFilterGPU::invalidate() {
    _blur->writeLock()->invalidate();
    Filter::invalidate();
}

// Until both original sizes are set nothing is passed on, not even to the base class. The values
// are read from the filter and not from `pidx`, so the call that completes the sizes also brings
// in parameters set earlier.
void FastBlurFilterGPU::parameterChanged(int32_t pidx) {
    if (truncatedParameter(*this, String("originalWidth")) == 0 ||
        truncatedParameter(*this, String("originalHeight")) == 0) {
        return;
    }
    const float radius = float(computeBlurRadius(*this));
    {
        // This lock has to end before updateInputLevels, which read-locks the same filter. Both
        // Gaussians get one sigma in full-resolution pixels, and each divides it by its own
        // scaling factor.
        const SharedPtr<Filter> blur = _blur->writeLock();
        blur->setParameter(String("0_sigma"), radius);
        blur->setParameter(String("1_sigma"), radius);
        blur->setParameter(String("2_interpolationMethod"),
                           float(truncatedParameter(*this, String("interpolationMethod"))));
    }
    updateInputLevels();
    Filter::parameterChanged(pidx);
}

}  // namespace filtering
}  // namespace lumo
