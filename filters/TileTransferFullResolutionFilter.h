#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Local tone mapping by tiles: every pixel's selected channel (luma, Cb, Cr or a saturation
// measure) is looked up in the transfer functions of the tiles around it, blended with a smooth
// radial weight of tile distance, optionally pulled back towards the input to keep structure,
// and written as one 16-bit channel (mode 1) or as a recoloured RGBA image (mode 0). Sources:
// "inputImage" (any pyramid level) and "transferFunctions" (one row of curves per tile row,
// "histogramWidth" samples per tile). Flags: 2 the structure step, 4 bilinear lookups (GPU only).
class TileTransferFullResolutionFilter : public GPUAutoSwitchFilter {
public:
    TileTransferFullResolutionFilter(uint32_t flags, int32_t mode, bool flag);
};

class TileTransferFullResolutionFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    TileTransferFullResolutionFilterCPU(uint32_t flags, int32_t mode, bool flag);
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    uint32_t _flags;
    int32_t _mode;
};

class TileTransferFullResolutionFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat, uint32_t flags, int32_t mode);
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    uint32_t _flags;
    int32_t _mode;
};

struct TileTransferKernel;

// The transfer flags and mode of the filter, from its image source.
struct TileTransferTaskState {
    uint32_t flags;
    int32_t mode;
};

class TileTransferFullResolutionFilterCPU::Task
    : public KernelTask<TileTransferKernel, TileTransferTaskState> {
public:
    using KernelTask<TileTransferKernel, TileTransferTaskState>::KernelTask;
    ~Task() override;
};

class TileTransferFullResolutionFilterGPU : public ShaderFilterGT {
public:
    class ImageSource;

    TileTransferFullResolutionFilterGPU(uint32_t flags, int32_t mode, bool flag);
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    int32_t _mode;
};

class TileTransferFullResolutionFilterGPU::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
};

// The transfer tile geometry of a full-resolution size and relative tile size.
struct TransferTiles {
    lumo::math::Vec2i original;
    // Full-resolution pixels per tile, at least 1.
    lumo::math::Vec2i size;
    // The last tile index per axis.
    lumo::math::Vec2i last;
    int histogramWidth = 1;
};
// Over the full-resolution size in "originalWidth" and "originalHeight".
TransferTiles transferTiles(const FilterData& data);
// Over `imageSize`, with the filter's "tileSize" and "histogramWidth".
TransferTiles transferTiles(const FilterData& data, const lumo::math::Vec2i& imageSize);

// The rectangle of source `index` that `outputRect` needs, for both halves.
lumo::math::Recti transferSourceRect(const FilterData& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& outputRect);

}  // namespace filtering
}  // namespace lumo
