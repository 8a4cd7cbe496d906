// Tone-maps a made 24-megapixel HDR scene (6,000 x 4,000; --small for 1,500 x 1,000) through
// Tessel's whole tone-mapping graph on all cores, on one core and with its blend stage on the
// GPU (Mesa's llvmpipe), beside OpenCV's TonemapReinhard, TonemapDrago and TonemapMantiuk on
// the same linear RGB, each comparison interleaved rep by rep; prints times, megapixels per
// second, ratios and busy cores. The graph's inputs (the lightness and opponent image, the log
// luminance, its statistics and the quarter-size copies) are made once, untimed: the HDR
// filter keeps them for every render.

#include <opencv2/photo.hpp>

#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/kelda/KeldaBench.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

using lumo::filtering::ImagePtr;
using lumo::kelda::tonemap::testing::ToneMapRun;
using lumo::kelda::tonemap::testing::ToneMapScene;

int main(int argc, char** argv) {
    // Each line as it is measured: a full run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1500 : 6000, h = small ? 1000 : 4000;
    const double mp = double(w) * h / 1e6;
    const int cores = int(std::thread::hardware_concurrency());
    std::printf("%d x %d HDR scene (%.1f MP), %d cores\n", w, h, mp, cores);
    kelda_bench::usePool(cores);
    const ToneMapScene scene(w, h, 7);
    const ToneMapRun run(scene);
    using lumo::filtering::kit::toImage;
    const std::vector<ImagePtr> inputs = {toImage(run.lab, 256), run.histograms,
                                          run.statistics,        toImage(run.small, 256),
                                          toImage(run.lum, 256), toImage(run.small, 256)};
    const auto graph = [&] {
        lumo::filtering::computeImage(run.graph->writeLock()->createResultImage(inputs));
    };

    cv::Mat rgb(h, w, CV_32FC3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                rgb.at<cv::Vec3f>(y, x)[2 - c] = scene.rgb.at(x, y, c);
            }
        }
    }
    struct Peer {
        const char* name;
        cv::Ptr<cv::Tonemap> mapper;
    };
    const Peer peers[] = {{"Reinhard", cv::createTonemapReinhard(1.8f)},
                          {"Drago", cv::createTonemapDrago(1.8f)},
                          {"Mantiuk", cv::createTonemapMantiuk(1.8f)}};
    const auto report = [&](const char* what, const char* peer, const orvane::bench::Versus& v) {
        orvane::bench::printInterleaved(what, peer, v);
        std::printf("%-24s ours %7.2f MP/s  peer %7.2f MP/s\n", "", mp / v.ours, mp / v.peer);
    };
    const int reps = small ? 5 : 3;
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    for (const Peer& p : peers) {
        cv::Mat out;
        report("graph, all cores", p.name,
               orvane::bench::interleaved(
                   graph, [&] { p.mapper->process(rgb, out); }, reps));
    }
    kelda_bench::usePool(1);
    {
        cv::Mat out;
        const int previous = cv::getNumThreads();
        cv::setNumThreads(1);
        report("graph, one core", "Reinhard, 1",
               orvane::bench::interleaved(
                   graph, [&] { peers[0].mapper->process(rgb, out); }, reps));
        cv::setNumThreads(previous);
    }
    kelda_bench::usePool(cores);
    orvane::bench::withRenderer("graph, GPU blend", ORVANE_SHADER_DIR, [&] {
        using lumo::filtering::GPUAutoSwitchFilter;
        const ToneMapRun gpuRun(scene);
        const auto onGPU = [&] {
            GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
            const ImagePtr result = gpuRun.graph->writeLock()->createResultImage(inputs);
            orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        };
        const auto onCPU = [&] {
            GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
            graph();
        };
        report("graph, GPU blend", "CPU blend", orvane::bench::interleaved(onGPU, onCPU, reps));
        GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    });
    return 0;
}
