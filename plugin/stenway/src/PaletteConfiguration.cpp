/*
 * Gathers what the palette needs at start-up into the shared Palette() state and the translation
 * tables. ReadPaletteConfiguration sets the order: settings, installation file, kind of host,
 * language, then the product table, whose reading depends on the host key, the suite language and
 * the translations found before it. Questions to the host go through the suites held in Palette(),
 * so these must have been acquired first. A file that is missing reads as empty text, and the
 * defaults then stand.
 */
#include "plugin/stenway/src/PaletteConfiguration.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <wx/string.h>

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/src/HostRequests.h"
#include "plugin/stenway/src/PaletteState.h"
#include "plugin/stenway/src/ProductConfiguration.h"

namespace fs = std::filesystem;
using namespace HostRequests;

namespace {

// Rows end at ';' and columns at ':'. The first two columns are matched against the suite's
// language and region; the last three are the language, region and help language of the answer.
const char* const kLanguageTable =
    "en-GB:en-GB:en:gb:en-GB;en:en:en:us:en;de:de:de:de:de;es:es:es:es:es;it:it:it:it:it;"
    "fr:fr:fr:fr:fr;pt_BR:pt_BR:pt:br:pt;pt:pt:pt:br:pt;ja:ja:ja:jp:ja;zh-CN:zh-CN:zh:cn:zh-CN;"
    "zh-TW:zh-TW:zh:tw:zh-TW;nl:nl:nl:nl:nl;pl:pl:pl:pl:pl;ru:ru:ru:ru:ru;th:th:th:th:th;"
    "tr:tr:tr:tr:tr;ko:kr:ko:kr:kr;es-419:es-419:es:419:es-419";

// A file that cannot be opened gives an empty string, so callers treat a missing file and an empty
// one alike.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Photoshop Elements answers -1 to the application's "limited" property.
void detectElementsHost() {
    PaletteState& s = Palette();
    // This default stands for the early return below, when the host gives no usable answer.
    s.elementsHost = false;
    // Asks the target application for one property; the property goes into the reference before
    // the object that holds it.
    const auto ask = [&](std::uint32_t key, Descriptor& reply) {
        Reference r;
        s.reference->PutProperty(r.get(), code("Prpr"), key);
        s.reference->PutEnumerated(r.get(), code("capp"), code("Ordn"), code("Trgt"));
        return s.control->Get(reply.out(), r.get());
    };
    const std::uint32_t limitedKey = StringId("limited");
    Descriptor limited;
    const SPErr first = ask(limitedKey, limited);
    if (first == -1) {
        s.elementsHost = true;
        return;
    }
    Descriptor version;
    if (first != 0 || ask(code("HstV"), version) != 0) {
        return;
    }
    std::int32_t major = 0;
    DescriptorClassID versionClass = 0;
    PIActionDescriptor object = nullptr;
    if (s.descriptor->GetObject(version.get(), code("HstV"), &versionClass, &object) == 0) {
        // Takes over the descriptor handed out by GetObject, so that it is freed at the end of
        // this block.
        Descriptor owned(object);
        if (versionClass == code("Vrsn")) {
            major = IntegerOf(object, code("VrsM"), 0);
        }
    }
    Boolean hasLimited = false;
    Boolean isLimited = false;
    s.descriptor->HasKey(limited.get(), limitedKey, &hasLimited);
    if (hasLimited) {
        s.descriptor->GetBoolean(limited.get(), limitedKey, &isLimited);
        // A limited host counts only below major version 9: limited with major 8 gives true,
        // limited with major 9 gives false. When no version could be read, major is still 0 and
        // the limited flag alone decides.
        s.elementsHost = isLimited && major < 9;
    } else {
        // The answer came without the key, so the version alone decides.
        s.elementsHost = major == 1 || major == 2;
    }
}

// An empty result means that nothing is known about the installed plug-ins; readFilter then lets
// each "psname" pass. The reply text is read up to 1 << 20 = 1048576 bytes.
std::string readPluginList() {
    Descriptor reply;
    Reference r;
    Palette().reference->PutProperty(r.get(), code("Prpr"), code("SstI"));
    Palette().reference->PutEnumerated(r.get(), code("capp"), code("Ordn"), code("Trgt"));
    if (Palette().control->Get(reply.out(), r.get()) != 0) {
        return std::string();
    }
    return ExtractPluginList(StringOf(reply.get(), code("SstI"), 1 << 20));
}

}  // namespace

// The result ends in "/" because callers append a relative name directly. An unset or empty
// XDG_CONFIG_HOME falls back to HOME, so HOME=/home/user gives "/home/user/.config/".
std::string UserPreferencesFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/";
}

void ReadPaletteSettings() {
    PaletteState& s = Palette();
    // Replaces the whole map, so a name that has gone from the files is also gone after a second
    // reading.
    s.settings = ReadSettingsFile(UserPreferencesFolder() + kPaletteSettingsFile);
    for (auto& [name, value] :
         ReadSettingsFile(std::string(kMachinePreferencesFolder) + kPaletteSettingsFile)) {
        // emplace does not overwrite: the user's value stays, and the machine's file only fills in
        // names the user's file lacks.
        s.settings.emplace(name, value);
    }
}

std::map<std::string, std::string> ReadSettingsFile(const std::string& path) {
    std::map<std::string, std::string> values;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives the
        // name "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        // The marks are looked for before any trimming, so they count only in the first column.
        if (line.empty() || line[0] == '[' || line[0] == '#' || line[0] == ';' ||
            equals == std::string::npos) {
            continue;
        }
        const auto trim = [](std::string t) {
            // '\r' is trimmed too, so that files with CRLF line ends give the same values. Text
            // made only of blanks becomes empty.
            const std::size_t a = t.find_first_not_of(" \t\r");
            const std::size_t b = t.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
        };
        // Group headings are dropped, so names from all groups share one map and the first one
        // read wins.
        values.emplace(trim(line.substr(0, equals)), trim(line.substr(equals + 1)));
    }
    return values;
}

LanguageChoice ChooseLanguage(const std::string& language, const std::string& region) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream table(kLanguageTable);
    for (std::string row; std::getline(table, row, ';');) {
        std::vector<std::string> columns;
        std::istringstream in(row);
        for (std::string column; std::getline(in, column, ':');) {
            columns.push_back(column);
        }
        rows.push_back(columns);
    }
    const std::vector<std::string>* chosen = nullptr;
    // An exact match of language and region returns at once; a row that matches the language alone
    // is only remembered. "ko" with an unlisted region thus still gives "ko", "kr", "kr". The
    // pointer stays valid because rows no longer changes.
    for (const auto& row : rows) {
        if (row[0] == language && row[1] == region) {
            return {row[2], row[3], row[4]};
        }
        if (row[0] == language) {
            chosen = &row;
        }
    }
    return chosen ? LanguageChoice{(*chosen)[2], (*chosen)[3], (*chosen)[4]}
                  : LanguageChoice{"en", "us", "en"};
}

// Writes to language and region only when the matching key is found, so the caller must set the
// defaults beforehand. The shape expected is a root holding a group named "Language", which holds
// string keys with a name and a value.
void ReadSuiteLanguage(const std::string& xml, std::string& language, std::string& region) {
    if (xml.empty()) {
        return;
    }
    GUI_Common::DOMParser parser;
    const auto document = parser.parseString(xml);
    const GUI_Common::DOMNode* root = document ? document->getRoot() : nullptr;
    if (!root || !root->children()) {
        return;
    }
    for (const auto& child : *root->children()) {
        // The cast gives null for nodes that are not elements, such as the text between tags, and
        // these are skipped.
        const auto* group = dynamic_cast<const GUI_Common::DOMElement*>(child.get());
        if (!group || group->nodeName() != "group" ||
            group->valueOfAttributeNamed("name") != "Language") {
            continue;
        }
        if (!group->children()) {
            return;
        }
        for (const auto& k : *group->children()) {
            const auto* key = dynamic_cast<const GUI_Common::DOMElement*>(k.get());
            if (!key || key->nodeName() != "key" || !key->hasAttributeNamed("name") ||
                !key->hasAttributeNamed("value") ||
                key->valueOfAttributeNamed("type") != "string") {
                continue;
            }
            const std::string name = key->valueOfAttributeNamed("name");
            if (name == "Language") {
                language = key->valueOfAttributeNamed("value");
            } else if (name == "Region") {
                region = key->valueOfAttributeNamed("value");
            }
        }
        // Only the first "Language" group is read; later ones are not looked at.
        return;
    }
}

std::string ReadSuiteVersion(const std::string& machineFolder, const std::string& userFolder) {
    const char relative[] = "Corvia/Orvane/Orvane.cfg";
    std::ifstream in(machineFolder + relative, std::ios::binary);
    if (!in) {
        // The user's copy is tried only when the machine's cannot be opened. A successful open
        // also clears the failure state left by the first attempt.
        in.open(userFolder + relative, std::ios::binary);
    }
    if (!in) {
        return std::string();
    }
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GUI_Common::DOMParser parser;
    const auto document = parser.parseString(xml);
    const GUI_Common::DOMNode* root = document ? document->getRoot() : nullptr;
    if (!root || !root->children()) {
        return std::string();
    }
    for (const auto& child : *root->children()) {
        const auto* group = dynamic_cast<const GUI_Common::DOMElement*>(child.get());
        if (!group || group->nodeName() != "group" ||
            group->valueOfAttributeNamed("name") != "Installer" || !group->children()) {
            // The search goes on through later groups, so the first "Installer" group that holds a
            // string key "Version" with a value gives the answer.
            continue;
        }
        for (const auto& k : *group->children()) {
            const auto* key = dynamic_cast<const GUI_Common::DOMElement*>(k.get());
            if (key && key->nodeName() == "key" &&
                key->valueOfAttributeNamed("name") == "Version" &&
                key->valueOfAttributeNamed("type") == "string" && key->hasAttributeNamed("value")) {
                return key->valueOfAttributeNamed("value");
            }
        }
    }
    return std::string();
}

std::string BundleFolder() {
    Dl_info info{};
    // dladdr finds the loaded image that contains this function, which gives the plug-in's own
    // binary and not the host's.
    if (dladdr(reinterpret_cast<void*>(&ReadPaletteConfiguration), &info) == 0 || !info.dli_fname) {
        return std::string();
    }
    // NAME.plugin/Contents/MacOS/NAME: the bundle is three levels up.
    return fs::absolute(info.dli_fname).parent_path().parent_path().parent_path().string();
}

// An unknown bundle stays an empty string instead of becoming the parent of an empty path.
std::string InstallationFolder() {
    const std::string bundle = BundleFolder();
    return bundle.empty() ? bundle : fs::path(bundle).parent_path().string();
}

void ReadPaletteConfiguration() {
    PaletteState& s = Palette();
    const std::string installation = InstallationFolder();
    ReadPaletteSettings();
    const std::map<std::string, std::string> install =
        ReadSettingsFile(installation + "/StnToolInst.cfg");
    const auto integer = [&](const char* name) {
        const auto found = install.find(name);
        // A missing name and text that does not start with a number both read as 0, which matches
        // none of the values tested below.
        return found == install.end() ? 0L : std::strtol(found->second.c_str(), nullptr, 10);
    };
    s.windowDisabled = integer("DisableDialog") == 1;
    // The values 1 and 2 settle the kind of host without asking; with other values, or none, the
    // host itself is asked.
    const long hostType = integer("HostType");
    if (hostType == 2 || hostType == 1) {
        s.elementsHost = hostType == 2;
    } else {
        detectElementsHost();
    }
    // These stay in place when the suite's file says nothing, and they select the table row that
    // gives "en", "us", "en".
    std::string language = "en";
    std::string region = "en";
    ReadSuiteLanguage(readFile(UserPreferencesFolder() + "Corvia/Orvane/Orvane.cfg"), language,
                      region);
    const LanguageChoice choice = ChooseLanguage(language, region);
    Translation::Create(wxString::FromUTF8(choice.language), wxString::FromUTF8(choice.region),
                        wxString::FromUTF8(choice.help), true);
    for (const char* module : {"StnTool", "CommonCtrl"}) {
        const std::string path = installation + "/loc/" + module + ".loc";
        // A module without a localisation file is left out; its texts then have no entries from
        // here.
        if (fs::exists(path)) {
            Translation::Init(wxString::FromUTF8(path), wxString("@") + module);
        }
    }
    ConfigurationContext context;
    context.installationFolder = installation;
    // One level above the installation folder, so that configuration files in neighbouring folders
    // are found as well.
    context.searchRoot = fs::path(installation).parent_path().string();
    context.hostKey = s.elementsHost ? "pse" : "ps";
    // This is the suite's own language, not the translated choice, and it is compared with the
    // "language" texts of the product files.
    context.language = language;
    context.stringToTypeId = [](const std::string& word) { return StringId(word.c_str()); };
    context.translate = [](const std::string& text) {
        // Only texts that start with '@' are looked up; others are display text already and pass
        // unchanged.
        if (text.empty() || text[0] != '@') {
            return text;
        }
        return std::string(Translation::GetString(wxString::FromUTF8(text)).utf8_str());
    };
    // The function is handed over, not its result: the host is asked only when a filter first
    // names a plug-in.
    context.readPluginList = readPluginList;
    // Comes last because it uses the host key, the language and the translations set up above. It
    // adds to the table; PaletteShutdown empties it.
    ReadProductTable(context, s.table);
}
