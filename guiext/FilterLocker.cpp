/*
 * Shares one lock on the filter among nested readers and writers by counting them. The outermost
 * writer drops the read handle before it asks for the write lock, and readers arriving meanwhile
 * get the writable filter. When the last writer leaves, the write handle is released, a read lock
 * is retaken if readers remain, and writeUnlocked is emitted last.
 */
#include "guiext/FilterLocker.h"

namespace lumo::guiext {

FilterLocker::FilterLocker(const lumo::filtering::SharedFilter& holder) : _holder(holder) {}

FilterLocker::~FilterLocker() {
    LUMO_ASSERT_MSG(_writeCount == 0 && _readCount == 0,
                    "FilterLocker destroyed while locks are still being held");
    _writeHandle = lumo::util::SharedPtr<lumo::filtering::Filter>();
    _readHandle = lumo::util::SharedPtr<lumo::filtering::Filter>();
}

lumo::filtering::Filter* FilterLocker::lockWrite() {
    if (_writeCount == 0) {
        _readHandle = lumo::util::SharedPtr<lumo::filtering::Filter>();
        _writeHandle = _holder->writeLock();
    }
    ++_writeCount;
    return _writeHandle.get();
}

void FilterLocker::unlockWrite() {
    if (--_writeCount > 0) {
        return;
    }
    _writeHandle = lumo::util::SharedPtr<lumo::filtering::Filter>();
    if (_readCount > 0) {
        _readHandle = _holder->readLock();
    }
    writeUnlocked.emit();
}

lumo::filtering::Filter* FilterLocker::lockRead() {
    if (_writeHandle) {
        ++_readCount;
        return _writeHandle.get();
    }
    if (_readCount == 0) {
        _readHandle = _holder->readLock();
    }
    ++_readCount;
    return _readHandle.get();
}

void FilterLocker::unlockRead() {
    // The read handle is null if the last reader leaves while a write lock is held.
    if (--_readCount == 0 && _readHandle) {
        _readHandle = lumo::util::SharedPtr<lumo::filtering::Filter>();
    }
}

}  // namespace lumo::guiext
