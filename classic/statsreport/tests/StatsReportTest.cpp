/*
 * Checks the life of the counts, their merge into the statistics file and the daily upload,
 * without any network or real clock. The upload tests run the real merge and file handling on a
 * temporary folder, while a subclass of the uploader supplies the time and records what would be
 * sent. A live collection has to be held in a local variable for as long as a test counts, because
 * the counts go with it.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "classic/statsreport/MetricCollection.h"
#include "classic/statsreport/Uploader.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"

namespace statsreport_test {

using lumo::stats_report::CountValue;
using lumo::stats_report::InitMetricCollection;
using lumo::stats_report::MetricCollection;
using lumo::stats_report::Uploader;

// A file that does not exist reads as "", which is how the upload test sees that the file was
// removed.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An uploader with a clock and a transport of the test's.
class TestUploader : public Uploader {
public:
    // The clock stands still at now, and succeed is the outcome that Send reports for every
    // request.
    TestUploader(const std::string& path, std::time_t now, bool succeed)
        : Uploader(path.c_str(), "orvane-rmr", "2.2.21.10"), _now(now), _succeed(succeed) {}
    std::vector<std::pair<std::string, std::string>> sent;

protected:
    bool Send(const std::string& url, const std::string& body) override {
        sent.emplace_back(url, body);
        return _succeed;
    }
    std::time_t Now() const override { return _now; }

private:
    std::time_t _now;
    bool _succeed;
};

TEST(StatsReportTest, CountsLiveOnlyWithTheCollection) {
    auto* before = MetricCollection::GetCountMetric("HostPhotoshop");
    // No collection is live yet, so this goes to the stand-alone count, whose address the last
    // check compares again.
    before->Increment();
    {
        auto collection = InitMetricCollection();
        auto* count = MetricCollection::GetCountMetric("HostPhotoshop");
        EXPECT_NE(count, before);
        EXPECT_EQ(count, MetricCollection::GetCountMetric("HostPhotoshop"));
        count->Increment();
        count->Increment();
        EXPECT_EQ(CountValue(count), 2);
    }
    // Released: the stand-alone count takes what comes.
    EXPECT_EQ(MetricCollection::GetCountMetric("HostPhotoshop"), before);
}

TEST(StatsReportTest, MergeAddsCountsAndKeepsOtherLines) {
    TempFolder folder;
    const std::string path = folder.file("statistics.txt");
    // The temporary stream closes at the end of the statement, before the uploader opens the file.
    // "broken line" has no colon and "Z:x=1" has an unknown kind, so both are missing after the
    // merge.
    std::ofstream(path) << "OS_12:c=3\nTime:t=2;1.5;1;2\nbroken line\nFlag:b=t\nZ:x=1\n";
    auto collection = InitMetricCollection();
    // Two increments on top of the stored 3 give the expected 5.
    for (int i = 0; i < 2; ++i) {
        MetricCollection::GetCountMetric("OS_12")->Increment();
    }
    MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
    // Asked for but never incremented: a count of 0 must not reach the file.
    MetricCollection::GetCountMetric("Unused");
    Uploader uploader(path.c_str(), "orvane-rmr", "2.2.21.10");
    EXPECT_TRUE(uploader.AggregateMetrics());
    EXPECT_EQ(ReadAll(path), "Flag:b=t\nHostPhotoshop:c=1\nOS_12:c=5\nTime:t=2;1.5;1;2\n");
    // Merged counts are zeroed: a second merge changes nothing.
    EXPECT_TRUE(uploader.AggregateMetrics());
    EXPECT_EQ(ReadAll(path), "Flag:b=t\nHostPhotoshop:c=1\nOS_12:c=5\nTime:t=2;1.5;1;2\n");
}

TEST(StatsReportTest, UploadsOnceADay) {
    TempFolder folder;
    const std::string path = folder.file("statistics.txt");
    auto collection = InitMetricCollection();
    const std::time_t now = 1700000000;
    struct Case {
        int last;
        bool expectSent;
        int expectLast;
    };
    // Both sides of the day limit, then the two times that cannot be used and so force an upload.
    const Case cases[] = {
        {int(now - 86399), false, int(now - 86399)},  // less than a day
        {int(now - 86400), true, int(now)},           // exactly a day
        {0, true, int(now)},                          // never sent
        {int(now + 100), true, int(now)},             // clock set back
    };
    for (const Case& c : cases) {
        // Written anew for each case, since an earlier case has changed or removed the file.
        std::ofstream(path) << "Old:c=4\n";
        // The collection outlives the loop, but each merge zeroes the count, so every case adds
        // exactly 1.
        MetricCollection::GetCountMetric("VC_Test GPU")->Increment();
        TestUploader uploader(path, now, true);
        int last = c.last;
        EXPECT_EQ(uploader.AggregateAndReportMetrics(nullptr, "Orvane-1", false, &last),
                  c.expectSent);
        EXPECT_EQ(last, c.expectLast);
        ASSERT_EQ(uploader.sent.size(), c.expectSent ? 1u : 0u);
        if (c.expectSent) {
            EXPECT_NE(uploader.sent[0].first.find(
                          ":443/statrelay/usagestats?sourceid=orvane-rmr&v=2.2.21.10"),
                      std::string::npos);
            // A first upload wipes what earlier runs saved.
            const std::string expected = c.last == 0 || c.last > now
                                             ? "orvane-rmr&86400&VC_Test_GPU:c=1"
                                             : "orvane-rmr&86400&Old:c=4&VC_Test_GPU:c=1";
            // The interval is 86400 in all the sent cases: once by the real difference, otherwise
            // because a forced upload sets the time back one day.
            EXPECT_EQ(uploader.sent[0].second, expected);
            EXPECT_EQ(ReadAll(path), "");
        } else {
            // The file keeps the space in the name; only the upload body turns it into '_'.
            EXPECT_EQ(ReadAll(path), "Old:c=4\nVC_Test GPU:c=1\n");
        }
    }
}

TEST(StatsReportTest, FailedUploadKeepsTheFile) {
    TempFolder folder;
    const std::string path = folder.file("statistics.txt");
    auto collection = InitMetricCollection();
    MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
    TestUploader uploader(path, 1700000000, false);
    // Two days back, so the upload is due without force.
    int last = 1700000000 - 2 * 86400;
    EXPECT_FALSE(uploader.AggregateAndReportMetrics(nullptr, "", false, &last));
    // The time advances although the upload failed, which holds off the next attempt for a day.
    EXPECT_EQ(last, 1700000000);
    EXPECT_EQ(ReadAll(path), "HostPhotoshop:c=1\n");
}

}  // namespace statsreport_test
