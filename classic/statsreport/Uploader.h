#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>

namespace lumo {
namespace stats_report {

// Merges the live collection's counts into the statistics file (one
// "name:kind=value" line per metric, sorted by name) and uploads the file at
// most once a day.
class Uploader {
public:
    Uploader(const char* statsFilePath, const char* sourceId, const char* version);
    virtual ~Uploader() = default;

    // False without a live collection or when the file cannot be read.
    bool AggregateMetrics();
    // Merges, then uploads when at least a day has passed since
    // *lastTransmission (at once when it is 0 or in the future, after deleting
    // the file). True only after a successful upload.
    bool AggregateAndReportMetrics(const char* extraQuery, const char* productTag, bool force,
                                   int* lastTransmission);

    // The upload body of the file's lines: the source id, the seconds since the
    // last upload, then every metric; names with '&', ':', '=' and space as '_'.
    static std::string FormatBody(const std::string& sourceId, std::uint32_t interval,
                                  const std::map<std::string, std::string>& lines);

protected:
    // Sends one request; true when the transport reported no error.
    virtual bool Send(const std::string& url, const std::string& body);
    virtual std::time_t Now() const;

private:
    std::string _path;
    std::string _sourceId;
    std::string _version;
};

}  // namespace stats_report
}  // namespace lumo
