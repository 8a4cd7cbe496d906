#pragma once

#include "plugin/rinmoor/src/kernel/Host.h"

namespace KERNEL {

// A block of host buffer memory, created unlocked. Throws a cMEMException (by pointer) when
// the host refuses it or cannot lock it.
class cMEM {
public:
    static void Init(cHost* host) { _host = host; }
    static cHost* host() { return _host; }

    explicit cMEM(unsigned int size);
    virtual ~cMEM();
    cMEM(const cMEM&) = delete;
    cMEM& operator=(const cMEM&) = delete;

    // Null, with nothing changed, when already locked.
    void* Lock();
    bool Locked() const { return _locked; }
    void Unlock();
    void Delete();
    unsigned int Size() const { return _size; }

private:
    static cHost* _host;
    cHostHandle* _handle = nullptr;
    bool _locked = false;
    unsigned int _size;
};

}  // namespace KERNEL
