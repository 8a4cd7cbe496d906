/*
 * Plans a long blur along per-pixel vectors as short blurs on successively halved images, and
 * builds the result pyramid for it. createResultImagePyramid checks the ten source pyramids,
 * lengthens them with halvingLevels and gives each output level an ImageSource over five image
 * levels and five direction levels. For an output tile, inputRect calls computeLevelPlan and grows
 * the planned rectangle by the summed margins to say what is read from each source. All of this
 * rests on the source order set in the constructor.
 */
#include "filters/DirectionalBlur.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/ParameterTable.h"
#include "filtering/ScaledImageSource.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imaging/KernelDispatch.h"

using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::math::Recti;
using lumo::math::Vec2i;

// The radius is a percentage of 6 % of the level's diagonal, so the blur keeps its proportion on
// every pyramid level. On 800 x 600 pixels, with a diagonal of 1000, radius 10 gives about 6
// pixels and radius 500 about 300.
float directionalBlurLength(float radius, float levelWidth, float levelHeight) {
    return radius * 0.01f * 0.06f * std::sqrt(levelWidth * levelWidth + levelHeight * levelHeight);
}

LevelPlan computeLevelPlan(float radius, float levelWidth, float levelHeight, int j,
                           const Recti& tile) {
    LevelPlan plan;
    plan.rect = tile;
    float length = directionalBlurLength(radius, levelWidth, levelHeight);
    // Lower bounds round down and upper bounds round up, so the halved rectangle still covers the
    // tile: 101 to 203 becomes 50 to 102 and then 25 to 51.
    for (int k = 0; k < j; ++k) {
        plan.rect.mins = Vec2i(plan.rect.mins.x / 2, plan.rect.mins.y / 2);
        plan.rect.maxs = Vec2i((plan.rect.maxs.x + 1) / 2, (plan.rect.maxs.y + 1) / 2);
        length *= 0.5f;
    }
    if (j > 0) {
        plan.rect = plan.rect.extendedBy(2);
    }
    // A length of 300 becomes 150, 75, 37.5 and 18.75 on the sub-levels below. The first four
    // lengths are cut to 25, while the last sub-level stays uncapped because no coarser one
    // follows to take over the rest.
    const float capped = j == multiScaleLevels - 1 ? length : std::min(length, 25.0f);
    plan.q = static_cast<int64_t>(std::ceil(capped));
    int64_t power = 1;
    // Adds passes with steps 1, 3, 9 and so on until their sum reaches q: q = 6 needs 1 + 3 + 9 =
    // 13, hence three passes. A q of 0 needs no pass and leaves the margins empty.
    while (plan.r < plan.q) {
        plan.r += power;
        power *= 3;
        ++plan.s;
    }
    power = 1;
    // Pass k moves by the share 3^k / r of the length; its margin is that share rounded up, plus
    // one pixel. For q = 6 and r = 13 the shares 0.46, 1.38 and 4.15 give margins 2, 3 and 6, so g
    // = 11. r is not 0 here, because then s would be 0 too.
    for (int k = 0; k < plan.s; ++k) {
        const float ratio = static_cast<float>(power) / static_cast<float>(plan.r);
        const int64_t margin =
            static_cast<int64_t>(std::ceil(static_cast<float>(plan.q) * ratio)) + 1;
        plan.margins.push_back(margin);
        plan.g += margin;
        power *= 3;
    }
    return plan;
}

DirectionalBlurCPU::DirectionalBlurCPU(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
    // The order fixes the indices: images are 0 to 4 and displacements 5 to 9, each by rising
    // level. The code below takes the sub-level as index % multiScaleLevels, so a source added in
    // between would shift the others.
    addSource(FilterData::String("inputImage"));
    for (int i = 1; i < multiScaleLevels; ++i) {
        addSource(FilterData::String("inputImage_level_") + lumo::text::itostr(i, 10));
    }
    addSource(FilterData::String("inputImageDisplacement"));
    for (int i = 1; i < multiScaleLevels; ++i) {
        addSource(FilterData::String("inputImageDisplacement_level_") + lumo::text::itostr(i, 10));
    }
    const lumo::filtering::ParameterSpec parameters[] = {
        {"radius", 10.0f, 0.0f, 500.0f},
        {"originalWidth", 0.0f, 0.0f, 1000000.0f},
        {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    };
    lumo::filtering::addParameters(*this, parameters);
}

DirectionalBlurCPU::~DirectionalBlurCPU() = default;

ImagePtr DirectionalBlurCPU::createResultImage(const std::vector<ImagePtr>&) {
    LUMO_FAIL("false");
    return ImagePtr();
}

namespace {

// The levels of `pyramid` up to `count`, those past its end made by halving the level before
// (rounded up), so that every sub-level has half the resolution of the one above it.
std::vector<ImagePtr> halvingLevels(const ImagePyramidPtr& pyramid, int count,
                                    const Vec2i& tileSize) {
    std::vector<ImagePtr> levels;
    for (int i = 0; i < count; ++i) {
        if (i < pyramid->levelCount()) {
            levels.push_back(pyramid->level(i));
            continue;
        }
        // Needs a level to start from, so an empty pyramid must not get here;
        // createResultImagePyramid turns those away first. Sizes run, for example, 5 x 3, 3 x 2, 2
        // x 1, 1 x 1.
        const Vec2i size = levels.back()->size();
        const Vec2i half((size.x + 1) / 2, (size.y + 1) / 2);
        // At 1 x 1 halving changes nothing, so the same image is repeated instead of being scaled
        // to its own size.
        if (half == size) {
            levels.push_back(levels.back());
        } else {
            levels.push_back(lumo::imaging::Image::create(
                lumo::filtering::ScaledImageSource::create(levels.back(), half, tileSize)));
        }
    }
    return levels;
}

}  // namespace

ImagePyramidPtr DirectionalBlurCPU::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (sources.size() != 2 * multiScaleLevels) {
        LUMO_FAIL("sources.size() == 2 * multiScaleLevels");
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
    // A difference is reported but not refused: every pyramid is brought to the same number of
    // levels below, so the lookups by level still succeed.
    if (numLevels != sources[multiScaleLevels + 1]->levelCount()) {
        LUMO_FAIL("numLevels == sources[multiScaleLevels + 1]->numLevels()");
    }
    // The front hands one pyramid to several sources: continue each pyramid once.
    std::map<const lumo::imaging::ImagePyramid*, std::vector<ImagePtr>> continued;
    for (const ImagePyramidPtr& pyramid : sources) {
        if (!continued.count(pyramid.get())) {
            // Output level b reads levels b to b + 4, so the last one reaches index numLevels + 3;
            // three output levels need seven.
            continued[pyramid.get()] =
                halvingLevels(pyramid, numLevels + multiScaleLevels - 1, tileSize);
        }
    }
    std::vector<ImagePtr> results;
    for (int b = 0; b < numLevels; ++b) {
        std::vector<ImagePtr> images;
        for (int i = 0; i < 2 * multiScaleLevels; ++i) {
            // For b = 2 and i = 7 this picks level 4 of the pyramid of source 7.
            images.push_back(continued[sources[size_t(i)].get()][size_t(b + i % multiScaleLevels)]);
        }
        // images[0] is level b of the first pyramid, so the result takes over its size and its
        // pixel format.
        ImageSource* source =
            new ImageSource(holder(), images[0]->size(), images, tileSize, sources);
        results.push_back(lumo::imaging::Image::create(source->selfRef()));
    }
    return lumo::imaging::ImagePyramid::create(results);
}

DirectionalBlurCPU::ImageSource::ImageSource(const lumo::filtering::SharedFilter& filter,
                                             const Vec2i& size,
                                             const std::vector<ImagePtr>& levelImages,
                                             const Vec2i& tileSize,
                                             const std::vector<ImagePyramidPtr>& sourcePyramids)
    : CPUSimdFilter::ImageSource(
          filter, size, levelImages, tileSize,
          levelImages.empty() ? lumo::imaging::PfInvalid : levelImages[0]->pixelFormat()),
      _sourcePyramids(sourcePyramids) {
    if (_sourcePyramids.size() != 2 * multiScaleLevels) {
        LUMO_FAIL("sourcePyramids.size() == 2 * multiScaleLevels");
    }
}

DirectionalBlurCPU::ImageSource::~ImageSource() = default;

Recti DirectionalBlurCPU::ImageSource::inputRect(const lumo::filtering::FilterDataPtr& data,
                                                 const std::vector<Vec2i>& sourceSizes,
                                                 uint32_t index, const Recti& outputRect) {
    if (index >= 2 * multiScaleLevels || sourceSizes.size() <= index) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const int j = static_cast<int>(index % multiScaleLevels);
    const float radius = lumo::filtering::clampedParameter(*data, FilterData::String("radius"));
    // The plan starts from the size of source 0, the output level itself, for every index.
    // computeLevelPlan does the halving for sub-level j, so passing the sub-level's own size would
    // shorten the length twice.
    const LevelPlan plan = computeLevelPlan(radius, static_cast<float>(sourceSizes[0].x),
                                            static_cast<float>(sourceSizes[0].y), j, outputRect);
    const int64_t g = plan.g;
    const Vec2i& size = sourceSizes[index];
    const auto limit = [](int64_t v, int extent) {
        return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), extent));
    };
    // The margin goes on all four sides because the vectors can point anywhere, and the result is
    // cut to the source. With g = 11, a sub-level 0 tile from 256 to 512 in an image 520 pixels
    // wide asks for 245 to 520.
    return Recti(Vec2i(limit(plan.rect.mins.x - g, size.x), limit(plan.rect.mins.y - g, size.y)),
                 Vec2i(limit(plan.rect.maxs.x + g, size.x), limit(plan.rect.maxs.y + g, size.y)));
}
