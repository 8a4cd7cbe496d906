/*
 * Blurs an image by reading a coarser level of its pyramid, so that a wide blur needs only a small
 * kernel. The CPU filter makes one lazy image per pyramid level; its source picks the level to
 * read, installs it as input 0 and picks again when a parameter changes. Planning a tile asks
 * inputRect for the coarse area, and createTask passes the levels on to the task. Around this sit
 * a filter that switches between CPU and GPU and a front that skips the blur when both radii are
 * zero.
 */
#include "filters/FastBlurFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ClampedParameter.h"
#include "filters/FastBlurFilterGPU.h"
#include "filters/FastBlurKernel.h"
#include "filters/FastBlurMath.h"
#include "filters/ScalingOps.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

// The parameters the front maps to the inner blur. A new blur parameter has to be listed here to
// be reachable through the front.
const char* const kForwarded[] = {"blurRadius",     "absoluteRadius",   "originalWidth",
                                  "originalHeight", "inputLevelOffset", "interpolationMethod"};

// Runs while the filter is constructed, so an unlisted format is reported and replaced once, and
// each level image is then made in the format chosen here.
RawPixelFormat writtenFormat(RawPixelFormat format) {
    if (lumo::imaging::listsFormat<lumo::imaging::kKernelFormats>(format)) {
        return format;
    }
    LUMO_FAIL_MSG("false", "Pixel format not handled! Defaulting to PfRGB32F");
    return lumo::imaging::PfRGB32F;
}

}  // namespace

FastBlurFilterCPU::FastBlurFilterCPU(RawPixelFormat format, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _format(writtenFormat(format)) {
    addSource(String("inputImage"));
    addFastBlurParameters(*this);
}

// The result has the size of `level`. That level is also passed as the first source, but the image
// source replaces it with the level it selects before its constructor ends.
ImagePtr FastBlurFilterCPU::levelImage(const ImagePyramidPtr& pyramid, int level,
                                       const Vec2i& tileSize) {
    const ImagePtr image = pyramid->level(level);
    ImageSource* source =
        new ImageSource(holder(), image->size(), {image}, tileSize, pyramid, level, _format);
    return lumo::imaging::Image::create(source->selfRef());
}

ImagePtr FastBlurFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    // A wrong number of sources is reported, yet extra ones do not stop the blur: the first is
    // used. With none, or a null first one, there is no result.
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    // At full size the kernel would be clamped at the tiled filters' border and blur less than
    // the preview does: the blur reads the halvings of the image like every pyramid level.
    const ImagePyramidPtr pyramid = createImagePyramid(sources[0], Progress(), 1.0f, 1.0f);
    return levelImage(pyramid, 0, preferredTileSize());
}

ImagePyramidPtr FastBlurFilterCPU::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    if (sources.empty() || !sources[0] || sources[0]->levelCount() == 0) {
        return ImagePyramidPtr();
    }
    const ImagePyramidPtr& pyramid = sources[0];
    const Vec2i tileSize = preferredTileSize();
    std::vector<ImagePtr> levels;
    // Each output level reads from the whole input pyramid, not just from its counterpart, which
    // is why the pyramid itself is handed on with the index.
    for (int i = 0; i < pyramid->levelCount(); ++i) {
        levels.push_back(levelImage(pyramid, i, tileSize));
    }
    // A pyramid that stands for a single image yields one of the same kind, built from its first
    // level.
    if (pyramid->isSingleImage()) {
        return lumo::imaging::ImagePyramid::createSingle(levels[0]);
    }
    return lumo::imaging::ImagePyramid::create(levels);
}

FastBlurFilterCPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                            const std::vector<ImagePtr>& sources,
                                            const Vec2i& tileSize, const ImagePyramidPtr& pyramid,
                                            int level, RawPixelFormat format)
    : CPUFilter::ImageSource(filter, size, sources, tileSize, format),
      _pyramid(pyramid),
      _ownLevel(level),
      _inputLevel(level) {
    // The creator holds the filter's lock while it builds the result.
    updateInputLevel(*filter->unsafeGet());
}

FastBlurFilterCPU::ImageSource::~ImageSource() = default;

int FastBlurFilterCPU::ImageSource::inputLevel() const {
    return _inputLevel.load();
}

void FastBlurFilterCPU::ImageSource::updateInputLevel(const Filter& filter) {
    // The search gets the image's own level as well as the pyramid, since the blur needed is
    // relative to the size of this result and not to that of level 0.
    const int level = fastBlurInputLevel(filter, *_pyramid, _ownLevel);
    // The number is stored before the source is swapped, so for a moment the two can disagree.
    // That is why createTask and inputRect derive the level from the size of the planned input and
    // not from this number.
    _inputLevel = level;
    // setSource swaps the input under the planning mutex: a tile is planned with one level.
    setSource(0, _pyramid->level(level));
}

void FastBlurFilterCPU::ImageSource::parameterChanged(int32_t pidx, Filter& filter) {
    CPUFilter::ImageSource::parameterChanged(pidx, filter);
    // Every parameter but the resampling method moves the level, the full-resolution size
    // too (models set it after they create the filter).
    if (filter.parameterName(pidx) != String("interpolationMethod")) {
        updateInputLevel(filter);
    }
}

namespace {

// The level of `pyramid` from `own` on that has `size`: the one installed as the input.
int levelOfSize(const lumo::imaging::ImagePyramid& pyramid, int own, const Vec2i& size) {
    // With levels of 1000x800, 500x400 and 250x200 and `own` 0, a size of 250x200 gives 2. Levels
    // finer than `own` are not searched, the first match wins, and a size found nowhere gives
    // `own`.
    for (int k = own; k < pyramid.levelCount(); ++k) {
        if (pyramid.level(k)->size() == size) {
            return k;
        }
    }
    return own;
}

}  // namespace

lumo::util::SharedPtr<FilterTask> FastBlurFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    const auto& cpuInfo = static_cast<const GenericCPUFilter::TaskInfo&>(info);
    FastBlurTaskState state;
    state.ownLevel = _ownLevel;
    // The layout records the size of the input the tile was planned with, so the task stays in
    // step with its pixels even if a parameter has since moved the level. The stored number serves
    // only when there is no layout.
    state.inputLevel = cpuInfo.sourceLayouts.empty()
                           ? inputLevel()
                           : levelOfSize(*_pyramid, _ownLevel, cpuInfo.sourceLayouts[0].imageSize);
    state.level0Size = _pyramid->level(0)->size();
    return lumo::util::SharedPtr<FilterTask>(new Task(this, cpuInfo, state));
}

Recti FastBlurFilterCPU::ImageSource::inputRect(const FilterDataPtr& data,
                                                const std::vector<Vec2i>& sourceSizes,
                                                uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Vec2i inputSize = sourceSizes[0];
    const double sigma = computeLevelSigma(*data, _pyramid->level(0)->size(), size());
    if (sigma <= 0.0) {
        // Without blur a pixel needs only itself, so the rectangle passes through unscaled,
        // clipped to the input.
        return outputRect & Recti(inputSize);
    }
    const int d = levelOfSize(*_pyramid, _ownLevel, inputSize) - _ownLevel;
    // Each level down halves the image: an own level of 1 with an input level of 3 gives d = 2 and
    // a scale of 4. The limit of 30 keeps the shift within a signed 32-bit int.
    const int scale = 1 << std::min(d, 30);
    const bool bicubic = truncatedParameter(*data, String("interpolationMethod")) == 2;
    std::vector<double> points;
    // Only the returned radius matters here; the points are a by-product that is dropped.
    const int r = computeSamplingPoints(points, sigma, double(scale));
    // The radius counts pixels of the input level, so the area is first brought down to that level
    // and widened afterwards. Clipping comes last, as the widened area can cross the image's edge.
    // The resampling method matters because it is passed on to find the coarse area.
    return fastBlurCoarseRect(outputRect, scale, bicubic).extendedBy(r) & Recti(inputSize);
}

// Both halves get the same format and caching choice, but their constructors take the two in
// opposite order.
FastBlurAutoSwitchFilter::FastBlurAutoSwitchFilter(bool cacheTiles, RawPixelFormat format)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new FastBlurFilterCPU(format, cacheTiles)),
                          Filter::makeSharedFilter(new FastBlurFilterGPU(cacheTiles, format)),
                          false) {}

FastBlurFilter::FastBlurFilter(bool cacheTiles, RawPixelFormat format) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const float zero = 0.0f;
    const float one = 1.0f;
    // The front declares its own radius with a default of 0 and a range of 0 to 1, before the
    // names in kForwarded are mapped.
    addParameter(String("blurRadius"), 1, &zero, &zero, &one, false);
    _blur = Filter::makeSharedFilter(new FastBlurAutoSwitchFilter(cacheTiles, format));
    connectInput(_blur, String("inputImage"), 0);
    setResultFilter(_blur);
    for (const char* name : kForwarded) {
        mapParameter(String(name), _blur);
    }
}

FastBlurFilter::~FastBlurFilter() = default;

void FastBlurFilter::parameterChanged(int32_t pidx) {
    const String name = parameterName(pidx);
    if (name == String("absoluteRadius") || name == String("blurRadius")) {
        // The sign is ignored, so -3 counts as 3, and a parameter without values counts as 0.
        const auto magnitude = [&](const char* parameter) {
            const float* v = parameterValues(String(parameter));
            return v ? std::fabs(v[0]) : 0.0f;
        };
        constexpr float kSmallest = 1.1920929e-7f;
        const bool blurs =
            magnitude("absoluteRadius") >= kSmallest || magnitude("blurRadius") >= kSmallest;
        // One radius above the threshold is enough to blur. When both are below it, index 0 makes
        // the input image the result; -1 brings the blur back. Each change of either radius looks
        // at both, so the order in which they are set does not matter.
        setReferenceSourceIndex(blurs ? -1 : 0);
    }
    CombinedFilter::parameterChanged(pidx);
}

// Hands out the front, not the bare switching filter, so callers also get the pass-through at zero
// radius.
SharedFilter createFastBlurFilter(bool cacheTiles, RawPixelFormat format) {
    return Filter::makeSharedFilter(new FastBlurFilter(cacheTiles, format));
}

}  // namespace filtering
}  // namespace lumo
