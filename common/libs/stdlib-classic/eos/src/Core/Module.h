#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace eos {

// A loaded module (plug-in bundle or application) whose folders SpecialFolders resolves.
class Module {
public:
    virtual text::FastString<char> getPath() const = 0;
    virtual ~Module() = default;
};

}  // namespace eos
}  // namespace lumo
