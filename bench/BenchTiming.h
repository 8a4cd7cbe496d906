#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

// How the benchmark programs time their work and print it beside a peer's.
namespace orvane {
namespace bench {

// How often a piece of work runs: up to `most` times while the runs so far took less than
// `budget` seconds (at least once), after one untimed run when `warmUp`.
struct Runs {
    int most = 5;
    double budget = std::numeric_limits<double>::infinity();
    bool warmUp = false;
};

// The median wall time of `work` in seconds; `prepare`, when given, runs untimed before each run.
inline double medianSeconds(const std::function<void()>& work, const Runs& runs = Runs(),
                            const std::function<void()>& prepare = {}) {
    if (runs.warmUp) {
        work();
    }
    std::vector<double> times;
    double total = 0.0;
    do {
        if (prepare) {
            prepare();
        }
        const auto start = std::chrono::steady_clock::now();
        work();
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.push_back(t);
        total += t;
    } while (int(times.size()) < runs.most && total < runs.budget);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One line: what was timed, our time, the peer's time and the peer's over ours (above 1: we
// are faster), times in milliseconds.
inline void printVersus(const char* what, double ours, const char* peer, double theirs) {
    std::printf("%-16s ours %9.2f ms  %-28s %9.2f ms  ratio %6.2f\n", what, ours * 1e3, peer,
                theirs * 1e3, theirs / ours);
}

}  // namespace bench
}  // namespace orvane
