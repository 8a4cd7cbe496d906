#pragma once

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo {
namespace testkit {

// Installs a default pool of `threads` workers (0: the default size) with a fresh job
// dispatcher; no image source may be alive.
inline void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
}

}  // namespace testkit
}  // namespace lumo
