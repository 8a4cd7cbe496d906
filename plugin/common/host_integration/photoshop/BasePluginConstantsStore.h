#pragma once

#include "plugin/common/base/PluginConstantsStore.h"

namespace lumo::photoshop {

// What a product bundle says about itself; each product gives its own table.
struct ProductConstants {
    const char* name;          // display name with major version, also the window title
    const char* internalName;  // run together, no blank
    const char* projectName;   // the codename in lower case
    const char* abbreviation;
    const char* version;      // four parts
    const char* suiteFolder;  // relative to the preferences folders, "/" at both ends
    const char* suiteFile;
    const char* productFolder;  // relative to the preferences folders, "/" at both ends
    const char* productFile;
    const char* buildNumber;
    const char* language;
    const char* hostApplication;
    const char* statisticsId;
    const char* bundleIdentifier;  // how the host object finds the product's own bundle
};

// The constants store of a product bundle inside the host, over the product's table. Whether
// the host supports actions is one process-wide flag, false until a host object sets it.
class BasePluginConstantsStore : public plugin_common::PluginConstantsStore {
public:
    explicit BasePluginConstantsStore(const ProductConstants& constants);

    // A new store over `constants`, registered; the caller keeps it for the run.
    static util::SharedPtr<plugin_common::PluginConstantsStore> create(
        const ProductConstants& constants);
    static void setHostActionSupport(bool supported);

    String PLUGINNAME() const override;
    String PLUGINEDITIONNAME() const override;
    String PLUGINNAMEINTERN() const override;
    String PLUGINPROJECTNAME() const override;
    String PLUGIN_NAME_ABBREVIATION() const override;
    String VERSION() const override;
    String ORVAFILEPATH() const override;
    String ORVACONFIGFILENAME() const override;
    String PLUGINUSERFILESPATH() const override;
    String WINTITLE() const override;
    String MAINCONFIGFILENAME() const override;
    String BUILDNUMBER() const override;
    String LANGUAGE() const override;
    String HOSTAPPLICATION() const override;
    bool isDezoraza() const override { return false; }
    bool isPhotoshop() const override { return true; }
    bool isPhotoshopWithActionSupport() const override;
    bool isLightroom() const override { return false; }
    bool isStandalone() const override { return false; }
    String GetStatsreportID() const override;

    const ProductConstants& constants() const { return _constants; }

private:
    const ProductConstants& _constants;
};

}  // namespace lumo::photoshop
