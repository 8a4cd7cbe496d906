// Merges three 16-bit exposures of a made scene (6,000 x 4,000 by default, --small for
// 1,500 x 1,000) through Tessel's whole merge graph (response from the half-size thumbnails,
// shadows-and-highlights map, anti-ghosting masks when switched on, merge, conversion to linear
// sRGB) on all cores, with and without anti-ghosting, beside OpenCV's CalibrateDebevec and
// MergeDebevec on the 8-bit versions, enfuse on the 16-bit exposures written as TIFF files and
// hugin_hdrmerge's deghosting merge (-m khan) on the same files when they are installed; prints
// times, megapixels per second, ratios, busy cores and the machine's load.

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/kelda/KeldaBench.h"
#include "imaging/ManagedMemoryAllocator.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"

namespace {

constexpr uint64_t kMemoryLimitMB = 4096;

using kelda_bench::kFactors;
using kelda_bench::toImage;
using lumo::filtering::ImagePtr;
using lumo::lbwrap::TilePtr;
using lumo::math::Vec2i;

// The 16-bit RGB samples of a tile locked for reading, without a copy.
cv::Mat view(const TilePtr& t) {
    return cv::Mat(t->rect.height, t->rect.width, CV_16UC3, t->data, size_t(t->rowStride));
}

void writeTiff(const cv::Mat& m, const std::string& path) {
    orvane::imagefile::ImageFile file;
    file.width = m.cols;
    file.height = m.rows;
    file.bitsPerSample = 16;
    file.samples.resize(file.rowBytes() * size_t(m.rows));
    for (int y = 0; y < m.rows; ++y) {
        std::memcpy(file.samples.data() + file.rowBytes() * size_t(y), m.ptr<uint16_t>(y),
                    file.rowBytes());
    }
    orvane::imagefile::writeImageFile(file, path);
}

bool installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command with its output discarded; a failure ends the benchmark.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

void print(const char* what, const char* peer, const orvane::bench::Versus& v, double mp) {
    std::printf(
        "%-22s ours %7.0f ms (%5.1f MP/s)  %-24s %7.0f ms (%5.1f MP/s)  ours/peer %5.2f  "
        "cores %4.1f / %4.1f  load %4.1f\n",
        what, v.ours * 1e3, mp / v.ours, peer, v.peer * 1e3, mp / v.peer, v.ratio, v.oursCores,
        v.peerCores, v.load);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1500 : 6000, h = small ? 1000 : 4000;
    const double mp = double(w) * h / 1e6;
    kelda_bench::usePool(0);
    // The application sizes the memory manager to the machine; the built-in 512 MB would send
    // the graph's exposures, maps, masks and merged tiles through the swap file.
    lumo::imaging::ManagedMemoryAllocator::setPhysicalLimit(kMemoryLimitMB);
    const kelda_bench::Exposures e = kelda_bench::render(w, h);
    for (const TilePtr& t : e.tiles16) {
        lbLockTile(t.get(), LB_LOCKMODE_READ);
    }

    // The graph's inputs: the exposures, then their 2 x 2 box-mean thumbnails.
    std::vector<ImagePtr> inputs;
    std::vector<cv::Mat> thumbnails;
    for (const TilePtr& t : e.tiles16) {
        inputs.push_back(toImage(view(t)));
        thumbnails.emplace_back();
        cv::resize(view(t), thumbnails.back(), cv::Size(w / 2, h / 2), 0, 0, cv::INTER_AREA);
    }
    for (const cv::Mat& m : thumbnails) {
        inputs.push_back(toImage(m));
    }
    // A new graph for every run, so that no tile comes from an earlier run's caches.
    ImagePtr merged;
    auto graph = [&](bool antiGhosting) {
        return [&, antiGhosting] {
            lumo::kelda::ExposureCombineParametersPtr p(new lumo::kelda::ExposureCombineParameters(
                Vec2i(w, h), Vec2i(w / 2, h / 2), kFactors));
            p->_antiGhostingEnabled = antiGhosting;
            p->_antiGhostingStrength = 0.5f;
            p->_outputFacility = 1;
            merged = lumo::kelda::KeldaFilteringUtils::computeFilterResult(
                lumo::kelda::ExposureCombineFilter::create(p), inputs);
        };
    };
    auto release = [&] { merged = ImagePtr(); };
    const auto plain = graph(false), deghosted = graph(true);

    const int cores = lumo::thread::defaultThreadPoolThreadCount();
    cv::setNumThreads(cores);
    std::printf("%d x %d, three 16-bit exposures at -2, 0, +2 EV, %d threads\n", w, h, cores);

    cv::Mat response, hdr;
    auto debevec = [&] {
        cv::createCalibrateDebevec()->process(e.mats8, response, kFactors);
        cv::createMergeDebevec()->process(e.mats8, hdr, kFactors, response);
    };
    const int reps = 3;
    print("graph", "Calibrate+MergeDebevec",
          orvane::bench::interleaved(plain, debevec, reps, release), mp);
    print("graph, anti-ghosting", "Calibrate+MergeDebevec",
          orvane::bench::interleaved(deghosted, debevec, reps, release), mp);
    hdr.release();

    const bool haveEnfuse = installed("enfuse"), haveHugin = installed("hugin_hdrmerge");
    if (!haveEnfuse && !haveHugin) {
        std::printf("neither enfuse nor hugin_hdrmerge is installed\n");
    } else {
        char pattern[] = "/tmp/bench_kelda_graph.XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            return 1;
        }
        const std::string dir = pattern;
        std::string files;
        for (size_t i = 0; i < e.tiles16.size(); ++i) {
            const std::string path = dir + "/exposure" + std::to_string(i) + ".tif";
            writeTiff(view(e.tiles16[i]), path);
            files += " " + path;
        }
        if (haveEnfuse) {
            auto enfuse = [&] { run("enfuse -o " + dir + "/fused.tif" + files); };
            print("graph", "enfuse", orvane::bench::interleaved(plain, enfuse, reps, release), mp);
        } else {
            std::printf("enfuse is not installed\n");
        }
        if (haveHugin) {
            auto khan = [&] { run("hugin_hdrmerge -m khan -o " + dir + "/khan.exr" + files); };
            print("graph, anti-ghosting", "hugin_hdrmerge -m khan",
                  orvane::bench::interleaved(deghosted, khan, 1, release), mp);
        } else {
            std::printf("hugin_hdrmerge is not installed\n");
        }
        run("rm -rf " + dir);
    }
    release();
    for (const TilePtr& t : e.tiles16) {
        lbUnlockTile(t.get());
    }
    // The pool goes before the statics its workers may still touch.
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    return 0;
}
