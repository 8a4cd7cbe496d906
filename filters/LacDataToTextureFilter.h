#pragma once

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo {
namespace filtering {

// One tone curve as a lookup image: a single row of 256 one-channel float pixels, pixel x the
// curve's output for the input x / 255. The curve's parameters carry no channel prefix
// ("numPoints", "gamma", "point0" to "point11"); the table is rebuilt only when they change,
// and the one tile is always cached. GPU filters bind the image as a texture.
class LacDataToTextureFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    // The flag is accepted for the factories' sake; the tile is cached whatever it says.
    explicit LacDataToTextureFilter(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

}  // namespace filtering
}  // namespace lumo
