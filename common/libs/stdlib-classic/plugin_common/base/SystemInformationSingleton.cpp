/*
 * Creates the system information object and shares it through one static weak reference. Init must
 * run first and its result be kept; after that Instance returns the same object until the last
 * owner lets go.
 */
#include "common/libs/stdlib-classic/plugin_common/base/SystemInformationSingleton.h"

#include "common/libs/stdlib-classic/plugin_common/base/WeakInstance.h"

namespace lumo {
namespace plugin_common {

util::SharedPtr<eos::SystemInformation> SystemInformationSingleton::Init() {
    util::SharedPtr<eos::SystemInformation> information(eos::SystemInformation::create());
    Instance(information);
    return information;
}

util::SharedPtr<eos::SystemInformation> SystemInformationSingleton::Instance(
    const util::WeakSharedPtr<eos::SystemInformation>& candidate) {
    static util::WeakSharedPtr<eos::SystemInformation> instance;
    return replaceIfLive(instance, candidate).lock();
}

util::SharedPtr<eos::SystemInformation> SystemInformationSingleton::Instance() {
    // An empty candidate never locks to a live object, so replaceIfLive leaves the reference alone
    // and this is a pure query.
    return Instance(util::WeakSharedPtr<eos::SystemInformation>());
}

}  // namespace plugin_common
}  // namespace lumo
