// Merges three 16-bit exposures of a made scene (6,000 x 4,000 by default, --small for
// 1,500 x 1,000) with Tessel's weighted merge in 512 x 512 tiles on all cores and on one,
// beside OpenCV's MergeDebevec on their 8-bit versions with the same response, and estimates
// the camera response from a 1,500 x 1,000 cut-out of the 8-bit exposures beside OpenCV's
// CalibrateRobertson on the same pixels; prints times, megapixels per second, ratios and busy
// cores.

#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/kelda/KeldaBench.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "lbase/lbFill.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseEstimator.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"

using kelda_bench::kFactors;
using kelda_bench::usePool;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

// Tiles, maps, curves and weights are set up once, untimed, so the timed merge calls fill the same
// output tiles again on every rep. The curves must be estimated before the merge, since both sides
// of the merge read a response taken from them.
int main(int argc, char** argv) {
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1500 : 6000, h = small ? 1000 : 4000;
    // Megapixels of one exposure, not of all three: 6,000 x 4,000 gives 24, and a merge of three
    // that takes 0.5 s counts as 48 MP/s.
    const double mp = double(w) * h / 1e6;
    kelda_bench::Exposures e = kelda_bench::render(w, h);

    // The response, estimated from a cut-out of the 8-bit exposures by both sides.
    const int cw = std::min(w, 1500), ch = std::min(h, 1000);
    std::vector<TilePtr> cut8;
    std::vector<cv::Mat> cutMats;
    for (const cv::Mat& m : e.mats8) {
        // The cut-out is the top left corner. The clone packs its rows together; without it the
        // Mat would be a view that keeps the row step of the full exposure.
        cutMats.push_back(m(cv::Rect(0, 0, cw, ch)).clone());
        const TilePtr t =
            lumo::lbwrap::createTile(Rect(0, 0, cw, ch), LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
        lbLockTile(t.get(), LB_LOCKMODE_WRITE);
        // Copied row by row because the tile's rowStride need not equal the cw * 3 bytes of a row.
        for (int y = 0; y < ch; ++y) {
            std::memcpy(t->data + int64_t(y) * t->rowStride, cutMats.back().ptr<uint8_t>(y),
                        size_t(cw) * 3);
        }
        lbUnlockTile(t.get());
        cut8.push_back(t);
    }
    // One entry per sample value: 256 for the 8-bit response handed to OpenCV, 65536 for the merge
    // of the 16-bit tiles.
    lumo::kelda::hdrResponseCurves* curves256 = nullptr;
    lumo::kelda::hdrResponseCurves* curves = nullptr;
    lumo::kelda::hdrResponseCurvesCreate(&curves256, 256);
    lumo::kelda::hdrResponseCurvesCreate(&curves, 65536);
    lumo::kelda::ResponseEstimator estimator;
    cv::Mat cvResponse;
    cv::setNumThreads(1);
    const orvane::bench::Versus est = orvane::bench::interleaved(
        [&] { estimator.estimate(cut8, kFactors, curves256); },
        [&] { cv::createCalibrateRobertson()->process(cutMats, cvResponse, kFactors); }, 3);
    const double cutMp = double(cw) * ch / 1e6;
    std::printf(
        "response estimate, %d x %d x 3, 1 thread: ours %.0f ms (%.1f MP/s), "
        "CalibrateRobertson %.0f ms (%.1f MP/s), ours/peer %.2f, cores %.1f / %.1f\n",
        cw, ch, est.ours * 1e3, cutMp / est.ours, est.peer * 1e3, cutMp / est.peer, est.ratio,
        est.oursCores, est.peerCores);
    // Untimed: the same 8-bit cut-out now fills the 65536-entry curves, which mergeOurs reads.
    estimator.estimate(cut8, kFactors, curves);
    // MergeDebevec takes one three-channel entry per 8-bit value. The green curve stands in for
    // all three channels, and cvResponse from CalibrateRobertson is not used here.
    cv::Mat response(256, 1, CV_32FC3);
    for (int z = 0; z < 256; ++z) {
        const float g = curves256->green[z];
        response.at<cv::Vec3f>(z, 0) = cv::Vec3f(g, g, g);
    }

    // The merge: 512 x 512 output tiles, the product's graded weights, uniform weight maps.
    lumo::kelda::hdrWeightCurveSet* weights = nullptr;
    lumo::kelda::hdrWeightCurveSetCreate(&weights, 3, 65536);
    lumo::kelda::hdrWeightCurveSetGraded(weights, 0.001f, 1e-7f, 0.08f, 0.45f, 0.65f, 4.0f, 4.0f);
    // Borrowed pointers: e.tiles16 and mapTiles own the tiles and must outlive every merge.
    std::vector<lbTile*> exposures, maps;
    std::vector<TilePtr> mapTiles;
    for (const TilePtr& t : e.tiles16) {
        exposures.push_back(t.get());
        mapTiles.push_back(
            lumo::lbwrap::createTile(Rect(0, 0, 64, 64), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY));
        lbFillTileFloat32(mapTiles.back().get(), 1.0f);
        maps.push_back(mapTiles.back().get());
    }
    std::vector<TilePtr> outputs;
    // Tiles at the right and bottom edges are cut to the image. At 6,000 x 4,000 there are 12
    // columns and 8 rows, the last 368 wide and 416 high.
    for (int y = 0; y < h; y += 512) {
        for (int x = 0; x < w; x += 512) {
            outputs.push_back(
                lumo::lbwrap::createTile(Rect(x, y, std::min(512, w - x), std::min(512, h - y)),
                                         LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB));
        }
    }
    auto mergeOurs = [&] {
        // Fetched on every call, because usePool changes the pool between the thread counts.
        const auto pool = lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
        std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks;
        for (const TilePtr& out : outputs) {
            lbTile* o = out.get();
            // o is copied because it ends with its loop iteration, before the task may have run;
            // the rest is captured by reference and outlives the wait below.
            tasks.push_back(pool->addTask(
                [&, o] {
                    lumo::kelda::hdrMergeExposures(kFactors.data(), 3, 1, weights, exposures.data(),
                                                   maps.data(), curves, {w, h}, {64, 64}, o);
                },
                0, false, "merge"));
        }
        // Without this wait the timing would stop at queueing, and tasks of one rep could still be
        // writing the outputs when the next begins.
        for (const auto& t : tasks) {
            pool->waitTask(t, 0);
        }
    };
    cv::Mat merged;
    auto mergePeer = [&] {
        cv::createMergeDebevec()->process(e.mats8, merged, kFactors, response);
    };
    for (int threads : {0, 1}) {
        usePool(threads);
        // Read back from the pool, so that OpenCV gets the same number of threads when 0 asks for
        // all cores.
        const int cores = lumo::thread::defaultThreadPoolThreadCount();
        cv::setNumThreads(threads == 1 ? 1 : cores);
        const orvane::bench::Versus v = orvane::bench::interleaved(mergeOurs, mergePeer, 3);
        std::printf(
            "merge %dx%d x 3, %2d thread%s: ours %.0f ms (%.1f MP/s), MergeDebevec 8-bit %.0f ms "
            "(%.1f MP/s), ours/peer %.2f, cores %.1f / %.1f, load %.1f\n",
            w, h, cores, cores == 1 ? " " : "s", v.ours * 1e3, mp / v.ours, v.peer * 1e3,
            mp / v.peer, v.ratio, v.oursCores, v.peerCores, v.load);
    }
    // No task still reads the weights or curves here, since every mergeOurs call waited for its
    // own tasks.
    lumo::kelda::hdrWeightCurveSetDestroy(weights);
    lumo::kelda::hdrResponseCurvesDestroy(curves);
    lumo::kelda::hdrResponseCurvesDestroy(curves256);
    // The pool goes before the statics its workers may still touch.
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    return 0;
}
