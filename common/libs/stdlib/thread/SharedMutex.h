#pragma once

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::thread {

// Reader/writer lock. A writer holds `_writerGate` for its whole exclusive section, a reader only
// while it registers; while a writer holds or waits for the gate no new reader enters, and the
// writer runs once the readers inside have left. Lock order: gate before counter mutex. Misuse of
// a lock object (locking it twice, unlocking it while not locked) is reported and ignored, so the
// reader counts stay balanced and writers are not shut out for good.
class SharedMutex {
public:
    SharedMutex() = default;
    SharedMutex(const SharedMutex&) = delete;
    SharedMutex& operator=(const SharedMutex&) = delete;

    class ReadLock;
    class DeferredReadLock;
    class WriteLock;
    class DeferredWriteLock;

private:
    void enterReader();
    bool tryEnterReader();
    void leaveReader();
    // Takes the gate, then waits until every reader has left and resets the counters.
    void enterWriter(ScopedLock<Mutex>& gate);
    bool readersGone();
    // Counts the reader in; the caller holds the gate.
    void countReaderIn();

    int _readersOut = 0;
    Mutex _counterMutex;
    ConditionVariable _readersGone;
    int _readersIn = 0;
    Mutex _writerGate;
};

class SharedMutex::ReadLock {
public:
    explicit ReadLock(SharedMutex& mutex) : _mutex(&mutex) { lock(); }
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

    void lock();
    void unlock();
    bool locked() const { return _locked; }

private:
    SharedMutex* _mutex;
    bool _locked = false;
};

class SharedMutex::DeferredReadLock {
public:
    DeferredReadLock(SharedMutex& mutex, bool lockNow);
    ~DeferredReadLock();
    DeferredReadLock(const DeferredReadLock&) = delete;
    DeferredReadLock& operator=(const DeferredReadLock&) = delete;

    void lock();
    bool tryLock();
    bool locked() const { return _locked; }

private:
    SharedMutex* _mutex;
    bool _locked = false;
};

class SharedMutex::WriteLock {
public:
    explicit WriteLock(SharedMutex& mutex) : _mutex(&mutex), _gate(mutex._writerGate, false) {
        lock();
    }
    ~WriteLock() = default;  // `_gate` lets the writer gate go
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    void lock();
    void unlock();
    bool locked() const { return _locked; }

private:
    SharedMutex* _mutex;
    ScopedLock<Mutex> _gate;
    bool _locked = false;
};

class SharedMutex::DeferredWriteLock {
public:
    DeferredWriteLock(SharedMutex& mutex, bool lockNow);
    ~DeferredWriteLock() = default;  // `_gate` lets the writer gate go
    DeferredWriteLock(const DeferredWriteLock&) = delete;
    DeferredWriteLock& operator=(const DeferredWriteLock&) = delete;

    void lock();
    bool tryLock();
    bool locked() const { return _locked; }

private:
    SharedMutex* _mutex;
    ScopedLock<Mutex> _gate;
    bool _locked = false;
};

}  // namespace lumo::thread
