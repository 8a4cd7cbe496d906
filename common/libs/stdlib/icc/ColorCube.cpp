/*
 * Checks the lattice size, then sets the stride of each axis and allocates the entries.
 */
#include "common/libs/stdlib/icc/ColorCube.h"

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::icc {

ColorCube::ColorCube(const math::GenVec<int, 3>& size) : _size(size) {
    if (!(size[0] >= 2 && size[1] >= 2 && size[2] >= 2)) {
        throw Exception("size[0] >= 2 && size[1] >= 2 && size[2] >= 2");
    }
    if (!(size[0] <= 256 && size[1] <= 256 && size[2] <= 256)) {
        throw Exception("size[0] <= 256 && size[1] <= 256 && size[2] <= 256");
    }
    // Sizes 2, 3, 4 give strides 12, 4, 1 and 24 entries; entry (1, 2, 3) lies at 12 + 8 + 3 = 23,
    // the last one.
    _strides[0] = size[1] * size[2];
    _strides[1] = size[2];
    _strides[2] = 1;
    _entries.resize(size_t(size[0]) * size[1] * size[2]);
}

}  // namespace lumo::icc
