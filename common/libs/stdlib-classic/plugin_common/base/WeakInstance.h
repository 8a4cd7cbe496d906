#pragma once

#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace plugin_common {

// The singletons' registration rule: a candidate that refers to a live object
// and is not the stored reference replaces it. Returns the stored reference.
// The stored reference is compared while locked: an expired one refers to
// nothing, even when a new object now lives at its old address.
template <typename T>
const util::WeakSharedPtr<T>& replaceIfLive(util::WeakSharedPtr<T>& stored,
                                            const util::WeakSharedPtr<T>& candidate) {
    const util::SharedPtr<T> live = candidate.lock();
    if (live && stored.lock() != live) {
        stored = candidate;
    }
    return stored;
}

}  // namespace plugin_common
}  // namespace lumo
