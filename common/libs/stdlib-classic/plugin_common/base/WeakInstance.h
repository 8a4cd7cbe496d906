#pragma once

#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace plugin_common {

// The singletons' registration rule: a candidate that refers to a live object
// and is not the stored reference replaces it. Returns the stored reference.
template <typename T>
const util::WeakSharedPtr<T>& replaceIfLive(util::WeakSharedPtr<T>& stored,
                                            const util::WeakSharedPtr<T>& candidate) {
    const util::SharedPtr<T> live = candidate.lock();
    if (live && !stored.refersTo(live.get())) {
        stored = candidate;
    }
    return stored;
}

}  // namespace plugin_common
}  // namespace lumo
