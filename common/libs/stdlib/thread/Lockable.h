#pragma once

#include <cstdint>

#include "common/libs/stdlib/thread/Atomic.h"
#include "common/libs/stdlib/thread/SharedMutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

// Owns an object behind a reader/writer lock. writeLock() and readLock() hand out the object in
// a SharedPtr that holds the lock until its last copy goes; releasing a write lock then calls
// the write-unlock callback, outside the lock. lockCount() counts the holders and the waiters.
// The holder must outlive every lock it handed out.
template <class T>
class Lockable {
public:
    // Takes ownership of `object`.
    Lockable(T* object, const lumo::util::Function0<void>& writeUnlocked)
        : _object(object), _writeUnlocked(writeUnlocked) {}
    ~Lockable() { delete _object; }
    Lockable(const Lockable&) = delete;
    Lockable& operator=(const Lockable&) = delete;

    lumo::util::SharedPtr<T> writeLock() {
        atomicIncrementAcquire(&_lockCount);
        auto* lock = new SharedMutex::WriteLock(_mutex);
        Lockable* self = this;
        return handOut(lumo::util::Function0<void>([self, lock] {
            atomicDecrementRelease(&self->_lockCount);
            delete lock;
            if (self->_writeUnlocked) {
                self->_writeUnlocked();
            }
        }));
    }

    lumo::util::SharedPtr<T> readLock() {
        atomicIncrementAcquire(&_lockCount);
        auto* lock = new SharedMutex::ReadLock(_mutex);
        Lockable* self = this;
        return handOut(lumo::util::Function0<void>([self, lock] {
            atomicDecrementRelease(&self->_lockCount);
            delete lock;
        }));
    }

    T* unsafeGet() const { return _object; }
    int32_t lockCount() const { return atomicLoad(&_lockCount); }

private:
    lumo::util::SharedPtr<T> handOut(const lumo::util::Function0<void>& release) {
        auto* count = new lumo::util::SharedPtrCount(release);
        lumo::util::SharedPtr<T> locked(_object, count);
        // The block's own first reference; `locked` holds one of its own.
        count->releaseRef();
        return locked;
    }

    SharedMutex _mutex;
    T* _object;
    lumo::util::Function0<void> _writeUnlocked;
    volatile int32_t _lockCount = 0;
};

}  // namespace lumo::thread
