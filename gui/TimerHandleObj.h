#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "common/libs/stdlib/util/Function.h"

namespace lumo::gui {

// The handle of one viewport timer. Its id is -1 once the timer fired, was stopped or its
// viewport went away.
class TimerHandleObj {
public:
    TimerHandleObj(int64_t id, const util::Function0<void>& cancel) : _id(id), _cancel(cancel) {}

    int64_t id() const { return _id.load(); }
    bool isActive() const { return id() != -1; }
    // Called by the timers with their mutex held: forgets the timer without stopping it.
    void deactivate();
    // Stops the timer, then forgets it.
    void cancel();

private:
    std::atomic<int64_t> _id;
    std::mutex _cancelMutex;  // the cancel callable is dropped and copied on different threads
    util::Function0<void> _cancel;
};

}  // namespace lumo::gui
