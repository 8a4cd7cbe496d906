/*
 * Hands out pieces of large blocks taken from a base allocator. SimpleFitFixedPoolLockableMemory
 * places new pieces at _freePtrOffset, the end of the used part of its one block, and closes holes
 * left by freed pieces by moving later ones down while nothing is locked. Its _usedList is in
 * offset order, which free and compact rely on. GrowablePoolLockableMemory keeps a list of such
 * pools, adds one when none has room and drops one that free has emptied. The fixed pool's methods
 * take no mutex; the growable one calls them under its own.
 */
#include "common/libs/stdlib/memory/PooledLockableMemory.h"

#include <cstring>
#include <new>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::memory {

namespace {

uint64_t endRegion(const SimpleFitFixedPoolLockableMemory::FixedPoolMemoryHandle* handle) {
    return handle->_offset + handle->_size;
}

}  // namespace

SimpleFitFixedPoolLockableMemory::SimpleFitFixedPoolLockableMemory(
    const util::SharedPtr<LockableMemoryAllocator>& base, uint64_t poolSize)
    : StackedLockableMemoryAllocator(base),
      _compactAreaItr(_usedList.end()),
      _poolHandle(base->alloc(poolSize)),
      _poolSize(poolSize) {}

SimpleFitFixedPoolLockableMemory::~SimpleFitFixedPoolLockableMemory() {
    LUMO_ASSERT(_freePtrOffset == 0 && _usedList.empty());
    if (_poolHandle) {
        _base->free(_poolHandle);
    }
}

// Rounds the address, not the offset, up to a multiple of 64: with the block at address 1000 and
// offset 0, 1000 % 64 is 40, so 24 is added and the data starts at 1024. The shift is at most 63,
// which the 64 extra bytes of a piece cover.
unsigned char* SimpleFitFixedPoolLockableMemory::dataAddress(unsigned char* poolBase,
                                                             uint64_t offset) const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(poolBase) + offset;
    return poolBase + offset + ((64 - address % 64) % 64);
}

LockableMemoryHandle* SimpleFitFixedPoolLockableMemory::alloc(uint64_t numBytes) {
    // Holes are not searched: with a pool of 1024 bytes and _freePtrOffset at 900, 124 bytes are
    // left, so a request of at most 60 fits.
    if (!_poolHandle || numBytes > _poolSize || _poolSize - _freePtrOffset < numBytes + 64) {
        return nullptr;
    }
    MemoryHandle* handle = new (std::nothrow) MemoryHandle;
    if (!handle) {
        return nullptr;
    }
    try {
        handle->_iter = _usedList.insert(_usedList.end(), UsedEntry{handle});
    } catch (const std::bad_alloc&) {
        delete handle;
        return nullptr;
    }
    handle->_offset = _freePtrOffset;
    handle->_size = numBytes + 64;
    _freePtrOffset += handle->_size;

    // _compactAreaItr marks the last piece of the run that starts at offset 0 and has no holes;
    // end() means no such run is known. A new piece extends the run when it directly follows the
    // marked one.
    if (_compactAreaItr == _usedList.end()) {
        if (handle->_offset == 0) {
            _compactAreaItr = handle->_iter;
        }
    } else if (std::next(_compactAreaItr) == handle->_iter) {
        LUMO_ASSERT(_compactAreaItr == _usedList.end() ||
                    endRegion(_compactAreaItr->handle) == handle->_offset);
        _compactAreaItr = handle->_iter;
    }
    return handle;
}

void SimpleFitFixedPoolLockableMemory::free(LockableMemoryHandle* handle) {
    FixedPoolMemoryHandle* piece = handleOfClass<FixedPoolMemoryHandle>(handle);
    if (!piece) {
        return;
    }
    // _freedBytes is the sum of the holes below _freePtrOffset; the piece counts as one until the
    // end moves back over it.
    _freedBytes += piece->_size;

    if (piece->_iter == _usedList.begin()) {
        _compactAreaItr = _usedList.end();
    } else if (_compactAreaItr != _usedList.end() &&
               piece->_offset <= _compactAreaItr->handle->_offset) {
        _compactAreaItr = std::prev(piece->_iter);
    }

    const bool wasLast = endRegion(piece) == _freePtrOffset;
    const UsedList::iterator next = _usedList.erase(piece->_iter);

    if (_usedList.empty()) {
        _freedBytes = 0;
        _freePtrOffset = 0;
        _needsCompaction = false;
    } else if (wasLast) {
        // Moving the end back also swallows holes in front of the freed piece: with pieces at 0,
        // 164 and 328 of 164 bytes each, freeing the second and then the third, with no compaction
        // between, brings _freedBytes to 328, and newEnd 164 takes it back to 0.
        const uint64_t newEnd = endRegion(std::prev(next)->handle);
        _freedBytes -= _freePtrOffset - newEnd;
        _freePtrOffset = newEnd;
    } else if (_lockCount > 0) {
        // Pointers from earlier locks must stay valid, so the move waits for the last unlock.
        _needsCompaction = true;
    } else {
        compact();
    }
    delete piece;
}

void SimpleFitFixedPoolLockableMemory::compact() {
    // For a pool of 1000 bytes, 199 freed bytes are left as holes and 200 are worth a pass.
    if (static_cast<float>(_freedBytes) / static_cast<float>(_poolSize) < 0.2f) {
        _needsCompaction = false;
        return;
    }
    if (_lockCount > 0) {
        return;
    }
    unsigned char* base = _poolBase;
    // unlock calls this with the block still locked; free can call it with _poolBase null, and
    // then the block is locked just for the pass.
    const bool lockedHere = base == nullptr;
    if (lockedHere) {
        base = static_cast<unsigned char*>(_base->lock(_poolHandle, false));
        if (!base) {
            return;
        }
    }
    try {
        UsedList::iterator it;
        uint64_t running;
        if (_compactAreaItr == _usedList.end()) {
            it = _usedList.begin();
            running = 0;
        } else {
            it = std::next(_compactAreaItr);
            running = endRegion(_compactAreaItr->handle);
        }
        for (; it != _usedList.end(); ++it) {
            FixedPoolMemoryHandle* piece = it->handle;
            if (piece->_offset != running) {
                // Pieces move down in offset order, so a move may overlap the piece's own old
                // place, hence memmove, but not a piece still waiting.
                std::memmove(dataAddress(base, running), dataAddress(base, piece->_offset),
                             piece->_size - 64);
                piece->_offset = running;
            }
            running += piece->_size;
        }
        _freePtrOffset = running;
        _needsCompaction = false;
        _freedBytes = 0;
        _compactAreaItr = _usedList.end();
    } catch (const std::bad_alloc&) {
        LUMO_FAIL("false");
    }
    if (lockedHere) {
        _base->unlock(_poolHandle);
    }
}

void* SimpleFitFixedPoolLockableMemory::lock(LockableMemoryHandle* handle, bool readOnly) {
    FixedPoolMemoryHandle* piece = handleOfClass<FixedPoolMemoryHandle>(handle);
    if (!piece) {
        return nullptr;
    }
    LUMO_ASSERT(piece->_iter != _usedList.end());
    if (lockstate::isWriteLocked(piece->_lockState)) {
        LUMO_FAIL("false && \"Two simultaneous request to write data\"");
        return nullptr;
    }
    // The first lock takes the whole block, for writing whatever readOnly says, because pieces
    // locked later share this base lock and may be written.
    if (_lockCount == 0) {
        _poolBase = static_cast<unsigned char*>(_base->lock(_poolHandle, false));
        if (!_poolBase) {
            return nullptr;
        }
    }
    ++_lockCount;
    lockstate::lock(piece->_lockState, readOnly);
    return dataAddress(_poolBase, piece->_offset);
}

void SimpleFitFixedPoolLockableMemory::unlock(LockableMemoryHandle* handle) {
    FixedPoolMemoryHandle* piece = handleOfClass<FixedPoolMemoryHandle>(handle);
    if (!piece) {
        return;
    }
    if (_lockCount == 0) {
        LUMO_FAIL("_lockCount > 0");
        return;
    }
    --_lockCount;
    lockstate::unlock(piece->_lockState);
    if (_lockCount == 0) {
        // Must come after _lockCount has reached 0, or compact would give up, and before the block
        // is unlocked, as compact uses _poolBase.
        if (_needsCompaction) {
            compact();
        }
        _poolBase = nullptr;
        _base->unlock(_poolHandle);
    }
}

uint64_t SimpleFitFixedPoolLockableMemory::memoryUsage(LockableMemoryHandle* handle) {
    FixedPoolMemoryHandle* piece = handleOfClass<FixedPoolMemoryHandle>(handle);
    if (!piece) {
        return 0;
    }
    // For a request of 100 bytes this is 100 + 64 + 40 = 204 while locked and 40 otherwise.
    return piece->_lockState != 0 ? piece->_size + 40 : 40;
}

GrowablePoolLockableMemory::GrowablePoolLockableMemory(
    const util::SharedPtr<LockableMemoryAllocator>& base, uint64_t poolSize)
    : StackedLockableMemoryAllocator(base), _poolSize(poolSize) {}

GrowablePoolLockableMemory::~GrowablePoolLockableMemory() {
    LUMO_LOGF(TRACE, "Deleting all pools.");
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    _pools.clear();
}

LockableMemoryHandle* GrowablePoolLockableMemory::alloc(uint64_t numBytes) {
    if (numBytes >= _poolSize) {
        LUMO_FAIL("numBytes < _poolSize");
        if (numBytes > _poolSize) {
            return nullptr;
        }
    }
    MemoryHandle* handle = new (std::nothrow) MemoryHandle;
    if (!handle) {
        return nullptr;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    // The first pool in the list with room takes the piece, and _poolEntry records it for the
    // later calls.
    for (const std::unique_ptr<SimpleFitFixedPoolLockableMemory>& pool : _pools) {
        handle->_baseHandle = pool->alloc(numBytes);
        if (handle->_baseHandle) {
            handle->_poolEntry = pool.get();
            return handle;
        }
    }
    SimpleFitFixedPoolLockableMemory* pool =
        new (std::nothrow) SimpleFitFixedPoolLockableMemory(_base, _poolSize);
    if (pool) {
        _pools.emplace_back(pool);
        handle->_baseHandle = pool->alloc(numBytes);
        handle->_poolEntry = pool;
    }
    if (!handle->_baseHandle) {
        delete handle;
        return nullptr;
    }
    return handle;
}

void GrowablePoolLockableMemory::free(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    SimpleFitFixedPoolLockableMemory* pool = memHandle->_poolEntry;
    pool->free(memHandle->_baseHandle);
    // A pool sets its free offset back to 0 when its last piece goes; destroying it returns the
    // block to the base.
    if (pool->freePtrOffset() == 0) {
        _pools.remove_if([pool](const std::unique_ptr<SimpleFitFixedPoolLockableMemory>& entry) {
            return entry.get() == pool;
        });
    }
    delete memHandle;
}

void* GrowablePoolLockableMemory::lock(LockableMemoryHandle* handle, bool readOnly) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return nullptr;
    }
    // Covers the call, not the time the piece stays locked; the pool's own lock count keeps the
    // data in place after that.
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    return memHandle->_poolEntry->lock(memHandle->_baseHandle, readOnly);
}

void GrowablePoolLockableMemory::unlock(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    memHandle->_poolEntry->unlock(memHandle->_baseHandle);
}

uint64_t GrowablePoolLockableMemory::memoryUsage(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return 0;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    return memHandle->_poolEntry->memoryUsage(memHandle->_baseHandle);
}

size_t GrowablePoolLockableMemory::poolCount() {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    return _pools.size();
}

}  // namespace lumo::memory
