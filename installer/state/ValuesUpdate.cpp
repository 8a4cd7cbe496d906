#include <filesystem>

#include "installer/agent/Driftway.h"
#include "installer/commands/Commands.h"
#include "installer/commands/Exists.h"
#include "installer/config/XML.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "installer/update/Updater.h"

namespace orvane::installer {

namespace fs = std::filesystem;

void Values::readInstalledHost() {
    const std::string support = collection.getSupport();
    if (contains(support, "p")) {
        photoshop->setPhotoshopSupport(true);
        photoshop->setElementsSupport(collection.elementsSupport());
        photoshop->setPhotoshopMin(collection.getPhotoshopMinVersion());
        photoshop->setElementspMin(collection.getElementsMinVersion());
        bridge->setBridgeSupport(collection.bridgeSupport());
        bridge->setPhotoshopMin(collection.getPhotoshopMinVersion());
    }
    if (contains(support, "a")) {
        dezoraza->setDezorazaSupport(true);
        dezoraza->setDezorazapMin(collection.getDezorazaMinVersion());
    }
    if (contains(support, "l")) {
        lightroom->setLightroomSupport(true);
        lightroom->setLightroomMin(collection.getLightroomMinVersion());
    }
    for (Host* host : std::initializer_list<Host*>{photoshop.get(), bridge.get(), lightroom.get(),
                                                   dezoraza.get()}) {
        host->readFromPlist(collection.getPlistFileName());
    }
    std::vector<std::string> lines;
    const std::string config = places.preferences() + "/" + getCompany() + "/" +
                               collection.getPluginName() + "/" + collection.getConfigFileName();
    if (!XML::getFileContent(config, &lines)) {
        return;
    }
    for (const std::string& line : lines) {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (std::size_t at; (at = line.find('"', start)) != std::string::npos; start = at + 1) {
            pieces.push_back(line.substr(start, at - start));
        }
        pieces.push_back(line.substr(start));
        if (pieces.size() >= 7 && contains(pieces[0], "key name") &&
            contains(pieces[1], "Language")) {
            language = pieces[5];
        }
    }
}

std::optional<std::string> Values::getHomeDirectory(int n) const {
    if (n <= 0) {
        return std::nullopt;
    }
    const SuitePreferenceList list = SuitePreferenceList::load(suitePlistPath());
    if (!list.exists()) {
        return std::nullopt;
    }
    std::string home;
    if (list.has("home" + std::to_string(n))) {
        home = list.value("home" + std::to_string(n));
    } else if (list.has("user" + std::to_string(n))) {
        const std::string user = list.value("user" + std::to_string(n));
        // A login name is one path part.
        if (user.empty() || user == "." || user == ".." || contains(user, "/")) {
            return std::nullopt;
        }
        home = places.system("/Users/" + user);
    } else {
        return std::nullopt;
    }
    // A recorded home outside the prefix is not this installation's to change.
    if (!Authorization{places.root}.allows(home, nullptr) || !exists(home)) {
        return std::nullopt;
    }
    return home;
}

bool Values::generateUpdateScript() {
    log->writeToLog("Values", "generateUpdateScript", "", "", "");
    const std::string plist = suitePlistPath();
    log->writeToLog("Values", "generateUpdateScript", "plistFile", "string", plist);
    const SuitePreferenceList list = SuitePreferenceList::load(plist);
    if (!list.exists()) {
        log->writeToLog("Values", "generateUpdateScript", "plistFile", "bool", "false");
        return false;
    }
    log->writeToLog("Values", "generateUpdateScript", "plistFile", "bool", "true");
    const int users = list.integer("usercount");

    const std::optional<unsigned long long> free = freeSpace ? freeSpace(tmpPath) : std::nullopt;
    if (!free || static_cast<double>(*free / 1000000ULL) < 7447.400100000001) {
        tmpPath = places.home + "/.tmp";
        std::error_code ignored;
        fs::create_directories(tmpPath, ignored);
    }
    update = std::make_unique<Updater>(tmpPath, log.get());
    update->setLaunchServicesTool(
        places.system("/System/Library/Frameworks/CoreServices.framework/Frameworks/"
                      "LaunchServices.framework/Support/lsregister"));
    Updater& u = *update;
    Commands plain;
    Driftway driftway(&plain, log.get(), places);

    const std::string& tmp = tmpPath;
    const std::string maker = getCompany();
    for (auto& product : plugins) {
        const std::string folder = tmp + "/" + product->getPluginNameWithoutSpaces();
        u.remove(folder, false);
        u.mkdir(folder, false, true);
        u.unzip(resourcesPath + "/" + product->getPluginNameWithoutSpaces() + ".tar.gz", folder,
                false);
    }
    u.remove(tmp + "/Stenway", false);
    u.mkdir(tmp + "/Stenway", false, true);
    u.unzip(resourcesPath + "/Stenway.tar.gz", tmp + "/Stenway", false);

    const bool deltaMode = collection.getInstallerType() == "delta";
    const auto updateList = [&](const std::string& source, const std::string& target) {
        u.executeUpdateScript(source + "/update_list.sh", source, target);
    };
    for (auto& product : plugins) {
        product->useNewNames(true);
        const bool byDifference = deltaMode && product->isDelta();
        const std::string name = product->getPluginName();
        const std::string packed = tmp + "/" + product->getPluginNameWithoutSpaces();
        const Texts applications = product->getLightroomApplicationName();
        for (const std::string& a : applications) {
            if (byDifference) {
                updateList(packed + "/" + a, destination + "/" + a);
            } else {
                u.copy(packed + "/" + a, destination + "/" + a, true);
                u.remove(packed + "/" + a, true);
            }
        }
        const std::string firstApplication =
            destination + "/" + (applications.empty() ? "" : applications[0]);
        for (const HostRecord& host : photoshop->getHostList()) {
            const std::string g = host[1] + "/" + maker + "/" + name;
            const Texts items = product->getPhotoshopPlugInName();
            const bool elementsHost = contains(g, "Adobe Photoshop Elements");
            const bool accepted =
                elementsHost ? product->elementsSupport()
                             : !contains(g, "Adobe Photoshop CS4") || product->cs4support();
            for (const std::string& x : items) {
                if (!accepted) {
                    continue;
                }
                if (byDifference) {
                    if (!contains(x, ".config") && !contains(x, "Automation")) {
                        updateList(packed + "/" + x, g + "/" + x);
                    }
                } else {
                    u.mkdir(g, true);
                    u.copy(packed + "/" + x, g + "/" + x, true);
                }
            }
            if (accepted && product->useCopyBundleFiles() && !items.empty()) {
                u.bundle(firstApplication,
                         g + "/" + items[0] + "/Contents/PlugIns/" + name + ".bundle");
            }
            if (collection.useStenway()) {
                u.copy(tmp + "/Stenway/StenwayPalette.plugin",
                       host[1] + "/" + maker + "/Stenway/StenwayPalette.plugin", true);
                u.copy(tmp + "/Stenway/StenwayPalette.plugin/Contents/Resources/StnToolInst.cfg",
                       host[1] + "/" + maker + "/Stenway/StnToolInst.cfg", true);
            }
        }
        for (const HostRecord& host : dezoraza->getHostList()) {
            const std::string g = host[1] + "/" + maker + "/" + name;
            u.mkdir(g, true);
            const Texts items = product->getDezorazaPlugInName();
            for (const std::string& x : items) {
                if (byDifference) {
                    updateList(packed + "/" + x, g + "/" + x);
                } else {
                    u.copy(packed + "/" + x, g + "/" + x, true);
                }
            }
            if (product->useCopyBundleFiles() && !items.empty()) {
                u.bundle(firstApplication, g + "/" + items[0]);
            }
        }
    }
    for (auto& product : plugins) {
        product->useNewNames(true);
        const std::string name = product->getPluginName();
        const std::string packed = tmp + "/" + product->getPluginNameWithoutSpaces();
        const Texts bridgeFiles = product->getBridgeFileName();
        for (const HostRecord& host : bridge->getHostList()) {
            if (product->bridgeSupport() && !bridgeFiles.empty() &&
                (!contains(host[0], "CS4") || product->cs4support())) {
                u.copy(packed + "/" + bridgeFiles[0], host[1] + "/" + bridgeFiles[0], false);
            }
        }
        const Texts lightroomItems = product->getLightroomPlugInName();
        for (const HostRecord& host : lightroom->getHostList()) {
            if (product->getLightroomPlugInsFolder() == "Modules" && !lightroomItems.empty()) {
                u.copy(packed + "/" + lightroomItems[0], host[1] + "/Modules/" + lightroomItems[0],
                       false);
            }
        }
        u.remove(places.system("/Library/Preferences/" + product->getPlistFileName()), true);
        const std::string documentation = places.system("/Library/Documentation/" + name);
        if (exists(documentation + "/LicenseFile.html")) {
            u.remove(documentation, true);
        }
        for (int n = 1; n <= users; ++n) {
            const std::optional<std::string> home = getHomeDirectory(n);
            if (!home) {
                continue;
            }
            const std::string suiteFile = "/" + maker + "/" + collection.getPluginName() + "/" +
                                          collection.getConfigFileName();
            const std::string productFolder = "/" + maker + "/" + name;
            const std::string productFile = productFolder + "/" + product->getConfigFileName();
            for (const std::string& preferences :
                 {*home + "/Library/Preferences",
                  *home + "/Library/Containers/com.adobe.pse11editor/Data/Library/Preferences"}) {
                if (!exists(preferences + productFile) && exists(preferences + suiteFile)) {
                    u.mkdir(preferences + productFolder, false);
                    u.copy(preferences + suiteFile, preferences + productFile, false);
                }
            }
        }
    }
    for (auto& product : plugins) {
        u.remove(tmp + "/" + product->getPluginNameWithoutSpaces(), false);
    }
    u.remove(tmp + "/Stenway", false);
    const std::string suiteDocumentation =
        places.system("/Library/Documentation/" + collection.getPluginName());
    if (exists(suiteDocumentation)) {
        u.remove(suiteDocumentation, true);
    }
    u.updatePlist(plist.substr(0, plist.size() - 6), "Version", collection.getVersionNumber());
    u.scriptFile(resourcesPath + "/repair.sh");
    u.copy(getHelpersPath() + "/Uninstaller.app", destination + "/Uninstaller.app", true);
    u.updateUpdater(driftway.getUpdateCommand(collection.getProductID(),
                                              collection.getVersionNumber(), destination));
    if (!u.finish()) {
        log->writeToLog("Values", "generateUpdateScript", "error", "string",
                        "the update script could not be written in " + tmp);
        return false;
    }
    return true;
}

}  // namespace orvane::installer
