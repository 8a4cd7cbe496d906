#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "common/libs/stdlib-classic/util/Function.h"

namespace lumo {
namespace util {

// Two-argument callbacks, newest first, with the behaviour of Signal0: slots are copied
// under the lock (up to 16 without a heap array) and called outside it, so a slot may
// connect or disconnect on the same signal and several threads may emit at once.
template <typename A, typename B>
class Signal2 {
public:
    typedef Function2<void, A, B> Slot;

    Signal2() = default;
    Signal2(const Signal2&) = delete;
    Signal2& operator=(const Signal2&) = delete;

    // Calling the returned connection removes the slot again.
    Function0<void> connect(const Slot& slot) {
        typename Slots::iterator position;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _slots.push_front(slot);
            position = _slots.begin();
        }
        auto connected = std::make_shared<bool>(true);
        return Function0<void>([this, position, connected] {
            if (*connected) {
                *connected = false;
                std::lock_guard<std::mutex> lock(_mutex);
                _slots.erase(position);
            }
        });
    }

    // A slot that throws ends the emission; the exception reaches the caller.
    void emit(A a, B b) const {
        Slot onStack[kStackSlots];
        std::vector<Slot> onHeap;
        Slot* copies = onStack;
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
            for (const Slot& slot : _slots) {
                copies[i++] = slot;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (copies[i]) {
                copies[i](a, b);
            }
        }
    }

    bool empty() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _slots.empty();
    }

private:
    typedef std::list<Slot> Slots;
    static const std::size_t kStackSlots = 16;

    mutable std::mutex _mutex;
    Slots _slots;
};

}  // namespace util
}  // namespace lumo
