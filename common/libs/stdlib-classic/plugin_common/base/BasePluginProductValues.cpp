// The product's own values of the shared constants, apart from the store so that the
// settings file and the help address can read them without the product's build constants.
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"

namespace {

BasePluginConstantsStore::ProductValues& productValues() {
    static BasePluginConstantsStore::ProductValues values{"RMR", "orvane-rmr", "/Corvia/Rinmoor 2/",
                                                          "Rinmoor2.cfg", "/help/rmr2"};
    return values;
}

}  // namespace

void BasePluginConstantsStore::SetProductValues(const ProductValues& values) {
    productValues() = values;
}

const BasePluginConstantsStore::ProductValues& BasePluginConstantsStore::Values() {
    return productValues();
}
