#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"

// How the GUI frame benchmarks time a frame and sum up a run of frames.
namespace orvane {
namespace bench {

struct Percentiles {
    double p50 = 0;
    double p95 = 0;
};

inline Percentiles percentiles(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    Percentiles p;
    p.p50 = times[times.size() / 2];
    p.p95 = times[std::min(times.size() - 1, size_t(double(times.size()) * 0.95))];
    return p;
}

// The wall seconds of `work` up to the end of the GPU's work on it.
template <class F>
double frameSeconds(const F& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The frames of ours and of a peer, timed frame by frame in turn, with the cores each side
// kept busy; `print` gives the p50 and the p95 lines of `printInterleaved`.
class FrameRun {
public:
    template <class F>
    void timeOurs(const F& work) {
        time(work, _ours, _oursCpu);
    }
    template <class F>
    void timePeer(const F& work) {
        time(work, _peer, _peerCpu);
    }

    // `warmUp` untimed frames of each side, then `frames` timed ones, ours and the peer in
    // turn; each side is handed the frame's number.
    template <class A, class B>
    void alternate(int warmUp, int frames, const A& ours, const B& peer) {
        for (int i = 0; i < warmUp + frames; ++i) {
            if (i < warmUp) {
                ours(i);
                peer(i);
            } else {
                timeOurs([&] { ours(i); });
                timePeer([&] { peer(i); });
            }
        }
    }

    void print(const std::string& what, const char* peer) const {
        const Percentiles a = percentiles(_ours), b = percentiles(_peer);
        Versus v;
        v.oursCores = cores(_ours, _oursCpu);
        v.peerCores = cores(_peer, _peerCpu);
        double load[1] = {0};
        if (getloadavg(load, 1) == 1) {
            v.load = load[0];
        }
        v.ours = a.p50;
        v.peer = b.p50;
        v.ratio = a.p50 / b.p50;
        printInterleaved((what + " p50").c_str(), peer, v);
        v.ours = a.p95;
        v.peer = b.p95;
        v.ratio = a.p95 / b.p95;
        printInterleaved((what + " p95").c_str(), peer, v);
    }

private:
    template <class F>
    static void time(const F& work, std::vector<double>& wall, double& cpu) {
        const double before = detail::processSeconds();
        wall.push_back(frameSeconds(work));
        cpu += detail::processSeconds() - before;
    }
    static double cores(const std::vector<double>& wall, double cpu) {
        double total = 0;
        for (double t : wall) {
            total += t;
        }
        return total > 0 ? cpu / total : 0;
    }

    std::vector<double> _ours;
    std::vector<double> _peer;
    double _oursCpu = 0;
    double _peerCpu = 0;
};

}  // namespace bench
}  // namespace orvane
