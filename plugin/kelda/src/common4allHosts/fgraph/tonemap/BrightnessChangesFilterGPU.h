#pragma once
// The brightness changes on the GPU (program "filters/brightnessChanges"): the tone-mapped log2
// luminance from the luminance, the statistics, the black-and-white point and the earlier
// stages' images, as the CPU filter gives it without control points (no graph uses it yet).

#include <cstdint>
#include <vector>

#include "filters/ShaderFilter.h"

namespace lumo::kelda {

class BrightnessChangesFilterGPU : public filtering::ShaderFilterGT {
public:
    class ImageSource;

    enum Source : uint32_t {
        LumImage = 0,
        MIIMetaImage = 1,
        BAWMetaImage = 2,
        ULFImage = 3,
        GaussImage = 4,
        LSCImage = 5,
        StructureImage = 6,
        SinterImage = 7,
    };

    explicit BrightnessChangesFilterGPU(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
