#pragma once
// A single display-referred photograph ("inputImage", 8-, 16- or float samples, one, three or
// four channels) as a linear image: each pixel moved into ProPhoto RGB, each channel taken
// through the built-in inverse response (256 entries, linearly interpolated) and moved back
// into the working colour space ("workingColorSpace" 0 sRGB, 1 Adobe RGB, 2 ProPhoto RGB).
// One-channel sources count as grey. A working space outside 0 to 2 is reported and taken as
// ProPhoto RGB; a NaN sample counts as 0.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class SingleShotToHDRFilter : public filtering::CPUFilter {
public:
    explicit SingleShotToHDRFilter(bool cacheTiles);
    static filtering::SharedFilter create(bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;

    // The linear value of the display value v (0 to 255).
    static float inverseResponse(float v);
};

}  // namespace lumo::kelda
