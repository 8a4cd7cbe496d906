#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filters/TexturePlacement.h"
#include "imaging/ImagePyramid.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace filtering {

// Lays a texture image over the image: scaled, turned and placed by its parameters, with a
// border mode, a blend mode and a strength. Both inputs are pyramids; each image level reads the
// texture level on which one texel covers more than half a pixel.
class TextureSamplerMultiscaleCPU : public CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    explicit TextureSamplerMultiscaleCPU(bool cachesTiles);

    // Refused: the sampler works on pyramids only.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // Sources: the image pyramid, then the texture pyramid. The result has the image's levels.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
};

class TextureSamplerMultiscaleCPU::ImageSource : public CPUSimdFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& images, const lumo::math::Vec2i& tileSize,
                const std::vector<ImagePyramidPtr>& sourcePyramids, int level);
    ~ImageSource() override;

    // Chooses the texture level for this image level and installs it as source 1; planning
    // never sees half a change.
    void updateTextureLevel(const Filter& filter);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    void parameterChanged(int32_t pidx, Filter& filter) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    TextureFrame frameFor(const lumo::math::Vec2i& levelSize) const;

    std::vector<ImagePyramidPtr> _sourcePyramids;
    int _level;
};

// One output tile's work. It keeps what the tiles cannot tell: the sizes of the texture's
// levels, the texture level's format and the image's full-resolution size, all taken when the
// tile was planned.
class TextureSamplerMultiscaleCPU::Task : public CPUSimdFilter::Task {
public:
    Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info,
         const TextureFrame& frame, lumo::imaging::RawPixelFormat texturePixelFormat);
    ~Task() override;

    void computeSse2(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                     const PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override;
    void computePlain(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                      const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                      const PreprocessDataPtr& preprocessData,
                      const std::vector<lumo::math::Recti>& inputRects,
                      const std::vector<lumo::math::Vec2i>& inputOrigins) override;

private:
    template <class Run>
    void run(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
             const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
             const std::vector<lumo::math::Recti>& inputRects,
             const std::vector<lumo::math::Vec2i>& inputOrigins, Run sample);

    // The image's full size and the texture's level sizes; the level size is set per tile.
    TextureFrame _frame;
    lumo::imaging::RawPixelFormat _texturePixelFormat;
};

}  // namespace filtering
}  // namespace lumo
