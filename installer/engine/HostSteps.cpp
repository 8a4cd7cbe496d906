#include <filesystem>
#include <fstream>
#include <sstream>

#include "installer/commands/Exists.h"
#include "installer/descriptors/Plugin.h"
#include "installer/engine/Installation.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

// The text of a file when it is valid UTF-8; none otherwise.
bool readUtf8(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    for (std::size_t i = 0; i < text->size();) {
        const unsigned char c = static_cast<unsigned char>((*text)[i]);
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > text->size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>((*text)[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

bool Installation::installPhotoshopProduct(Plugin& p, const HostRecord& h) {
    const std::string& h0 = h[0];
    if (contains(h0, "Elements") ? !p.elementsSupport() : contains(h0, "CS4") && !p.cs4support()) {
        return true;
    }
    const std::string company = Values::getCompany();
    const Texts items = p.getPhotoshopPlugInName();
    const std::string folder = h[1] + "/" + company + "/" + p.getPluginName();
    if (p.deltaInstallation()) {
        return items.empty() ||
               deltaUpdate(p, items.front(), folder + "/" + items.front(), "installPhotoshop");
    }
    return installItems(p, folder, items,
                        items.empty() ? std::string()
                                      : folder + "/" + items.front() + "/Contents/PlugIns/" +
                                            p.getPluginName() + ".bundle/Contents",
                        "installPhotoshop");
}

bool Installation::installItems(Plugin& p, const std::string& folder, const Texts& items,
                                const std::string& inner, const std::string& step) {
    record(step, "path", "string", folder);
    if (!check(com->createFolderAuth(folder), step, "")) {
        return false;
    }
    setNewProgressBarValue();
    const std::string unpacked = tmpFolder + "/" + p.getPluginNameWithoutSpaces();
    for (const std::string& x : items) {
        // An item the archive does not hold is not part of this delivery.
        if (exists(unpacked + "/" + x) &&
            !replaceAuth(unpacked + "/" + x, folder + "/" + x, step)) {
            return false;
        }
        setNewProgressBarValue();
    }
    const Texts apps = p.getLightroomApplicationName();
    if (!p.useCopyBundleFiles() || items.empty() || apps.empty()) {
        return true;
    }
    // The plug-in's inner bundle takes the installed application's folders; a plug-in
    // without one takes nothing.
    const std::string app = installationPath + "/" + apps.front() + "/Contents";
    for (const char* part : {"/Frameworks", "/Resources"}) {
        if (exists(app + part) && exists(inner) && !replaceAuth(app + part, inner + part, step)) {
            return false;
        }
        setNewProgressBarValue();
    }
    return true;
}

bool Installation::installPhotoshop() {
    if (photoshop.empty()) {
        return true;
    }
    found_pse11 = false;
    record("installPhotoshop");
    int customCount = 0;
    for (const HostRecord& h : photoshop) {
        const std::string& h0 = h[0];
        if (h0 == "Adobe Photoshop Elements 11 Editor") {
            found_pse11 = true;
        }
        for (Plugin* p : selected()) {
            setApplicationFullPathOf(*p);
            record("installPhotoshop", "appFullpath", "string", applicationFullPath);
            setProgressHostLabelText(h0, false);
            if (!installPhotoshopProduct(*p, h)) {
                return false;
            }
        }
        if (v.getCollection().useStenway() &&
            !installStenwayAt(h[1] + "/" + Values::getCompany())) {
            return false;
        }
        // Only a host that received everything is recorded and counted.
        writeToPlist(h0, h[1]);
        const std::string version = h.size() > 4 ? h[4] : std::string();
        if (contains(h0, "Adobe Photoshop Elements")) {
            v.getInstrumentation().addMetricWithKey("INST_HOST_Mac_Elements_" + version, "1");
        } else if (contains(h0, "Adobe Photoshop Custom")) {
            ++customCount;
        } else {
            v.getInstrumentation().addMetricWithKey("INST_HOST_Mac_Photoshop_" + version, "1");
        }
    }
    if (customCount > 0) {
        v.getInstrumentation().addMetricWithKey("INST_HOST_Mac_Photoshop_Custom",
                                                std::to_string(customCount).c_str());
    }
    return true;
}

bool Installation::installStenwayAt(const std::string& folder) {
    record("installStenwayAt");
    record("installStenwayAt", "update", "bool", "true");
    const std::string palette = tmpFolder + "/Stenway/StenwayPalette.plugin";
    if (!check(com->createFolderAuth(folder + "/Stenway"), "installStenwayAt", "") ||
        !replaceAuth(palette, folder + "/Stenway/StenwayPalette.plugin", "installStenwayAt")) {
        return false;
    }
    setNewProgressBarValue();
    // A palette delivered without installation settings leaves the earlier ones.
    const std::string settings = palette + "/Contents/Resources/StnToolInst.cfg";
    const bool ok = !exists(settings) ||
                    replaceAuth(settings, folder + "/Stenway/StnToolInst.cfg", "installStenwayAt");
    setNewProgressBarValue();
    return ok;
}

bool Installation::installBridge() {
    if (bridge.empty()) {
        return true;
    }
    record("installBridge");
    for (const HostRecord& h : bridge) {
        for (Plugin* p : selected()) {
            const Texts files = p->getBridgeFileName();
            if (!p->bridgeSupport() || files.empty() ||
                (contains(h[0], "CS4") && !p->cs4support())) {
                continue;
            }
            const std::string& b0 = files.front();
            if (p->deltaInstallation()) {
                if (!deltaUpdate(
                        *p, b0,
                        h[1] + "/" + Values::getCompany() + "/" + p->getPluginName() + "/" + b0,
                        "installBridge")) {
                    return false;
                }
                continue;
            }
            setApplicationFullPathOf(*p);
            setProgressHostLabelText(h[0], false);
            const std::string source = tmpFolder + "/" + p->getPluginNameWithoutSpaces() + "/" + b0;
            if (!check(com->createFolder(h[1]), "installBridge", "") ||
                (exists(source) &&
                 (!check(com->removeObjectFrom(h[1] + "/" + b0), "installBridge", "") ||
                  !check(com->copyObject(source, h[1] + "/" + b0), "installBridge", "")))) {
                return false;
            }
            setNewProgressBarValue();
        }
        writeToPlist(h[0], h[1]);
        v.getInstrumentation().addMetricWithKey(
            "INST_HOST_Mac_Bridge_" + (h.size() > 4 ? h[4] : std::string()), "1");
    }
    return true;
}

bool Installation::installLightroomProduct(Plugin& p, const std::string& folder) {
    const Texts items = p.getLightroomPlugInName();
    const Texts apps = p.getLightroomApplicationName();
    if (p.getLightroomPlugInsFolder() != "Modules") {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string q = v.transformPathForLrtemplate(
                installationPath + "/" + (i < apps.size() ? apps[i] : std::string()));
            bool found = false;
            std::error_code error;
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                const std::string path = it->path().string();
                std::string text;
                if (path.size() >= 11 && path.compare(path.size() - 11, 11, ".lrtemplate") == 0 &&
                    readUtf8(path, &text) && text.find(q) != std::string::npos) {
                    record("installLightroom", "foundLRTemplate", "bool", "true");
                    record("installLightroom", "fileName", "string", path);
                    found = true;
                    break;
                }
            }
            if (found) {
                continue;
            }
            const std::string target = folder + "/" + items[i];
            record("installLightroom", "destFile", "string", target);
            const Texts contents = p.getLrtemplateContent(q);
            if (i < contents.size() &&
                !check(com->createFile(target, contents[i]), "installLightroom", "")) {
                return false;
            }
        }
        return true;
    }
    if (items.empty() || apps.empty()) {
        return true;
    }
    const std::string k0 = items.front();
    const std::string source = tmpFolder + "/" + p.getPluginNameWithoutSpaces() + "/" + k0;
    if (!exists(source)) {
        return true;
    }
    const std::string line = p.getLightroomPlugInNameLuaContentVarName() + " = \"" +
                             v.transformPathForLrplugin(installationPath + "/" + apps.front()) +
                             "/Contents/MacOS/" + p.getLightroomPlugInNameMacOS() + "\"";
    return check(com->removeObjectFrom(folder + "/" + k0), "installLightroom", "") &&
           check(com->copyObject(source, folder + "/" + k0), "installLightroom", "") &&
           check(com->createFile(folder + "/" + k0 + "/" + p.getLightroomPlugInNameLua(), line),
                 "installLightroom", "");
}

bool Installation::installLightroom() {
    if (lightroom.empty()) {
        return true;
    }
    record("installLightroom");
    for (const HostRecord& h : lightroom) {
        for (Plugin* p : selected()) {
            setApplicationFullPathOf(*p);
            if (!contains(h[0], "*")) {
                setProgressHostLabelText(h[0], false);
            }
            const std::string folder = h[1] + "/" + p->getLightroomPlugInsFolder();
            record("installLightroom", "path", "string", folder);
            if (!check(com->createFolder(folder), "installLightroom", "")) {
                return false;
            }
            setNewProgressBarValue();
            if (!installLightroomProduct(*p, folder)) {
                return false;
            }
            setNewProgressBarValue();
        }
        writeToPlist(h[0], h[1]);
        v.getInstrumentation().addMetricWithKey(
            "INST_HOST_Mac_Lightroom_" + (h.size() > 4 ? h[4] : std::string()), "1");
    }
    return true;
}

bool Installation::installDezoraza() {
    if (dezoraza.empty()) {
        return true;
    }
    record("installDezoraza");
    for (const HostRecord& h : dezoraza) {
        for (Plugin* p : selected()) {
            setApplicationFullPathOf(*p);
            if (!contains(h[0], "*")) {
                setProgressHostLabelText(h[0], false);
            }
            const Texts items = p->getDezorazaPlugInName();
            const std::string folder = h[1] + "/" + Values::getCompany() + "/" + p->getPluginName();
            if (p->deltaInstallation()) {
                if (!items.empty() && !deltaUpdate(*p, items.front(), folder + "/" + items.front(),
                                                   "installDezoraza")) {
                    return false;
                }
                continue;
            }
            if (!installItems(
                    *p, folder, items,
                    items.empty() ? std::string() : folder + "/" + items.front() + "/Contents",
                    "installDezoraza")) {
                return false;
            }
        }
        writeToPlist(h[0], h[1]);
        v.getInstrumentation().addMetricWithKey(
            "INST_HOST_Mac_Dezoraza_" + (h.size() > 4 ? h[4] : std::string()), "1");
    }
    return true;
}

}  // namespace orvane::installer
