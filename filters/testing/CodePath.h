#pragma once

#include "common/libs/stdlib/math/IntrinsicsSupport.h"

namespace lumo {
namespace filtering {
namespace kit {

// The kernels a CPU filter runs while it lives: the plain ones, or the vector ones the
// processor offers. The processor's own choice is back when it goes.
class ForcedCodePath {
public:
    enum Path { Plain, Simd };

    explicit ForcedCodePath(Path path) {
        lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(path == Plain ? 0 : -1);
    }
    ~ForcedCodePath() { lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1); }

    ForcedCodePath(const ForcedCodePath&) = delete;
    ForcedCodePath& operator=(const ForcedCodePath&) = delete;
};

}  // namespace kit
}  // namespace filtering
}  // namespace lumo
