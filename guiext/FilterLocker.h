#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"

namespace lumo::guiext {

// Nested, upgradable locking of one filter holder for the control-point code on one thread:
// a read lock inside a write lock uses the write-locked filter; a write lock inside a read lock
// drops the shared lock first and takes it back afterwards. `writeUnlocked` follows the release
// of the outermost write lock. Use it through WriteLock and ReadLock only.
class FilterLocker {
public:
    class WriteLock;
    class ReadLock;

    explicit FilterLocker(const lumo::filtering::SharedFilter& holder);
    ~FilterLocker();
    FilterLocker(const FilterLocker&) = delete;
    FilterLocker& operator=(const FilterLocker&) = delete;

    lumo::filtering::SharedFilter filterHolder() const { return _holder; }

    lumo::filtering::Filter* lockWrite();
    void unlockWrite();
    lumo::filtering::Filter* lockRead();
    void unlockRead();

    lumo::util::Signal0 writeUnlocked;

private:
    lumo::filtering::SharedFilter _holder;
    lumo::util::SharedPtr<lumo::filtering::Filter> _writeHandle;
    lumo::util::SharedPtr<lumo::filtering::Filter> _readHandle;
    int32_t _writeCount = 0;
    int32_t _readCount = 0;
};

// A write lock for the handle's lifetime, or until `unlock`.
class FilterLocker::WriteLock {
public:
    explicit WriteLock(const lumo::util::SharedPtr<FilterLocker>& locker)
        : _locker(locker), _filter(locker->lockWrite()) {}
    ~WriteLock() { unlock(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    lumo::filtering::Filter* filter() const { return _filter; }
    lumo::filtering::Filter* operator->() const { return _filter; }
    void unlock() {
        if (_filter) {
            _filter = nullptr;
            _locker->unlockWrite();
        }
    }

private:
    lumo::util::SharedPtr<FilterLocker> _locker;
    lumo::filtering::Filter* _filter;
};

class FilterLocker::ReadLock {
public:
    explicit ReadLock(const lumo::util::SharedPtr<FilterLocker>& locker)
        : _locker(locker), _filter(locker->lockRead()) {}
    ~ReadLock() { unlock(); }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

    lumo::filtering::Filter* filter() const { return _filter; }
    lumo::filtering::Filter* operator->() const { return _filter; }
    void unlock() {
        if (_filter) {
            _filter = nullptr;
            _locker->unlockRead();
        }
    }

private:
    lumo::util::SharedPtr<FilterLocker> _locker;
    lumo::filtering::Filter* _filter;
};

}  // namespace lumo::guiext
