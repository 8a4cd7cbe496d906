#pragma once

#include <cstdint>

#include "common/libs/stdlib/icc/ColorCube.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ShapedColorCube.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace icc {

// Converts a rectangle of an image into an equally sized rectangle of another through a
// colour cube. Integer samples are read as value / maximum and written rounded; float samples
// pass as they are; a fourth channel is copied unchanged. Both rectangles must lie inside
// their images and have the same size, otherwise lumo::Exception is thrown and nothing is
// written. Calls on distinct destination rectangles may run on many threads at once.
class Transform {
public:
    template <typename T, int N>
    using Image = util::SharedPtr<imaging::ImageData<T, N>>;

    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 3>& output);
    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 4>& output);
    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 3>& output);
    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 4>& output);
    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 3>& input, const math::Recti& output_rect,
                      const Image<float, 3>& output);
    static void apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 4>& input, const math::Recti& output_rect,
                      const Image<float, 4>& output);
    // The same between the shaped cube's curves.
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 3>& output);
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 4>& output);
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 3>& output);
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 4>& output);
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 3>& input, const math::Recti& output_rect,
                      const Image<float, 3>& output);
    static void apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 4>& input, const math::Recti& output_rect,
                      const Image<float, 4>& output);
};

}  // namespace icc
}  // namespace lumo
