#pragma once
// The tone-mapped log2 luminance on the CPU: the brightness-changes kernel over the luminance,
// the earlier stages' images (long-wave detail, blur, local contrast, structure, sinter) and
// the two control-point masks, with the image statistics and the black-and-white point.

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class BrightnessChangesFilterCPU : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    enum Source : uint32_t {
        HDRImage = 0,
        MIIMetaImage = 1,
        BAWMetaImage = 2,
        ULFImage = 3,
        GaussImage = 4,
        LSCImage = 5,
        StructureImage = 6,
        SinterImage = 7,
        LumImage = 8,
        CPMask0Image = 9,
        CPMask1Image = 10,
    };

    explicit BrightnessChangesFilterCPU(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
