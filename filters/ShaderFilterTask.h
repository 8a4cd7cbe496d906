#pragma once

#include "filtering/TiledFilter.h"

namespace lumo {
namespace filtering {

// Renders one output tile of a shader filter on the OpenGL thread: binds the input tiles (and a
// preprocessing texture) as samplers S0, S1, ..., uploads the filter's uniform properties and the
// per-texture uniforms that map image positions to texture coordinates, and draws every sub-item
// of the tile in one pass into the tile's texture.
class ShaderFilterTask : public TiledFilter::Task {
public:
    using TiledFilter::Task::Task;

    void compute(lumo::util::SharedPtr<lumo::imaging::ImageTile>& destination,
                 const TiledFilter::SourceTiles& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override;
    // Throws an ImagingException of the GPU kind when the program cannot be built.
    void compute(lumo::util::SharedPtr<lumo::imaging::ImageTile>& destination,
                 const std::vector<TiledFilter::SourceTiles>& sources, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocess) override;

    // The preprocessing result of the tile being rendered, for the uniform conversions; a
    // chain of passes run in one task hands each pass its own.
    const PreprocessDataPtr& renderedPreprocess() const { return _rendered; }

private:
    PreprocessDataPtr _rendered;
};

}  // namespace filtering
}  // namespace lumo
