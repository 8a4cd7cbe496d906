#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "lbase/lbase2stdlibWrapper/DataTiles.h"

// The CPU Gaussian blur of one RGB image. Its strength is "blurRadius", a fraction of the
// diagonal of the level being computed, or "absoluteRadius", a sigma in pixels, once
// "useAbsoluteRadius" is set (setting "absoluteRadius" sets it: 1 or more switches to the
// absolute sigma, less back to the radius). The sigma picks the method (see BlurPlan.h);
// "largeSigmaMethod" chooses among them above 40. Input is read in the format of `InputGetter`, the
// result written and declared in that of `OutputGetter`, in tiles of 1024 x 1024. Small sigmas blur
// every tile from its margin; large ones blur the level once, and the tiles copy from it.
template <class InputGetter, class OutputGetter>
class BlurFilterCPUTemplate : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    BlurFilterCPUTemplate();

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    void parameterChanged(int32_t pidx) override;
};

// Blurs in 8 bits.
using BlurFilterCPU8 =
    BlurFilterCPUTemplate<lumo::lbwrap::ImageDataGetter3ub, lumo::lbwrap::ImageDataGetter3ub>;
// Blurs in 16 bits, so that blurred copies of deep images keep their levels.
using BlurFilterCPU16 =
    BlurFilterCPUTemplate<lumo::lbwrap::ImageDataGetter3us, lumo::lbwrap::ImageDataGetter3us>;
