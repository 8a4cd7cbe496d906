#pragma once

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::plugin_common {

// A failure the user should read: its text (`what`) is already translated and is shown as it
// is.
class ExceptionWithUIString : public CloneableException<ExceptionWithUIString> {
public:
    using CloneableException<ExceptionWithUIString>::CloneableException;
};

}  // namespace lumo::plugin_common
