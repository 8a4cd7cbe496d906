#pragma once

#include <memory>
#include <vector>

#include "installer/descriptors/Plugin.h"

namespace orvane::installer {

// The constant answers of one product. A "former" field, when not empty, is the answer with
// the former names; otherwise both settings answer the same.
struct ProductFacts {
    struct Template {
        std::string identifier;
        std::string title;
    };
    std::string name, formerName;
    std::string packedName;
    std::string version;
    bool bridge = false, elements = true, cs4 = true, copyBundleFiles = false, delta = false;
    Texts photoshopItems, dezorazaItems, bridgeItems;
    std::string lightroomFolder = "External Editor Presets";
    Texts applications, formerApplications;
    Texts lightroomFiles, formerLightroomFiles;
    std::string executable;
    std::vector<Template> templates;
    std::string luaFile, luaVariable;
    Texts cleanUp;
    std::string plist, formerPlist;
    std::string config;
    std::optional<std::string> latestOldVersion;
    bool marker = false, help = false;
    std::string supportFolder, formerSupportFolder;
    std::string standAlonePlist;
    Texts preferenceFiles, profileFiles;
    std::vector<std::pair<std::string, std::string>> appPlistPairs;
};

// A product descriptor answering from its facts; the former names until useNewNames(true).
class ProductPlugin : public Plugin {
public:
    explicit ProductPlugin(const ProductFacts& facts) : facts(facts) {}

    std::string getPluginName() const override { return named(facts.name, facts.formerName); }
    std::string getPluginNameWithoutSpaces() const override { return facts.packedName; }
    std::string getPluginNameForTitle() const override { return getPluginName(); }
    std::string getVersionNumber() const override { return facts.version; }
    bool bridgeSupport() const override { return facts.bridge; }
    bool elementsSupport() const override { return facts.elements; }
    bool cs4support() const override { return facts.cs4; }
    std::string getLightroomPlugInsFolder() const override { return facts.lightroomFolder; }
    Texts getLightroomApplicationName() const override {
        return named(facts.applications, facts.formerApplications);
    }
    Texts getLightroomPlugInName() const override {
        return named(facts.lightroomFiles, facts.formerLightroomFiles);
    }
    std::string getLightroomPlugInNameMacOS() const override { return facts.executable; }
    std::string getLightroomPlugInNameLua() const override { return facts.luaFile; }
    std::string getLightroomPlugInNameLuaContentVarName() const override {
        return facts.luaVariable;
    }
    Texts getBridgeFileName() const override { return facts.bridgeItems; }
    Texts getDezorazaPlugInName() const override { return facts.dezorazaItems; }
    Texts getPhotoshopPlugInName() const override { return facts.photoshopItems; }
    std::string getPlistFileName() const override { return named(facts.plist, facts.formerPlist); }
    std::string getConfigFileName() const override { return facts.config; }
    Texts getLrtemplateContent(const std::string& applicationPath) const override;
    Texts getPreferenceFilesArray() const override { return facts.preferenceFiles; }
    Texts getProfileFilesArray() const override { return facts.profileFiles; }
    bool useCopyBundleFiles() const override { return facts.copyBundleFiles; }
    std::optional<std::string> getLatestOldInstallerVersionNumber() const override {
        return facts.latestOldVersion;
    }
    bool isMarkerFile() const override { return facts.marker; }
    bool isHelpFolder() const override { return facts.help; }
    std::string getApplicationSupportFolderName() const override {
        return named(facts.supportFolder, facts.formerSupportFolder);
    }
    std::string getStandAlonePlist() const override { return facts.standAlonePlist; }
    std::vector<std::pair<std::string, std::string>> getAppPlistFilesArray() const override {
        return facts.appPlistPairs;
    }
    Texts getLightroomPlugInNameCleanUp() const override { return facts.cleanUp; }
    bool isDelta() const override { return facts.delta; }

private:
    template <class T>
    T named(const T& current, const T& former) const {
        return newNames || former.empty() ? current : former;
    }

    const ProductFacts& facts;
};

// The facts of every product the installer knows, listed or not.
namespace products {
extern const ProductFacts marlow2, quenby4, rinmoor2, tessel2, ashgrove2, keswick3, pellow2;
extern const ProductFacts marlow, quenby5, pendry;
}  // namespace products

#define ORVANE_PRODUCT_DESCRIPTOR(Class, facts)     \
    class Class : public ProductPlugin {            \
    public:                                         \
        Class() : ProductPlugin(products::facts) {} \
    };

ORVANE_PRODUCT_DESCRIPTOR(Plugin_MLW2, marlow2)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_QBY4, quenby4)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_RMR2, rinmoor2)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_TSL2, tessel2)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_AGR2, ashgrove2)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_KSW3, keswick3)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_PLW2, pellow2)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_MLW, marlow)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_QBY5, quenby5)
ORVANE_PRODUCT_DESCRIPTOR(Plugin_PDY, pendry)
#undef ORVANE_PRODUCT_DESCRIPTOR

// The products that a run offers, in their order: new descriptors on every call.
std::vector<std::unique_ptr<Plugin>> makeProductList();

}  // namespace orvane::installer
