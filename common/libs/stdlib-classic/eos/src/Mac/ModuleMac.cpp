#include "common/libs/stdlib-classic/eos/src/Mac/ModuleMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"

namespace lumo {
namespace eos {

namespace {

const Bundle* bundleWithIdentifier(const text::FastString<char>& identifier) {
    if (identifier.empty()) {
        return Bundle::mainBundle();
    }
    for (const Bundle* bundle : Bundle::allBundles()) {
        if (bundle->identifier() == identifier.str()) {
            return bundle;
        }
    }
    return Bundle::mainBundle();
}

}  // namespace

ModuleMac::ModuleMac(const void* bundle)
    : _bundle(bundle != nullptr ? static_cast<const Bundle*>(bundle) : Bundle::mainBundle()),
      _identifier(_bundle->identifier()) {}

ModuleMac::ModuleMac(const text::FastString<char>& identifier)
    : _bundle(bundleWithIdentifier(identifier)), _identifier(identifier) {}

text::FastString<char> ModuleMac::getPath() const {
    return _bundle->path();
}

}  // namespace eos
}  // namespace lumo
