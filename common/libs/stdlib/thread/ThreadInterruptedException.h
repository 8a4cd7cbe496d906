#pragma once

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::thread {

// Thrown by Thread::sleep when another thread asked the sleeping thread to stop.
class ThreadInterruptedException : public CloneableException<ThreadInterruptedException> {
public:
    ThreadInterruptedException() : CloneableException("lumo::thread::ThreadInterruptedException") {}
    using CloneableException::CloneableException;
};

}  // namespace lumo::thread
