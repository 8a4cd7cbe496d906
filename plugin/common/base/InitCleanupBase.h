#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/statsreport/Metrics.h"
#include "plugin/statsreport/Uploader.h"

namespace lumo::plugin_common {

// The process-wide services a product needs before its application starts, and their
// teardown: the log folder and log file, crash reporting, the product configuration, the
// usage statistics with their daily upload, the swap folder. The product's names and folders
// come from the registered constants store.
//
// Usage statistics are opt-in: nothing is merged or sent unless the user has answered the
// consent screen ("Instrumentation"/"ShowInstrumentationScreen" false) with yes
// ("Instrumentation"/"AllowSending" true) and a statistics server is set
// ("Instrumentation"/"StatsServer" of the product configuration, empty by default).
class InitCleanupBase {
public:
    using String = text::FastString<char>;

    InitCleanupBase(const String& logFolder, const String& crashFolder);
    InitCleanupBase();
    InitCleanupBase(const InitCleanupBase&) = delete;
    InitCleanupBase& operator=(const InitCleanupBase&) = delete;
    virtual ~InitCleanupBase();

    bool initialize();
    // True when every step succeeded; a failed step does not stop the later ones.
    bool initialize(const String& logFolder, const String& crashFolder);
    // Once the widget toolkit's application exists: sets its swap folder and loads the
    // catalogue of the configured language from its resources.
    void setupSwapDirectory();

    const String& logFolder() const { return logFolderPath; }
    const String& logFilePath() const { return logFile; }
    const String& crashFolder() const { return crashFolderPath; }
    // The files a crash report carries: the product's own only.
    const std::vector<String>& crashReportFiles() const { return crashFiles; }
    // Waits for the upload thread, if one runs, and keeps the time of a successful upload.
    void stopStatisticsUpload();

    // "YYYY-MM-DDthhmmss_PID" of the local time and the process.
    static String runName(std::int64_t secondsSince1970, unsigned long processId);
    // The last transmission time kept in the product configuration, 64-bit.
    static std::int64_t transmitDate(const Configuration& configuration);
    static void setTransmitDate(Configuration& configuration, std::int64_t seconds);

protected:
    virtual util::SharedPtr<Configuration> createConfiguration();
    virtual String preferencesFolder();
    virtual util::SharedPtr<stats_report::Uploader> createUploader(const String& path,
                                                                   const String& sourceId,
                                                                   const String& version);
    virtual String statisticsFilePath();
    virtual bool isSendingAllowed();

    // "Instrumentation"/"StatsServer" of the product configuration, read at initialisation.
    const String& statisticsServer() const { return statsServer; }

    void addLogWriter(const util::SharedPtr<debug::ILogWriter>& writer);
    void setupCrashReporting();
    void startStatisticsUpload();
    void uploadStatistics(const String& path);
    bool reportStatistics(std::int64_t& lastTransmission, const String& path);
    void saveStatistics(const String& path);

private:
    std::vector<util::SharedPtr<debug::ILogWriter>> logWriters;
    String logFolderPath;
    String logFile;
    String crashFolderPath;
    std::vector<String> crashFiles;
    String statsServer;
    util::SharedPtr<Configuration> configuration;
    util::SharedPtr<stats_report::MetricCollection> metrics;
    std::thread uploadThread;
    std::int64_t uploadTime = 0;  // the upload thread's, until it has ended
    bool uploadSucceeded = false;
    bool crashReporting = false;
};

}  // namespace lumo::plugin_common
