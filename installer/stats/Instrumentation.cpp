#include "installer/stats/Instrumentation.h"

#include "installer/log/Log.h"
#include "platform/https/HttpsPost.h"

namespace orvane::installer {

Instrumentation::Instrumentation(const std::string& name, const std::string& version,
                                 const std::string& clientID, Log* log, StatisticsService service)
    : productName(name),
      url("https://" + service.host + "/statrelay/usagestats?sourceid=" + name + "&v=" + version +
          "&client_id=" + clientID),
      log(log),
      caFile(std::move(service.caFile)) {}

void Instrumentation::addMetricWithKey(const std::string& key, const char* value) {
    if (value) {
        arguments.emplace_back(key, value);
    }
}

std::string Instrumentation::body() const {
    std::string text = productName + "&0";
    for (const auto& [key, value] : arguments) {
        text += "&" + key + ":c=" + value;
    }
    return text;
}

bool Instrumentation::sendData() {
    if (arguments.empty()) {
        return true;
    }
    const auto record = [&](const std::string& variable, const std::string& value) {
        if (log) {
            log->writeToLog("Instrumentation", "sendData", variable, "string", value);
        }
    };
    record("url", url);
    https::PostRequest request;
    request.url = url;
    request.body = body();
    request.caFile = caFile;
    request.timeoutSeconds = 60;
    record("args", request.body);
    const https::PostResult result = https::post(request);
    const long status = result.completed ? result.status : 0;
    record("response", std::to_string(status));
    if (status != 200) {
        record("response",
               result.completed ? "HTTP status " + std::to_string(status) : result.error);
    }
    return status == 200;
}

}  // namespace orvane::installer
