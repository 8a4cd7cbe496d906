/*
 * Checks the host's property and handle call-backs and holds one host property for the life of an
 * object. The constructor fetches and locks the handle; the destructor unlocks and disposes of it,
 * so pointers into the data end with the object.
 */
#include "classic/host/HostProperty.h"

// Versions and counts have to match exactly. The single handle procedures are not tested here, so
// LockedProperty tests each one before calling it.
bool checkFilterRecord(const FilterRecord* record) {
    if (!record || !record->propertyProcs || !record->handleProcs) {
        return false;
    }
    const PropertyProcs* properties = record->propertyProcs;
    const HandleProcs* handles = record->handleProcs;
    return properties->propertyProcsVersion == kCurrentPropertyProcsVersion &&
           properties->numPropertyProcs == kCurrentPropertyProcsCount &&
           properties->getPropertyProc != nullptr &&
           handles->handleProcsVersion == kCurrentHandleProcsVersion &&
           handles->numHandleProcs == kCurrentHandleProcsCount;
}

// Uses both call-back tables without a test, so the record has to have passed checkFilterRecord.
LockedProperty::LockedProperty(const FilterRecord* record, uint32 key)
    : _procs(record->handleProcs) {
    // The answer code says no more than the handle does.
    record->propertyProcs->getPropertyProc(kPhotoshopSignature, key, 0, nullptr, &_handle);
    if (!_handle) {
        return;
    }
    const int32 size = _procs->getSizeProc ? _procs->getSizeProc(_handle) : 0;
    _data = _procs->lockProc ? reinterpret_cast<unsigned char*>(_procs->lockProc(_handle, true))
                             : nullptr;
    // A failed lock or a negative size gives 0, so a reader that respects the size touches
    // nothing.
    _size = _data && size > 0 ? static_cast<unsigned long>(size) : 0;
}

LockedProperty::~LockedProperty() {
    if (!_handle) {
        return;
    }
    if (_data && _procs->unlockProc) {
        _procs->unlockProc(_handle);
    }
    if (_procs->disposeProc) {
        _procs->disposeProc(_handle);
    }
}
