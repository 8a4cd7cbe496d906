#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Applies per-tile luminance transfer functions at the image's own resolution: source
// "transferFunctions" holds one table of "histogramWidth" entries per tile of the image (tiles
// of "tileSize" times the image diagonal); every pixel blends the tables of its tile and its
// neighbours at its luminance with Gaussian weights. `mode` 0 reads the tables linearly, 1
// interpolates them and damps steep segments, 2 adds the structure curve. With
// `luminanceOutput` 1 the result is the new luminance, otherwise the input re-coloured to it.
// A faint positional dither is added to the input unless it is switched off process-wide.
class TileTransferFunctionFilter : public GPUAutoSwitchFilter {
public:
    TileTransferFunctionFilter(int32_t mode, int32_t luminanceOutput, bool cacheTiles);

    static void setNoiseDisabled(bool disabled);
    static bool isNoiseDisabled();
};

class TileTransferFunctionFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    TileTransferFunctionFilterCPU(int32_t mode, int32_t luminanceOutput, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    int32_t _mode;
    int32_t _luminanceOutput;
};

class TileTransferFunctionFilterGPU : public ShaderFilterGT {
public:
    class ImageSource;

    TileTransferFunctionFilterGPU(int32_t mode, int32_t luminanceOutput, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    int32_t _luminanceOutput;
};

}  // namespace filtering
}  // namespace lumo
