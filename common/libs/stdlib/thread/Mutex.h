#pragma once

#include <pthread.h>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::thread {

// A POSIX mutex (adaptive: a contended lock spins briefly before sleeping; not recursive, no
// error checking).
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() { pthread_mutex_lock(_mutex); }
    void unlock() { pthread_mutex_unlock(_mutex); }
    bool tryLock() { return pthread_mutex_trylock(_mutex) == 0; }

    pthread_mutex_t* native() { return _mutex; }

private:
    pthread_mutex_t* _mutex;
};

// Holds a mutex for its lifetime; it can also start unlocked and lock later.
template <class M>
class ScopedLock {
public:
    explicit ScopedLock(M& mutex) : _mutex(&mutex) { lock(); }
    ScopedLock(M& mutex, bool lockNow) : _mutex(&mutex) {
        if (lockNow) {
            lock();
        }
    }
    ~ScopedLock() {
        if (_locked) {
            _mutex->unlock();
        }
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    // Misuse is reported and ignored: locking twice would deadlock, unlocking a mutex that is
    // not held is undefined.
    void lock() {
        if (_locked) {
            LUMO_FAIL("!_locked");
            return;
        }
        _mutex->lock();
        _locked = true;
    }

    void unlock() {
        if (!_locked) {
            LUMO_FAIL("_locked");
            return;
        }
        _mutex->unlock();
        _locked = false;
    }

    bool tryLock() {
        if (_locked) {
            LUMO_FAIL("!_locked");
            return false;
        }
        if (!_mutex->tryLock()) {
            return false;
        }
        _locked = true;
        return true;
    }

    bool locked() const { return _locked; }
    M* mutex() const { return _mutex; }

private:
    M* _mutex;
    bool _locked = false;
};

}  // namespace lumo::thread
