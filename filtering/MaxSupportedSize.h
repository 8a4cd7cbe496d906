#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo {
namespace filtering {

// Answers the largest size the renderer accepts for one texture, or false when there is no
// renderer. The GPU layer installs one when it loads its renderer; filtering cannot ask the GPU
// layer itself.
using MaxSupportedSizeProvider = bool (*)(lumo::math::Vec2i& size);

// A size fixed at its first use: the provider's answer when it has one then, else the default
// maximum size. Later changes of the provider do not change it.
class FixedSupportedSize {
public:
    lumo::math::Vec2i get(MaxSupportedSizeProvider provider, const lumo::math::Vec2i& fallback);

private:
    lumo::thread::Mutex _mutex;
    bool _fixed = false;
    lumo::math::Vec2i _size{0, 0};
};

void setMaxSupportedSizeProvider(MaxSupportedSizeProvider provider);
// 1024 x 1024, fixed at its first use.
lumo::math::Vec2i defaultMaxSize();
// The largest input region one tiled-filter task may read from one source, for the rest of the
// process.
lumo::math::Vec2i maxSupportedSize();

}  // namespace filtering
}  // namespace lumo
