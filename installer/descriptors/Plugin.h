#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

using Texts = std::vector<std::string>;

// A descriptor of the suite or of one product: constant answers about names, versions, host
// support and the files an installation copies or an earlier one left behind. The base answers
// every question with its default; the suite and the products override what differs.
class Plugin {
public:
    Plugin() = default;
    virtual ~Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    virtual std::string getPluginName() const { return {}; }
    virtual std::string getPluginNameWithoutSpaces() const { return {}; }
    virtual std::string getPluginNameForTitle() const { return {}; }
    virtual std::string getMacVersion() const { return "10.7"; }
    virtual std::string getVersionNumber() const { return {}; }
    virtual bool bridgeSupport() const { return false; }
    virtual bool elementsSupport() const { return false; }
    virtual bool cs4support() const { return false; }
    virtual int getPhotoshopMinVersion() const { return 0; }
    virtual int getLightroomMinVersion() const { return 0; }
    virtual int getElementsMinVersion() const { return 0; }
    virtual int getDezorazaMinVersion() const { return 0; }
    virtual std::string getLightroomPlugInsFolder() const { return {}; }
    virtual std::string getDefaultDestinationPath() const { return "/Applications"; }
    virtual Texts getLightroomApplicationName() const { return {}; }
    virtual Texts getLightroomPlugInName() const { return {}; }
    virtual std::string getLightroomPlugInNameMacOS() const { return {}; }
    virtual std::string getLightroomPlugInNameLua() const { return {}; }
    virtual std::string getLightroomPlugInNameLuaContentVarName() const { return {}; }
    virtual Texts getBridgeFileName() const { return {}; }
    virtual Texts getDezorazaPlugInName() const { return {}; }
    virtual Texts getPhotoshopPlugInName() const { return {}; }
    virtual bool useStenway() const { return false; }
    virtual std::string getPlistFileName() const { return {}; }
    virtual std::string getConfigFileName() const { return {}; }
    // One external-editor template per Lightroom file, each pointing at `applicationPath`.
    virtual Texts getLrtemplateContent(const std::string& applicationPath) const;
    virtual Texts getPreferenceFilesArray() const { return {}; }
    virtual Texts getProfileFilesArray() const { return {}; }
    virtual std::string getBIDFor(const std::string& letters) const;
    virtual bool useCopyBundleFiles() const { return false; }
    // None (no value) when the product had no earlier installer.
    virtual std::optional<std::string> getLatestOldInstallerVersionNumber() const {
        return std::string();
    }
    virtual bool isMarkerFile() const { return false; }
    virtual bool isHelpFolder() const { return false; }
    virtual std::string getApplicationSupportFolderName() const { return {}; }
    virtual std::string getStandAlonePlist() const { return {}; }
    virtual std::vector<std::pair<std::string, std::string>> getAppPlistFilesArray() const {
        return {};
    }
    virtual std::string getSupport() const { return {}; }
    virtual std::string getRegionType() const { return {}; }
    virtual std::string getRevision() const { return {}; }
    virtual std::string getProductID() const { return {}; }
    virtual bool isLanguageDialog() const { return false; }
    virtual std::string getInstallerType() const { return {}; }
    virtual Texts getLightroomPlugInNameCleanUp() const { return {}; }
    virtual bool isDelta() const { return false; }
    bool deltaInstallation() const { return false; }
    virtual std::string getSourceID() const { return {}; }
    Texts getRemovePreferenceFilesArray() const { return {}; }

    void setInstallStateTo(bool value) { install = value; }
    bool isSelectedForInstallation() const { return install; }
    void setRemoveStateTo(bool value) { remove = value; }
    bool isSelectedForRemoving() const { return remove; }
    void useNewNames(bool value) { newNames = value; }

protected:
    bool newNames = false;

private:
    bool install = true;
    bool remove = false;
};

}  // namespace orvane::installer
