/*
 * Settles one size for the whole process at the first call of maxSupportedSize(): a provider
 * installed before that call is asked, and one installed later has no effect.
 */
#include "filtering/MaxSupportedSize.h"

#include <atomic>

namespace lumo {
namespace filtering {

using lumo::math::Vec2i;

namespace {

std::atomic<MaxSupportedSizeProvider> s_provider{nullptr};

}  // namespace

Vec2i FixedSupportedSize::get(MaxSupportedSizeProvider provider, const Vec2i& fallback) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    if (!_fixed) {
        // The provider writes into a local, so an answer of false leaves nothing it wrote in
        // _size.
        Vec2i size(0, 0);
        _size = provider && provider(size) ? size : fallback;
        _fixed = true;
    }
    return _size;
}

void setMaxSupportedSizeProvider(MaxSupportedSizeProvider provider) {
    s_provider = provider;
}

Vec2i defaultMaxSize() {
    static const Vec2i size(1024, 1024);
    return size;
}

Vec2i maxSupportedSize() {
    static FixedSupportedSize fixed;
    return fixed.get(s_provider.load(), defaultMaxSize());
}

}  // namespace filtering
}  // namespace lumo
