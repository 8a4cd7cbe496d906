/*
 * Brings up the services a product needs around its run and takes them down again in the
 * destructor. initialize() settles the folders first, then the configuration, then the log file
 * and crash reporting, because each of these steps uses results of the ones before. Last it
 * collects metrics and, with the user's consent, starts a thread that reports them. That thread
 * shares two members with the object, which are read back only after it has been joined.
 * setupSwapDirectory() is a separate, later step, since it needs the application object.
 */
#include "plugin/common/base/InitCleanupBase.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>

#include "common/libs/stdlib/debug/DebugLogger.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/debugext/FaultlineTest.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/JobGraphOutput.h"
#include "eos/src/Core/SpecialFolders.h"
#include "gui/Application.h"
#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/AnonymTextLogWriter.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/SharedConfigFile.h"

namespace lumo::plugin_common {

namespace {

using String = InitCleanupBase::String;

// Each caller passes a string literal, whose storage lasts as long as the process; the exception
// text in initialize() does not, and is passed with MrmCopy instead.
String literal(const char* text) {
    return String(text, text::MrmStatic);
}

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

util::SharedPtr<PluginConstantsStore> constants() {
    return PluginConstantsStore::getInstance();
}

// A store is registered before the product starts; without one every name is empty.
String constant(String (PluginConstantsStore::*operation)() const) {
    // The local shared pointer keeps the store alive during the call through the member pointer.
    const util::SharedPtr<PluginConstantsStore> store = constants();
    return store ? ((*store).*operation)() : String();
}

}  // namespace

InitCleanupBase::InitCleanupBase() = default;

// Virtual calls made from a constructor reach this class's versions. A subclass that overrides
// createConfiguration(), preferencesFolder() or the other hooks has to use the default constructor
// and call initialize() itself. The result is also dropped here, so a caller that needs it takes
// that route too.
InitCleanupBase::InitCleanupBase(const String& logFolder, const String& crashFolder) {
    initialize(logFolder, crashFolder);
}

bool InitCleanupBase::initialize() {
    return initialize(String(), String());
}

String InitCleanupBase::runName(std::int64_t seconds, unsigned long processId) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static one. Its tm_year counts
    // from 1900 and tm_mon from 0, hence the additions below: 100 prints as 2000, and 0 as 01.
    localtime_r(&time, &local);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dt%02d%02d%02d_%lu", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  processId);
    return String(std::string(buffer));
}

bool InitCleanupBase::initialize(const String& logFolder, const String& crashFolder) {
    bool succeeded = true;
    logFolderPath = logFolder;
    crashFolderPath = crashFolder;
    if (logFolderPath.empty()) {
        logFolderPath = filesystem::pathJoin(preferencesFolder(),
                                             constant(&PluginConstantsStore::PLUGINUSERFILESPATH));
    }
    // A folder that can't be created is only noted in the result; the remaining services are still
    // set up.
    try {
        if (!filesystem::exists(logFolderPath)) {
            filesystem::createDirectories(logFolderPath);
        }
    } catch (const std::exception&) {
        succeeded = false;
    }
    // Taken once, so that the default crash folder and a dated log file of the same run carry the
    // same name.
    const String run = runName(std::time(nullptr), static_cast<unsigned long>(getpid()));
    if (crashFolderPath.empty()) {
        crashFolderPath = filesystem::pathJoin(logFolderPath, run);
    }
    // The configuration has to come before the log file, whose name depends on
    // "UseDateTimeForLog". If creating it throws, the pointer stays null, which is why the later
    // steps test it.
    try {
        configuration = createConfiguration();
    } catch (const std::exception&) {
        LUMO_FAIL("configuration");
        succeeded = false;
    }
    try {
        // By default each run uses the same file, the product name followed by "_log.txt"; with
        // the setting on, each run gets a name made from its start time and process number.
        const bool dated =
            configuration && configuration->getPropertyAsBool(literal("INTERN"),
                                                              literal("UseDateTimeForLog"), false);
        const String name =
            (dated ? run : constant(&PluginConstantsStore::PLUGINNAME)) + "_log.txt";
        logFile = filesystem::pathJoin(logFolderPath, name);
        // The order matters: setupCrashReporting() reads logFile, crashFolderPath and
        // configuration, so all three are settled by now.
        addLogWriter(util::SharedPtr<debug::ILogWriter>(new AnonymTextLogWriter(logFile.c_str())));
        setupCrashReporting();
        thread::JobGraphOutput::setFolder(logFolderPath);
    } catch (const std::exception& error) {
        LUMO_LOGF(ERROR, "Couldn't create log and swap directories: %*") %
            String(error.what(), text::MrmCopy);
        succeeded = false;
    }
    if (configuration) {
        statsServer = configuration->getPropertyAsString(literal("Instrumentation"),
                                                         literal("StatsServer"), String());
    }
    metrics = stats_report::MetricCollection::Init();
    startStatisticsUpload();
    return succeeded;
}

void InitCleanupBase::addLogWriter(const util::SharedPtr<debug::ILogWriter>& writer) {
    // The logger is given a bare pointer. This list owns the writer and keeps it alive until the
    // destructor has unregistered it.
    logWriters.push_back(writer);
    debug::registerLogWriter(writer.get());
}

void InitCleanupBase::setupCrashReporting() {
    debugext::FaultlineTest::create(
        crashFolderPath, constant(&PluginConstantsStore::PLUGINNAMEINTERN),
        constant(&PluginConstantsStore::PLUGINNAME), constant(&PluginConstantsStore::VERSION));
    // Set only after create() has returned, so the destructor doesn't tear down crash reporting
    // that never started.
    crashReporting = true;
    // Only the product's own files: the system's logs are not ours to hand on.
    crashFiles = {logFile};
    // A configuration without a path has no file to attach, so the report then carries the log
    // alone.
    if (configuration && !configuration->getPath().empty()) {
        crashFiles.push_back(configuration->getPath());
    }
    for (const String& file : crashFiles) {
        debugext::FaultlineTest::addLogFile(file);
    }
}

util::SharedPtr<Configuration> InitCleanupBase::createConfiguration() {
    return GlobalConfiguration::Init();
}

String InitCleanupBase::preferencesFolder() {
    return eos::SpecialFolders::myPreferences();
}

util::SharedPtr<stats_report::Uploader> InitCleanupBase::createUploader(const String& path,
                                                                        const String& sourceId,
                                                                        const String& version) {
    stats_report::UploadSettings settings;
    // Uses the global instance rather than the member configuration. The lock can come back empty;
    // the settings then keep their default server.
    const util::SharedPtr<Configuration> product = GlobalConfiguration::Instance().lock();
    if (product) {
        settings.server = plain(product->getPropertyAsString(literal("Instrumentation"),
                                                             literal("StatsServer"), String()));
    }
    return util::SharedPtr<stats_report::Uploader>(new stats_report::Uploader(
        path.c_str(), plain(sourceId).c_str(), plain(version).c_str(), settings));
}

// Built from the preferences folder even when the caller chose another log folder, so the
// statistics stay in one place from run to run.
String InitCleanupBase::statisticsFilePath() {
    return filesystem::pathJoin(
        filesystem::pathJoin(preferencesFolder(),
                             constant(&PluginConstantsStore::PLUGINUSERFILESPATH)),
        literal("statistics.txt"));
}

bool InitCleanupBase::isSendingAllowed() {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    const String group = literal("Instrumentation");
    // Missing keys count as no consent: without an entry "ShowInstrumentationScreen" reads as
    // true, so answered is false whatever "AllowSending" says. The shared settings are consulted
    // anew on each call, so the destructor doesn't rely on the answer found at start-up.
    const bool answered =
        !suite.getPropertyAsBool(group, literal("ShowInstrumentationScreen"), true);
    return answered && suite.getPropertyAsBool(group, literal("AllowSending"), false);
}

std::int64_t InitCleanupBase::transmitDate(const Configuration& product) {
    const String group = literal("Instrumentation");
    const String key = literal("TransmitDate");
    // Text is the form setTransmitDate() writes; a value of another type is read as an int. A
    // missing entry, or text that doesn't start with a number, gives 0.
    if (product.GetStorageType(group, key) == Configuration::ST_STRING) {
        return std::strtoll(product.getPropertyAsString(group, key, String()).c_str(), nullptr, 10);
    }
    return product.getPropertyAsInt(group, key, 0);
}

void InitCleanupBase::setTransmitDate(Configuration& product, std::int64_t seconds) {
    // As decimal text: an int would end in 2038.
    product.setProperty(literal("Instrumentation"), literal("TransmitDate"),
                        String(std::to_string(seconds)), true);
}

// The product configuration is read and written on this thread only: the upload thread works
// on a copy of the last transmission time, which is stored once the thread has ended.
void InitCleanupBase::startStatisticsUpload() {
    if (!isSendingAllowed()) {
        return;
    }
    const util::SharedPtr<Configuration> product = GlobalConfiguration::Instance().lock();
    if (!product) {
        return;
    }
    // Both members must be set before the thread starts, because from then on they belong to it.
    // The path is captured by value, as the local variable is gone when this method returns.
    // Assigning to a std::thread that is still joinable ends the process, so
    // stopStatisticsUpload() has to come before any second start.
    uploadTime = transmitDate(*product);
    uploadSucceeded = false;
    const String path = statisticsFilePath();
    uploadThread = std::thread([this, path] { uploadStatistics(path); });
}

void InitCleanupBase::uploadStatistics(const String& path) {
    // No lock is needed: the members are read again only after join(), which makes these writes
    // visible. uploadTime is passed by reference, so a new transmission time comes back in it.
    uploadSucceeded = reportStatistics(uploadTime, path);
}

bool InitCleanupBase::reportStatistics(std::int64_t& lastTransmission, const String& path) {
    const String sourceId = constant(&PluginConstantsStore::GetStatsreportID);
    // Only a source id with this lower-case prefix is reported. A shorter or empty id, such as the
    // one without a constants store, compares unequal and ends here before an uploader is created.
    if (plain(sourceId).compare(0, 6, "orvane") != 0) {
        return false;
    }
    const auto uploader = createUploader(path, sourceId, constant(&PluginConstantsStore::VERSION));
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    const std::string client =
        plain(suite.getPropertyAsString(literal("Instrumentation"), literal("ClientID"), String()));
    // Without a client id the whole part is left empty, rather than sending a key with no value.
    const std::string clientPart = client.empty() ? std::string() : "client_id=" + client;
    const util::SharedPtr<PluginConstantsStore> store = constants();
    const std::string family = "Orvane-" + (store ? plain(store->orvaneVersion()) : std::string());
    return uploader->AggregateAndReportMetrics(clientPart.c_str(), family.c_str(), false,
                                               lastTransmission);
}

void InitCleanupBase::saveStatistics(const String& path) {
    createUploader(path, constant(&PluginConstantsStore::GetStatsreportID),
                   constant(&PluginConstantsStore::VERSION))
        ->AggregateMetrics();
}

void InitCleanupBase::stopStatisticsUpload() {
    // Not joinable means that no upload was started or that it was already joined, so the
    // destructor can call this again after an explicit call.
    if (!uploadThread.joinable()) {
        return;
    }
    uploadThread.join();
    const util::SharedPtr<Configuration> product = GlobalConfiguration::Instance().lock();
    // After a failed upload the stored time stays as it was, so the next run starts from the same
    // last transmission.
    if (uploadSucceeded && product) {
        setTransmitDate(*product, uploadTime);
    }
}

void InitCleanupBase::setupSwapDirectory() {
    if (!gui::hasApplication()) {
        return;
    }
    // The default lies below the log folder, so initialize() must have run before. Localization
    // follows here because it takes its resource folder from the application.
    const String fallback = filesystem::pathJoin(logFolderPath, literal("swap"));
    const String folder = configuration ? configuration->getPropertyAsString(
                                              literal("INTERN"), literal("SwapDir"), fallback)
                                        : fallback;
    LUMO_LOGF(DEBUG, "Setting '%*' as swap dir.") % folder;
    gui::application()->setSwapDirectory(folder);
    initLocalization();
}

InitCleanupBase::~InitCleanupBase() {
    // The thread uses this object, and destroying a joinable std::thread ends the process, so it
    // is joined before anything else is taken down.
    stopStatisticsUpload();
    // Metrics are null if initialize() never got that far. They are saved before the collection is
    // released on the next step.
    if (metrics && isSendingAllowed()) {
        saveStatistics(statisticsFilePath());
    }
    metrics = util::SharedPtr<stats_report::MetricCollection>();
    if (crashReporting) {
        debugext::FaultlineTest::destroy();
    }
    // Writers go late so that the earlier steps can still log, but before the list that owns them
    // is destroyed, since the logger holds bare pointers.
    for (const util::SharedPtr<debug::ILogWriter>& writer : logWriters) {
        debug::unregisterLogWriter(writer.get());
    }
    ::destroyDebugLogger();
}

}  // namespace lumo::plugin_common
