#include "installer/engine/Installation.h"
#include "installer/commands/Exists.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "installer/agent/Driftway.h"
#include "installer/config/XML.h"
#include "installer/descriptors/Plugin.h"
#include "installer/previous/PreviousLumo.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The nearest folder at or above `path` that exists.
fs::path nearestExisting(fs::path path) {
    std::error_code ignored;
    while (!path.empty() && !fs::exists(path, ignored) && path != path.parent_path()) {
        path = path.parent_path();
    }
    return path;
}

}  // namespace

Installation::Installation(Values& v, InstallationView* view) : v(v), view(view) {}

Installation::~Installation() = default;

void Installation::record(const std::string& function, const std::string& variable,
                          const std::string& type, const std::string& value) {
    v.getLog().writeToLog("PageInstallation", function, variable, type, value);
}

bool Installation::check(bool ok, const std::string& step, const std::string& what) {
    if (!ok && outcome.success) {
        outcome.success = false;
        outcome.step = step;
        outcome.reason = what.empty() ? com->lastFailure() : what;
        record(step, "failed", "string", outcome.reason);
    }
    return ok;
}

std::string Installation::system(const std::string& absolute) const {
    return v.getPlaces().system(absolute);
}

std::vector<Plugin*> Installation::selected() const {
    std::vector<Plugin*> list;
    for (Plugin* p : plugins) {
        p->useNewNames(true);
        if (p->isSelectedForInstallation()) {
            list.push_back(p);
        }
    }
    return list;
}

bool Installation::loadValues() {
    record("loadValues");
    plugins.clear();
    for (const auto& p : v.getPluginsArray()) {
        p->useNewNames(true);
        if (p->isSelectedForInstallation()) {
            plugins.push_back(p.get());
            record("loadValues", "host", "string", p->getPluginName());
        }
    }
    dict.clear();
    plistCounter = 1;
    com = std::make_unique<Commands>(v.getAuthorization(), &v.getLog());
    // The Photoshop host object's list carries the custom folders from now on.
    HostPhotoshop& ps = v.getPhotoshop();
    custom = ps.getCustomList();
    for (const HostRecord& h : custom) {
        ps.addHost(h);
    }
    photoshop = ps.getHostList();
    bridge = v.getBridge().getHostList();
    lightroom = v.getLightroom().getHostList();
    dezoraza = v.getDezoraza().getHostList();
    for (const auto& [name, list] :
         {std::pair<const char*, const std::vector<HostRecord>*>{"photoshop", &photoshop},
          {"bridge", &bridge},
          {"lightroom", &lightroom},
          {"dezoraza", &dezoraza}}) {
        if (!list->empty()) {
            record("loadValues", name, "int", std::to_string(list->size()));
        }
    }
    destination = v.getDestination();
    const std::vector<std::string> parts = split(destination, '/');
    if (parts.size() > 1 && parts.back() == Values::getCompany()) {
        std::string rebuilt;
        for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
            rebuilt += "/" + parts[i];
        }
        destination = rebuilt;
    }
    record("loadValues", "destination", "string", destination);
    installationPath = destination;
    record("loadValues", "installationPath", "string", installationPath);
    setSizeOfProgressBarSubBar();
    tmpFolder = v.getTmpPath();
    outcome = {};
    return true;
}

void Installation::setSizeOfProgressBarSubBar() {
    record("setSizeOfProgressBarSubBar");
    const int P = static_cast<int>(photoshop.size()), C = static_cast<int>(custom.size());
    const int B = static_cast<int>(bridge.size()), L = static_cast<int>(lightroom.size());
    const int A = static_cast<int>(dezoraza.size());
    int n = 1;
    for (Plugin* p : selected()) {
        const int a = static_cast<int>(p->getLightroomApplicationName().size());
        const int s = static_cast<int>(p->getPhotoshopPlugInName().size());
        const int e = static_cast<int>(p->getDezorazaPlugInName().size());
        const int b = static_cast<int>(p->getBridgeFileName().size());
        const int l = static_cast<int>(p->getLightroomPlugInName().size());
        const int k = p->useCopyBundleFiles() ? 1 : 0;
        const int r = p->bridgeSupport() ? 1 : 0;
        n += 12 + 2 * a + s * (P + C) + e + k * (2 * (P + C) + 2 * A) + r * (B * b + 1) + L * l;
    }
    if (v.getCollection().useStenway() && P > 0) {
        n += 2 * (P + C);
    }
    n += 4;
    progressSteps = n;
    progressBarSubBar = barSize / n;
    char text[64];
    record("setSizeOfProgressBarSubBar", "stepsForProgressBar", "int", std::to_string(n));
    std::snprintf(text, sizeof text, "%g", progressBarSubBar);
    record("setSizeOfProgressBarSubBar", "progressBarSubBar", "double", text);
    std::snprintf(text, sizeof text, "%g", barSize);
    record("setSizeOfProgressBarSubBar", "barSize", "double", text);
}

std::string Installation::percentageForDisplay(double percentage) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", percentage < 99 ? percentage : 99.0);
    std::string whole = text;
    whole = whole.substr(0, whole.find('.'));
    return whole + " %";
}

void Installation::setNewProgressBarValue() {
    record("setNewProgressBarValue");
    char text[64];
    progressBarStep += 1;
    std::snprintf(text, sizeof text, "%g", progressBarStep);
    record("setNewProgressBarValue", "progressBarStep", "double", text);
    std::snprintf(text, sizeof text, "%g", progressBarSubBar);
    record("setNewProgressBarValue", "progressBarSubBar", "double", text);
    progressBarStatus = progressBarStep * progressBarSubBar;
    std::snprintf(text, sizeof text, "%g", progressBarStatus);
    record("setNewProgressBarValue", "progressBarStatus", "double", text);
    const double percentage = progressBarStatus / barSize * 100;
    std::snprintf(text, sizeof text, "%g", percentage);
    record("setNewProgressBarValue", "percentage", "double", text);
    const std::string display = percentageForDisplay(percentage);
    record("setNewProgressBarValue", "percentageForDisplay", "string", display);
    if (view) {
        view->setProgress(progressBarStatus, display);
    }
}

void Installation::setProgressHostLabelText(const std::string& text, bool systemLabel) {
    if (!view) {
        return;
    }
    view->setHost(systemLabel
                      ? v.getLocalizedStringFrom("InstallationSystemLabel")
                      : fillTemplate(v.getLocalizedStringFrom("InstallationHostLabel"), {text}));
}

void Installation::setApplicationFullPathOf(const Plugin& p) {
    const Texts apps = p.getLightroomApplicationName();
    applicationFullPath = installationPath + "/" + (apps.empty() ? std::string() : apps.front());
    record("setApplicationFullPathOf", "applicationFullPath", "string", applicationFullPath);
}

InstallationOutcome Installation::startInstallation() {
    record("startInstallation");
    // Everything that can refuse is tried before an earlier installation is removed: the
    // folders to write and the archives, which are unpacked into the working folder first.
    if (view) {
        view->setPhase(v.getLocalizedStringFrom("InstallationLabelExtracting"));
    }
    bool ok = checkTargets() && extractArchive();
    if (ok) {
        outcome.changed = true;
        PreviousLumo(v, *com).checkPreviousPlugInInstallations();
        setNewProgressBarValue();
        ok = installStandalone();
    }
    if (ok && view) {
        view->setPhase(v.getLocalizedStringFrom("InstallationLabelWriting"));
    }
    ok = ok && installPhotoshop() && installBridge() && installLightroom() && installDezoraza() &&
         installeLicenseFile() && installPlist() &&
         check(com->executeScript(v.getResourcesPath()), "executeScript", "") &&
         installConfigurationFiles() && installUninstaller();
    // The unpacked archives go whatever happened.
    removeTemporaryFiles();
    if (ok) {
        if (v.getUsageStatistics() && !sendData()) {
            outcome.notice = "sendData";
        }
        Plugin_ORV& suite = v.getCollection();
        Driftway agent(com.get(), &v.getLog(), v.getPlaces());
        agent.installDriftwayFor(suite.getProductID(), suite.getVersionNumber(), installationPath,
                                 v.getResourcesPath());
        agent.reportActiveUser(
            suite.getProductID(), v.getPlaces().home,
            v.getPlaces().preferences() + "/" + Values::getCompany() + "/" + suite.getPluginName());
        if (view) {
            view->setProgress(barSize, "100 %");
        }
    }
    return outcome;
}

bool Installation::checkTargets() {
    record("checkTargets");
    std::vector<std::string> folders = {installationPath, system("/Library/Preferences"),
                                        v.getPlaces().preferences(), tmpFolder};
    for (const auto* list : {&photoshop, &bridge, &lightroom, &dezoraza}) {
        for (const HostRecord& h : *list) {
            if (h.size() > 1) {
                folders.push_back(h[1]);
            }
        }
    }
    Authorization inside{v.getPlaces().root};
    for (const std::string& folder : folders) {
        const fs::path existing = nearestExisting(folder);
        std::string why;
        if (!inside.allows(folder, &why) && folder != tmpFolder) {
            return check(false, "checkTargets", why);
        }
        std::error_code error;
        if (existing.empty() || !fs::is_directory(existing, error) ||
            access(existing.c_str(), W_OK | X_OK) != 0) {
            return check(false, "checkTargets", "the folder \"" + folder + "\" cannot be written");
        }
    }
    return true;
}

bool Installation::extractArchive() {
    record("extractArchive");
    const auto unpack = [&](const std::string& archive, const std::string& target) {
        record("extractArchive", "srcFile", "string", archive);
        record("extractArchive", "targetPath", "string", target);
        if (!exists(archive)) {
            return check(false, "extractArchive", "the archive \"" + archive + "\" is missing");
        }
        const bool ok = check(com->removeObjectFrom(target), "extractArchive", "") &&
                        check(com->createFolder(target), "extractArchive", "") &&
                        check(com->extractArchive(archive, target), "extractArchive", "");
        setNewProgressBarValue();
        return ok;
    };
    for (Plugin* p : selected()) {
        const std::string packed = p->getPluginNameWithoutSpaces();
        if (!unpack(v.getResourcesPath() + "/" + packed + ".tar.gz", tmpFolder + "/" + packed)) {
            return false;
        }
    }
    if (v.getCollection().useStenway() && !photoshop.empty()) {
        installStnTool = true;
        return unpack(v.getResourcesPath() + "/Stenway.tar.gz", tmpFolder + "/Stenway");
    }
    return true;
}

bool Installation::replaceAuth(const std::string& source, const std::string& target,
                               const std::string& step) {
    return check(com->removeObjectAuthFrom(target), step, "") &&
           check(com->copyObjectAuth(source, target), step, "");
}

bool Installation::deltaUpdate(Plugin& p, const std::string& item, const std::string& target,
                               const std::string& step) {
    if (!exists(target)) {
        return true;
    }
    const std::string source = tmpFolder + "/" + p.getPluginNameWithoutSpaces() + "/" + item;
    const bool ok =
        check(com->executeDeltaUpdateScript(source + "/update_list.sh", source, target), step, "");
    setNewProgressBarValue();
    return ok;
}

bool Installation::installStandalone() {
    record("installStandalone");
    for (Plugin* p : selected()) {
        setApplicationFullPathOf(*p);
        const Texts apps = p->getLightroomApplicationName();
        if (p->deltaInstallation()) {
            if (!apps.empty() &&
                !deltaUpdate(*p, apps.front(), installationPath + "/" + apps.front(),
                             "installStandalone")) {
                return false;
            }
            continue;
        }
        if (!check(com->createFolderAuth(installationPath, "775"), "installStandalone", "")) {
            return false;
        }
        setNewProgressBarValue();
        for (const std::string& n : apps) {
            const std::string source = tmpFolder + "/" + p->getPluginNameWithoutSpaces() + "/" + n;
            setNewProgressBarValue();
            // An application the archive does not hold is not part of this delivery.
            if (exists(source) &&
                !replaceAuth(source, installationPath + "/" + n, "installStandalone")) {
                return false;
            }
            setNewProgressBarValue();
        }
    }
    return true;
}

bool Installation::installUninstaller() {
    record("installUninstaller");
    const std::string source = v.getHelpersPath() + "/Uninstaller.app";
    const std::string target = installationPath + "/Uninstaller.app";
    record("installUninstaller", "srcFile", "string", source);
    record("installUninstaller", "destFile", "string", target);
    if (!exists(source)) {
        return check(false, "installUninstaller", "the uninstaller \"" + source + "\" is missing");
    }
    const bool ok = replaceAuth(source, target, "installUninstaller");
    setNewProgressBarValue();
    return ok;
}

bool Installation::removeTemporaryFiles() {
    record("removeTemporaryFiles");
    setProgressHostLabelText("", true);
    bool ok = true;
    for (Plugin* p : selected()) {
        ok = com->removeObjectFrom(tmpFolder + "/" + p->getPluginNameWithoutSpaces()) && ok;
    }
    if (installStnTool) {
        ok = com->removeObjectFrom(tmpFolder + "/Stenway") && ok;
    }
    setNewProgressBarValue();
    return ok;
}

bool Installation::sendData() {
    record("sendData");
    return v.getInstrumentation().sendData();
}

}  // namespace orvane::installer
