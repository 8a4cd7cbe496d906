#pragma once

#include <utility>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSingleton.h"

namespace lumo::plugin_common {

// The product's answers about itself: names, version, settings folders and files, the host
// it was built for, its statistics identifier. Each product derives its compiled-in
// constants; the product's start-up code creates the store, registers it with
// `storeInstance` and keeps the strong pointer for the run. Registering also tells the
// settings files where they live and the image files whether the product is built for
// Photoshop and which creator tool they stamp.
class PluginConstantsStore : public util::WeakSingleton<PluginConstantsStore> {
public:
    using String = text::FastString<char>;

    PluginConstantsStore() = default;
    PluginConstantsStore(const PluginConstantsStore&) = delete;
    PluginConstantsStore& operator=(const PluginConstantsStore&) = delete;
    virtual ~PluginConstantsStore();

    virtual String PLUGINNAME() const = 0;
    virtual String PLUGINEDITIONNAME() const = 0;
    virtual String PLUGINNAMEINTERN() const = 0;
    virtual String PLUGINPROJECTNAME() const = 0;
    virtual String PLUGIN_NAME_ABBREVIATION() const = 0;
    virtual String VERSION() const = 0;
    // The collection's folder below a preferences folder, "/" at both ends.
    virtual String ORVAFILEPATH() const = 0;
    virtual String ORVACONFIGFILENAME() const = 0;
    // The product's folder below a preferences folder, "/" at both ends.
    virtual String PLUGINUSERFILESPATH() const = 0;
    virtual String WINTITLE() const = 0;
    virtual String MAINCONFIGFILENAME() const = 0;
    virtual String BUILDNUMBER() const = 0;
    virtual String LANGUAGE() const = 0;
    virtual String HOSTAPPLICATION() const = 0;
    virtual bool isDezoraza() const = 0;
    virtual bool isPhotoshop() const = 0;
    virtual bool isPhotoshopWithActionSupport() const = 0;
    virtual bool isLightroom() const = 0;
    virtual bool isStandalone() const = 0;
    // Width, then height: 976 by 600.
    virtual std::pair<int, int> windowMinSize() const;
    // "Installer"/"Version" of the suite configuration, read on every call; an empty one is
    // reported.
    virtual String orvaneVersion() const;
    virtual String GetStatsreportID() const = 0;
    // Whether the product's build is a pre-release test build, which reminds its users that it
    // is confidential; no build is one unless its product says so.
    virtual bool isPreReleaseBuild() const { return false; }

    // Registers the store (a null one is reported and nothing is registered) and the
    // settings files' folders and names it gives.
    static util::SharedPtr<PluginConstantsStore> storeInstance(
        const util::SharedPtr<PluginConstantsStore>& newInstance);
};

}  // namespace lumo::plugin_common
