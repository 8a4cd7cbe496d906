/*
 * Fills a colour cube by listing all its lattice points, converting them in one engine call and
 * copying the results back. The listing and the copying must walk the axes in the same order, as
 * only the position ties a result to its point.
 */
#include "icc/CreateColorCube.h"

#include <vector>

#include "icc/Check.h"
#include "icc/TransformEngine.h"

namespace lumo {
namespace icc {

std::unique_ptr<ColorCube> createColorCube(const ColorProfile::Ptr& from,
                                           const ColorProfile::Ptr& to,
                                           const math::GenVec<int, 3>& dimensions) {
    // A dimension of at least 2 also keeps the divisors d0 - 1, d1 - 1 and d2 - 1 above zero.
    if (!ICC_CHECK(from && to) || !ICC_CHECK(dimensions[0] > 1) || !ICC_CHECK(dimensions[1] > 1) ||
        !ICC_CHECK(dimensions[2] > 1)) {
        return nullptr;
    }
    // Built before the buffers, so a size above 256 throws before any large allocation.
    auto cube = std::make_unique<ColorCube>(dimensions);
    const int d0 = dimensions[0];
    const int d1 = dimensions[1];
    const int d2 = dimensions[2];
    // The leading size_t makes the whole product wide.
    const size_t floats = size_t(d0) * d1 * d2 * 3;
    std::vector<float> lattice(floats);
    std::vector<float> converted(floats);
    // The third axis varies fastest; three points on an axis give 0, 0.5 and 1.
    float* at = lattice.data();
    for (int i = 0; i < d0; ++i) {
        for (int j = 0; j < d1; ++j) {
            for (int k = 0; k < d2; ++k) {
                *at++ = float(i) / float(d0 - 1);
                *at++ = float(j) / float(d1 - 1);
                *at++ = float(k) / float(d2 - 1);
            }
        }
    }
    // Results are read through the returned pointer, and null means the conversion failed.
    const float* result =
        transformPixels(from->parsed(), to->parsed(), lattice.data(), converted.data(), floats);
    if (!result) {
        return nullptr;
    }
    for (int i = 0; i < d0; ++i) {
        for (int j = 0; j < d1; ++j) {
            for (int k = 0; k < d2; ++k) {
                cube->entry(i, j, k) = math::Vec3f(result[0], result[1], result[2]);
                result += 3;
            }
        }
    }
    return cube;
}

}  // namespace icc
}  // namespace lumo
