#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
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

// One interleaved comparison: the medians of both sides' times in seconds, the median of the
// per-rep ratios ours / peer (below 1: we are faster), the cores each side kept busy (user and
// system time of the process over wall time, medians) and the machine's one-minute load.
struct Versus {
    double ours = 0;
    double peer = 0;
    double ratio = 0;
    double oursCores = 0;
    double peerCores = 0;
    double load = 0;
};

namespace detail {

// User and system seconds of this process and of the children it has waited for, so that a
// peer run as a command counts its cores too.
inline double processSeconds() {
    double seconds = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    return seconds;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall seconds and busy cores of one run, after the untimed `prepare` when given.
inline std::pair<double, double> timedRun(const std::function<void()>& work,
                                          const std::function<void()>& prepare) {
    if (prepare) {
        prepare();
    }
    const double cpu = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall, (processSeconds() - cpu) / wall};
}

}  // namespace detail

// Ours and the peer, a warm-up run each, then `reps` reps with the order swapped every rep: a
// shared machine's load changes too fast for medians taken one after the other. The prepare
// functions, when given, run untimed before every run of their side.
inline Versus interleaved(const std::function<void()>& ours, const std::function<void()>& peer,
                          int reps = 7, const std::function<void()>& prepareOurs = {},
                          const std::function<void()>& preparePeer = {}) {
    detail::timedRun(ours, prepareOurs);
    detail::timedRun(peer, preparePeer);
    std::vector<double> oursTimes, peerTimes, ratios, oursCores, peerCores;
    for (int rep = 0; rep < reps; ++rep) {
        std::pair<double, double> a, b;
        if (rep % 2 == 0) {
            a = detail::timedRun(ours, prepareOurs);
            b = detail::timedRun(peer, preparePeer);
        } else {
            b = detail::timedRun(peer, preparePeer);
            a = detail::timedRun(ours, prepareOurs);
        }
        oursTimes.push_back(a.first);
        peerTimes.push_back(b.first);
        ratios.push_back(a.first / b.first);
        oursCores.push_back(a.second);
        peerCores.push_back(b.second);
    }
    Versus v;
    v.ours = detail::median(oursTimes);
    v.peer = detail::median(peerTimes);
    v.ratio = detail::median(ratios);
    v.oursCores = detail::median(oursCores);
    v.peerCores = detail::median(peerCores);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) {
        v.load = load[0];
    }
    return v;
}

// One line of an interleaved comparison; `unit` names what the times are given per (for
// example "ms" for whole runs), `scale` turns seconds into it.
inline void printInterleaved(const char* what, const char* peer, const Versus& v,
                             const char* unit = "ms", double scale = 1e3) {
    std::printf(
        "%-24s ours %9.2f %s  %-12s %9.2f %s  ours/peer %5.2f  cores %4.1f / %4.1f  "
        "load %4.1f\n",
        what, v.ours * scale, unit, peer, v.peer * scale, unit, v.ratio, v.oursCores, v.peerCores,
        v.load);
}

}  // namespace bench
}  // namespace orvane
