#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/commands/Authorization.h"
#include "installer/descriptors/Plugin_ORV.h"
#include "installer/hosts/Host.h"
#include "installer/log/Log.h"
#include "installer/places/Places.h"
#include "installer/stats/Instrumentation.h"
#include "installer/style/Styler.h"
#include "installer/text/Translation.h"

namespace orvane::installer {

class Updater;
class XML;

// What the platform tells the state at its start.
struct Environment {
    Places places;
    std::string username;
    std::string tmpPath;                 // the system's temporary folder; "/tmp" when empty
    std::vector<std::string> languages;  // the user's preferred language tags, most preferred first
    StatisticsService statistics;

    // The running process's: the places from the environment (see Places::fromEnvironment),
    // $TMPDIR, and the language tags of $LANGUAGE and the locale variables.
    static std::optional<Environment> current();
};

// The language tags of the locale variables: "de_CH.UTF-8" as "de-CH", Chinese as "zh-Hans" or
// "zh-Hant"; $LANGUAGE's list first.
std::vector<std::string> preferredLanguageTags();

// The installer's one state object of a run: the log, the catalogue, the styler, the suite's
// and the products' descriptors, the four host objects, the statistics client, the chosen
// language and destination, the working folders and the authorisation.
class Values {
public:
    Values(std::vector<std::string> parameters, Environment environment);
    ~Values();
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;

    std::string getLocalizedStringFrom(const std::string& key) const;
    std::string getLocalizedStringFromForLicensePage(const std::string& key) const;
    std::string getSystemLanguage();
    void setSupportedLanguages();
    bool checkSupportFor(const std::string& language) const;
    void generatePluginArray();
    bool generateLog();
    void analyzeParameter();
    void setVariableFor(const std::string& name, const std::string& value);
    std::string getDestinationValue();
    // The stand-in of the administrator authorisation: granted when the prefix can be written
    // with the user's rights, refused otherwise.
    bool setAuthorization();
    bool getAndLogStatusReturnCodeForCommand(const std::string& command);
    std::string transformPath(const std::string& path);
    std::string transformPathForLrplugin(const std::string& path);
    std::string transformPathForLrtemplate(const std::string& path);
    static std::string getCompany() { return "Corvia"; }
    void setUsageStatistics(bool value);
    static std::string createClientID();

    // Update and finish modes.
    void readInstalledHost();
    std::optional<std::string> getHomeDirectory(int n) const;
    bool generateUpdateScript();
    void finishUpdate();
    static std::string findPattern(const std::string& file, const std::string& pattern);

    const std::string& getUsername() const { return username; }
    Plugin_ORV& getCollection() { return collection; }
    const Styler& getStyler() const { return styler; }
    Log& getLog() { return *log; }
    int getIconColumnSize() const { return iconColumnSize; }
    const std::string& getDestination() const { return destination; }
    void setDestination(const std::string& value) { destination = value; }
    const Authorization* getAuthorization() const { return authorizationRef.get(); }
    HostPhotoshop& getPhotoshop() { return *photoshop; }
    HostDezoraza& getDezoraza() { return *dezoraza; }
    HostBridge& getBridge() { return *bridge; }
    HostLightroom& getLightroom() { return *lightroom; }
    bool getState() const { return state; }
    // What the summary tells beside the state: the failed step and the log, or a part that
    // could not be done (the statistics upload).
    const std::string& getInstallationNotice() const { return installationNotice; }
    void setInstallationNotice(const std::string& value) { installationNotice = value; }
    void setInstState(bool value) { state = value; }
    bool useLicenceComboBox() const { return showLicenceComboBox; }
    void setLicenceComboBoxState(bool value) { showLicenceComboBox = value; }
    std::vector<std::unique_ptr<Plugin>>& getPluginsArray() { return plugins; }
    void setInstallationSize(double value) { installSize = value; }
    double getInstallationSize() const { return installSize; }
    bool usePlugInSelectionPage() const { return showPlugInSelectionPage; }
    bool useNewLocationPage() const { return showNewDestinationPage; }
    const std::vector<std::string>& getSupportedLanguages() const { return supportedLanguages; }
    bool getUsageStatistics() const { return usageStatistics; }
    const std::string& getLogPath() const { return logPath; }
    const std::string& getTmpPath() const { return tmpPath; }
    void setTmpPath(const std::string& value) { tmpPath = value; }
    const std::string& getResourcesPath() const { return resourcesPath; }
    std::string getHelpersPath() const;
    Instrumentation& getInstrumentation() { return *instr; }
    const std::string& getClientID() const { return clientID; }
    const std::string& getLanguage() const { return language; }
    const std::string& getLanguageOnStart() const { return languageOnStart; }
    void setLanguage(const std::string& value) { language = value; }
    void setLanguageOnStart(const std::string& value) { languageOnStart = language = value; }
    const Places& getPlaces() const { return places; }
    // The path of the suite preference list in /Library/Preferences.
    std::string suitePlistPath() const;

    // The free bytes of a folder's volume; none when it cannot be read.
    std::optional<unsigned long long> getFreeSpace(const std::string& folder) const {
        return freeSpace ? freeSpace(folder) : std::nullopt;
    }
    // The free space of a folder's volume (none when it cannot be read); tests replace it.
    void setFreeSpaceProbe(std::optional<unsigned long long> (*probe)(const std::string&)) {
        freeSpace = probe;
    }

private:
    void record(const std::string& function, const std::string& variable, const std::string& type,
                const std::string& value);

    std::vector<std::string> parameter;
    std::vector<std::string> supportedLanguages;
    std::vector<std::unique_ptr<Plugin>> plugins;
    std::string username;
    std::string languageOnStart;
    std::string language;
    std::string destination;
    std::string helpersPath;
    std::string resourcesPath;
    std::unique_ptr<Log> log;
    Translation translations;
    Styler styler;
    Plugin_ORV collection;
    Places places;
    std::vector<std::string> preferredLanguages;
    std::unique_ptr<HostPhotoshop> photoshop;
    std::unique_ptr<HostDezoraza> dezoraza;
    std::unique_ptr<HostBridge> bridge;
    std::unique_ptr<HostLightroom> lightroom;
    int iconColumnSize = 120;
    std::unique_ptr<Authorization> authorizationRef;
    int status = 0;
    std::string logPath;
    std::string logFileName;
    std::string tmpPath;
    std::string clientID;
    bool state = true;
    std::string installationNotice;
    bool showLicenceComboBox = true;
    bool showPlugInSelectionPage = false;
    bool showNewDestinationPage = false;
    bool usageStatistics = true;
    bool autoUpdateLR = false;
    double installSize = 0;
    std::unique_ptr<Updater> update;
    std::unique_ptr<XML> xml;
    std::unique_ptr<Instrumentation> instr;
    std::optional<unsigned long long> (*freeSpace)(const std::string&) = nullptr;
};

}  // namespace orvane::installer
