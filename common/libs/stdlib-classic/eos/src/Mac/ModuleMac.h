#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Module.h"

namespace lumo {
namespace eos {

class Bundle;

// A module over a loaded bundle; the bundle outlives the module.
class ModuleMac : public Module {
public:
    // The given bundle (a `const Bundle*`), or the main bundle when null.
    explicit ModuleMac(const void* bundle);
    // The first loaded bundle with this identifier, else the main bundle.
    explicit ModuleMac(const text::FastString<char>& identifier);

    text::FastString<char> getPath() const override;
    const Bundle* getBundle() const { return _bundle; }
    text::FastString<char> getID() const { return _identifier; }

private:
    const Bundle* _bundle;
    text::FastString<char> _identifier;
};

}  // namespace eos
}  // namespace lumo
