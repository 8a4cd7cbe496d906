#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace plugin_common {

// The process's system information object. Only a weak reference is kept
// here; whoever called Init() keeps the object alive.
class SystemInformationSingleton {
public:
    static util::SharedPtr<eos::SystemInformation> Init();
    // Registers a live candidate that is not the registered object already;
    // returns the registered object, empty when none lives.
    static util::SharedPtr<eos::SystemInformation> Instance(
        const util::WeakSharedPtr<eos::SystemInformation>& candidate);
    static util::SharedPtr<eos::SystemInformation> Instance();
};

}  // namespace plugin_common
}  // namespace lumo
