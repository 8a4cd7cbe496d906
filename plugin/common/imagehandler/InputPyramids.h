#pragma once

#include <functional>

#include "common/libs/stdlib/math/GenVec.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/PixelFormat.h"
#include "plugin/common/imagehandler/ImageLevels.h"

namespace lumo::plugin_common {

// The three input pyramids of an opened image, colour channels only, each with its alpha
// pyramid when the image has one.
struct InputPyramids {
    imaging::ImagePyramid::Ptr original, screenScaled, preset;
    imaging::ImagePyramid::Ptr originalAlpha, screenScaledAlpha, presetAlpha;

    // On equal sizes the preset level wins over the original one, which wins over the
    // screen-scaled one; nothing while no pyramid is there.
    ImageLevelList allLevels() const;
};

// The format the working colour space and the output are set up for from an image of `format`:
// formats of exactly red, green, blue and alpha become RGB of the same sample kind and depth,
// any other stays.
imaging::RawPixelFormat workingSetupFormat(imaging::RawPixelFormat format);

// Runs one long step of the build under its (untranslated) title; the handler shows each in
// a progress dialog. Without a runner the steps run on the calling thread.
using InputStepRunner = std::function<void(const char* title, const std::function<void()>& step)>;

// The pyramids of `image` (already in the working colour space): the full-size original, a
// copy scaled down to `preferredSize` and the preset thumbnail's picture for the backing
// scales, built with the working colour space's stored factor on both sides, alpha split off.
// The four steps are "Preparing image", "Scaling image", "Preparing images." and "Preparing
// preset image"; what a step throws leaves the function.
InputPyramids createInputPyramids(const imaging::Image::Ptr& image,
                                  const math::Vec2i& preferredSize, double scaleX, double scaleY,
                                  float storedFactor,
                                  const InputStepRunner& runStep = InputStepRunner());

}  // namespace lumo::plugin_common
