#pragma once

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::plugin_common {

// Ends a run early, during start-up or the window's set-up; the host entry answers it with the
// user-cancel result. It carries no description.
class ExitException : public CloneableException<ExitException> {
public:
    ExitException() : CloneableException<ExitException>(std::string()) {}
};

}  // namespace lumo::plugin_common
