#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

#include <cstdint>

namespace lumo {
namespace plugin_common {

// The product's constants: names, version, files and host kind. One store is
// registered per process; the application keeps it alive.
class PluginConstantsStore {
public:
    using String = text::FastString<char>;
    struct Size {
        std::int32_t width;
        std::int32_t height;
    };

    PluginConstantsStore() = default;
    PluginConstantsStore(const PluginConstantsStore&) = delete;
    PluginConstantsStore& operator=(const PluginConstantsStore&) = delete;
    virtual ~PluginConstantsStore() = default;

    virtual String PLUGINNAME() const = 0;
    virtual String PLUGINEDITIONNAME() const = 0;
    virtual String PLUGINNAMEINTERN() const = 0;
    virtual String PLUGINPROJECTNAME() const = 0;
    virtual String PLUGIN_NAME_ABBREVIATION() const = 0;
    virtual String VERSION() const = 0;
    // The suite's folder below a preferences folder.
    virtual String ORVEFILEPATH() const = 0;
    virtual String ORVECONFIGFILENAME() const = 0;
    // The product's folder below the user's preferences folder.
    virtual String PLUGINUSERFILESPATH() const = 0;
    virtual String WINTITLE() const = 0;
    virtual String MAINCONFIGFILENAME() const = 0;
    virtual String BUILDNUMBER() const = 0;
    virtual String BUILDNUMBERSPLASH() const = 0;
    virtual String LANGUAGE() const = 0;
    virtual String HOSTAPPLICATION() const = 0;
    virtual bool isDezoraza() const = 0;
    virtual bool isPhotoshop() const = 0;
    virtual bool isPhotoshopWithActionSupport() const = 0;
    virtual bool isLightroom() const = 0;
    virtual bool isStandalone() const = 0;
    virtual Size windowMinSize() const;
    // "Installer"/"Version" of the suite file.
    virtual String orvaneVersion() const;
    virtual String GetStatsreportID() const = 0;

    // Registers the process's store; the pointer must not be empty.
    static void storeInstance(util::SharedPtr<PluginConstantsStore> newInstance);
    // The registered store while it lives, else an empty pointer.
    static util::SharedPtr<PluginConstantsStore> getInstance();

private:
    static util::SharedPtr<PluginConstantsStore> _store(
        util::SharedPtr<PluginConstantsStore> newInstance);
};

}  // namespace plugin_common
}  // namespace lumo
