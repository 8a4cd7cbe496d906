#pragma once

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo {
namespace filtering {

// A tone curve as a 256 x 1 RGBA half-float lookup that a GPU program applies with one texture
// read: texel x holds, in all four channels, the curve's output for the input x / 255. The
// curve's parameters are those of the levels-and-curves preprocessing without a prefix; with
// "enable" anything but exactly 1 the lookup is the identity ramp. No sources.
class CurveToTextureFilter2 : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit CurveToTextureFilter2(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

}  // namespace filtering
}  // namespace lumo
