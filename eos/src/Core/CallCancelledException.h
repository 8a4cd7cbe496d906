#pragma once

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::eos {

// Raised by a synchronous main-thread call whose function never ran: it was cancelled while it
// waited, or posted after the caller had begun to shut down.
class CallCancelledException : public CloneableException<CallCancelledException> {
public:
    using CloneableException::CloneableException;
};

}  // namespace lumo::eos
