#pragma once

namespace lumo {
namespace thread {

// 32-bit atomic operations with full barriers, as the reference counts and lock
// values of the classic foundation use them.

// Returns the incremented value.
inline int atomicIncrementAcquire(volatile int* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

// Returns the decremented value: 0 when the caller dropped the last count.
inline int atomicDecrementRelease(volatile int* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

// Replaces the value by replacement when it equals expected; returns the value
// found. With expected and replacement both 0 it is an atomic read.
inline int atomicCompareAndExchange(volatile int* value, int expected, int replacement) {
    __atomic_compare_exchange_n(value, &expected, replacement, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return expected;
}

// Stores the new value and returns the one it replaced.
inline int atomicExchange(volatile int* value, int newValue) {
    return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}

}  // namespace thread
}  // namespace lumo
