#pragma once

#include "common/libs/stdlib/thread/Atomic.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::util {

// The count block behind SharedPtr and WeakSharedPtr. The object lives while `_refCount` is
// above 0; the block lives while `_weakCount` is, and every strong reference holds one weak
// share, so the block outlives every moment at which a thread can still touch the strong count.
class SharedPtrCount {
public:
    explicit SharedPtrCount(const Function0<void>& releaser) : _releaser(releaser) {}
    SharedPtrCount(const SharedPtrCount&) = delete;
    SharedPtrCount& operator=(const SharedPtrCount&) = delete;

    void addRef() {
        thread::atomicIncrementAcquire(&_weakCount);
        thread::atomicIncrementAcquire(&_refCount);
    }

    // Destroys the object when the last strong reference goes. An exception from the releaser
    // propagates and leaves the block allocated.
    void releaseRef() {
        if (thread::atomicDecrementRelease(&_refCount) == 0) {
            runReleaser();
        }
        releaseWeakRef();
    }

    void addWeakRef() { thread::atomicIncrementAcquire(&_weakCount); }

    void releaseWeakRef() {
        if (thread::atomicDecrementRelease(&_weakCount) == 0) {
            destroy();
        }
    }

    // Takes a strong reference (and its weak share) unless the object is already gone.
    bool tryWeakLock();

    bool isReferenced() const { return thread::atomicLoad(&_refCount) > 0; }
    int referenceCount() const { return thread::atomicLoad(&_refCount); }

    static void addRef(SharedPtrCount* count) {
        if (count) {
            count->addRef();
        }
    }
    static void releaseRef(SharedPtrCount* count) {
        if (count) {
            count->releaseRef();
        }
    }
    static void addWeakRef(SharedPtrCount* count) {
        if (count) {
            count->addWeakRef();
        }
    }
    static void releaseWeakRef(SharedPtrCount* count) {
        if (count) {
            count->releaseWeakRef();
        }
    }

private:
    ~SharedPtrCount() = default;

    void runReleaser();
    void destroy();

    volatile int _refCount = 1;
    volatile int _weakCount = 1;
    Function0<void> _releaser;
};

}  // namespace lumo::util
