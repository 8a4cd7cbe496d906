#pragma once

#include <atomic>
#include <cstdint>

namespace lumo::eos {
class RunLoop;
}

namespace lumo::plugin_common {

// Keeps the GUI thread's run loop serving events until `stop`. A stop that arrives before
// `run` (a task that finished before its dialog got to wait) is kept and ends the next `run`
// of this loop at once, so that run never waits for a stop that already came; other loops and
// other dialogs are not affected. `stop` may come from any thread.
class NestedModalLoop {
public:
    // Serves the run loop of the constructing thread.
    NestedModalLoop();
    NestedModalLoop(const NestedModalLoop&) = delete;
    NestedModalLoop& operator=(const NestedModalLoop&) = delete;

    void run();
    void stop();
    // 1 after construction and while `run` waits; 0 once stopped.
    int32_t running() const;

private:
    eos::RunLoop& _loop;
    std::atomic<int32_t> _running{1};
    std::atomic<bool> _stopPending{false};
};

}  // namespace lumo::plugin_common
