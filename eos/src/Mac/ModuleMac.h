#pragma once

#include <string>

#include "eos/src/Core/Module.h"

namespace lumo::eos {

// A bundle of this machine: a folder `NAME.plugin` or `NAME.app` with `Contents/MacOS/NAME`.
// The main bundle is the one around the running executable, or the executable's folder when
// it lies in no bundle.
class ModuleMac : public Module {
public:
    struct Bundle {
        std::string path;
        std::string identifier;
    };

    // The main bundle when `bundle` is null.
    explicit ModuleMac(const Bundle* bundle = nullptr);
    // The loaded bundle of that identifier, else the main bundle; the identifier is kept.
    explicit ModuleMac(const text::FastString<char>& identifier);

    text::FastString<char> getPath() override;
    const Bundle& getBundle() const { return _bundle; }
    text::FastString<char> getID() const { return id; }

    static Bundle mainBundle();
    // The bundle whose shared object holds `address` (a plug-in finds its own folder with the
    // address of one of its functions); an empty path when that object lies in no bundle.
    static Bundle bundleContaining(const void* address, const std::string& identifier);
    // Bundles loaded into the process (by the host, when it loads a plug-in), in load order.
    static void registerLoadedBundle(const Bundle& bundle);

private:
    Bundle _bundle;
    text::FastString<char> id;
};

}  // namespace lumo::eos
