#pragma once

#include "installer/descriptors/Plugin.h"

namespace orvane::installer {

// The suite's own descriptor.
class Plugin_ORV : public Plugin {
public:
    std::string getPluginName() const override { return "Orvane"; }
    std::string getPluginNameWithoutSpaces() const override { return "Orvane"; }
    std::string getPluginNameForTitle() const override { return "Orvane"; }
    std::string getVersionNumber() const override { return "1.2.11"; }
    bool bridgeSupport() const override { return true; }
    bool elementsSupport() const override { return true; }
    int getPhotoshopMinVersion() const override { return 4; }
    int getElementsMinVersion() const override { return 9; }
    int getLightroomMinVersion() const override { return 3; }
    int getDezorazaMinVersion() const override { return 2; }
    bool useStenway() const override { return true; }
    std::string getPlistFileName() const override { return "Orvane.plist"; }
    std::string getConfigFileName() const override { return "Orvane.cfg"; }
    std::string getSupport() const override { return "pal"; }
    std::string getRegionType() const override { return "all"; }
    std::string getRevision() const override { return "201507-10"; }
    std::string getProductID() const override { return "com.corvia.orvane"; }
    std::string getInstallerType() const override { return "full"; }
    std::string getSourceID() const override { return "orvane-installer"; }
};

}  // namespace orvane::installer
