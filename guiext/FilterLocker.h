#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"

namespace lumo::guiext {

class FilterLocker;
template <lumo::filtering::Filter* (FilterLocker::*Lock)(), void (FilterLocker::*Unlock)()>
class ScopedFilterLock;

// Nested, upgradable locking of one filter holder for the control-point code on one thread:
// a read lock inside a write lock uses the write-locked filter; a write lock inside a read lock
// drops the shared lock first and takes it back afterwards. `writeUnlocked` follows the release
// of the outermost write lock. Use it through WriteLock and ReadLock only.
class FilterLocker {
public:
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

    typedef ScopedFilterLock<&FilterLocker::lockWrite, &FilterLocker::unlockWrite> WriteLock;
    typedef ScopedFilterLock<&FilterLocker::lockRead, &FilterLocker::unlockRead> ReadLock;

private:
    lumo::filtering::SharedFilter _holder;
    lumo::util::SharedPtr<lumo::filtering::Filter> _writeHandle;
    lumo::util::SharedPtr<lumo::filtering::Filter> _readHandle;
    int32_t _writeCount = 0;
    int32_t _readCount = 0;
};

// A lock held for the handle's lifetime, or until `unlock`: one lock call, one unlock call.
template <lumo::filtering::Filter* (FilterLocker::*Lock)(), void (FilterLocker::*Unlock)()>
class ScopedFilterLock {
public:
    explicit ScopedFilterLock(const lumo::util::SharedPtr<FilterLocker>& locker)
        : _locker(locker), _filter(((*locker).*Lock)()) {}
    ~ScopedFilterLock() { unlock(); }
    ScopedFilterLock(const ScopedFilterLock&) = delete;
    ScopedFilterLock& operator=(const ScopedFilterLock&) = delete;

    lumo::filtering::Filter* filter() const { return _filter; }
    lumo::filtering::Filter* operator->() const { return _filter; }
    void unlock() {
        if (_filter) {
            _filter = nullptr;
            ((*_locker).*Unlock)();
        }
    }

private:
    lumo::util::SharedPtr<FilterLocker> _locker;
    lumo::filtering::Filter* _filter;
};

}  // namespace lumo::guiext
