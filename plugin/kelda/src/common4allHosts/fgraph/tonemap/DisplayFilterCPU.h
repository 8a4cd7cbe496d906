#pragma once
// The displayed 16-bit RGB image on the CPU: the full display of the tone-mapped luminance,
// the two pure-HDR views ("showPureHDR" 1 and 2) or the control points' inking mask as grey.

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class DisplayFilterCPU : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    enum Source : uint32_t {
        HDRImage = 0,
        MIIMetaImage = 1,
        BAWMetaImage = 2,
        ToneMappedImage = 3,
        LumImage = 4,
        CP0Image = 5,
        CP1Image = 6,
        CP2Image = 7,
    };

    explicit DisplayFilterCPU(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
