/*
 * Keeps the two counters behind shared and weak pointers and decides when the object and the block
 * go. A strong reference counts in both _refCount and _weakCount, a weak one in _weakCount alone,
 * so two strong and one weak give 2 and 3.
 */
#include "common/libs/stdlib-classic/util/SharedPtrCount.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/thread/Atomic.h"

namespace lumo {
namespace util {

SharedPtrCount::SharedPtrCount(const Function0<void>& releaser)
    : _refCount(1), _weakCount(1), _releaser(releaser) {}

int SharedPtrCount::addRef() {
    // _weakCount rises first here and falls last in releaseRef, so it never drops below _refCount.
    thread::atomicIncrementAcquire(&_weakCount);
    return thread::atomicIncrementAcquire(&_refCount);
}

int SharedPtrCount::addRef(SharedPtrCount* count) {
    return count ? count->addRef() : 0;
}

void SharedPtrCount::addWeakRef() {
    thread::atomicIncrementAcquire(&_weakCount);
}

void SharedPtrCount::addWeakRef(SharedPtrCount* count) {
    if (count) {
        count->addWeakRef();
    }
}

void SharedPtrCount::releaseRef() {
    if (thread::atomicDecrementRelease(&_refCount) == 0) {
        // Nothing in the block refers to the object while it is destroyed.
        Function0<void> releaser = _releaser;
        _releaser = Function0<void>();
        releaser();
    }
    // This reference's share of _weakCount is given up only now, so the block outlives the
    // releaser even if the object's destructor drops the last weak pointer.
    destroyIfUnused();
}

void SharedPtrCount::releaseRef(SharedPtrCount* count) {
    if (count) {
        count->releaseRef();
    }
}

void SharedPtrCount::releaseWeakRef() {
    destroyIfUnused();
}

void SharedPtrCount::releaseWeakRef(SharedPtrCount* count) {
    if (count) {
        count->releaseWeakRef();
    }
}

void SharedPtrCount::destroyIfUnused() {
    if (thread::atomicDecrementRelease(&_weakCount) == 0) {
        LUMO_ASSERT(!_refCount);
        delete this;
    }
}

bool SharedPtrCount::tryWeakLock() {
    thread::atomicIncrementAcquire(&_weakCount);
    // Retries when another thread changes the count in between, and never raises it from zero, so
    // a dead object is not revived.
    for (int seen = refCount(); seen != 0; seen = refCount()) {
        if (thread::atomicCompareAndExchange(&_refCount, seen, seen + 1) == seen) {
            return true;
        }
    }
    destroyIfUnused();
    return false;
}

bool SharedPtrCount::isReferenced() const {
    return refCount() >= 1;
}

int SharedPtrCount::refCount() const {
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    return thread::atomicCompareAndExchange(const_cast<volatile int*>(&_refCount), 0, 0);
}

int SharedPtrCount::weakCount() const {
    return thread::atomicCompareAndExchange(const_cast<volatile int*>(&_weakCount), 0, 0);
}

void register_shared_ptr(const void*, const void*, const std::type_info*) {}

void unregister_shared_ptr(const void*, const void*) {}

}  // namespace util
}  // namespace lumo
