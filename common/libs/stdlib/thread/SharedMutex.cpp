/*
 * Admits many readers or one writer by comparing two running totals: readers entered and readers
 * left. Entering raises the first under the writer gate, leaving raises the second under the
 * counter mutex, so readers can still leave while a writer keeps the gate and waits for them. The
 * lock classes wrap these steps and remember in `_locked` whether there is anything to undo.
 */
#include "common/libs/stdlib/thread/SharedMutex.h"

#include <climits>

namespace lumo::thread {

void SharedMutex::enterReader() {
    ScopedLock<Mutex> gate(_writerGate);
    countReaderIn();
}

// Also fails while another reader is just registering or a writer is still waiting, since both
// hold the gate.
bool SharedMutex::tryEnterReader() {
    ScopedLock<Mutex> gate(_writerGate, false);
    if (!gate.tryLock()) {
        return false;
    }
    countReaderIn();
    return true;
}

void SharedMutex::countReaderIn() {
    if (_readersIn == INT_MAX) {
        // Taking the departed readers off both totals keeps their difference: 2147483647 in and
        // 2147483640 out become 7 and 0, then 8 in. Readers leave without the gate, hence the
        // counter mutex.
        ScopedLock<Mutex> counters(_counterMutex);
        _readersIn -= _readersOut;
        _readersOut = 0;
    }
    ++_readersIn;
}

void SharedMutex::leaveReader() {
    ScopedLock<Mutex> counters(_counterMutex);
    // Counted under the mutex the writer tests the totals with, so the last departure cannot slip
    // between its test and its wait.
    ++_readersOut;
    _readersGone.notify_all();
}

void SharedMutex::enterWriter(ScopedLock<Mutex>& gate) {
    gate.lock();
    ScopedLock<Mutex> counters(_counterMutex);
    while (_readersIn != _readersOut) {
        _readersGone.wait(counters);
    }
    _readersIn = 0;
    _readersOut = 0;
}

bool SharedMutex::readersGone() {
    ScopedLock<Mutex> counters(_counterMutex);
    return _readersIn == _readersOut;
}

SharedMutex::ReadLock::~ReadLock() {
    if (_locked) {
        unlock();
    }
}

void SharedMutex::ReadLock::lock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return;
    }
    _mutex->enterReader();
    _locked = true;
}

void SharedMutex::ReadLock::unlock() {
    if (!_locked) {
        LUMO_FAIL("_locked");
        return;
    }
    _mutex->leaveReader();
    _locked = false;
}

SharedMutex::DeferredReadLock::DeferredReadLock(SharedMutex& mutex, bool lockNow) : _mutex(&mutex) {
    if (lockNow) {
        lock();
    }
}

SharedMutex::DeferredReadLock::~DeferredReadLock() {
    if (_locked) {
        _mutex->leaveReader();
    }
}

void SharedMutex::DeferredReadLock::lock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return;
    }
    _mutex->enterReader();
    _locked = true;
}

bool SharedMutex::DeferredReadLock::tryLock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return false;
    }
    _locked = _mutex->tryEnterReader();
    return _locked;
}

void SharedMutex::WriteLock::lock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return;
    }
    _mutex->enterWriter(_gate);
    _locked = true;
}

void SharedMutex::WriteLock::unlock() {
    if (!_locked) {
        LUMO_FAIL("_locked");
        return;
    }
    // No reader entered during the write, so the totals still match and opening the gate is
    // enough.
    _gate.unlock();
    _locked = false;
}

SharedMutex::DeferredWriteLock::DeferredWriteLock(SharedMutex& mutex, bool lockNow)
    : _mutex(&mutex), _gate(mutex._writerGate, false) {
    if (lockNow) {
        lock();
    }
}

void SharedMutex::DeferredWriteLock::lock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return;
    }
    _mutex->enterWriter(_gate);
    _locked = true;
}

bool SharedMutex::DeferredWriteLock::tryLock() {
    if (_locked) {
        LUMO_FAIL("!_locked");
        return false;
    }
    if (!_gate.tryLock()) {
        return false;
    }
    // Equal totals, say 5 and 5, will do and are not reset here. On failure the gate must go back,
    // or new readers would stay shut out.
    if (!_mutex->readersGone()) {
        _gate.unlock();
        return false;
    }
    _locked = true;
    return true;
}

}  // namespace lumo::thread
