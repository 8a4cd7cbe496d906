/*
 * Builds the CPU blur's result pyramid and works out which part of each of its fourteen sources a
 * tile needs. createResultImagePyramid makes one ImageSource per level from that level and the
 * coarser ones below it, and inputRect turns an output rectangle into a rectangle on each source.
 * BokehSettings, bokehMargin and bokehLevelRect hold the geometry that both inputRect and the
 * kernel compute with, so the area requested and the area used change together. The filter, its
 * image sources and their tasks share one report flag.
 */
#include "filters/BokehBlur.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"
#include "filters/DezorazaShapeFilter.h"
#include "imaging/Image.h"

using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::math::Recti;
using lumo::math::Vec2i;

BokehSettings::BokehSettings(const FilterData& data, const Vec2i& level0,
                             std::atomic<bool>* reported) {
    using lumo::filtering::clampedParameter;
    radius = clampedParameter(data, FilterData::String("radius"));
    gamma = clampedParameter(data, FilterData::String("gamma"));
    originalWidth = clampedParameter(data, FilterData::String("originalWidth"));
    originalHeight = clampedParameter(data, FilterData::String("originalHeight"));
    // One missing side replaces both: 4000 by 0 becomes the whole level 0 size, so maxRadius does
    // not take its diagonal from two different scales.
    if (originalWidth == 0.0f || originalHeight == 0.0f) {
        // The exchange reads the old value and sets the flag in one atomic step, so of several
        // tasks sharing it only the first one reports.
        if (!reported || !reported->exchange(true)) {
            LUMO_FAIL("originalWidth != 0.f && originalHeight != 0.f");
        }
        // Without a full-resolution size, level 0 is taken as the full resolution.
        originalWidth = static_cast<float>(level0.x);
        originalHeight = static_cast<float>(level0.y);
    }
}

// The setting acts by its cube: for an original of 3000 by 4000 the diagonal is 5000, so radius
// 0.1 gives 500 pixels and 0.05 gives 62.5. The cap of 1280 applies in full-resolution pixels,
// before the width ratio and the halving per level. With a level 0 width of 1500 the 62.5 becomes
// 31.25 on level 0 and 15.625 on level 1.
float BokehSettings::maxRadius(float level0Width, int level) const {
    const float w = originalWidth;
    const float h = originalHeight;
    const float share = radius / 0.1f;
    const float e = std::min(1280.0f, std::sqrt(w * w + h * h) * (share * share * share * 0.1f));
    const float r0 = e * (level0Width / originalWidth);
    // The limits 0 and 30 keep the shift of an int defined whatever level is passed.
    return r0 / static_cast<float>(1 << std::min(std::max(level, 0), 30));
}

// A fractional radius is blended from the whole radii on either side, so the margin has to cover
// the one above: 7.5 gives 8.
int bokehMargin(float maxRadius) {
    return maxRadius < 20.0f ? static_cast<int>(maxRadius + 1.0f) : 21;
}

Recti bokehLevelRect(const Recti& out, const Vec2i& outSize, const Vec2i& levelSize, int d) {
    if (d == 0) {
        return out;
    }
    // Maps a pixel centre by the ratio of the real sizes: v = 100 from a width of 1000 to one of
    // 500 is 201 / 2000 * 500 - 0.5 = 49.75, cut to 49.
    const auto scaled = [](int v, int s0, int sd) {
        const float f = (2.0f * static_cast<float>(v) + 1.0f) / (2.0f * static_cast<float>(s0)) *
                            static_cast<float>(sd) -
                        0.5f;
        return static_cast<int>(f);
    };
    Recti rect(Vec2i(scaled(out.mins.x, outSize.x, levelSize.x) - 3,
                     scaled(out.mins.y, outSize.y, levelSize.y) - 3),
               Vec2i(scaled(out.maxs.x, outSize.x, levelSize.x) + 3,
                     scaled(out.maxs.y, outSize.y, levelSize.y) + 3));
    // The output pass resamples this level at (x + 0.5) / 2^d with a window of two pixels on
    // either side: the scaled corners alone can fall one pixel short of it.
    const float scale = std::ldexp(1.0f, -d);
    const auto centre = [&](int v) {
        return static_cast<int>((static_cast<float>(v) + 0.5f) * scale);
    };
    // An empty rectangle has no last pixel to centre a window on.
    if (!out.empty()) {
        rect.mins = Vec2i(std::min(rect.mins.x, centre(out.mins.x) - 2),
                          std::min(rect.mins.y, centre(out.mins.y) - 2));
        // maxs is exclusive, hence 3 for a window that ends 2 pixels after its centre. With 1001
        // pixels over a level of 500, the scaled corner gives 499 + 3 = 502, while the window of
        // pixel 1000 needs 500 + 3 = 503.
        rect.maxs = Vec2i(std::max(rect.maxs.x, centre(out.maxs.x - 1) + 3),
                          std::max(rect.maxs.y, centre(out.maxs.y - 1) + 3));
    }
    return rect;
}

BokehBlurCPU::BokehBlurCPU(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
    const auto levelName = [](const char* prefix, int level) {
        return FilterData::String(prefix) + lumo::text::itostr(level, 10);
    };
    // The order of these calls fixes the source indices used elsewhere: 0 to 5 degamma, 6 to 11
    // weights, 12 the current scale, 13 the dezoraza image.
    addSource(FilterData::String("inputImageDegamma"));
    for (int i = 1; i < multiScaleLevels; ++i) {
        addSource(levelName("inputImageDegamma_level_", i));
    }
    addSource(FilterData::String("inputImageRadius"));
    for (int i = 1; i < multiScaleLevels; ++i) {
        addSource(levelName("inputImageRadius_level_", i));
    }
    addSource(FilterData::String("inputImageCurrentScale"));
    addSource(FilterData::String("inputImageDezoraza"));
    const lumo::filtering::ParameterSpec parameters[] = {
        {"radius", 0.0f, 0.0f, 0.1f},
        {"gamma", 4.0f, 0.25f, 4.0f},
        {"originalWidth", 0.0f, 0.0f, 1000000.0f},
        {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    };
    lumo::filtering::addParameters(*this, parameters);
}

BokehBlurCPU::~BokehBlurCPU() = default;

lumo::filtering::SharedFilter BokehBlurCPU::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new BokehBlurCPU(cacheTiles));
}

ImagePtr BokehBlurCPU::createResultImage(const std::vector<ImagePtr>&) {
    LUMO_FAIL("false");
    return ImagePtr();
}

ImagePyramidPtr BokehBlurCPU::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (sources.size() != 2 * multiScaleLevels + 2) {
        LUMO_FAIL("sources.size() == 2 * multiScaleLevels + 2");
        return ImagePyramidPtr();
    }
    for (const ImagePyramidPtr& pyramid : sources) {
        if (!pyramid || pyramid->levelCount() == 0) {
            LUMO_FAIL("sources");
            return ImagePyramidPtr();
        }
    }
    const Vec2i tileSize = preferredTileSize();
    const int numLevels = sources[0]->levelCount();
    if (numLevels != sources[multiScaleLevels + 1]->levelCount()) {
        LUMO_FAIL("numLevels == sources[multiScaleLevels + 1]->numLevels()");
    }
    if (!sources[kDezorazaSource]->isSingleImage()) {
        LUMO_FAIL(
            "sources[2 * multiScaleLevels + 1]->getType() == ImagePyramid::CONSTANT_RESOLUTION");
    }
    std::vector<ImagePtr> results;
    for (int c = 0; c < numLevels; ++c) {
        std::vector<ImagePtr> images;
        // Source k gives its level c + k, so result level 2 asks for levels 2 to 7. The images
        // must be pushed in the order of the source indices, because the kernel finds them by
        // index.
        for (int k = 0; k < multiScaleLevels; ++k) {
            images.push_back(sources[size_t(k)]->level(c + k));
        }
        for (int k = 0; k < multiScaleLevels; ++k) {
            images.push_back(sources[size_t(multiScaleLevels + k)]->level(c + k));
        }
        images.push_back(sources[kCurrentScaleSource]->level(c));
        images.push_back(sources[kDezorazaSource]->level(0));
        ImageSource* source = new ImageSource(holder(), images[0]->size(), images, tileSize,
                                              sources, c, _zeroSizeReported);
        results.push_back(lumo::imaging::Image::create(source->selfRef()));
    }
    return lumo::imaging::ImagePyramid::create(results);
}

// The base class is initialised before the body checks the count, so the format lookup has to test
// the size of levelImages itself.
BokehBlurCPU::ImageSource::ImageSource(const lumo::filtering::SharedFilter& filter,
                                       const Vec2i& size, const std::vector<ImagePtr>& levelImages,
                                       const Vec2i& tileSize,
                                       const std::vector<ImagePyramidPtr>& sourcePyramids,
                                       int level, BokehSettings::ReportedFlag zeroSizeReported)
    : CPUSimdFilter::ImageSource(filter, size, levelImages, tileSize,
                                 levelImages.size() > size_t(kCurrentScaleSource)
                                     ? levelImages[kCurrentScaleSource]->pixelFormat()
                                     : lumo::imaging::PfInvalid),
      _sourcePyramids(sourcePyramids),
      _level(level),
      _zeroSizeReported(std::move(zeroSizeReported)) {
    if (_sourcePyramids.size() != 2 * multiScaleLevels + 2) {
        LUMO_FAIL("sourcePyramids.size() == 2 * multiScaleLevels + 2");
    }
}

BokehBlurCPU::ImageSource::~ImageSource() = default;

// Degamma and weight rectangles are both derived from the degamma sizes, sourceSizes[0] to [5],
// and clipped to the source last. The kernel repeats edge pixels for whatever the clipping takes
// away.
Recti BokehBlurCPU::ImageSource::inputRect(const lumo::filtering::FilterDataPtr& data,
                                           const std::vector<Vec2i>& sourceSizes, uint32_t index,
                                           const Recti& outputRect) {
    if (index > uint32_t(kDezorazaSource) || sourceSizes.size() <= index ||
        _sourcePyramids.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Recti own(sourceSizes[index]);
    if (index == uint32_t(kDezorazaSource)) {
        // The shape rows do not depend on the output rectangle: there is one row per whole radius,
        // starting at 0, and a tile may need several of them.
        return Recti(Vec2i(0, 0), Vec2i(lumo::filtering::BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH,
                                        lumo::filtering::BOKEH_BLUR_MAX_CONV_RADIUS + 1)) &
               own;
    }
    if (index == uint32_t(kCurrentScaleSource)) {
        return outputRect & own;
    }
    const bool degamma = index < uint32_t(multiScaleLevels);
    const int d = static_cast<int>(degamma ? index : index - multiScaleLevels);
    Recti rect = bokehLevelRect(outputRect, sourceSizes[0], sourceSizes[size_t(d)], d);
    if (degamma) {
        // The radius starts from the width of pyramid level 0, not of the output level. On result
        // level 1 with offset 2 it is then divided by 2^3 = 8.
        const Vec2i level0 = _sourcePyramids[0]->level(0)->size();
        const int m = bokehMargin(BokehSettings(*data, level0, _zeroSizeReported.get())
                                      .maxRadius(static_cast<float>(level0.x), _level + d));
        // The extra column on the left holds the running sum subtracted for a span that starts at
        // the far left. The kernel's sumRect uses the same formula; if this one were smaller, edge
        // pixels would be repeated inside the image.
        rect = Recti(Vec2i(rect.mins.x - 1 - m, rect.mins.y - m),
                     Vec2i(rect.maxs.x + m, rect.maxs.y + m));
    }
    return rect & own;
}
