#pragma once

#include "platform/hostapi/FilterRecord.h"

// True when the record offers the property suite in version 1 with exactly two
// procedures and a get call-back, and the handle suite in version 1 with exactly
// eight procedures: what reading a complex property needs.
bool checkFilterRecord(const FilterRecord* record);

// A complex document property ('8BIM' signature, index 0) read from the host and
// held locked; the handle, which the reader owns, is unlocked and disposed of
// when this goes. The record must pass checkFilterRecord.
class LockedProperty {
public:
    LockedProperty(const FilterRecord* record, uint32 key);
    ~LockedProperty();
    LockedProperty(const LockedProperty&) = delete;
    LockedProperty& operator=(const LockedProperty&) = delete;

    // Whether the host answered with a handle (the document has the property).
    bool HasHandle() const { return _handle != nullptr; }
    // The locked bytes, null when there is no handle or it could not be locked.
    unsigned char* Data() const { return _data; }
    unsigned long Size() const { return _size; }

private:
    const HandleProcs* _procs;
    Handle _handle = nullptr;
    unsigned char* _data = nullptr;
    unsigned long _size = 0;
};
