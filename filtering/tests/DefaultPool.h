#pragma once

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo {
namespace filtering {
namespace testing {

// Installs a default pool of `threads` workers; no image source may be alive.
inline void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
}

}  // namespace testing
}  // namespace filtering
}  // namespace lumo
