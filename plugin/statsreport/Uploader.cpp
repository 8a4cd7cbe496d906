#include "plugin/statsreport/Uploader.h"

#include <unistd.h>

#include <ctime>

#include "common/libs/stdlib/debug/Log.h"
#include "platform/https/HttpsPost.h"
#include "plugin/statsreport/MetricCodec.h"
#include "plugin/statsreport/MetricsAggregator.h"

namespace lumo::stats_report {

namespace {

using String = text::FastString<char>;

// The client part "key=value" with its value percent-encoded.
std::string encodedClientPart(const std::string& part) {
    const std::size_t equals = part.find('=');
    if (equals == std::string::npos) {
        return orvane::https::percentEncode(part);
    }
    return orvane::https::percentEncode(part.substr(0, equals)) + "=" +
           orvane::https::percentEncode(part.substr(equals + 1));
}

}  // namespace

std::string CleanMetricName(const std::string& name) {
    std::string cleaned = name;
    for (char& c : cleaned) {
        if (c == '&' || c == ':' || c == '=' || c == ' ') {
            c = '_';
        }
    }
    return cleaned;
}

Formatter::Formatter(const std::string& name, std::int64_t intervalSeconds)
    : text(CleanMetricName(name) + "&" + std::to_string(intervalSeconds)) {}

void Formatter::AddCount(const std::string& name, std::int64_t value) {
    text += "&" + CountToString(CleanMetricName(name), value);
}

void Formatter::AddTiming(const std::string& name, std::uint32_t count, std::int64_t average,
                          std::int64_t minimum, std::int64_t maximum) {
    text += "&" + TimingToString(CleanMetricName(name), count, average, minimum, maximum);
}

void Formatter::AddInteger(const std::string& name, std::int64_t value) {
    text += "&" + IntegerToString(CleanMetricName(name), value);
}

void Formatter::AddBoolean(const std::string& name, bool value) {
    text += "&" + BoolToString(CleanMetricName(name), value);
}

void Formatter::AddMetric(const MetricBase* metric) {
    if (metric == nullptr) {
        return;
    }
    switch (metric->type()) {
        case kCount:
            AddCount(metric->name(), static_cast<const CountMetric*>(metric)->value());
            break;
        case kInteger:
            AddInteger(metric->name(), static_cast<const IntegerMetric*>(metric)->value());
            break;
        case kTiming: {
            const auto* timing = static_cast<const TimingMetric*>(metric);
            const TimingFields fields = timing->fields();
            AddTiming(metric->name(), fields.count, timing->average(), fields.minimum,
                      fields.maximum);
            break;
        }
        case kBool:
            AddBoolean(metric->name(), static_cast<const BoolMetric*>(metric)->value() != 0);
            break;
    }
}

bool UploadMetrics(const UploadSettings& settings, const char* sourceId, const char* version,
                   const char* clientPart, const char*, const char* body) {
    if (settings.server.empty()) {
        LUMO_LOGF(INFO, "No usage-statistics server is set: nothing is sent.");
        return false;
    }
    LUMO_LOGF(INFO, "Uploading metrics . . . ");
    const std::string server =
        settings.server.find(':') == std::string::npos ? settings.server + ":443" : settings.server;
    orvane::https::PostRequest request;
    request.url = "https://" + server +
                  "/statrelay/usagestats?sourceid=" + orvane::https::percentEncode(sourceId) +
                  "&v=" + orvane::https::percentEncode(version);
    request.body = body != nullptr ? body : "";
    if (clientPart != nullptr && clientPart[0] != 0) {
        request.body += "&" + encodedClientPart(clientPart);
    }
    request.caFile = settings.caFile;
    request.timeoutSeconds = settings.timeoutSeconds;
    const orvane::https::PostResult result = orvane::https::post(request);
    if (!result.completed) {
        LUMO_LOGF(WARNING, "The usage statistics could not be sent: %*") % String(result.error);
    } else if (!result.succeeded()) {
        LUMO_LOGF(WARNING, "The usage-statistics server answered %*") %
            String(std::to_string(result.status));
    }
    return result.succeeded();
}

StatsUploader::StatsUploader(UploadSettings settings) : settings(std::move(settings)) {}

StatsUploader::~StatsUploader() = default;

bool StatsUploader::UploadMetrics(const char* sourceId, const char* version, const char* clientPart,
                                  const char* family, const char* body) {
    return stats_report::UploadMetrics(settings, sourceId, version, clientPart, family, body);
}

Uploader::Uploader(const char* path, const char* sourceId, const char* version,
                   UploadSettings settings)
    : now([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      path(path),
      sourceId(sourceId),
      version(version),
      settings(std::move(settings)) {}

Uploader::~Uploader() = default;

bool Uploader::merge() {
    const util::SharedPtr<MetricCollection> collection = MetricCollection::Instance().lock();
    MetricsAggregatorFile aggregator(*collection, path);
    if (!aggregator.AggregateMetrics()) {
        LUMO_LOGF(WARNING, "Metrics aggregation failed for reasons unknown");
        return false;
    }
    return true;
}

bool Uploader::AggregateMetrics() {
    return MetricCollection::Instance().lock() && merge();
}

bool Uploader::AggregateAndReportMetrics(const char* clientPart, const char* family, bool force,
                                         std::int64_t& lastTransmission) {
    StatsUploader sender(settings);
    return TestableAggregateAndReportMetrics(clientPart, family, force, lastTransmission, sender);
}

bool Uploader::TestableAggregateAndReportMetrics(const char* clientPart, const char* family,
                                                 bool force, std::int64_t& lastTransmission,
                                                 StatsUploader& sender) {
    if (!MetricCollection::Instance().lock()) {
        return false;
    }
    const std::int64_t current = now();
    if (lastTransmission == 0 || lastTransmission > current) {
        LUMO_LOGF(WARNING, "dodgy or missing last transmission time, wiping stats");
        ::unlink(path.c_str());
        lastTransmission = current;
        force = true;
    }
    if (!merge()) {
        return false;
    }
    const auto text = [](std::int64_t value) { return String(std::to_string(value)); };
    LUMO_LOGF(INFO, "Last transmission time: %*") % text(lastTransmission);
    LUMO_LOGF(INFO, "Now: %*") % text(current);
    LUMO_LOGF(INFO, "Now - Last transmission time: %*") % text(current - lastTransmission);
    LUMO_LOGF(INFO, "Compared to: %*") % text(kReportInterval);
    if (force) {
        lastTransmission = current - kReportInterval;
    }
    if (current - lastTransmission < kReportInterval) {
        return false;
    }
    Formatter formatter(sourceId, current - lastTransmission);
    for (const auto& metric : PersistentMetricsIterator(path)) {
        formatter.AddMetric(metric.get());
    }
    const bool sent = sender.UploadMetrics(sourceId.c_str(), version.c_str(), clientPart, family,
                                           formatter.output().c_str());
    if (sent) {
        LUMO_LOGF(INFO, "Stats upload successful, resetting metrics");
        ::unlink(path.c_str());
    } else {
        LUMO_LOGF(WARNING, "Stats upload failed");
    }
    lastTransmission = current;
    return sent;
}

}  // namespace lumo::stats_report
