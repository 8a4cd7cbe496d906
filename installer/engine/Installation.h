#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/commands/Commands.h"
#include "installer/hosts/Host.h"

namespace orvane::installer {

class Plugin;
class Values;
class XML;

// What a run shows while it works. The window's installation page implements it; the run
// calls it from its own thread, in order.
class InstallationView {
public:
    virtual ~InstallationView() = default;
    virtual void setPhase(const std::string& text) = 0;
    virtual void setHost(const std::string& text) = 0;
    virtual void setProgress(double value, const std::string& percentage) = 0;
};

// How a run ended: the step that failed (empty on success) and why.
struct InstallationOutcome {
    bool success = true;
    std::string step;
    std::string reason;
    // Whether the run had begun to change the machine when it stopped.
    bool changed = false;
    // A part that failed without stopping the run (the statistics upload).
    std::string notice;
};

// The installation of one run: unpacks the product archives, places the stand-alone
// applications, the products in every host and the uninstaller, writes the suite preference
// list and the configuration files, sends the usage statistics and registers the suite with
// the update agent. Every step looks at the outcome of its file operations; the run stops at
// the first one that failed. Everything that could refuse (a folder that cannot be written,
// a missing or damaged archive) is found before anything already installed is touched.
class Installation {
public:
    Installation(Values& v, InstallationView* view);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Gathers the choices of the wizard and sizes the progress steps; on the caller's thread.
    bool loadValues();
    // The whole run; on the installation thread.
    InstallationOutcome startInstallation();

    // The progress model.
    void setSizeOfProgressBarSubBar();
    void setNewProgressBarValue();
    int getProgressSteps() const { return progressSteps; }
    double getProgressBarStatus() const { return progressBarStatus; }
    double getProgressBarSubBar() const { return progressBarSubBar; }
    int getProgressBarStep() const { return static_cast<int>(progressBarStep); }
    static std::string percentageForDisplay(double percentage);

    const std::string& getInstallationPath() const { return installationPath; }
    const std::vector<HostRecord>& getPhotoshop() const { return photoshop; }
    const std::map<std::string, std::string>& getDictionary() const { return dict; }

    // The steps of a run, in their order; each answers whether it succeeded.
    bool checkTargets();
    bool extractArchive();
    bool installStandalone();
    bool installPhotoshop();
    bool installStenwayAt(const std::string& folder);
    bool installBridge();
    bool installLightroom();
    bool installDezoraza();
    bool installeLicenseFile();
    bool installPlist();
    bool installConfigurationFiles();
    bool installUninstaller();
    bool removeTemporaryFiles();
    bool sendData();
    bool writeToPlist(const std::string& name, const std::string& path);

private:
    void record(const std::string& function, const std::string& variable = {},
                const std::string& type = {}, const std::string& value = {});
    // Notes the first failure of a step; answers `ok`.
    bool check(bool ok, const std::string& step, const std::string& what);
    void setProgressHostLabelText(const std::string& text, bool systemLabel);
    void setApplicationFullPathOf(const Plugin& p);
    std::vector<Plugin*> selected() const;
    bool installOrvaneGlobalConfigurationFile(const std::string& folder, const std::string& file);
    bool installOrvaneLocalConfigurationFile(const std::string& folder, const std::string& file);
    bool setKey(const std::string& file, const std::string& group, const std::string& key,
                const std::string& type, const std::string& value, bool admin,
                const std::string& step);
    bool deltaUpdate(Plugin& p, const std::string& item, const std::string& target,
                     const std::string& step);
    bool replaceAuth(const std::string& source, const std::string& target, const std::string& step);
    // The Photoshop items of one product in one host's folder.
    bool installPhotoshopProduct(Plugin& p, const HostRecord& h);
    bool installLightroomProduct(Plugin& p, const std::string& folder);
    // A product's items into a host's product folder, then the installed application's
    // folders into the first item's inner bundle `inner`.
    bool installItems(Plugin& p, const std::string& folder, const std::vector<std::string>& items,
                      const std::string& inner, const std::string& step);
    std::string system(const std::string& absolute) const;

    Values& v;
    InstallationView* view;
    std::vector<HostRecord> photoshop, bridge, lightroom, dezoraza, custom;
    std::vector<Plugin*> plugins;
    std::string destination;
    std::string installationPath;
    std::string applicationFullPath;
    std::string tmpFolder;
    std::map<std::string, std::string> dict;
    double progressBarStep = 0;
    double progressBarSubBar = 0;
    double progressBarStatus = 0;
    double barSize = 1000;
    int progressSteps = 0;
    std::unique_ptr<Commands> com;
    std::unique_ptr<XML> xml;
    bool found_pse11 = false;
    bool installStnTool = false;
    int plistCounter = 1;
    InstallationOutcome outcome;
};

}  // namespace orvane::installer
