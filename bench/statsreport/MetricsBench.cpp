// 16 threads incrementing usage metrics beside 16 threads incrementing a plain counter under a
// plain mutex, in the same run: the metric library promises one lock and one field update per
// recording, plus the look-up by name that callers do each time.
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "plugin/statsreport/Metrics.h"

namespace {

constexpr int kThreads = 16;
constexpr int kIncrements = 200000;

void onThreads(const std::function<void(int)>& body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(body, t);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

int main() {
    using lumo::stats_report::MetricCollection;
    const auto collection = MetricCollection::Init();
    const char* names[] = {"HostPhotoshop", "ImageCount8", "ImageCount16", "ImageCountAlpha"};
    for (const char* name : names) {
        MetricCollection::GetCountMetric(name);
    }
    // A few dozen metrics, as in a run, so that the look-up walks a realistic list.
    for (int i = 0; i < 30; ++i) {
        MetricCollection::GetCountMetric("OS_" + std::to_string(i));
    }
    const orvane::bench::Runs runs{5, 60.0, true};
    const double ours = orvane::bench::medianSeconds(
        [&] {
            onThreads([&](int t) {
                const std::string name = names[t % 4];
                for (int i = 0; i < kIncrements; ++i) {
                    MetricCollection::GetCountMetric(name)->Increment();
                }
            });
        },
        runs);
    // The recording alone, on metrics looked up once.
    const double held = orvane::bench::medianSeconds(
        [&] {
            onThreads([&](int t) {
                lumo::stats_report::CountMetric* metric =
                    MetricCollection::GetCountMetric(names[t % 4]);
                for (int i = 0; i < kIncrements; ++i) {
                    metric->Increment();
                }
            });
        },
        runs);
    std::mutex mutex;
    long long counters[4] = {0, 0, 0, 0};
    const double peer = orvane::bench::medianSeconds(
        [&] {
            onThreads([&](int t) {
                for (int i = 0; i < kIncrements; ++i) {
                    std::lock_guard<std::mutex> lock(mutex);
                    ++counters[t % 4];
                }
            });
        },
        runs);
    std::printf("%d threads x %d increments\n", kThreads, kIncrements);
    orvane::bench::printVersus("look-up + incr.", ours, "mutex + counter", peer);
    orvane::bench::printVersus("increment", held, "mutex + counter", peer);
    return counters[0] > 0 ? 0 : 1;
}
