#pragma once

// 32-bit atomics on plain ints. Every operation is a single read-modify-write with a full
// barrier, so counters shared between threads need no lock.

namespace lumo::thread {

inline int atomicAdd(volatile int* p, int v) {
    return __atomic_add_fetch(p, v, __ATOMIC_SEQ_CST);
}

inline int atomicIncrementAcquire(volatile int* p) {
    return atomicAdd(p, 1);
}

inline int atomicDecrementRelease(volatile int* p) {
    return atomicAdd(p, -1);
}

inline int atomicAnd(volatile int* p, int mask) {
    return __atomic_and_fetch(p, mask, __ATOMIC_SEQ_CST);
}

inline int atomicOr(volatile int* p, int mask) {
    return __atomic_or_fetch(p, mask, __ATOMIC_SEQ_CST);
}

inline int atomicLoad(const volatile int* p) {
    return __atomic_load_n(p, __ATOMIC_SEQ_CST);
}

// Returns the previous value.
inline int atomicExchange(volatile int* p, int v) {
    return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST);
}

// Stores `desired` when the value equals `expected`. The result equals `expected` exactly when
// this call stored `desired`; otherwise it is the value found, which then differs from `expected`.
inline int atomicCompareAndExchange(volatile int* p, int expected, int desired) {
    int found = expected;
    __atomic_compare_exchange_n(p, &found, desired, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return found;
}

class AtomicCounter {
public:
    AtomicCounter() = default;
    explicit AtomicCounter(int value) : _value(value) {}

    int inc() { return atomicIncrementAcquire(&_value); }
    int dec() { return atomicDecrementRelease(&_value); }
    operator int() const { return atomicLoad(&_value); }

private:
    volatile int _value = 0;
};

}  // namespace lumo::thread
