#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"

// What the filters that make direction images for the directional blur share: their result is
// float RGB of the size of their input, of which they read no pixel. The radius map of the
// bokeh blur is made the same way.
namespace lumo {
namespace filtering {

// The stored value of a direction component of 0; a component v is stored as c·v + c.
constexpr float kDirectionZero = 0.49803921580314636f;

// The image source of a filter whose tasks are `TaskT` and whose result, in format PF, is
// computed from its parameters alone. It asks for no input tile: the input only gives the size.
template <class TaskT, lumo::imaging::RawPixelFormat PF = lumo::imaging::PfRGB32F>
class SizeOnlySource : public CPUFilter::ImageSource {
public:
    SizeOnlySource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                   const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize)
        : CPUFilter::ImageSource(filter, size, inputs, tileSize, PF) {}

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<FilterTask>(
            new TaskT(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    lumo::math::Recti inputRect(const FilterDataPtr&, const std::vector<lumo::math::Vec2i>&,
                                uint32_t, const lumo::math::Recti&) override {
        return lumo::math::Recti();
    }
};

// The result image of such a filter over `inputs`.
template <class SourceT>
ImagePtr createSizeOnlyImage(GenericCPUFilter& filter, const std::vector<ImagePtr>& inputs) {
    SourceT* source =
        new SourceT(filter.holder(), filter.resultSize(inputs), inputs, filter.preferredTileSize());
    return lumo::imaging::Image::create(source->selfRef());
}

// Fills the tile `rect` of `result` with the stored components `vector(x, y, r, g)` gives for
// each pixel of the level, and 0 in the third channel.
template <class VectorAt>
void fillDirections(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                    const lumo::math::Recti& rect, VectorAt&& vector) {
    const auto out = result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->getDataTarget<lumo::imaging::PfRGB32F>();
    const int width = std::min(rect.width(), result->width());
    const int height = std::min(rect.height(), result->height());
    for (int y = 0; y < height; ++y) {
        float* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            vector(rect.mins.x + x, rect.mins.y + y, line[3 * x], line[3 * x + 1]);
            line[3 * x + 2] = 0.0f;
        }
    }
}

}  // namespace filtering
}  // namespace lumo
