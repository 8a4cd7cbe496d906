// The main-thread caller beside a plain mutex-and-condition queue: 8 threads posting 100,000
// jobs each, the latency from post to run on the condition-variable loop and (under a display)
// the GLFW loop, and the processor time of an idle GUI thread while a timer waits for it.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "eos/src/Core/ConditionRunLoop.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/ViewportTimers.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kThreads = 8;
constexpr int kJobs = 100000;
constexpr int kLatencySamples = 2000;

// The peer: a queue of std::function under one mutex, drained by the main thread.
class PlainQueue {
public:
    void post(std::function<void()> f) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _jobs.push_back(std::move(f));
        }
        _cv.notify_one();
    }
    // Runs what is queued, waiting for work first when there is none.
    void runOnce() {
        std::deque<std::function<void()>> jobs;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _cv.wait(lock, [&] { return !_jobs.empty(); });
            jobs.swap(_jobs);
        }
        for (auto& job : jobs) {
            job();
        }
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<std::function<void()>> _jobs;
};

template <class Post, class Pump>
double throughput(Post post, Pump pump) {
    return orvane::bench::medianSeconds(
        [&] {
            std::atomic<int> ran{0};
            std::vector<std::thread> posters;
            for (int t = 0; t < kThreads; ++t) {
                posters.emplace_back([&] {
                    for (int i = 0; i < kJobs; ++i) {
                        post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
                    }
                });
            }
            while (ran.load() < kThreads * kJobs) {
                pump();
            }
            for (std::thread& poster : posters) {
                poster.join();
            }
        },
        orvane::bench::Runs{3});
}

// Post-to-run times in microseconds of jobs posted one at a time by a worker.
template <class Post, class Pump>
std::vector<double> latencies(Post post, Pump pump) {
    std::vector<double> samples;
    std::atomic<int> ran{0};
    std::thread worker([&] {
        for (int i = 0; i < kLatencySamples; ++i) {
            const Clock::time_point posted = Clock::now();
            post([&, posted] {
                samples.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - posted).count());
                ran.fetch_add(1);
            });
            while (ran.load() <= i) {
                std::this_thread::yield();
            }
        }
    });
    while (ran.load() < kLatencySamples) {
        pump();
    }
    worker.join();
    std::sort(samples.begin(), samples.end());
    return samples;
}

void printLatency(const char* what, const std::vector<double>& us) {
    std::printf("%-34s p50 %8.1f us  p99 %8.1f us\n", what, us[us.size() / 2],
                us[us.size() * 99 / 100]);
}

double processSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void measureLoop(const char* name) {
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    lumo::eos::RunLoop& loop = lumo::eos::RunLoop::current();
    auto ours = [caller](auto f) { caller->callAsync(lumo::util::Function0<void>(f)); };
    auto pumpOurs = [&loop] { loop.runOnce(-1); };
    PlainQueue plain;
    auto theirs = [&plain](auto f) { plain.post(f); };
    auto pumpTheirs = [&plain] { plain.runOnce(); };

    char what[64];
    std::snprintf(what, sizeof what, "post %dx%d %s", kThreads, kJobs, name);
    orvane::bench::printVersus(what, throughput(ours, pumpOurs), "mutex+condition queue",
                               throughput(theirs, pumpTheirs));
    std::snprintf(what, sizeof what, "post to run, caller on %s", name);
    printLatency(what, latencies(ours, pumpOurs));
    printLatency("post to run, mutex+condition queue", latencies(theirs, pumpTheirs));
    lumo::eos::releaseMainThreadCaller();
}

}  // namespace

int main() {
    measureLoop("condition loop");

    if (std::unique_ptr<lumo::eos::RunLoopGlfw> glfw = lumo::eos::RunLoopGlfw::create()) {
        lumo::eos::RunLoop::setCurrent(std::move(glfw));
        measureLoop("GLFW loop");
        lumo::eos::RunLoop::setCurrent(std::make_unique<lumo::eos::ConditionRunLoop>());
    } else {
        std::printf("post to run, caller on GLFW loop: no display\n");
    }

    // A timer handed to a GUI thread that is busy elsewhere, and a second one pending: the
    // timer thread should sleep, not spin, for the whole second.
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    {
        lumo::gui::ViewportTimers timers(
            [caller](const lumo::util::Function0<void>& f) { caller->callAsync(f); });
        timers.startTimer([] {}, 0);
        timers.startTimer([] {}, 60);
        const double cpuBefore = processSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::printf("idle GUI thread, timers pending:   %.2f ms processor time in 1 s\n",
                    (processSeconds() - cpuBefore) * 1e3);
    }
    lumo::eos::releaseMainThreadCaller();
    return 0;
}
