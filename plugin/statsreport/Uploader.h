#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "plugin/statsreport/Metrics.h"

namespace lumo::stats_report {

// Every "&", ":", "=" and blank becomes "_".
std::string CleanMetricName(const std::string& name);

// The body of a report: the cleaned source, "&", the interval in seconds, then "&" and each
// metric as its file line with its name cleaned.
class Formatter {
public:
    Formatter(const std::string& name, std::int64_t intervalSeconds);
    void AddCount(const std::string& name, std::int64_t value);
    void AddTiming(const std::string& name, std::uint32_t count, std::int64_t average,
                   std::int64_t minimum, std::int64_t maximum);
    void AddInteger(const std::string& name, std::int64_t value);
    void AddBoolean(const std::string& name, bool value);
    void AddMetric(const MetricBase* metric);
    const std::string& output() const { return text; }

private:
    std::string text;
};

// Where reports go. The server is a setting, host with an optional ":port" (443 otherwise),
// and empty by default: then nothing is ever sent.
struct UploadSettings {
    std::string server;
    std::string caFile;  // trusted authorities instead of the system's (tests)
    long timeoutSeconds = 10;
};

// Sends one report: an HTTPS POST to "/statrelay/usagestats" with the source and version,
// percent-encoded, in the query and the body (the client part appended to it, so that the
// client's identifier is never part of a URL). Neither the URL nor the body is logged. True
// only for a 2xx answer.
bool UploadMetrics(const UploadSettings& settings, const char* sourceId, const char* version,
                   const char* clientPart, const char* family, const char* body);

class StatsUploader {
public:
    explicit StatsUploader(UploadSettings settings = UploadSettings());
    virtual ~StatsUploader();
    virtual bool UploadMetrics(const char* sourceId, const char* version, const char* clientPart,
                               const char* family, const char* body);

private:
    UploadSettings settings;
};

// Merges the live metrics into the statistics file and, once a day, sends the file and
// deletes it after a successful answer. Times are 64-bit seconds since 1970.
class Uploader {
public:
    Uploader(const char* path, const char* sourceId, const char* version,
             UploadSettings settings = UploadSettings());
    virtual ~Uploader();

    virtual bool AggregateMetrics();
    virtual bool AggregateAndReportMetrics(const char* clientPart, const char* family, bool force,
                                           std::int64_t& lastTransmission);
    bool TestableAggregateAndReportMetrics(const char* clientPart, const char* family, bool force,
                                           std::int64_t& lastTransmission, StatsUploader& sender);

    // The clock, seconds since 1970; the system's by default.
    std::function<std::int64_t()> now;

    static constexpr std::int64_t kReportInterval = 86400;

private:
    bool merge();

    std::string path;
    std::string sourceId;
    std::string version;
    UploadSettings settings;
};

}  // namespace lumo::stats_report
