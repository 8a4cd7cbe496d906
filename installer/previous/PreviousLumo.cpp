#include "installer/previous/PreviousLumo.h"
#include "installer/commands/Exists.h"

#include <filesystem>

#include "installer/commands/Commands.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

int compareVersions(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) {
                ++ei;
            }
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) {
                ++ej;
            }
            std::string x = a.substr(i, ei - i), y = b.substr(j, ej - j);
            x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
            y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size()) {
                return x.size() < y.size() ? -1 : 1;
            }
            if (const int c = x.compare(y)) {
                return c < 0 ? -1 : 1;
            }
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) {
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
            }
            ++i;
            ++j;
        }
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

bool holdsNothing(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() != ".DS_Store") {
            return false;
        }
    }
    return !error;
}

void PreviousLumo::record(const std::string& function, const std::string& variable,
                          const std::string& type, const std::string& value) {
    v.getLog().writeToLog("PreviousLumo", function, variable, type, value);
}

bool PreviousLumo::move(const std::string& from, const std::string& to) {
    return com.copyObject(from, to) && com.removeObjectFrom(from);
}

bool PreviousLumo::checkPreviousPlugInInstallations() {
    record("checkPreviousPlugInInstallations", "", "", "");
    auto& products = v.getPluginsArray();
    if (products.empty()) {
        return false;
    }
    bool marked = false;
    for (auto& product : products) {
        product->useNewNames(false);
        const std::string plist =
            v.getPlaces().system("/Library/Preferences/" + product->getPlistFileName());
        if (!product->isSelectedForInstallation() || !exists(plist)) {
            continue;
        }
        record("checkPreviousPlugInInstallations", "plist", "string", plist);
        const SuitePreferenceList list = SuitePreferenceList::load(plist);
        const std::optional<std::string> latest = product->getLatestOldInstallerVersionNumber();
        record("checkPreviousPlugInInstallations", "versionInstalled", "string",
               list.value("Version"));
        record("checkPreviousPlugInInstallations", "versionOfLatestInstaller", "string",
               latest.value_or(""));
        // A record without a version names nothing that could be judged older: it stays.
        if (!latest || !list.has("Version") ||
            compareVersions(*latest, list.value("Version")) <= 0) {
            continue;
        }
        product->setRemoveStateTo(true);
        record("checkPreviousPlugInInstallations", "compare", "bool", "true");
        marked = true;
    }
    return marked ? removePreviousPlugInInstallations() : false;
}

bool PreviousLumo::removePreviousPlugInInstallations() {
    record("removePreviousPlugInInstallations", "", "", "");
    for (auto& product : v.getPluginsArray()) {
        product->useNewNames(false);
        if (product->isSelectedForRemoving()) {
            removeProduct(*product);
        }
    }
    return true;
}

void PreviousLumo::paletteDecision(const std::string& s, const std::string& product,
                                   std::vector<std::string>& removal,
                                   std::vector<std::string>& folders) {
    bool mayGo = true;
    std::error_code error;
    for (fs::directory_iterator it(s, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == "Stenway" || name == product) {
            continue;
        }
        std::error_code inner;
        if (!fs::is_directory(it->path(), inner)) {
            mayGo = false;
            break;
        }
        for (fs::directory_iterator sub(it->path(), inner); !inner && sub != end;
             sub.increment(inner)) {
            const std::string item = sub->path().filename().string();
            if (item.find(".plugin") != std::string::npos ||
                item.find(".config") != std::string::npos) {
                mayGo = false;
            }
        }
    }
    const Places& places = v.getPlaces();
    const std::string machine =
        places.system("/Library/Preferences/com.lumosoftware.stenway.prefs");
    if (exists(machine) &&
        com.copyObjectAuth(machine, replaced(machine, "lumosoftware", "corvia")) && mayGo) {
        removal.push_back(machine);
    }
    const std::string user = places.preferences() + "/com.lumosoftware.stenway.prefs";
    if (exists(user) && com.copyObject(user, replaced(user, "lumosoftware", "corvia")) && mayGo) {
        removal.push_back(user);
    }
    if (mayGo) {
        removal.push_back(s + "/Stenway");
        folders.push_back(s);
    }
}

void PreviousLumo::removeProduct(Plugin& product) {
    const Places& places = v.getPlaces();
    const std::string name = product.getPluginName();
    const std::string plistName = product.getPlistFileName();
    const std::string plist = places.system("/Library/Preferences/" + plistName);
    record("removePreviousPlugInInstallations", "plist", "string", plistName);
    const SuitePreferenceList r = SuitePreferenceList::load(plist);
    std::vector<std::string> removal, folders;
    const auto addItems = [&](const std::string& folder, const Texts& items) {
        for (const std::string& item : items) {
            removal.push_back(folder + "/" + item);
        }
    };
    const auto addMarkers = [&](const std::string& folder) {
        if (product.isMarkerFile()) {
            removal.push_back(folder + "/Marker");
        }
        if (product.isHelpFolder()) {
            removal.push_back(folder + "/Help");
        }
    };
    for (const auto& [host, path] : r.hosts()) {
        record("removePreviousPlugInInstallations", "host", "string", host);
        record("removePreviousPlugInInstallations", "path", "string", path);
        const auto has = [&](const char* word) { return host.find(word) != std::string::npos; };
        const std::string s = path + "/Lumo Software";
        const std::string p = s + "/" + name;
        if (has("Photoshop") || has("Elements") || has("Custom")) {
            record("removePreviousPlugInInstallations", "photoshop", "bool", "true");
            addItems(p, product.getPhotoshopPlugInName());
            addMarkers(p);
            folders.push_back(p);
            paletteDecision(s, name, removal, folders);
        } else if (has("Bridge")) {
            record("removePreviousPlugInInstallations", "bridge", "bool", "true");
            addItems(path, product.getBridgeFileName());
        } else if (has("Lightroom")) {
            record("removePreviousPlugInInstallations", "lightroom", "bool", "true");
            addItems(path, product.getLightroomPlugInName());
        } else if (has("Dezoraza")) {
            record("removePreviousPlugInInstallations", "dezoraza", "bool", "true");
            addItems(p, product.getDezorazaPlugInName());
            addMarkers(p);
            folders.push_back(p);
            folders.push_back(s);
        }
    }
    if (r.has("InstDir")) {
        const std::string i = r.value("InstDir");
        record("removePreviousPlugInInstallations", "InstDir", "string", i);
        addItems(i, product.getLightroomApplicationName());
        addMarkers(i);
        folders.push_back(i);
        if (fs::path(i).filename() != "Lumo Software" && i.rfind(places.root + "/", 0) == 0) {
            // The ancestors below the prefix, from the top down.
            const fs::path inside = fs::path(i.substr(places.root.size())).relative_path();
            fs::path ancestor = places.root;
            std::vector<std::string> parts(inside.begin(), inside.end());
            for (std::size_t j = 0; j + 1 < parts.size(); ++j) {
                ancestor /= parts[j];
                record("removePreviousPlugInInstallations", "instDirTemp", "string",
                       ancestor.string());
                folders.push_back(ancestor.string());
            }
        }
    }
    if (!removal.empty()) {
        com.removeObjectsWithAuth(removal, "/bin/rm", "-rf");
    }
    // Folders that still hold something stay: rmdir refuses them, as it should.
    if (!folders.empty()) {
        com.removeObjectsWithAuth(folders, "/bin/rmdir", "");
    }

    product.useNewNames(true);
    const std::string currentName = product.getPluginName();
    const std::string currentSupport = product.getApplicationSupportFolderName();
    product.useNewNames(false);

    const std::string preferences = places.preferences();
    const std::string c = preferences + "/" + Values::getCompany();
    const std::string n = c + "/" + currentName;
    record("removePreviousPlugInInstallations", "userNewPrefsPluginPath", "string", n);
    if (!exists(n)) {
        const std::string o = preferences + "/Lumo Software/" + name;
        record("removePreviousPlugInInstallations", "userOldPrefsPath", "string", o);
        com.createFolder(c);
        move(o, n);
        if (holdsNothing(preferences + "/Lumo Software")) {
            com.removeObjectFrom(preferences + "/Lumo Software");
        }
    }
    const std::string machine = places.system("/Library/Preferences/Lumo Software");
    if (exists(machine + "/" + name)) {
        com.removeObjectAuthFrom(machine + "/" + name);
        if (holdsNothing(machine)) {
            com.removeObjectAuthFrom(machine);
        }
    }
    if (!product.getApplicationSupportFolderName().empty()) {
        const std::string support = places.home + "/Library/Application Support";
        const std::string a = support + "/" + Values::getCompany();
        const std::string supportNew = a + "/" + currentSupport;
        record("removePreviousPlugInInstallations", "newUsersApplicationSupportPluginPath",
               "string", supportNew);
        if (!exists(supportNew)) {
            const std::string supportOld =
                support + "/Lumo Software/" + product.getApplicationSupportFolderName();
            record("removePreviousPlugInInstallations", "oldUsersApplicationSupportPluginPath",
                   "string", supportOld);
            com.createFolder(a);
            move(supportOld, supportNew);
            if (holdsNothing(support + "/Lumo Software")) {
                com.removeObjectAuthFrom(support + "/Lumo Software");
            }
        }
    }
    for (const std::string& file : product.getPreferenceFilesArray()) {
        const std::string former = replaced(file, "corvia", "lumosoftware");
        if (exists(places.system("/Library/Preferences/" + former))) {
            com.removeObjectAuthFrom(places.system("/Library/Preferences/" + former));
        }
        if (!exists(preferences + "/" + file) && exists(preferences + "/" + former)) {
            move(preferences + "/" + former, preferences + "/" + file);
        }
    }
    for (const auto& [earlier, current] : product.getAppPlistFilesArray()) {
        if (exists(preferences + "/" + earlier)) {
            move(preferences + "/" + earlier, preferences + "/" + current);
        }
    }
    for (const std::string& file : product.getProfileFilesArray()) {
        if (exists(preferences + "/" + file)) {
            rmr2profiles(preferences + "/" + file);
        }
    }
    if (!product.getStandAlonePlist().empty()) {
        carryOverStandAloneList(preferences + "/" + product.getStandAlonePlist());
    }
    com.removeObjectAuthFrom(plist);
}

}  // namespace orvane::installer
