#pragma once

#include <cstdint>

#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// Runs one fixed task on the default thread pool a set delay after the last trigger, never two
// runs at once. A trigger during a run leads to one more run once it has ended; a maximum wait
// (0 or less: none) bounds how far a burst of triggers pushes a run back. `trigger` may be
// called from any thread, also from the task itself. The destructor cancels a pending run and
// waits for one in progress, except when it runs inside that run, which then ends on its own.
class DelayedExecutor {
public:
    // Microseconds of a monotonic clock.
    typedef util::Function0<int64_t> Clock;

    DelayedExecutor(const util::Function0<void>& task, int priority, double delay, double maxDelay);
    // The same on another pool and clock; an empty pool means the default one.
    DelayedExecutor(const util::Function0<void>& task, int priority, double delay, double maxDelay,
                    const util::SharedPtr<IThreadPool>& pool, const Clock& clock);
    ~DelayedExecutor();
    DelayedExecutor(const DelayedExecutor&) = delete;
    DelayedExecutor& operator=(const DelayedExecutor&) = delete;

    void trigger();

    struct State;

private:
    util::SharedPtr<State> _state;
};

}  // namespace lumo::thread
