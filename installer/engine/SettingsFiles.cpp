#include <filesystem>

#include "installer/commands/Exists.h"
#include "installer/config/XML.h"
#include "installer/descriptors/Plugin.h"
#include "installer/engine/Installation.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

const char* const elementsContainer = "/Library/Containers/com.adobe.pse11editor";

}  // namespace

bool Installation::writeToPlist(const std::string& name, const std::string& path) {
    dict[std::to_string(plistCounter++)] = name;
    dict[std::to_string(plistCounter++)] = path;
    dict["count"] = std::to_string(plistCounter / 2);
    return true;
}

bool Installation::installeLicenseFile() {
    record("installeLicenseFile");
    setProgressHostLabelText("", true);
    for (Plugin* p : selected()) {
        if (!check(
                com->removeObjectAuthFrom(system("/Library/Documentation/" + p->getPluginName())),
                "installeLicenseFile", "")) {
            return false;
        }
    }
    return check(com->removeObjectAuthFrom(
                     system("/Library/Documentation/" + v.getCollection().getPluginName())),
                 "installeLicenseFile", "");
}

bool Installation::installPlist() {
    record("installPlist");
    setProgressHostLabelText("", true);
    for (Plugin* p : selected()) {
        if (!check(
                com->removeObjectAuthFrom(system("/Library/Preferences/" + p->getPlistFileName())),
                "installPlist", "")) {
            return false;
        }
    }
    Plugin_ORV& suite = v.getCollection();
    dict["Version"] = suite.getVersionNumber();
    dict["InstDir"] = v.getDestination();
    dict["Language"] = v.getLanguage();
    record("installPlist", "plist", "string", suite.getPlistFileName());
    const std::string name = v.getUsername();
    const std::string home = v.getPlaces().home;
    const std::string target = system("/Library/Preferences/" + suite.getPlistFileName());
    if (exists(target)) {
        const SuitePreferenceList old = SuitePreferenceList::load(target);
        int n = old.integer("usercount");
        bool found = false;
        for (int i = 1; i <= n; ++i) {
            const std::string user = "user" + std::to_string(i),
                              homeKey = "home" + std::to_string(i);
            if (old.has(user)) {
                dict[user] = old.value(user);
            }
            if (old.has(user) && old.value(user) == name) {
                found = true;
                dict[homeKey] = home;
            } else if (old.has(homeKey)) {
                dict[homeKey] = old.value(homeKey);
            }
        }
        if (!found) {
            ++n;
            dict["user" + std::to_string(n)] = name;
            dict["home" + std::to_string(n)] = home;
        }
        dict["usercount"] = std::to_string(n);
    } else {
        dict["user1"] = name;
        dict["home1"] = home;
        dict["usercount"] = "1";
    }
    // The list is put together in the run's working folder, never in a folder of the user's.
    SuitePreferenceList list;
    for (const auto& [key, value] : dict) {
        list.set(key, value);
    }
    const std::string scratch = tmpFolder + "/" + suite.getPlistFileName();
    const bool ok =
        check(list.save(scratch), "installPlist", "\"" + scratch + "\" cannot be written") &&
        check(com->createFolderAuth(fs::path(target).parent_path().string()), "installPlist", "") &&
        check(com->copyObjectAuth(scratch, target), "installPlist", "");
    com->removeObjectFrom(scratch);
    setNewProgressBarValue();
    return ok;
}

bool Installation::setKey(const std::string& file, const std::string& group, const std::string& key,
                          const std::string& type, const std::string& value, bool admin,
                          const std::string& step) {
    return check(xml->add(file, group, key, type, value, admin), step,
                 "the key " + group + "/" + key + " cannot be set in \"" + file + "\"");
}

bool Installation::installConfigurationFiles() {
    record("installConfigurationFiles");
    setProgressHostLabelText("", true);
    const std::string company = Values::getCompany();
    const std::string home = v.getPlaces().home;
    const std::string container = home + elementsContainer;
    const bool sandbox = found_pse11 && exists(container);
    if (sandbox) {
        const std::string inside = container + "/Data/Library/Preferences/" + company;
        const std::string mine = v.getPlaces().preferences() + "/" + company;
        if (!exists(inside) && exists(mine) &&
            (!check(com->createFolder(fs::path(inside).parent_path().string()),
                    "installConfigurationFiles", "") ||
             !check(com->copyObject(mine, inside), "installConfigurationFiles", ""))) {
            return false;
        }
    }
    xml = std::make_unique<XML>(com.get(), tmpFolder);
    const std::string& language = v.getLanguage();
    const std::string step = "installConfigurationFiles";
    for (Plugin* p : selected()) {
        setApplicationFullPathOf(*p);
        const std::string global =
            system("/Library/Preferences/" + company + "/" + p->getPluginName());
        record(step, "globalFile", "string", global + "/" + p->getConfigFileName());
        const std::string local =
            v.getPlaces().preferences() + "/" + company + "/" + p->getPluginName();
        const std::string localFile = local + "/" + p->getConfigFileName();
        record(step, "localFile", "string", localFile);
        const std::string boxed =
            container + "/Data/Library/Preferences/" + company + "/" + p->getPluginName();
        const std::string boxedFile = boxed + "/" + p->getConfigFileName();
        record(step, "localFileSandbox", "string", boxedFile);
        if (p->deltaInstallation()) {
            if ((exists(localFile) &&
                 !setKey(localFile, "Language", "Language", "string", language, false, step)) ||
                (sandbox &&
                 !setKey(boxedFile, "Language", "Language", "string", language, false, step))) {
                return false;
            }
        } else if (!check(com->createFolderAuth(global), step, "") ||
                   !check(com->createFolder(local), step, "") ||
                   !setKey(localFile, "Language", "Language", "string", language, false, step) ||
                   (sandbox && (!check(com->createFolder(boxed), step, "") ||
                                !setKey(boxedFile, "Language", "Language", "string", language,
                                        false, step)))) {
            return false;
        }
        setNewProgressBarValue();
    }
    const std::string suite = v.getCollection().getPluginName();
    const std::string config = v.getCollection().getConfigFileName();
    const std::string global = system("/Library/Preferences/" + company + "/" + suite);
    const std::string local = v.getPlaces().preferences() + "/" + company + "/" + suite;
    if (!installOrvaneGlobalConfigurationFile(global, global + "/" + config)) {
        return false;
    }
    setNewProgressBarValue();
    if (!installOrvaneLocalConfigurationFile(local, local + "/" + config)) {
        return false;
    }
    setNewProgressBarValue();
    if (sandbox) {
        const std::string boxed = container + "/Data/Library/Preferences/" + company + "/" + suite;
        if (!installOrvaneGlobalConfigurationFile(boxed, boxed + "/" + config)) {
            return false;
        }
        setNewProgressBarValue();
        if (!installOrvaneLocalConfigurationFile(boxed, boxed + "/" + config)) {
            return false;
        }
        setNewProgressBarValue();
    }
    return true;
}

bool Installation::installOrvaneGlobalConfigurationFile(const std::string& folder,
                                                        const std::string& file) {
    const std::string step = "installOrvaneGlobalConfigurationFile";
    record(step, "path", "string", folder);
    record(step, "file", "string", file);
    const std::string version = v.getCollection().getVersionNumber();
    if (!check(com->createFolderAuth(folder), step, "") ||
        (!exists(file) && !setKey(file, "Update", "Version", "string", version, true, step))) {
        return false;
    }
    return setKey(file, "Installer", "Version", "string", version, true, step) &&
           setKey(file, "Installer", "LicensePath", "string",
                  "/Library/Documentation/" + v.getCollection().getPluginName(), true, step) &&
           setKey(file, "Instrumentation", "ShowInstrumentationScreen", "bool", "0", true, step) &&
           setKey(file, "Instrumentation", "AllowSending", "bool",
                  v.getUsageStatistics() ? "1" : "0", true, step) &&
           setKey(file, "Instrumentation", "ClientID", "string", v.getClientID(), true, step) &&
           check(com->chmodAuth(file, "666"), step, "");
}

bool Installation::installOrvaneLocalConfigurationFile(const std::string& folder,
                                                       const std::string& file) {
    const std::string step = "installOrvaneLocalConfigurationFile";
    record(step, "path", "string", folder);
    record(step, "file", "string", file);
    return check(com->createFolder(folder), step, "") &&
           setKey(file, "Language", "Language", "string", v.getLanguage(), false, step);
}

}  // namespace orvane::installer
