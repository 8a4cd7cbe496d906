#pragma once

#include <pthread.h>

namespace lumo {
namespace thread {

// Non-recursive lock. The lock value tells any thread whether the mutex is
// held (not by whom); the condition variable clears it while a holder waits.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();
    bool tryLock();
    bool locked() const;

    void setLockValue();
    void unsetLockValue();
    int getLockValue() const;

    pthread_mutex_t* native() { return _native; }

private:
    volatile int _lockValue;
    pthread_mutex_t* _native;
};

// Recursive lock. locked() reads a plain flag meant for the holder: after an
// inner unlock of a nested lock it answers false although the mutex is held.
class RecursiveMutex {
public:
    RecursiveMutex();
    ~RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock();
    void unlock();
    bool tryLock();
    bool locked() const { return _locked; }

private:
    bool _locked;
    pthread_mutex_t* _native;
};

template <typename M>
class ScopedLock {
public:
    explicit ScopedLock(M& mutex) : _mutex(mutex) { _mutex.lock(); }
    ~ScopedLock() { _mutex.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    M& mutex() { return _mutex; }

private:
    M& _mutex;
};

}  // namespace thread
}  // namespace lumo
