#include <regex.h>

#include <filesystem>

#include "installer/agent/Driftway.h"
#include "installer/commands/Commands.h"
#include "installer/commands/Lines.h"
#include "installer/config/XML.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "installer/update/Updater.h"

namespace orvane::installer {

namespace fs = std::filesystem;

const char* const screenKeyPattern = "key name=\"ShowInstrumentationScreen\".*value=\"(\\d)\"";

std::string Values::findPattern(const std::string& file, const std::string& pattern) {
    std::string text;
    if (!readFile(file, &text)) {
        return {};
    }
    // POSIX expressions know no "\d"; "." stays within a line, as in the platform's expressions.
    std::string expression;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "\\d") == 0) {
            expression += "[0-9]";
            ++i;
        } else {
            expression += pattern[i];
        }
    }
    regex_t compiled;
    if (regcomp(&compiled, expression.c_str(), REG_EXTENDED | REG_ICASE | REG_NEWLINE) != 0) {
        return {};
    }
    regmatch_t match[2];
    std::string found;
    if (regexec(&compiled, text.c_str(), 2, match, 0) == 0 && match[1].rm_so >= 0) {
        found = text.substr(static_cast<std::size_t>(match[1].rm_so),
                            static_cast<std::size_t>(match[1].rm_eo - match[1].rm_so));
    }
    regfree(&compiled);
    return found;
}

void Values::finishUpdate() {
    log->writeToLog("Values", "finishUpdate", "", "", "");
    update = std::make_unique<Updater>();
    const auto destFile = [&](const std::string& path) {
        log->writeToLog("Values", "finishUpdate", "destFile", "string", path);
    };
    const std::vector<HostRecord>& lightroomHosts = lightroom->getHostList();
    if (!lightroomHosts.empty()) {
        const std::string p1 = lightroomHosts.front()[1];
        for (auto& product : plugins) {
            product->useNewNames(true);
            const std::string lf = p1 + "/" + product->getLightroomPlugInsFolder();
            const Texts items = product->getLightroomPlugInName();
            const Texts applications = product->getLightroomApplicationName();
            // The preset kind is renewed only with the Lightroom clean-up, which this suite leaves
            // off.
            if (product->getLightroomPlugInsFolder() != "Modules" || items.empty() ||
                applications.empty()) {
                continue;
            }
            const std::string file =
                lf + "/" + items[0] + "/" + product->getLightroomPlugInNameLua();
            destFile(file);
            update->createFile(file, product->getLightroomPlugInNameLuaContentVarName() + " = \"" +
                                         transformPathForLrplugin(destination) + "/" +
                                         applications[0] + "/Contents/MacOS/" +
                                         product->getLightroomPlugInNameMacOS() + "\"");
        }
    }
    xml = std::make_unique<XML>(nullptr, tmpPath);
    Commands plain;
    Driftway driftway(&plain, log.get(), places);
    const SuitePreferenceList list = SuitePreferenceList::load(suitePlistPath());
    if (!list.exists()) {
        return;
    }
    const int users = list.integer("usercount");
    const std::string suite = "/" + getCompany() + "/" + collection.getPluginName();
    destFile(places.system("/Library/Preferences" + suite + "/" + collection.getConfigFileName()));
    for (int n = 1; n <= users; ++n) {
        const std::optional<std::string> home = getHomeDirectory(n);
        if (!home) {
            continue;
        }
        const std::string sandbox =
            *home + "/Library/Containers/com.adobe.pse11editor/Data/Library/Preferences" + suite +
            "/" + collection.getConfigFileName();
        destFile(sandbox);
        std::error_code ignored;
        if (fs::exists(sandbox, ignored)) {
            xml->add(sandbox, "Installer", "Version", "string", collection.getVersionNumber(),
                     false);
            if (findPattern(sandbox, screenKeyPattern).empty()) {
                xml->add(sandbox, "Instrumentation", "ShowInstrumentationScreen", "bool", "1",
                         false);
            }
        }
        driftway.reportActiveUser(collection.getProductID(), *home,
                                  *home + "/Library/Preferences" + suite);
    }
}

}  // namespace orvane::installer
