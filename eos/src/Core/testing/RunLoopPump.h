#pragma once

#include <chrono>

#include "eos/src/Core/RunLoop.h"

namespace lumo::eos::testing {

// Serves `loop` on the calling thread until `done` holds; false after `timeOut` (thirty seconds
// unless given).
template <class Predicate>
bool pumpUntil(RunLoop& loop, Predicate done,
               std::chrono::seconds timeOut = std::chrono::seconds(30)) {
    const auto limit = std::chrono::steady_clock::now() + timeOut;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        loop.runOnce(0.05);
    }
    return true;
}

}  // namespace lumo::eos::testing
