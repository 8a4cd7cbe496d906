#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/statsreport/Logger.h"
#include "plugin/statsreport/MetricCodec.h"
#include "plugin/statsreport/MetricsAggregator.h"

namespace statsreport_metrics_test {

using namespace lumo::stats_report;

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Merges the live collection into a file holding `before` and returns the file afterwards.
std::string merged(MetricCollection& collection, const std::string& before) {
    TempFolder folder;
    const std::string path = folder.file("statistics.txt");
    writeFile(path, before);
    MetricsAggregatorFile aggregator(collection, path);
    EXPECT_TRUE(aggregator.AggregateMetrics());
    return readFile(path);
}

TEST(StatsMetricsTest, RecordingRules) {
    const auto collection = MetricCollection::Init();
    CountMetric* count = MetricCollection::GetCountMetric("HostPhotoshop");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(MetricCollection::GetCountMetric("HostPhotoshop"), count);
    EXPECT_EQ(MetricCollection::GetTimingMetric("HostPhotoshop"), nullptr) << "another kind";
    EXPECT_EQ(MetricCollection::GetMetric("HostPhotoshop"), count);
    EXPECT_EQ(MetricCollection::GetMetric("none"), nullptr);
    count->Decrement();
    EXPECT_EQ(count->value(), -1);
    count->Set(3);
    count->Subtract(5);
    EXPECT_EQ(count->value(), 0);
    count->Add(4);
    EXPECT_EQ(count->Reset(), 4);
    EXPECT_EQ(count->value(), 0);

    TimingMetric* timing = MetricCollection::GetTimingMetric("RUNTIME");
    timing->AddSamples(0, 100);
    EXPECT_EQ(timing->count(), 0u);
    timing->AddSamples(4, 100);
    EXPECT_EQ(timing->count(), 4u);
    EXPECT_EQ(timing->sum(), 100);
    EXPECT_EQ(timing->minimum(), 25);
    EXPECT_EQ(timing->maximum(), 25);
    timing->AddSample(5);
    timing->AddSample(40);
    EXPECT_EQ(timing->minimum(), 5);
    EXPECT_EQ(timing->maximum(), 40);
    EXPECT_EQ(timing->average(), 145 / 6);
    timing->Clear();
    EXPECT_EQ(timing->average(), 0);

    BoolMetric* flag = MetricCollection::GetBoolMetric("Alpha");
    EXPECT_EQ(flag->value(), -1);
    flag->Set(false);
    EXPECT_EQ(flag->Reset(), 0);
    EXPECT_EQ(flag->value(), -1);
    EXPECT_EQ(MetricCollection::GetIntegerMetric("Level")->value(), 0);
}

TEST(StatsMetricsTest, WithoutACollectionTheDummiesAnswer) {
    EXPECT_FALSE(MetricCollection::Instance().lock());
    CountMetric* dummy = MetricCollection::GetCountMetric("X");
    EXPECT_EQ(dummy->name(), "DummyCount");
    dummy->Increment();
    EXPECT_EQ(MetricCollection::GetTimingMetric("T")->name(), "DummyTiming");
    EXPECT_EQ(MetricCollection::GetIntegerMetric("I")->name(), "DummyInteger");
    EXPECT_EQ(MetricCollection::GetBoolMetric("B")->value(), 0);
    EXPECT_EQ(MetricCollection::GetMetric("X"), nullptr);
    const auto collection = MetricCollection::Init();
    EXPECT_EQ(merged(*collection, ""), "") << "dummies are never merged";
}

TEST(StatsMetricsTest, MergingIntoTheFile) {
    const auto collection = MetricCollection::Init();
    MetricCollection::GetCountMetric("Zero");
    MetricCollection::GetCountMetric("HostPhotoshop")->Add(3);
    MetricCollection::GetTimingMetric("RUNTIME")->AddSample(30);
    MetricCollection::GetIntegerMetric("Unset");
    MetricCollection::GetIntegerMetric("Level")->Set(7);
    MetricCollection::GetBoolMetric("Never");
    MetricCollection::GetBoolMetric("Yes")->Set(true);
    EXPECT_EQ(merged(*collection,
                     "Yes:b=f\nRUNTIME:t=2;10;5;15\nLevel:i=2\nHostPhotoshop:c=2\nA:c=1\nA:c=9\n"),
              "A:c=9\nHostPhotoshop:c=5\nLevel:i=7\nRUNTIME:t=3;16;5;30\nYes:b=t\n");
    // Merged once: a second merge changes nothing.
    EXPECT_EQ(merged(*collection, "HostPhotoshop:c=5\n"), "HostPhotoshop:c=5\n");

    // A timing read back has the count times the truncated average as its sum.
    std::unique_ptr<MetricBase> timing(MetricFromString("RUNTIME:t=3;16;5;30"));
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(static_cast<TimingMetric*>(timing.get())->sum(), 48);
    // A kind change replaces the file's entry.
    MetricCollection::GetCountMetric("Level2")->Increment();
    EXPECT_EQ(merged(*collection, "Level2:i=4\n"), "Level2:c=1\n");
}

TEST(StatsMetricsTest, LineCodec) {
    const struct {
        const char* line;
        const char* back;  // null when the line gives no metric
    } cases[] = {
        {"X:c=abc", "X:c=0"},  {"X:c= 12x", "X:c=12"}, {"N:i=-4", "N:i=-4"},
        {"B:b=true", "B:b=t"}, {"B:b=f", "B:b=f"},     {"T:t=1;2;3;4", "T:t=1;2;3;4"},
        {"X:q=1", nullptr},    {":c=1", nullptr},      {"X:c=", nullptr},
        {"X:b=yes", nullptr},  {"X=1", nullptr},       {"X:=1", nullptr},
        {"X:cc=1", nullptr},
    };
    for (const auto& c : cases) {
        std::unique_ptr<MetricBase> metric(MetricFromString(c.line));
        if (c.back == nullptr) {
            EXPECT_EQ(metric, nullptr) << c.line;
        } else {
            ASSERT_NE(metric, nullptr) << c.line;
            EXPECT_EQ(MetricToString(metric.get()), c.back);
        }
    }
    EXPECT_EQ(MetricToString(nullptr), "");
    EXPECT_EQ(TimingToString("R", 0, 0, 0, 0), "R:t=0;0;0;0");
    // A name with a colon does not survive.
    std::unique_ptr<MetricBase> odd(MetricFromString(CountToString("a:b", 1)));
    EXPECT_EQ(odd, nullptr);

    TempFolder folder;
    writeFile(folder.file("s.txt"), "A:c=1\n\nbad\nB:i=2\n");
    const PersistentMetricsIterator metrics(folder.file("s.txt"));
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ((*metrics.begin())->name(), "A");
    EXPECT_EQ(PersistentMetricsIterator(folder.file("missing.txt")).size(), 0u);
}

TEST(StatsMetricsTest, DamagedFilesAreKeptAsideAndMissingFolderFailsTheMerge) {
    const auto collection = MetricCollection::Init();
    const std::string damaged[] = {"HostPhotoshop:c=2\nRUNTI", "\x89PNG\r\n\x1a\n",
                                   "<configuration/>\n"};
    for (const std::string& text : damaged) {
        TempFolder folder;
        const std::string path = folder.file("statistics.txt");
        writeFile(path, text);
        MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
        LogCapture log;
        MetricsAggregatorFile aggregator(*collection, path);
        EXPECT_TRUE(aggregator.AggregateMetrics());
        EXPECT_EQ(log.count("", lumo::debug::WARNING), 1) << text;
        EXPECT_EQ(readFile(path + ".bad"), text);
        EXPECT_EQ(readFile(path), "HostPhotoshop:c=1\n");
    }
    TempFolder folder;
    MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
    MetricsAggregatorFile nowhere(*collection, folder.file("missing/statistics.txt"));
    EXPECT_FALSE(nowhere.AggregateMetrics());
    EXPECT_EQ(MetricCollection::GetCountMetric("HostPhotoshop")->value(), 1) << "kept for later";
}

TEST(StatsMetricsTest, ThreadsRecordAndMergeWithoutLosingCounts) {
    const auto collection = MetricCollection::Init();
    TempFolder folder;
    const std::string path = folder.file("statistics.txt");
    constexpr int kThreads = 8;
    constexpr int kIncrements = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kIncrements; ++i) {
                // Every thread makes the shared names and one of its own as it goes.
                MetricCollection::GetCountMetric("Shared")->Increment();
                MetricCollection::GetTimingMetric("Time")->AddSample(i % 7);
                MetricCollection::GetCountMetric("Own" + std::to_string(t))->Increment();
            }
        });
    }
    // Merges run beside the recording threads.
    for (int merge = 0; merge < 20; ++merge) {
        MetricsAggregatorFile aggregator(*collection, path);
        EXPECT_TRUE(aggregator.AggregateMetrics());
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    MetricsAggregatorFile last(*collection, path);
    EXPECT_TRUE(last.AggregateMetrics());
    const std::string text = readFile(path);
    EXPECT_NE(text.find("Shared:c=" + std::to_string(kThreads * kIncrements) + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Own3:c=" + std::to_string(kIncrements) + "\n"), std::string::npos);
    EXPECT_NE(text.find("Time:t=" + std::to_string(kThreads * kIncrements) + ";"),
              std::string::npos);
    int names = 0;
    for (MetricBase* metric = collection->first(); metric != nullptr; metric = metric->next()) {
        ++names;
    }
    EXPECT_EQ(names, kThreads + 2) << "one metric per name";
}

TEST(StatsMetricsTest, LoggerWritesOneLine) {
    LogCapture log;
    { Logger(__FILE__, 7, 1) << "upload " << 42 << ' ' << true << " " << 1.5 << std::hex << 255; }
    EXPECT_TRUE(log.contains("upload 42 1 1.5ff", lumo::debug::WARNING));
    { Logger(__FILE__, 8, 9) << "other"; }
    EXPECT_EQ(log.count("other", lumo::debug::INFO), 1);
}

}  // namespace statsreport_metrics_test
