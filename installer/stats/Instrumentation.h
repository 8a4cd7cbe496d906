#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

class Log;

// Where the statistics service lies: its host (with a port when not 443) and, for tests, the
// authorities to trust instead of the system's.
struct StatisticsService {
    std::string host = "stats.corvia.com";
    std::string caFile;
};

// The usage-statistics client of one run: counts collected during the installation and sent
// in one request at its end.
class Instrumentation {
public:
    Instrumentation(const std::string& name, const std::string& version,
                    const std::string& clientID, Log* log, StatisticsService service = {});

    // A missing value (null) adds nothing.
    void addMetricWithKey(const std::string& key, const char* value);
    // Sends the metrics when there are any; false when the service did not take them.
    bool sendData();

    const std::string& getURL() const { return url; }
    const std::vector<std::pair<std::string, std::string>>& getArguments() const {
        return arguments;
    }
    // The request body: the source id, "&0", then "&KEY:c=VALUE" per metric.
    std::string body() const;

private:
    std::string productName;
    std::string url;
    std::vector<std::pair<std::string, std::string>> arguments;
    Log* log;
    std::string caFile;
};

}  // namespace orvane::installer
