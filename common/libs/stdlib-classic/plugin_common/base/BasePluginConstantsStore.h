#pragma once

#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"

// The classic products' constants, from the host layer's build constants.
class BasePluginConstantsStore : public lumo::plugin_common::PluginConstantsStore {
public:
    // Makes the store, registers it and returns the only strong reference.
    static lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> create();
    // The lower-case project word `PLUGINPROJECTNAME` answers, for every store of the
    // process ("rinmoor" unless a product's build names its own at start-up).
    static void SetProjectName(const String& word);

    // What a product's build of the shared constants gives as its own: Rinmoor 2's unless
    // the product sets its own at start-up, for every store of the process.
    struct ProductValues {
        String abbreviation;    // "RMR"
        String statsreportId;   // "orvane-rmr"
        String userFilesPath;   // "/Corvia/Rinmoor 2/": the product's folder of user files
        String mainConfigFile;  // "Rinmoor2.cfg"
        String onlineHelpPath;  // "/help/rmr2"
    };
    static void SetProductValues(const ProductValues& values);
    static const ProductValues& Values();

    String PLUGINNAME() const override;
    String PLUGINEDITIONNAME() const override;
    String PLUGINNAMEINTERN() const override;
    String PLUGINPROJECTNAME() const override;
    String PLUGIN_NAME_ABBREVIATION() const override;
    String VERSION() const override;
    String ORVEFILEPATH() const override;
    String ORVECONFIGFILENAME() const override;
    String PLUGINUSERFILESPATH() const override;
    String WINTITLE() const override;
    String MAINCONFIGFILENAME() const override;
    String BUILDNUMBER() const override;
    String BUILDNUMBERSPLASH() const override;
    String LANGUAGE() const override;
    String HOSTAPPLICATION() const override;
    bool isDezoraza() const override;
    bool isPhotoshop() const override;
    bool isPhotoshopWithActionSupport() const override;
    bool isLightroom() const override;
    bool isStandalone() const override;
    String GetStatsreportID() const override;
};
