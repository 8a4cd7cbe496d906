/*
 * Prepares and runs one line pass of the image scaling. The constructor allocates the table and
 * both lines and fills the table. A caller then loads sourceLine, calls interpolate(), which sends
 * the pass to the SSE2 or the plain kernel, and reads destinationLine.
 */
#include "filters/LinearPass.h"

#include <cstddef>
#include <cstring>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/memory/Memory.h"

namespace lumo {
namespace filtering {

namespace {

template <typename T>
T* allocate(size_t count) {
    // Rounds up to whole 32-byte blocks: three floats, 12 bytes, take 32. A count of 0 still gets
    // a block.
    const size_t bytes = (count * sizeof(T) + 31) / 32 * 32;
    void* block = lumo::memory::allocAligned(bytes ? bytes : 32, 32);
    std::memset(block, 0, bytes ? bytes : 32);
    return static_cast<T*>(block);
}

bool sse2Path() {
    static const bool sse2 = lumo::math::IntrinsicsSupport::getInstance()->useSse2();
    return sse2;
}

}  // namespace

LinearPass::LinearPass(int n, int m) : _n(n), _m(m) {
    const size_t sources = n > 0 ? static_cast<size_t>(n) : 0;
    const size_t destinations = m > 0 ? static_cast<size_t>(m) : 0;
    try {
        left = allocate<int32_t>(destinations);
        right = allocate<int32_t>(destinations);
        leftWeight = allocate<float>(destinations);
        rightWeight = allocate<float>(destinations);
        sourceLine = allocate<float>(4 * sources);
        destinationLine = allocate<float>(4 * destinations);
    } catch (...) {
        // A throwing constructor runs no destructor, so the blocks already made are freed here;
        // the others are still null and are skipped.
        release();
        throw;
    }
    computeLinearWeights(*this);
}

LinearPass::~LinearPass() {
    release();
}

void LinearPass::release() {
    for (void* block : {static_cast<void*>(left), static_cast<void*>(right),
                        static_cast<void*>(leftWeight), static_cast<void*>(rightWeight),
                        static_cast<void*>(sourceLine), static_cast<void*>(destinationLine)}) {
        if (block) {
            lumo::memory::freeAligned(block);
        }
    }
    left = right = nullptr;
    leftWeight = rightWeight = sourceLine = destinationLine = nullptr;
}

void LinearPass::interpolate() {
    if (sse2Path()) {
        interpolateLineSse2(*this);
    } else {
        interpolateLinePlain(*this);
    }
}

void computeLinearWeights(LinearPass& pass) {
    const int n = pass.sourceLength();
    const int m = pass.destinationLength();
    for (int i = 0; i < m; ++i) {
        const float c =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(n) / static_cast<float>(m);
        int l = static_cast<int>(c - 0.5f);
        int r = static_cast<int>(c + 0.5f);
        l = l < 0 ? 0 : l;
        r = r > n - 1 ? n - 1 : r;
        pass.left[i] = l;
        pass.right[i] = r;
        // Beyond the outermost centres both indices meet and the formulas below would add up to 0,
        // so each weight is a half. From 2 to 4 pixels, i = 0 gives c = 0.25 and pixel 0 twice; i
        // = 1 gives c = 0.75 and weights 0.75 and 0.25.
        if (l == r) {
            pass.leftWeight[i] = 0.5f;
            pass.rightWeight[i] = 0.5f;
        } else {
            pass.leftWeight[i] = (static_cast<float>(r) + 0.5f) - c;
            pass.rightWeight[i] = (c - static_cast<float>(l)) - 0.5f;
        }
    }
}

}  // namespace filtering
}  // namespace lumo
