#pragma once

#include <atomic>
#include <thread>

namespace lumo::thread {

// A lock for sections of a few dozen instructions that many threads enter at once: waiting
// costs no system call. A waiter that has spun for a while yields its processor, so that a
// holder that was preempted can finish.
class SpinLock {
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void lock() {
        for (unsigned spins = 0; _locked.exchange(true, std::memory_order_acquire);) {
            while (_locked.load(std::memory_order_relaxed)) {
                if (++spins % 128 == 0) {
                    std::this_thread::yield();
                } else {
#if defined(__x86_64__) || defined(__i386__)
                    __builtin_ia32_pause();
#endif
                }
            }
        }
    }

    void unlock() { _locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> _locked{false};
};

}  // namespace lumo::thread
