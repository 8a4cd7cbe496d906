/*
 * Wraps a normal and a recursive pthread mutex, each allocated on the heap and freed by its
 * owner's destructor. Mutex also keeps an atomic lock value beside the native mutex, so that
 * locked() can be asked without taking the lock.
 */
#include "common/libs/stdlib-classic/thread/Mutex.h"

#include "common/libs/stdlib-classic/thread/Atomic.h"

namespace lumo {
namespace thread {

namespace {

pthread_mutex_t* newNativeMutex(int type) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, type);
    pthread_mutex_t* native = new pthread_mutex_t;
    pthread_mutex_init(native, &attributes);
    pthread_mutexattr_destroy(&attributes);
    return native;
}

void deleteNativeMutex(pthread_mutex_t* native) {
    pthread_mutex_destroy(native);
    delete native;
}

}  // namespace

// With the normal type, a thread that locks again while holding the mutex deadlocks.
Mutex::Mutex() : _lockValue(0), _native(newNativeMutex(PTHREAD_MUTEX_NORMAL)) {}

Mutex::~Mutex() {
    deleteNativeMutex(_native);
}

void Mutex::lock() {
    pthread_mutex_lock(_native);
    setLockValue();
}

void Mutex::unlock() {
    // Cleared while the native mutex is still held; afterwards another thread might already have
    // set the value, and this would erase it.
    unsetLockValue();
    pthread_mutex_unlock(_native);
}

bool Mutex::tryLock() {
    if (pthread_mutex_trylock(_native) != 0) {
        return false;
    }
    setLockValue();
    return true;
}

// Tells whether some thread holds the mutex, not which one, and the answer may be outdated on
// return.
bool Mutex::locked() const {
    return getLockValue() != 0;
}

void Mutex::setLockValue() {
    atomicExchange(&_lockValue, 1);
}

void Mutex::unsetLockValue() {
    atomicCompareAndExchange(&_lockValue, 1, 0);
}

int Mutex::getLockValue() const {
    // The exchange needs a non-const pointer, but swapping 0 for 0 leaves the value unchanged.
    return atomicCompareAndExchange(const_cast<volatile int*>(&_lockValue), 0, 0);
}

RecursiveMutex::RecursiveMutex()
    : _locked(false), _native(newNativeMutex(PTHREAD_MUTEX_RECURSIVE)) {}

RecursiveMutex::~RecursiveMutex() {
    deleteNativeMutex(_native);
}

void RecursiveMutex::lock() {
    pthread_mutex_lock(_native);
    _locked = true;
}

void RecursiveMutex::unlock() {
    _locked = false;
    pthread_mutex_unlock(_native);
}

bool RecursiveMutex::tryLock() {
    if (pthread_mutex_trylock(_native) != 0) {
        return false;
    }
    _locked = true;
    return true;
}

}  // namespace thread
}  // namespace lumo
