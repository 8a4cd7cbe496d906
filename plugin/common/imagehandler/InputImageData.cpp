/*
 * Maintains the map that hands named pyramids to the filter graphs, with the level-0 size as outer
 * key and the name as inner key. Registering, adding and replacing all go through these keys, so a
 * later entry with the same size and name takes the place of the earlier one.
 */
#include "plugin/common/imagehandler/InputImageData.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {

void registerInput(InputImageData& inputImageData, const char* name,
                   const imaging::ImagePyramid::Ptr& pyramid) {
    if (pyramid) {
        inputImageData[pyramid->level(0)->size()][name] = pyramid;
    }
}

}  // namespace

std::vector<imaging::ImagePyramid::Ptr> inputPyramidList(const InputPyramids& inputs) {
    std::vector<imaging::ImagePyramid::Ptr> list;
    for (const imaging::ImagePyramid::Ptr& pyramid :
         {inputs.original, inputs.screenScaled, inputs.preset}) {
        if (pyramid) {
            list.push_back(pyramid);
        }
    }
    return list;
}

void registerInputs(InputImageData& inputImageData, const InputPyramids& inputs) {
    // The order matters when sizes coincide: the screen-scaled pyramid then replaces the original,
    // and the preset replaces either.
    registerInput(inputImageData, "originalImage", inputs.original);
    registerInput(inputImageData, "originalImageAlpha", inputs.originalAlpha);
    registerInput(inputImageData, "originalImage", inputs.screenScaled);
    registerInput(inputImageData, "originalImageAlpha", inputs.screenScaledAlpha);
    registerInput(inputImageData, "originalImage", inputs.preset);
    registerInput(inputImageData, "originalImageAlpha", inputs.presetAlpha);
}

void addInputImageData(InputImageData& inputImageData, const InputImageData& more) {
    for (const auto& [size, named] : more) {
        for (const auto& [name, pyramid] : named) {
            inputImageData[size][name] = pyramid;
        }
    }
}

void setInputImageData(InputImageData& inputImageData, const InputImageData& replacement,
                       const InputPyramids& inputs) {
    inputImageData = replacement;
    const auto getInputPyramids = [&inputs] { return inputPyramidList(inputs); };
    for (size_t i = 0; i < getInputPyramids().size(); ++i) {
        LUMO_ASSERT(inputImageData.count(getInputPyramids()[i]->level(0)->size()));
    }
    // Fewer sizes than pyramids are fine, since pyramids of equal level-0 size share one entry.
    LUMO_ASSERT(inputImageData.size() <= getInputPyramids().size());
    // Comes last, so the pyramids of inputs win over entries of the same size and name in the
    // replacement.
    registerInputs(inputImageData, inputs);
}

}  // namespace lumo::plugin_common
