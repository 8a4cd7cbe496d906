/*
 * Keeps callbacks in a mutex-guarded list and calls them in list order. connect returns a closure
 * holding the slot's list iterator, which std::list keeps valid while other slots come and go.
 * emit works on copies and calls them after releasing the mutex, which disconnect needs too.
 */
#include "common/libs/stdlib-classic/util/Signal0.h"

#include <memory>
#include <vector>

namespace lumo {
namespace util {

namespace {

const std::size_t kStackSlots = 16;

}  // namespace

Function0<void> Signal0::connect(const Function0<void>& slot) {
    Slots::iterator position;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _slots.push_front(slot);
        position = _slots.begin();
    }
    // Copies of the connection share one flag, so the slot is removed once.
    auto connected = std::make_shared<bool>(true);
    // The closure holds a plain pointer to the signal, so it must not be called once the signal is
    // gone.
    return Function0<void>([this, position, connected] {
        if (*connected) {
            *connected = false;
            disconnect(position);
        }
    });
}

void Signal0::disconnect(Slots::iterator position) {
    std::lock_guard<std::mutex> lock(_mutex);
    _slots.erase(position);
}

// A slot removed during an emission may still run from its copy, and one added then waits for the
// next.
void Signal0::emit() const {
    // Copies taken under the lock; up to 16 of them need no heap array.
    Function0<void> onStack[kStackSlots];
    std::vector<Function0<void>> onHeap;
    Function0<void>* copies = onStack;
    std::size_t n = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        n = _slots.size();
        if (n == 0) {
            return;
        }
        if (n > kStackSlots) {
            onHeap.resize(n);
            copies = onHeap.data();
        }
        std::size_t i = 0;
        for (const Function0<void>& slot : _slots) {
            copies[i++] = slot;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Empty callables can be connected; calling one would throw.
        if (copies[i]) {
            copies[i]();
        }
    }
}

bool Signal0::empty() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _slots.empty();
}

void signalDebugEnable() {}

void signalDebugDisable() {}

bool isSignalDebugEnable() {
    return false;
}

}  // namespace util
}  // namespace lumo
