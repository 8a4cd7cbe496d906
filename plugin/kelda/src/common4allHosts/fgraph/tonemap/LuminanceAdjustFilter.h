#pragma once
// Adds to every log2 luminance value a share ("strength") of the distance between the image's
// mean and a local reference formed from the blurred luminance and its local structure
// contrast. Whole small images: the result is one tile.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class LuminanceAdjustFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    LuminanceAdjustFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

}  // namespace lumo::kelda
