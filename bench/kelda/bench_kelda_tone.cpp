// Tessel's tone-mapping stages on a 24-megapixel float image of a made scene with seeded
// noise (--small for 1,500 x 1,000), on all cores and on one, beside OpenCV on the same data:
// the statistics pass beside minMaxLoc and a 256-bin calcHist of every channel, the cross-scale
// kernel with its reconstruction (512 x 512 output tiles on the default pool) beside
// TonemapMantiuk, the display kernel on its own (OpenCV has no counterpart) and the luminance
// blur, at the default radius (box means) and at a Gaussian radius, beside GaussianBlur at the
// same sigma. Prints times, megapixels per second, ratios and busy cores.

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/kelda/KeldaBench.h"
#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/testing/Samples.h"
#include "lbase/gradient/lbReconstruct.h"
#include "lbase/lbFill.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"
#include "plugin/kelda/src/common4allHosts/fgraph/BlurFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRImageStats.h"

using kelda_bench::usePool;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

constexpr int kTile = 512;

// The made scene's radiance in three slightly different channels with 2 % seeded noise, and
// its log2 luminance.
struct Scene {
    cv::Mat rgb, lum;
};

Scene makeScene(int w, int h) {
    Scene s{cv::Mat(h, w, CV_32FC3), cv::Mat(h, w, CV_32FC1)};
    std::mt19937 random(101);
    std::normal_distribution<float> noise(1.0f, 0.02f);
    for (int y = 0; y < h; ++y) {
        float* row = s.rgb.ptr<float>(y);
        float* lum = s.lum.ptr<float>(y);
        for (int x = 0; x < w; ++x) {
            const float r = float(kelda_bench::radiance(x, y, w, h));
            for (int k = 0; k < 3; ++k) {
                row[3 * x + k] = r * (0.9f + 0.1f * k) * noise(random);
            }
            lum[x] = std::log2(0.2126f * row[3 * x] + 0.7152f * row[3 * x + 1] +
                               0.0722f * row[3 * x + 2]);
        }
    }
    return s;
}

// A copy of a float Mat as an image of 512 x 512 tiles.
template <lumo::imaging::RawPixelFormat PF>
lumo::filtering::ImagePtr toImage(const cv::Mat& m) {
    lumo::filtering::kit::Flat<PF> flat(m.cols, m.rows);
    for (int y = 0; y < m.rows; ++y) {
        std::memcpy(&flat.samples[size_t(y) * m.cols * m.channels()], m.ptr<float>(y),
                    m.cols * m.elemSize());
    }
    return lumo::filtering::kit::toImage(flat, kTile);
}

TilePtr toTile(const cv::Mat& m, lbChannelDetails channels) {
    const TilePtr t =
        lumo::lbwrap::createTile(Rect(0, 0, m.cols, m.rows), LB_SAMPLE_FLOAT32, channels);
    lbLockTile(t.get(), LB_LOCKMODE_WRITE);
    for (int y = 0; y < m.rows; ++y) {
        std::memcpy(t->data + int64_t(y) * t->rowStride, m.ptr<float>(y), m.cols * m.elemSize());
    }
    lbUnlockTile(t.get());
    return t;
}

TilePtr filled(int w, int h, lbSampleType type, lbChannelDetails channels, float value) {
    const TilePtr t = lumo::lbwrap::createTile(Rect(0, 0, w, h), type, channels);
    if (type == LB_SAMPLE_FLOAT32) {
        lbFillTileFloat32(t.get(), value);
    } else {
        lbLockTile(t.get(), LB_LOCKMODE_WRITE);
        std::memset(t->data, int(value), size_t(t->rowStride) * h);
        lbUnlockTile(t.get());
    }
    return t;
}

// The border the chained reconstruction reads around its output: the sum over its steps of
// the border of the weight still to come.
int32_t reconstructionBorder(int32_t levels, float total) {
    std::vector<float> weights(size_t(std::max(levels, 1)));
    lbGeometricWeights(levels, weights.data(), total, 0.4f);
    int32_t border = 0;
    float partial = 0.0f;
    for (int32_t k = levels - 1; k >= 0; --k) {
        partial += weights[size_t(k)];
        int32_t b = 0;
        border += lbGetRequiredBorder(&b, partial);
    }
    return border;
}

// `work` on every 512 x 512 output tile of a w x h image as tasks of the default pool.
void forEveryTile(int w, int h, const std::function<void(const lbRect&)>& work) {
    const auto pool = lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks;
    for (int y = 0; y < h; y += kTile) {
        for (int x = 0; x < w; x += kTile) {
            const lbRect r{x, y, std::min(kTile, w - x), std::min(kTile, h - y)};
            tasks.push_back(pool->addTask([&work, r] { work(r); }, 0, false, "tone"));
        }
    }
    for (const auto& t : tasks) {
        pool->waitTask(t, 0);
    }
}

lbRect grown(const lbRect& r, int32_t border, int w, int h) {
    const int32_t x0 = std::max(r.x - border, 0), y0 = std::max(r.y - border, 0);
    const int32_t x1 = std::min(r.x + r.width + border, w);
    const int32_t y1 = std::min(r.y + r.height + border, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void check(lbError rc, const char* what) {
    if (rc != LB_ERROR_NONE) {
        std::fprintf(stderr, "%s failed: %d\n", what, int(rc));
        std::exit(1);
    }
}

void printRow(const char* what, int cores, double mp, const char* peer,
              const orvane::bench::Versus& v) {
    std::printf(
        "%-26s %2d thread%s: ours %8.0f ms (%6.1f MP/s), %-20s %8.0f ms (%6.1f MP/s), "
        "ours/peer %5.2f, cores %4.1f / %4.1f, load %4.1f\n",
        what, cores, cores == 1 ? " " : "s", v.ours * 1e3, mp / v.ours, peer, v.peer * 1e3,
        mp / v.peer, v.ratio, v.oursCores, v.peerCores, v.load);
}

}  // namespace

int main(int argc, char** argv) {
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1500 : 6000, h = small ? 1000 : 4000;
    const double mp = double(w) * h / 1e6;
    const Scene scene = makeScene(w, h);

    // The statistics: ours over the RGB image and its luminance; OpenCV's extremes and a
    // 256-bin histogram of every channel between them.
    const auto rgbImage = toImage<lumo::imaging::PfRGB32F>(scene.rgb);
    const auto lumImage = toImage<lumo::imaging::PfR32F>(scene.lum);
    lumo::kelda::HDRImageStats::Result stats;
    auto statsOurs = [&] {
        stats = lumo::kelda::computeHDRImageStatistics(rgbImage, lumImage, [](const double&) {});
    };
    std::vector<cv::Mat> planes;
    cv::split(scene.rgb, planes);
    planes.push_back(scene.lum);
    std::vector<cv::Mat> histograms(4);
    auto statsPeer = [&] {
        for (size_t c = 0; c < planes.size(); ++c) {
            double lo = 0, hi = 0;
            cv::minMaxLoc(planes[c], &lo, &hi);
            const int bins = 256;
            const float range[] = {float(lo), float(hi)};
            const float* ranges[] = {range};
            const int channel = 0;
            cv::calcHist(&planes[c], 1, &channel, cv::Mat(), histograms[c], 1, &bins, ranges);
        }
    };

    // The cross-scale step: A the log luminance, B a compressed copy, the control mid-grey.
    lumo::kelda::hdrToneMapParams settings;
    lumo::kelda::hdrToneMapParamsInit(&settings);
    const TilePtr a = toTile(scene.lum, LB_CHANNELS_GRAY);
    cv::Mat compressed;
    scene.lum.convertTo(compressed, CV_32F, 0.5, -2.0);
    const TilePtr b = toTile(compressed, LB_CHANNELS_GRAY);
    const TilePtr control = filled(w, h, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, 0.5f);
    const TilePtr tlum =
        lumo::lbwrap::createTile(Rect(0, 0, w, h), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    const int32_t levels = lumo::kelda::crossScaleLevels(settings);
    const int32_t border = reconstructionBorder(
        levels, lumo::kelda::crossScaleExtent(settings.crossScale.crossScaleStrength, 1.0f));
    auto crossOurs = [&] {
        forEveryTile(w, h, [&](const lbRect& r) {
            const lbRect g = grown(r, border, w, h);
            lbTile av{}, bv{}, cv{}, ov{};
            lbGetTileCutout(a.get(), &g, &av);
            lbGetTileCutout(b.get(), &g, &bv);
            lbGetTileCutout(control.get(), &g, &cv);
            lbGetTileCutout(tlum.get(), &r, &ov);
            check(lumo::kelda::crossScaleTransform(&av, &bv, &cv, nullptr, settings, &ov, 1.0),
                  "cross-scale");
        });
    };
    cv::Mat mantiuk;
    auto crossPeer = [&] { cv::createTonemapMantiuk()->process(scene.rgb, mantiuk); };

    // The display step over the HDR image, the cross-scale result and the control images.
    const TilePtr hdr = toTile(scene.rgb, LB_CHANNELS_RGB);
    const TilePtr cp0 = filled(w, h, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, 127.0f);
    lumo::kelda::hdrToneMapSources sources;
    lumo::kelda::hdrToneMapSourcesClear(&sources);
    const lumo::kelda::hdrBlackAndWhitePoints baw{0, -8.0f, -2.0f, 4.0f, -8.0f, -2.0f, 4.0f};
    const TilePtr display =
        lumo::lbwrap::createTile(Rect(0, 0, w, h), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA);
    auto displayOurs = [&] {
        forEveryTile(w, h, [&](const lbRect& r) {
            lbTile views[6]{};
            lbTile* whole[6] = {hdr.get(), tlum.get(),    a.get(),
                                cp0.get(), control.get(), display.get()};
            for (int k = 0; k < 6; ++k) {
                lbGetTileCutout(whole[k], &r, &views[k]);
            }
            lumo::kelda::hdrToneMapSources in = sources;
            in.slots[lumo::kelda::kToneMapLum] = &views[2];
            in.slots[lumo::kelda::kToneMapCp0] = &views[3];
            in.slots[lumo::kelda::kToneMapCp1] = &views[4];
            in.slots[lumo::kelda::kToneMapCp2] = &views[3];
            check(lumo::kelda::computeDisplay(&views[0], &views[1], in, nullptr, baw, settings,
                                              &views[5]),
                  "display");
        });
    };

    // The luminance blur at the default radius (sigma a tenth of the long side: box means)
    // and at a radius whose sigma takes the Gaussian path.
    struct Blur {
        float radius;
        double sigma;
        lumo::filtering::SharedFilter filter;
    };
    std::vector<Blur> blurs;
    for (float radius : {0.5f, 0.04f}) {
        Blur blur{radius, lumo::kelda::blurRadiusFromParam(w, h, radius),
                  lumo::filtering::Filter::makeSharedFilter(new lumo::kelda::BlurFilterS())};
        blur.filter->writeLock()->setParameter(lumo::filtering::FilterData::String("radiusParam"),
                                               radius);
        blurs.push_back(blur);
    }

    for (int threads : {0, 1}) {
        usePool(threads);
        const int cores = lumo::thread::defaultThreadPoolThreadCount();
        cv::setNumThreads(threads == 1 ? 1 : cores);
        printRow("statistics", cores, mp, "minMaxLoc+calcHist",
                 orvane::bench::interleaved(statsOurs, statsPeer, 5));
        printRow("cross-scale + rebuild", cores, mp, "TonemapMantiuk",
                 orvane::bench::interleaved(crossOurs, crossPeer, 3));
        std::vector<double> times, busy;
        for (int run = 0; run < 3; ++run) {
            const std::pair<double, double> d =
                orvane::bench::detail::timedRun(displayOurs, std::function<void()>());
            times.push_back(d.first);
            busy.push_back(d.second);
        }
        const double t = orvane::bench::detail::median(times);
        std::printf("%-26s %2d thread%s: ours %8.0f ms (%6.1f MP/s), cores %4.1f\n", "display",
                    cores, cores == 1 ? " " : "s", t * 1e3, mp / t,
                    orvane::bench::detail::median(busy));
        for (const Blur& blur : blurs) {
            const auto miiImage = stats.at("miidataimg");
            cv::Mat blurred;
            char what[64], peer[64];
            std::snprintf(what, sizeof what, "blur sigma %.0f", blur.sigma);
            std::snprintf(peer, sizeof peer, "GaussianBlur");
            printRow(what, cores, mp, peer,
                     orvane::bench::interleaved(
                         [&] {
                             lumo::filtering::computeImage(
                                 blur.filter->writeLock()->createResultImage({lumImage, miiImage}));
                         },
                         [&] {
                             cv::GaussianBlur(scene.lum, blurred, cv::Size(0, 0), blur.sigma,
                                              blur.sigma, cv::BORDER_REPLICATE);
                         },
                         3));
        }
    }
    // The pool goes before the statics its workers may still touch.
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    return 0;
}
