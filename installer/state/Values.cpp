#include "installer/state/Values.h"

#include <sys/random.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "installer/config/XML.h"
#include "installer/descriptors/ProductPlugin.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/update/Updater.h"
#include "platform/machine/UserFolders.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

std::optional<unsigned long long> volumeFreeSpace(const std::string& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

}  // namespace

std::vector<std::string> preferredLanguageTags() {
    std::vector<std::string> raw;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string text = list;
        for (std::size_t start = 0, at = 0; start <= text.size(); start = at + 1) {
            at = text.find(':', start);
            if (at == std::string::npos) {
                at = text.size();
            }
            if (at > start) {
                raw.push_back(text.substr(start, at - start));
            }
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            raw.push_back(value);
            break;
        }
    }
    std::vector<std::string> tags;
    for (std::string tag : raw) {
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag == "C" || tag == "POSIX" || tag.empty()) {
            continue;
        }
        for (char& c : tag) {
            if (c == '_') {
                c = '-';
            }
        }
        if (tag == "zh-CN" || tag == "zh-SG") {
            tag = "zh-Hans";
        }
        if (tag == "zh-TW" || tag == "zh-HK") {
            tag = "zh-Hant";
        }
        tags.push_back(tag);
    }
    return tags;
}

std::optional<Environment> Environment::current() {
    const std::optional<Places> places = Places::fromEnvironment();
    if (!places) {
        return std::nullopt;
    }
    Environment environment;
    environment.places = *places;
    machine::passwordEntry(&environment.username, nullptr);
    environment.tmpPath = machine::temporaryFolder();
    environment.languages = preferredLanguageTags();
    if (const char* host = std::getenv("ORVANE_STATISTICS_HOST")) {
        environment.statistics.host = host;
    }
    // The authorities to trust for a statistics service of one's own (a test server).
    if (const char* authorities = std::getenv("ORVANE_STATISTICS_CA_FILE")) {
        environment.statistics.caFile = authorities;
    }
    return environment;
}

Values::Values(std::vector<std::string> parameters, Environment environment)
    : parameter(std::move(parameters)),
      username(environment.username),
      places(std::move(environment.places)),
      preferredLanguages(std::move(environment.languages)),
      tmpPath(environment.tmpPath.empty() ? "/tmp" : environment.tmpPath),
      freeSpace(volumeFreeSpace) {
    logPath = places.home + "/Library/Preferences/" + getCompany() + "/" +
              collection.getPluginName() + " Installer Logs";
    resourcesPath = places.resources;
    helpersPath = resourcesPath + "/../Helpers";
    generatePluginArray();
    setSupportedLanguages();
    generateLog();
    language = languageOnStart = getSystemLanguage();
    clientID = createClientID();
    destination = getDestinationValue();
    analyzeParameter();
    photoshop = std::make_unique<HostPhotoshop>(log.get(), places);
    dezoraza = std::make_unique<HostDezoraza>(log.get(), places);
    bridge = std::make_unique<HostBridge>(log.get(), places);
    lightroom = std::make_unique<HostLightroom>(log.get(), places);
    instr =
        std::make_unique<Instrumentation>(collection.getSourceID(), collection.getVersionNumber(),
                                          clientID, log.get(), environment.statistics);
}

Values::~Values() = default;

void Values::record(const std::string& function, const std::string& variable,
                    const std::string& type, const std::string& value) {
    log->writeToLog("Value", function, variable, type, value);
}

std::string Values::getLocalizedStringFrom(const std::string& key) const {
    return translations.getTranslationFor(key, languageOnStart);
}

std::string Values::getLocalizedStringFromForLicensePage(const std::string& key) const {
    return translations.getTranslationFor(key, language);
}

std::string Values::getSystemLanguage() {
    record("getSystemLanguage", "", "", "");
    static const std::pair<const char*, const char*> rows[] = {
        {"en-US", "en"}, {"en-AU", "en"},    {"en-CA", "en"},      {"fr-CA", "en"},
        {"en", "en"},    {"en-GB", "en-GB"}, {"de", "de"},         {"de-AU", "de"},
        {"de-CH", "de"}, {"es", "es"},       {"es-ES", "es"},      {"fr", "fr"},
        {"fr-CH", "fr"}, {"pt-BR", "pt"},    {"pt", "pt"},         {"jp", "ja"},
        {"ja", "ja"},    {"it", "it"},       {"zh-Hans", "zh-CN"}, {"zh-Hant", "zh-TW"},
        {"nl", "nl"},    {"ko", "ko"},       {"pl", "pl"},         {"ru", "ru"},
        {"th", "th"},    {"tr", "tr"},       {"es-419", "es-419"},
    };
    std::string result = "en";
    bool decided = false;
    for (const std::string& tag : preferredLanguages) {
        for (const auto& [name, key] : rows) {
            if (tag == name) {
                result = key;
                decided = true;
                break;
            }
        }
        if (decided) {
            break;
        }
    }
    record("getSystemLanguage", "returnValue", "string", result);
    return result;
}

void Values::setSupportedLanguages() {
    supportedLanguages = {"en",    "en-GB", "de", "es", "fr", "ja", "it", "pt",    "zh-CN",
                          "zh-TW", "nl",    "ko", "pl", "ru", "th", "tr", "es-419"};
}

bool Values::checkSupportFor(const std::string& key) const {
    for (const std::string& supported : supportedLanguages) {
        if (supported == key) {
            return true;
        }
    }
    return false;
}

void Values::generatePluginArray() {
    plugins = makeProductList();
}

bool Values::generateLog() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H-%M-%S", &local);
    logFileName = collection.getPluginNameWithoutSpaces() + "_" + collection.getRevision() + "_" +
                  date + "_" + time + ".txt";
    std::error_code ignored;
    fs::create_directories(logPath, ignored);
    log = std::make_unique<Log>(logPath + "/" + logFileName);
    std::string languages;
    for (const std::string& key : supportedLanguages) {
        languages += " " + key;
    }
    const std::string support = collection.getSupport();
    const std::pair<const char*, std::string> header[] = {
        {"Revision", collection.getRevision()},
        {"Support", support},
        {"Region", collection.getRegionType()},
        {"Type", collection.getInstallerType()},
        {"Languages", languages},
        {"BID", collection.getBIDFor(support)},
        {"OS Requirement", collection.getMacVersion()},
        {"Photoshop", std::to_string(collection.getPhotoshopMinVersion())},
        {"Elements", std::to_string(collection.getElementsMinVersion())},
        {"Lightroom", std::to_string(collection.getLightroomMinVersion())},
    };
    for (const auto& [variable, value] : header) {
        record("generateLog", variable, "string", value);
    }
    return true;
}

void Values::analyzeParameter() {
    record("analyzeParameter", "", "", "");
    if (parameter.size() < 2) {
        return;
    }
    for (std::size_t i = 1; i < parameter.size(); ++i) {
        record("analyzeParameter", "parameter_" + std::to_string(i), "string", parameter[i]);
        const std::string& element = parameter[i];
        const std::size_t equals = element.find('=');
        if (equals == std::string::npos || element.find('=', equals + 1) != std::string::npos) {
            continue;
        }
        setVariableFor(element.substr(0, equals), element.substr(equals + 1));
    }
}

void Values::setVariableFor(const std::string& name, const std::string& value) {
    record("setVariableFor", "name", "string", name);
    record("setVariableFor", "value", "string", value);
    if (name == "language") {
        language = value;
        record("setVariableFor", "language", "string", value);
    }
}

std::string Values::suitePlistPath() const {
    return places.system("/Library/Preferences/" + collection.getPlistFileName());
}

std::string Values::getDestinationValue() {
    record("getDestinationValue", "", "", "");
    std::string result = places.system("/Applications/" + collection.getPluginName());
    const SuitePreferenceList list = SuitePreferenceList::load(
        places.system("/Library/Preferences/" + collection.getPluginName() + ".plist"));
    const std::string recorded = list.value("InstDir");
    std::error_code ignored;
    if (!recorded.empty() && fs::is_directory(recorded, ignored)) {
        result = recorded;
    }
    record("getDestinationValue", "returnValue", "string", result);
    return result;
}

bool Values::setAuthorization() {
    record("setAuthorization", "", "", "");
    authorizationRef = std::make_unique<Authorization>(Authorization{places.root});
    status = 0;
    if (!getAndLogStatusReturnCodeForCommand("AuthorizationCreate")) {
        return false;
    }
    // The user's own rights are all there is: the prefix must be theirs to write.
    status = access(places.root.c_str(), W_OK | X_OK) == 0 ? 0 : -60005;
    if (status != 0) {
        log->writeToLog("Value", "setAuthorization", "error", "string",
                        "the installation prefix \"" + places.root +
                            "\" cannot be written with this user's rights");
    }
    return getAndLogStatusReturnCodeForCommand("AuthorizationCopyRights");
}

bool Values::getAndLogStatusReturnCodeForCommand(const std::string&) {
    static const std::pair<int, const char*> names[] = {
        {0, "errAuthorizationSuccess"},
        {-60001, "errAuthorizationInvalidSet"},
        {-60002, "errAuthorizationInvalidRef"},
        {-60003, "errAuthorizationInvalidTag"},
        {-60004, "errAuthorizationInvalidPointer"},
        {-60005, "errAuthorizationDenied"},
        {-60006, "errAuthorizationCanceled"},
        {-60007, "errAuthorizationInteractionNotAllowed"},
        {-60008, "errAuthorizationInternal"},
        {-60009, "errAuthorizationExternalizeNotAllowed"},
        {-60010, "errAuthorizationInternalizeNotAllowed"},
        {-60011, "errAuthorizationInvalidFlags"},
        {-60031, "errAuthorizationToolExecuteFailure"},
        {-60032, "errAuthorizationToolEnvironmentError"},
    };
    for (const auto& [code, name] : names) {
        if (code == status) {
            record("getAndLogStatusReturnCodeForCommand", "command", "string", name);
        }
    }
    return status == 0;
}

void Values::setUsageStatistics(bool value) {
    usageStatistics = value;
    record("setUsageStatistics", "usageStatistics", "bool", value ? "TRUE" : "FALSE");
}

std::string Values::createClientID() {
    static const char characters[] = "abcdef0123456789";
    std::string id;
    while (id.size() < 20) {
        std::uint32_t number = 0;
        if (getrandom(&number, sizeof number, 0) != sizeof number) {
            continue;
        }
        id += characters[number % 16];
    }
    return id;
}

std::string Values::getHelpersPath() const {
    return fs::path(helpersPath).lexically_normal().string();
}

std::string Values::transformPath(const std::string& path) {
    log->writeToLog("Values", "transformPath", "path", "string", path);
    std::string result = path;
    for (const char special : std::string("\\\"!@$^&*?.|[]()<>`;#")) {
        std::string next;
        for (const char c : result) {
            if (c == special) {
                next += '\\';
            }
            next += c;
        }
        result = next;
    }
    log->writeToLog("Values", "transformPath", "string", "string", result);
    return result;
}

std::string Values::transformPathForLrplugin(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    std::string quoted;
    for (const char c : escaped) {
        if (c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return transformPath(quoted);
}

std::string Values::transformPathForLrtemplate(const std::string& path) {
    return transformPath(path);
}

}  // namespace orvane::installer
