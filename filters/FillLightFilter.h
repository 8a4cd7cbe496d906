#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Fill light: lifts the shadows by "strength" against a local luminance base, the applied
// local structure contrast of the image, built here (`ownLsc`) or given as source "lsc".
class FillLightFilter : public CombinedFilter {
public:
    FillLightFilter(bool cacheTiles, bool ownLsc);

private:
    SharedFilter _lsc;
    SharedFilter _brighten;
};

// The per-pixel stage: "inputImage" lifted towards the base "lscImage".
class LSCBrightenRinmoorShadows : public GPUAutoSwitchFilter {
public:
    explicit LSCBrightenRinmoorShadows(bool cacheTiles);
};

class LSCBrightenRinmoorShadowsCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit LSCBrightenRinmoorShadowsCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class LSCBrightenRinmoorShadowsGPU : public ShaderFilterGT {
public:
    explicit LSCBrightenRinmoorShadowsGPU(bool cacheTiles);
};

}  // namespace filtering
}  // namespace lumo
