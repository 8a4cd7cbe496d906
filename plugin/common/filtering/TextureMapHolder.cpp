/*
 * Keeps one process-wide holder in an atomic raw pointer without owning it; readers get null
 * before installation and after null is installed.
 */
#include "plugin/common/filtering/TextureMapHolder.h"

#include <atomic>

namespace lumo {
namespace plugin_common {

namespace {

std::atomic<TextureMapHolder*>& holderSlot() {
    static std::atomic<TextureMapHolder*> slot{nullptr};
    return slot;
}

}  // namespace

void TextureMapHolder::install(TextureMapHolder* holder) {
    holderSlot() = holder;
}

TextureMapHolder* TextureMapHolder::installed() {
    return holderSlot();
}

}  // namespace plugin_common
}  // namespace lumo
