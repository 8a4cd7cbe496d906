#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/https/testing/TlsTestServer.h"
#include "plugin/statsreport/Uploader.h"

namespace statsreport_uploader_test {

using namespace lumo::stats_report;

constexpr std::int64_t kNow = 5000000000;  // beyond 32-bit seconds

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Records what it is asked to send and answers `result`.
struct FakeSender : StatsUploader {
    bool UploadMetrics(const char* source, const char* version, const char* client, const char*,
                       const char* body) override {
        bodies.push_back(body);
        sources.push_back(std::string(source) + " " + version + " " + client);
        return result;
    }
    bool result = true;
    std::vector<std::string> bodies;
    std::vector<std::string> sources;
};

struct Fixture {
    Fixture() : uploader(path().c_str(), "orvane-mlw", "2.0.12.10") {
        uploader.now = [this] { return now; };
    }
    std::string path() const { return folder.file("statistics.txt"); }

    TempFolder folder;
    lumo::util::SharedPtr<MetricCollection> collection = MetricCollection::Init();
    Uploader uploader;
    std::int64_t now = kNow;
};

TEST(StatsUploaderTest, DailyReportRules) {
    Fixture f;
    FakeSender sender;
    std::ofstream(f.path()) << "Old:c=9\n";
    MetricCollection::GetCountMetric("HostPhotoshop")->Add(5);
    std::int64_t last = 0;
    LogCapture log;
    EXPECT_TRUE(
        f.uploader.TestableAggregateAndReportMetrics("client_id=1", "", false, last, sender));
    EXPECT_TRUE(log.contains("dodgy or missing last transmission time, wiping stats"));
    ASSERT_EQ(sender.bodies.size(), 1u);
    EXPECT_EQ(sender.bodies[0], "orvane-mlw&86400&HostPhotoshop:c=5") << "the old file was wiped";
    EXPECT_EQ(last, kNow);
    EXPECT_FALSE(exists(f.path())) << "deleted after success";

    // One second short of a day: nothing is sent and the time stays.
    MetricCollection::GetTimingMetric("RUN TIME")->AddSample(30);
    f.now = kNow + 86399;
    EXPECT_FALSE(f.uploader.TestableAggregateAndReportMetrics("", "", false, last, sender));
    EXPECT_EQ(sender.bodies.size(), 1u);
    EXPECT_EQ(last, kNow);
    EXPECT_TRUE(exists(f.path())) << "merged all the same";

    // A failed send keeps the file; the next report sends old and new together.
    f.now = kNow + 86400;
    sender.result = false;
    EXPECT_FALSE(f.uploader.TestableAggregateAndReportMetrics("", "", false, last, sender));
    EXPECT_EQ(sender.bodies.back(), "orvane-mlw&86400&RUN_TIME:t=1;30;30;30");
    EXPECT_TRUE(exists(f.path()));
    EXPECT_EQ(last, kNow + 86400);
    MetricCollection::GetTimingMetric("RUN TIME")->AddSample(10);
    sender.result = true;
    f.now = kNow + 2 * 86400;
    EXPECT_TRUE(f.uploader.TestableAggregateAndReportMetrics("", "", false, last, sender));
    EXPECT_EQ(sender.bodies.back(), "orvane-mlw&86400&RUN_TIME:t=2;20;10;30");

    // A time in the future is treated as missing; an empty file still gives a report.
    last = f.now + 100;
    EXPECT_TRUE(f.uploader.TestableAggregateAndReportMetrics("", "", false, last, sender));
    EXPECT_EQ(sender.bodies.back(), "orvane-mlw&86400");
    // Forced: sent at once.
    f.now += 10;
    EXPECT_TRUE(f.uploader.TestableAggregateAndReportMetrics("", "", true, last, sender));
}

TEST(StatsUploaderTest, FormatterCleansNames) {
    Formatter formatter("orvane mlw&x", 7);
    formatter.AddCount("a:b=c d", 1);
    formatter.AddInteger("i", -2);
    formatter.AddBoolean("b", false);
    EXPECT_EQ(formatter.output(), "orvane_mlw_x&7&a_b_c_d:c=1&i:i=-2&b:b=f");
    EXPECT_EQ(CleanMetricName("&:= "), "____");
}

TEST(StatsUploaderTest, WithoutACollectionNothingHappens) {
    TempFolder folder;
    Uploader uploader(folder.file("s.txt").c_str(), "orvane-mlw", "1");
    FakeSender sender;
    std::int64_t last = 0;
    EXPECT_FALSE(uploader.TestableAggregateAndReportMetrics("", "", true, last, sender));
    EXPECT_FALSE(uploader.AggregateMetrics());
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(sender.bodies.empty());

    const auto collection = MetricCollection::Init();
    MetricCollection::GetCountMetric("C")->Increment();
    EXPECT_TRUE(uploader.AggregateMetrics());
    EXPECT_EQ(readFile(folder.file("s.txt")), "C:c=1\n");
    Uploader nowhere(folder.file("missing/s.txt").c_str(), "orvane-mlw", "1");
    LogCapture log;
    EXPECT_FALSE(nowhere.AggregateMetrics());
    EXPECT_TRUE(log.contains("Metrics aggregation failed for reasons unknown"));
}

TEST(StatsUploaderTest, ReportsReachTheServerEncodedAndOnlyTwoHundredsCount) {
    TempFolder certificates;
    orvane::https::testing::TlsTestServer server(certificates.path());
    UploadSettings settings{server.hostAndPort(), server.caFile(), 1};
    Fixture f;
    Uploader uploader(f.path().c_str(), "orvane mlw&x", "2.0 beta", settings);
    uploader.now = [&f] { return f.now; };
    StatsUploader sender(settings);

    MetricCollection::GetCountMetric("HostPhotoshop")->Add(2);
    std::int64_t last = 0;
    LogCapture log;
    EXPECT_TRUE(
        uploader.TestableAggregateAndReportMetrics("client_id=abc&def 1", "", false, last, sender));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.requestLine,
              "POST /statrelay/usagestats?sourceid=orvane%20mlw%26x&v=2.0%20beta HTTP/1.1");
    EXPECT_EQ(request.body, "orvane_mlw_x&86400&HostPhotoshop:c=2&client_id=abc%26def%201");
    EXPECT_FALSE(exists(f.path()));
    EXPECT_EQ(log.count("abc"), 0) << "the client id is never logged";
    EXPECT_EQ(log.count("Url"), 0);
    EXPECT_EQ(log.count("HostPhotoshop:c="), 0) << "nor the body";

    // A server error is a failure: the file stays for the next attempt.
    server.setStatus(500);
    MetricCollection::GetCountMetric("HostPhotoshop")->Add(3);
    f.now += 86400;
    EXPECT_FALSE(
        uploader.TestableAggregateAndReportMetrics("client_id=1", "", false, last, sender));
    EXPECT_EQ(readFile(f.path()), "HostPhotoshop:c=3\n");

    // No answer within the time-out.
    server.setStatus(200);
    server.setStall(true);
    f.now += 86400;
    EXPECT_FALSE(
        uploader.TestableAggregateAndReportMetrics("client_id=1", "", false, last, sender));
    server.setStall(false);
    EXPECT_TRUE(exists(f.path()));

    // A server whose certificate no trusted authority signed gets nothing.
    TempFolder others;
    orvane::https::testing::TlsTestServer impostor(others.path(), false);
    StatsUploader towardsImpostor(UploadSettings{impostor.hostAndPort(), server.caFile(), 1});
    f.now += 86400;
    EXPECT_FALSE(uploader.TestableAggregateAndReportMetrics("client_id=1", "", false, last,
                                                            towardsImpostor));
    EXPECT_TRUE(impostor.requests().empty());
    EXPECT_EQ(readFile(f.path()), "HostPhotoshop:c=3\n");

    // No server set: nothing is sent anywhere.
    EXPECT_FALSE(UploadMetrics(UploadSettings(), "s", "v", "client_id=1", "", "body"));
}

}  // namespace statsreport_uploader_test
