#include "plugin/rinmoor/src/kernel/Memory.h"

#include "plugin/rinmoor/src/kernel/Exceptions.h"

namespace KERNEL {

namespace {
const char* const kFile = "plugin/rinmoor/src/kernel/Memory";
}

cHost* cMEM::_host = nullptr;

cMEM::cMEM(unsigned int size) : _size(size) {
    _handle = _host ? _host->Alloc(size) : nullptr;
    if (!_handle) {
        throw new cMEMException("could not allocate mem handle", 18, kFile);
    }
}

cMEM::~cMEM() {
    Delete();
}

void* cMEM::Lock() {
    if (_locked) {
        return nullptr;
    }
    _locked = true;
    void* address = _host->Lock(_handle);
    if (!address && _size != 0) {
        throw new cMEMException("could not lock handle", 60, kFile);
    }
    return address;
}

void cMEM::Unlock() {
    if (_handle && _locked) {
        _locked = false;
        _host->Unlock(_handle);
    }
}

void cMEM::Delete() {
    if (!_handle) {
        return;
    }
    Unlock();
    _host->Free(_handle);
    _handle = nullptr;
}

}  // namespace KERNEL
