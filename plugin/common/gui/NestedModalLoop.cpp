#include "plugin/common/gui/NestedModalLoop.h"

#include "eos/src/Core/RunLoop.h"

namespace lumo::plugin_common {

NestedModalLoop::NestedModalLoop() : _loop(eos::RunLoop::current()) {}

void NestedModalLoop::run() {
    _running.exchange(1);
    // The pending stop is checked before every wait; a stop that comes during the wait wakes
    // the loop, so it is seen at the next check.
    while (!_stopPending.exchange(false)) {
        _loop.runOnce(-1.0);
    }
    _running.exchange(0);
}

void NestedModalLoop::stop() {
    _running.exchange(0);
    _stopPending.store(true);
    _loop.wakeUp();
}

int32_t NestedModalLoop::running() const {
    return _running.load();
}

}  // namespace lumo::plugin_common
