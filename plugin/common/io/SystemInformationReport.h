#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/WeakSingleton.h"
#include "eos/src/Core/SystemInformation.h"

namespace lumo::plugin_common {

// The process's system-information object, owned by whoever holds what `Init` returned.
class SystemInformationSingleton : public util::WeakSingleton<eos::SystemInformation> {
public:
    static util::SharedPtr<eos::SystemInformation> Init();
    // The living object, or null.
    static util::SharedPtr<eos::SystemInformation> get() { return Instance().lock(); }
};

// The multi-line report of the machine that start-up logs: operating system, processors,
// disks, memory, displays, graphics cards. Empty without a system-information object.
text::FastString<char> systemInformationReport();
// The same from a given object (a fixture).
text::FastString<char> systemInformationReport(eos::SystemInformation& information);

}  // namespace lumo::plugin_common
