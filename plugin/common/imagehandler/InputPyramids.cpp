/*
 * Turns one opened image into three pyramids: full size, reduced for the screen, and the preset
 * picture. The steps run in a fixed order, because the preset picture is picked from the merged
 * levels of the first two. Alpha is split off last, so the preset is still made from images that
 * carry it.
 */
#include "plugin/common/imagehandler/InputPyramids.h"

#include "filters/ScalingOps.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/imagehandler/PresetImage.h"

namespace lumo::plugin_common {

namespace {

imaging::ImagePyramid::Ptr pyramidOf(const imaging::Image::Ptr& image, float storedFactor) {
    return filtering::createImagePyramid(image, filtering::Progress(), storedFactor, storedFactor);
}

}  // namespace

imaging::RawPixelFormat workingSetupFormat(imaging::RawPixelFormat format) {
    // Above the sample bits: the channel set, then the order in which they are stored.
    constexpr uint32_t kSampleBits = 0xFFFu;
    constexpr uint32_t kChannelSet = 0xFF000u;
    const uint32_t bits = static_cast<uint32_t>(format);
    if ((bits & kChannelSet) != (static_cast<uint32_t>(imaging::PfRGBA8) & kChannelSet)) {
        return format;
    }
    // Keeps only the sample bits of the input. The channel set comes from PfRGB8, and the bits
    // above both masks, the storage order, end as zero.
    return static_cast<imaging::RawPixelFormat>(
        (static_cast<uint32_t>(imaging::PfRGB8) & kChannelSet) | (bits & kSampleBits));
}

ImageLevelList InputPyramids::allLevels() const {
    if (!original && !screenScaled && !preset) {
        return ImageLevelList();
    }
    // mergeLevels reports an assertion when both pyramids are null, so it is called only with at
    // least one.
    const ImageLevelList originalAndPreset =
        original || preset ? mergeLevels(original, preset) : ImageLevelList();
    if (!screenScaled) {
        return originalAndPreset;
    }
    // The second list wins on equal sizes, so the screen copy goes first.
    return originalAndPreset.empty() ? levelsOf(*screenScaled)
                                     : mergeLevels(*screenScaled, originalAndPreset);
}

InputPyramids createInputPyramids(const imaging::Image::Ptr& image,
                                  const math::Vec2i& preferredSize, double scaleX, double scaleY,
                                  float storedFactor, const InputStepRunner& runStep) {
    InputPyramids result;
    if (!image) {
        return result;
    }
    // The steps write to locals of this function that later steps read, so a runner must finish
    // each step before it returns.
    const auto run = [&runStep](const char* title, const std::function<void()>& step) {
        if (runStep) {
            runStep(title, step);
        } else {
            step();
        }
    };
    run("Preparing image", [&] { result.original = pyramidOf(image, storedFactor); });
    imaging::Image::Ptr scaled;
    run("Scaling image", [&] {
        scaled = filtering::scaleToPreferredSize(image, preferredSize, filtering::Progress(),
                                                 storedFactor, storedFactor);
    });
    run("Preparing images.", [&] { result.screenScaled = pyramidOf(scaled, storedFactor); });
    // The preset picture comes from the smallest adequate level, never from the original.
    run("Preparing preset image", [&] {
        // The preset is still null here, so allLevels() merges just the other two.
        result.preset =
            pyramidOf(presetSourceImage(result.allLevels(), scaleX, scaleY), storedFactor);
    });

    result.original =
        ImageProcessingUtils::splitAlphaChannel(result.original, result.originalAlpha);
    result.screenScaled =
        ImageProcessingUtils::splitAlphaChannel(result.screenScaled, result.screenScaledAlpha);
    result.preset = ImageProcessingUtils::splitAlphaChannel(result.preset, result.presetAlpha);
    return result;
}

}  // namespace lumo::plugin_common
