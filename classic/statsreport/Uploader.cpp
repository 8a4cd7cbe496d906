/*
 * Carries the live usage counts into a text file and posts that file's contents over HTTPS.
 * AggregateMetrics stops after the merge. AggregateAndReportMetrics merges first, then reads the
 * file back, so one upload holds the counts of earlier runs as well. State between runs lives in
 * two places: the file, and the last transmission time that the caller owns and must keep. The
 * merge has to come before the day check, since a call that sends nothing still has to save its
 * counts.
 */
#include "classic/statsreport/Uploader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <curl/curl.h>

#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace lumo {
namespace stats_report {
namespace {

constexpr std::int64_t kDay = 86400;
// The statistics server; the suite configuration's "Instrumentation"/"Server"
// may name another.
const char kDefaultServer[] = "usagestats.corvia.com";

// name -> "kind=value", the part after the first ':'.
std::map<std::string, std::string> ReadLines(std::istream& in) {
    // A line such as "OS_12:c=3" has its colon at 5 and size 9, just enough for a one-character
    // value; "X:c=" is too short and is skipped. The size test stands before the look at colon +
    // 2, so the index stays inside the line. A repeated name keeps its last line.
    std::map<std::string, std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || line.size() < colon + 4 ||
            line[colon + 2] != '=') {
            continue;
        }
        const char kind = line[colon + 1];
        const std::string value = line.substr(colon + 3);
        // Only the kinds c, i, t and b pass, and a b value must start with 't' or 'f'.
        if (std::string("citb").find(kind) == std::string::npos ||
            (kind == 'b' && value[0] != 't' && value[0] != 'f')) {
            continue;
        }
        lines[line.substr(0, colon)] = line.substr(colon + 1);
    }
    return lines;
}

// Replaces one character by one, so the separators of the upload body cannot turn up inside a name
// or source id.
std::string Clean(std::string text) {
    for (char& c : text) {
        if (c == '&' || c == ':' || c == '=' || c == ' ') {
            c = '_';
        }
    }
    return text;
}

bool MergeIntoFile(const std::string& path) {
    std::map<std::string, std::string> lines;
    {
        // This mode creates a missing file and keeps the content of an existing one. A failure
        // returns before TakeCounts, which zeroes the counts, so they stay in the live collection.
        // The block closes the stream before the same path is reopened for writing.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::app);
        if (!file) {
            LUMO_LOG(lumo::debug::LOG_WARNING, "Metrics aggregation failed for reasons unknown");
            return false;
        }
        // Append mode does not promise a read position at the start.
        file.seekg(0);
        lines = ReadLines(file);
    }
    for (const auto& [name, value] : TakeCounts()) {
        const auto held = lines.find(name);
        std::int64_t stored = 0;
        // Only a stored count is added to: "c=3" and a live 2 give "c=5". A line of another kind
        // under the same name is replaced by the count.
        if (held != lines.end() && held->second.rfind("c=", 0) == 0) {
            stored = std::strtoll(held->second.c_str() + 2, nullptr, 10);
        }
        lines[name] = "c=" + std::to_string(stored + value);
    }
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        LUMO_LOG(lumo::debug::LOG_WARNING,
                 "Failed to open stats file.  No stats will be aggregated.");
        return true;
    }
    // The map was built by ReadLines, so lines it rejected disappear from the file here.
    for (const auto& [name, value] : lines) {
        out << name << ':' << value << '\n';
    }
    return true;
}

// libcurl takes a return value other than the full byte count as a write error and aborts the
// transfer; with no callback it would print the reply to stdout.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A configuration that throws and an empty "Server" entry both end in the default, so the result
// is never empty.
std::string ServerName() {
    try {
        lumo::plugin_common::SharedConfigFile suite(
            lumo::plugin_common::SharedConfigFile::ReadOnly);
        const std::string server =
            suite.getPropertyAsString("Instrumentation", "Server", kDefaultServer).str();
        return server.empty() ? kDefaultServer : server;
    } catch (const std::exception&) {
        return kDefaultServer;
    }
}

}  // namespace

Uploader::Uploader(const char* statsFilePath, const char* sourceId, const char* version)
    : _path(statsFilePath), _sourceId(sourceId), _version(version) {}

// The collection is tested first, so without one the file is neither opened nor created.
bool Uploader::AggregateMetrics() {
    return HasLiveMetricCollection() && MergeIntoFile(_path);
}

// A name "VC_Test GPU" with value "c=1" gives "orvane-rmr&86400&VC_Test_GPU:c=1". Values go in
// unchanged, because their "kind=" prefix is part of the format.
std::string Uploader::FormatBody(const std::string& sourceId, std::uint32_t interval,
                                 const std::map<std::string, std::string>& lines) {
    std::string body = Clean(sourceId) + "&" + std::to_string(interval);
    for (const auto& [name, value] : lines) {
        body += "&" + Clean(name) + ":" + value;
    }
    return body;
}

// False covers several outcomes: no live collection, an unusable file, an upload not yet due and a
// failed upload. lastTransmission is read and written through, so it must not be null.
bool Uploader::AggregateAndReportMetrics(const char* extraQuery, const char*, bool force,
                                         int* lastTransmission) {
    if (!HasLiveMetricCollection()) {
        return false;
    }
    const std::int64_t now = std::int32_t(Now());
    if (*lastTransmission == 0 || *lastTransmission > now) {
        LUMO_LOG(lumo::debug::LOG_WARNING, "dodgy or missing last transmission time, wiping stats");
        std::remove(_path.c_str());
        *lastTransmission = int(now);
        force = true;
    }
    if (!MergeIntoFile(_path)) {
        return false;
    }
    // Moving the time back one day makes the check below pass, and the body then reports an
    // interval of exactly 86400 seconds, however long ago the last upload was.
    if (force) {
        *lastTransmission = int(now - kDay);
    }
    if (now - *lastTransmission < kDay) {
        return false;
    }
    std::ifstream in(_path);
    const std::string body =
        FormatBody(_sourceId, std::uint32_t(now - *lastTransmission), ReadLines(in));
    // Closed before the removal below, which Windows refuses while the file is open.
    in.close();
    std::string url = "https://" + ServerName() +
                      ":443/statrelay/usagestats?sourceid=" + _sourceId + "&v=" + _version;
    if (extraQuery && *extraQuery) {
        url += std::string("&") + extraQuery;
    }
    const bool sent = Send(url, body);
    // After a failure the file stays and its counts go out with a later upload. The transmission
    // time moves to now in both cases, so the next unforced attempt waits a day.
    if (sent) {
        LUMO_LOG(lumo::debug::LOG_INFO, "Stats upload successful, resetting metrics");
        std::remove(_path.c_str());
    } else {
        LUMO_LOG(lumo::debug::LOG_WARNING, "Stats upload failed");
    }
    *lastTransmission = int(now);
    return sent;
}

bool Uploader::Send(const std::string& url, const std::string& body) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a host process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    if (!body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and does not copy the data; body outlives the transfer
        // because perform runs before the return.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK;
}

std::time_t Uploader::Now() const {
    return std::time(nullptr);
}

}  // namespace stats_report
}  // namespace lumo
