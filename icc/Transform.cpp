/*
 * Runs image rectangles through a colour cube, pixel by pixel, for 8-bit, 16-bit and float samples
 * with three or four channels. The public overloads wrap their cube in a small adapter, so one
 * template body serves plain and shaped cubes alike. That body checks both rectangles before
 * anything is written, builds a row converter once, then feeds it row by row and carries over a
 * fourth channel. On the way a sample becomes a float, is shaped, interpolated in the cube,
 * unshaped and stored in its own type again. Working state lives for one call only, and the cube
 * is reached through const references.
 */
#include "icc/Transform.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "common/libs/stdlib/util/Exception.h"
#include "icc/Check.h"
#include "icc/CurveTables.h"

namespace lumo {
namespace icc {

namespace {

// Integers are divided by the largest value of their type, so the 8-bit sample 51 becomes 51 / 255
// = 0.2 and a full sample becomes exactly 1. Floats are not scaled or limited here.
template <typename T>
float readSample(T value) {
    if constexpr (std::is_floating_point<T>::value) {
        return value;
    } else {
        return float(value) / float(std::numeric_limits<T>::max());
    }
}

template <typename T>
T writeSample(float value) {
    if constexpr (std::is_floating_point<T>::value) {
        return value;
    } else {
        const float maximum = float(std::numeric_limits<T>::max());
        // The cast truncates, so adding 0.5 rounds to nearest: with 8 bits, 0.5 gives 127.5 + 0.5
        // = 128, and 1.0 gives 255.5, stored as 255. The clamp must come before the cast, because
        // converting a float outside the range of T to an integer is undefined.
        return T(clampUnit(value) * maximum + 0.5f);
    }
}

// A plain cube, seen as a shaped one with identity curves.
class PlainCube {
public:
    explicit PlainCube(const ColorCube& cube) : _cube(cube) {}
    const ColorCube& cube() const { return _cube; }
    float shapeInput(int, float value) const { return value; }
    float unshapeOutput(int, float value) const { return value; }

private:
    const ColorCube& _cube;
};

// Offers the same members as PlainCube, so the row converter needs no branch on the kind of cube.
// It keeps a reference, so the shaped cube must outlive it.
class ShapedCube {
public:
    explicit ShapedCube(const ShapedColorCube& cube) : _shaped(cube) {}
    const ColorCube& cube() const { return _shaped.cube(); }
    float shapeInput(int channel, float value) const { return _shaped.shapeInput(channel, value); }
    float unshapeOutput(int channel, float value) const {
        return _shaped.unshapeOutput(channel, value);
    }

private:
    const ShapedColorCube& _shaped;
};

// Converts one row through the cube and its curves. For 8-bit samples the position of each of
// the 256 values on each axis is found once per call; the interpolation is the same as for a
// single point.
template <typename T, int N, class Cube>
class RowConverter {
public:
    // Stores 3 * 256 = 768 positions with the input curve already applied, which takes shaping and
    // locating out of the pixel loop for 8-bit images. The positions belong to this cube's lattice
    // and curves, so a converter cannot serve another cube.
    explicit RowConverter(const Cube& cube) : _cube(cube) {
        if constexpr (std::is_same<T, uint8_t>::value) {
            for (int axis = 0; axis < 3; ++axis) {
                for (int v = 0; v < 256; ++v) {
                    _positions[axis][v] =
                        cube.cube().locate(axis, cube.shapeInput(axis, readSample(uint8_t(v))));
                }
            }
        }
    }

    // Steps by N samples per pixel but handles only the first three; a fourth channel is left for
    // applyCube to copy.
    void operator()(const T* in, T* out, int width) const {
        const ColorCube& cube = _cube.cube();
        math::Vec3f rgb;
        for (int x = 0; x < width; ++x, in += N, out += N) {
            if constexpr (std::is_same<T, uint8_t>::value) {
                cube.interpolate(rgb, _positions[0][in[0]], _positions[1][in[1]],
                                 _positions[2][in[2]]);
            } else {
                cube.interpolate(rgb, math::Vec3f(_cube.shapeInput(0, readSample(in[0])),
                                                  _cube.shapeInput(1, readSample(in[1])),
                                                  _cube.shapeInput(2, readSample(in[2]))));
            }
            // The input pixel has been fully consumed into rgb by now, so these writes cannot
            // disturb it even when in and out point at the same pixel.
            out[0] = writeSample<T>(_cube.unshapeOutput(0, rgb[0]));
            out[1] = writeSample<T>(_cube.unshapeOutput(1, rgb[1]));
            out[2] = writeSample<T>(_cube.unshapeOutput(2, rgb[2]));
        }
    }

private:
    // Stands in for the tables when T is not uint8_t, so 16-bit and float converters do not carry
    // 768 unused positions. The `if constexpr` branches keep the indexing from being compiled for
    // them.
    struct NoPositions {};
    using Positions = typename std::conditional<std::is_same<T, uint8_t>::value,
                                                ColorCube::AxisPosition[3][256], NoPositions>::type;

    const Cube& _cube;
    Positions _positions;
};

// Throws unless the rectangles agree in size and each lies inside its image. applyCube relies on
// this: it takes width and height from the input rectangle alone and does no bounds checks of its
// own.
template <typename T, int N>
void checkRectangles(const math::Recti& input_rect, const Transform::Image<T, N>& input,
                     const math::Recti& output_rect, const Transform::Image<T, N>& output) {
    if (!ICC_CHECK(input_rect.height() == output_rect.height()) ||
        !ICC_CHECK(input_rect.width() == output_rect.width())) {
        throw Exception("colour transform rectangles differ in size");
    }
    // The null test has to stay first; the short-circuiting || keeps the later terms from
    // dereferencing a missing image.
    if (!ICC_CHECK(input && output) ||
        !ICC_CHECK(
            math::Recti(math::Vec2i(input->width(), input->height())).contains(input_rect)) ||
        !ICC_CHECK(
            math::Recti(math::Vec2i(output->width(), output->height())).contains(output_rect))) {
        throw Exception("colour transform rectangle outside its image");
    }
}

template <typename T, int N, class Cube>
void applyCube(const Cube& cube, const math::Recti& input_rect, const Transform::Image<T, N>& input,
               const math::Recti& output_rect, const Transform::Image<T, N>& output) {
    // Runs before the test for an empty rectangle, so mismatched sizes throw even when there would
    // be nothing to convert.
    checkRectangles(input_rect, input, output_rect, output);
    const int width = input_rect.width();
    const int height = input_rect.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // Built once outside the loop, since for 8-bit samples its constructor fills the position
    // tables.
    const RowConverter<T, N, Cube> convertRow(cube);
    for (int y = 0; y < height; ++y) {
        // The offset counts samples, not bytes: a rectangle starting at x = 10 in a four-channel
        // image begins 40 samples into the line.
        const T* in = input->line(input_rect.mins.y + y) + size_t(input_rect.mins.x) * N;
        T* out = output->line(output_rect.mins.y + y) + size_t(output_rect.mins.x) * N;
        convertRow(in, out, width);
        if constexpr (N == 4) {
            for (int x = 0; x < width; ++x) {
                // Copies the sample's bytes directly, so the fourth channel keeps its exact value
                // with no scaling, curve or rounding.
                std::memcpy(out + 4 * x + 3, in + 4 * x + 3, sizeof(T));
            }
        }
    }
}

}  // namespace

// The adapter is a temporary that lives until applyCube returns, which is long enough for the
// converter's reference to it. Sample type and channel count are deduced from the image arguments.
void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 3>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 4>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

// 16-bit samples have no position tables; each pixel is located in the cube on its own.
void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 3>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 4>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 3>& input, const math::Recti& output_rect,
                      const Image<float, 3>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

// Float results are stored as the interpolation yields them, without clamping or rounding.
void Transform::apply(const ColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 4>& input, const math::Recti& output_rect,
                      const Image<float, 4>& output) {
    applyCube(PlainCube(cube), input_rect, input, output_rect, output);
}

// The input curves are folded into the 8-bit position tables, while the output curves are
// evaluated for each converted pixel.
void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 3>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint8_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint8_t, 4>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 3>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 3>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<uint16_t, 4>& input, const math::Recti& output_rect,
                      const Image<uint16_t, 4>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

// Unlike the plain float overloads, a side that has curves clamps its values into 0..1, so float
// samples beyond that range are cut off there.
void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 3>& input, const math::Recti& output_rect,
                      const Image<float, 3>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

void Transform::apply(const ShapedColorCube& cube, const math::Recti& input_rect,
                      const Image<float, 4>& input, const math::Recti& output_rect,
                      const Image<float, 4>& output) {
    applyCube(ShapedCube(cube), input_rect, input, output_rect, output);
}

}  // namespace icc
}  // namespace lumo
