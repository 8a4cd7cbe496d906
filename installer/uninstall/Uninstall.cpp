/*
 * Works out from the suite preference list what an installation left on the machine, then deletes
 * it. makeLists turns the recorded hosts, installation folder and user homes into paths without
 * deleting anything, and remove carries out those lists. The order matters: the preference list is
 * itself among the paths to delete, so the lists have to be complete before the first removal.
 * Folders shared with other products go into the second list, which is handled after the first and
 * loses only what has become empty.
 */
#include "installer/uninstall/Uninstall.h"
#include "installer/commands/Exists.h"

#include <filesystem>

#include "installer/agent/Driftway.h"
#include "installer/commands/Commands.h"
#include "installer/descriptors/Plugin.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> Uninstall::hosts() const {
    return SuitePreferenceList::load(v.suitePlistPath()).hosts();
}

bool Uninstall::isInstalled() const {
    return SuitePreferenceList::load(v.suitePlistPath()).exists();
}

RemovalLists Uninstall::makeLists(bool keepPresets) const {
    RemovalLists lists;
    const SuitePreferenceList list = SuitePreferenceList::load(v.suitePlistPath());
    const Places& places = v.getPlaces();
    const std::string company = Values::getCompany();
    const std::string suite = v.getCollection().getPluginName();
    std::vector<Plugin*> products;
    for (const auto& p : v.getPluginsArray()) {
        // Has to come before any name is read, as the paths below are built from the names the
        // products then report. It changes the Plugin objects held by v, although this method is
        // const.
        p->useNewNames(true);
        products.push_back(p.get());
    }
    for (const auto& [name, folder] : list.hosts()) {
        if (contains(name, "Lightroom")) {
            for (Plugin* p : products) {
                const std::string presets = folder + "/" + p->getLightroomPlugInsFolder();
                for (const std::string& item : p->getLightroomPlugInName()) {
                    lists.removal.push_back(presets + "/" + item);
                }
                lists.folders.push_back(presets);
            }
        } else if (contains(name, "Bridge")) {
            for (Plugin* p : products) {
                for (const std::string& file : p->getBridgeFileName()) {
                    lists.removal.push_back(folder + "/" + file);
                }
            }
        } else {
            for (Plugin* p : products) {
                lists.removal.push_back(folder + "/" + company + "/" + p->getPluginName());
            }
            // The company folder may hold products of other collections, so it goes only into the
            // folder list.
            lists.removal.push_back(folder + "/" + company + "/Stenway");
            lists.folders.push_back(folder + "/" + company);
        }
    }
    std::string destination = list.value("InstDir");
    // With InstDir "/Applications/{company}" the destination becomes "/Applications"; a path with
    // another last part stays as it is.
    if (fs::path(destination).filename() == company) {
        destination = fs::path(destination).parent_path().string();
    }
    // An empty destination would give paths at the root of the disk, such as "/Uninstaller.app".
    if (!destination.empty()) {
        for (Plugin* p : products) {
            for (const std::string& app : p->getLightroomApplicationName()) {
                lists.removal.push_back(destination + "/" + app);
            }
        }
        lists.removal.push_back(destination + "/Uninstaller.app");
    }
    const std::string machine = places.system("/Library/Preferences/" + company);
    for (Plugin* p : products) {
        lists.removal.push_back(machine + "/" + p->getPluginName());
    }
    lists.removal.push_back(machine + "/" + suite);
    lists.removal.push_back(v.suitePlistPath());
    lists.folders.push_back(machine);
    const int users = list.integer("usercount");
    // Homes are numbered from 1: a usercount of 2 reads "home1" and "home2", and a count of 0
    // skips the loop. An empty home is passed over, since its paths would begin at "/Library" and
    // mean the machine's folders.
    for (int i = 1; i <= users; ++i) {
        const std::string home = list.value("home" + std::to_string(i));
        if (home.empty()) {
            continue;
        }
        const std::string mine = home + "/Library/Preferences/" + company;
        const std::string boxed =
            home + "/Library/Containers/com.adobe.pse11editor/Data/Library/Preferences/" + company;
        for (const std::string& base : {mine, boxed}) {
            for (Plugin* p : products) {
                const std::string folder = base + "/" + p->getPluginName();
                // Inner folders are listed before the ones around them, because a parent can only
                // be empty once its children are gone.
                if (keepPresets) {
                    lists.removal.push_back(folder + "/" + p->getConfigFileName());
                    lists.folders.push_back(folder);
                } else {
                    lists.removal.push_back(folder);
                }
            }
            lists.removal.push_back(base + "/" + suite + "/" +
                                    v.getCollection().getConfigFileName());
            lists.removal.push_back(base + "/" + suite + "/" + v.getCollection().getProductID());
            lists.folders.push_back(base + "/" + suite);
        }
        lists.folders.push_back(boxed);
        lists.removal.push_back(home + "/Library/Corvia/DriftwayAgent/Actives/" +
                                v.getCollection().getProductID());
        lists.folders.push_back(mine);
        // The installer's working folder in the home, when a small temporary volume moved it.
        lists.folders.push_back(home + "/.tmp");
    }
    if (!destination.empty()) {
        lists.folders.push_back(destination);
    }
    return lists;
}

bool Uninstall::remove(const RemovalLists& lists,
                       const std::function<void(const std::string&)>& progress) {
    Commands com(v.getAuthorization(), &v.getLog());
    bool all = true;
    const auto note = [&](bool ok) {
        // The test of the old value of all keeps the first failure; later ones do not overwrite
        // it.
        if (!ok && all) {
            failure = com.lastFailure();
        }
        all = ok && all;
    };
    for (const std::string& path : lists.removal) {
        // A listed path that does not exist is no failure, so a partly removed collection can be
        // removed again.
        if (exists(path)) {
            if (progress) {
                progress(path);
            }
            note(com.removeObjectAuthFrom(path));
        }
    }
    for (const std::string& folder : lists.folders) {
        std::error_code error;
        // On an error both calls return false, so an unreadable folder is skipped without counting
        // as a failure. rmdir itself also refuses a folder that has been filled since the check.
        if (fs::is_directory(folder, error) && fs::is_empty(folder, error)) {
            note(com.removeObjectsWithAuth({folder}, "/bin/rmdir", "--"));
        }
    }
    Driftway agent(&com, &v.getLog(), v.getPlaces());
    if (exists(agent.registrationTool())) {
        note(agent.removeDriftwayFor(v.getCollection().getProductID()));
    }
    return all;
}

}  // namespace orvane::installer
