#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::eos {

// The code bundle that a piece of the system was loaded from.
class Module {
public:
    virtual text::FastString<char> getPath() = 0;
    virtual ~Module() = default;
};

}  // namespace lumo::eos
