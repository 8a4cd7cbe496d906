#pragma once

#include <chrono>

#include "eos/src/Core/RunLoop.h"

namespace lumo::eos::testing {

// Serves `loop` on the calling thread until `done` holds; false after thirty seconds.
template <class Predicate>
bool pumpUntil(RunLoop& loop, Predicate done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        loop.runOnce(0.05);
    }
    return true;
}

}  // namespace lumo::eos::testing
