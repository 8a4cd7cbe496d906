#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "common/libs/stdlib/util/Function.h"

namespace lumo::thread {
class DelayedExecutor;
}

namespace lumo::gui {

// Keeps the display from blanking while enabled: the screen saver is suspended and, every
// period, its idle timer reset, on a worker of the default thread pool. The flag is read
// across threads; the destructor cancels a pending round and waits for a running one, then
// lifts the suspension.
class KeepAwake {
public:
    // `apply` receives the wanted state once per round and when the state changes.
    using Apply = util::Function1<void, bool>;

    static constexpr double kPeriodSeconds = 30.0;

    // Over the X screen saver extension, on a display connection of its own.
    static std::unique_ptr<KeepAwake> createForDisplay();

    KeepAwake(const Apply& apply, double periodSeconds);
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    void setEnabled(bool enabled);
    bool enabled() const { return _enabled.load(); }

private:
    void round();

    Apply _apply;
    std::atomic<bool> _enabled{false};
    std::mutex _applyMutex;
    std::unique_ptr<thread::DelayedExecutor> _executor;
};

}  // namespace lumo::gui
