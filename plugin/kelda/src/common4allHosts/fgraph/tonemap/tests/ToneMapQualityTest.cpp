/*
 * Scores the tone-mapping graph on a seeded HDR scene whose neutral and textured areas lie at
 * known positions. Results of the graph and of three OpenCV mappers are both turned into a
 * Picture, so one set of measures applies to all; the OpenCV figures are printed for comparison
 * and only the graph's are asserted. Two more tests render the same scene again: one compares
 * pictures before and after a control point is added, the other compares the CPU and GPU blend
 * stages. The pool size and the GPU switch are global, so each test sets what it needs before it
 * renders.
 */
#include <gtest/gtest.h>

#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TonemapFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// A picture's display-coded RGB in 0 .. 1 and the 1.8 gamma it is coded with.
struct Picture {
    int width = 0, height = 0;
    // Row by row, three interleaved values per pixel: pixel (2, 1) of a 320 wide picture starts at
    // (320 + 2) * 3 = 966.
    std::vector<float> rgb;
    float coded(int x, int y, int c) const { return rgb[size_t((y * width + x) * 3 + c)]; }
    // Coded luminance of the ProPhoto primaries, and its linear value.
    float luma(int x, int y) const { return 0.288f * coded(x, y, 0) + 0.712f * coded(x, y, 1); }
    // The floor keeps the result above zero, about 1.6e-11 for black, because textureShare() takes
    // a logarithm of it.
    float linear(int x, int y) const { return std::pow(std::max(luma(x, y), 1e-6f), 1.8f); }
};

// Full scale 65535 becomes 1.0, the same range that openCV() clamps to, so both kinds of picture
// can be measured alike.
Picture fromLevels(const Flat<PfRGB16>& f) {
    Picture p{f.width, f.height, {}};
    for (uint16_t v : f.samples) {
        p.rgb.push_back(float(v) / 65535.0f);
    }
    return p;
}

// Takes its own copy because it sorts. The index is cut down, not interpolated: for 100 values and
// q = 0.95, 0.95 * 99 = 94.05 picks element 94. The list must not be empty, or size() - 1 wraps
// around.
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1))];
}

// The measures the tone mappers are compared by.
struct Measures {
    double greyCast = 0.0;          // largest max - min over the neutral areas, 16-bit levels
    bool patchOrderKept = true;     // the grey patches stay in luminance order
    double span = 0.0;              // 1st to 99th percentile of the coded luminance, share of range
    double shadowTexture = 0.0;     // texture contrast kept in deep shadow, share of the input's
    double highlightTexture = 0.0;  // and in bright highlight
};

double textureShare(const Picture& p, const ToneMapScene& scene, const Rect& r) {
    std::vector<double> in, out;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            in.push_back(scene.luminance(x, y));
            out.push_back(p.linear(x, y));
        }
    }
    const auto stops = [](const std::vector<double>& v) {
        // The floor bounds the divisor. For an area crushed to black both percentiles are about
        // 1.6e-11, so this gives log2(0.016), about -6 stops, and the share falls below the test's
        // limit.
        return std::log2(percentile(v, 0.95) / std::max(percentile(v, 0.05), 1e-9));
    };
    return stops(out) / stops(in);
}

Measures measure(const Picture& p, const ToneMapScene& scene) {
    Measures m;
    // These areas enter the graph with equal channels, so a difference between channels here was
    // added by the mapping. Channels of 0.500, 0.502 and 0.501 count as about 131 levels.
    for (const Rect& r : scene.neutralAreas()) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const float a = p.coded(x, y, 0), b = p.coded(x, y, 1), c = p.coded(x, y, 2);
                m.greyCast =
                    std::max(m.greyCast, 65535.0 * (std::max({a, b, c}) - std::min({a, b, c})));
            }
        }
    }
    // Starting below zero lets a first patch of mean 0 pass. The comparison is strict, so two
    // patches merged into one grey also count as broken order.
    double previous = -1.0;
    for (const Rect& r : scene.greyPatches()) {
        double sum = 0.0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                sum += p.luma(x, y);
            }
        }
        const double mean = sum / double((r.x1 - r.x0) * (r.y1 - r.y0));
        m.patchOrderKept = m.patchOrderKept && mean > previous;
        previous = mean;
    }
    std::vector<double> all;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            all.push_back(p.luma(x, y));
        }
    }
    // Leaving out 1% at each end keeps a few extreme pixels from making a flat picture look wide.
    m.span = percentile(all, 0.99) - percentile(all, 0.01);
    m.shadowTexture = textureShare(p, scene, scene.shadowTexture());
    m.highlightTexture = textureShare(p, scene, scene.highlightTexture());
    return m;
}

void print(const char* who, const Measures& m) {
    std::printf(
        "%-16s grey cast %6.0f levels, patch order %s, 1-99%% span %.3f, texture kept "
        "%.2f in shadow, %.2f in highlight\n",
        who, m.greyCast, m.patchOrderKept ? "kept" : "BROKEN", m.span, m.shadowTexture,
        m.highlightTexture);
}

// OpenCV's tone mapper on the scene's linear ProPhoto RGB, coded with the same 1.8 gamma.
Picture openCV(const cv::Ptr<cv::Tonemap>& mapper, const ToneMapScene& scene) {
    cv::Mat in(scene.height, scene.width, CV_32FC3);
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // OpenCV reads BGR.
                in.at<cv::Vec3f>(y, x)[2 - c] = scene.rgb.at(x, y, c);
            }
        }
    }
    cv::Mat out;
    mapper->process(in, out);
    Picture p{scene.width, scene.height, {}};
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const float v = out.at<cv::Vec3f>(y, x)[2 - c];
                // NaN and both infinities become 0, since clamping alone would not reliably remove
                // a NaN, and one would upset the sort in percentile().
                p.rgb.push_back(std::isfinite(v) ? std::min(std::max(v, 0.0f), 1.0f) : 0.0f);
            }
        }
    }
    return p;
}

TEST(ToneMapQuality, TheGraphKeepsGreysOrderRangeAndTextureBesideOpenCVsMappers) {
    lumo::testkit::usePool(8);
    const ToneMapScene scene(320, 240, 7);
    const ToneMapRun run(scene);
    // This result, from 8 threads and 64 pixel tiles, is also the reference for the exact
    // comparisons further down.
    const Flat<PfRGB16> ours = run.result(64);
    const Measures m = measure(fromLevels(ours), scene);
    print("Tessel graph", m);
    print("OpenCV Reinhard", measure(openCV(cv::createTonemapReinhard(1.8f), scene), scene));
    print("OpenCV Drago", measure(openCV(cv::createTonemapDrago(1.8f), scene), scene));
    print("OpenCV Mantiuk", measure(openCV(cv::createTonemapMantiuk(1.8f), scene), scene));
    EXPECT_LE(m.greyCast, 1.0);
    EXPECT_TRUE(m.patchOrderKept);
    EXPECT_GE(m.span, 0.7);
    EXPECT_GE(m.shadowTexture, 0.3);
    EXPECT_GE(m.highlightTexture, 0.3);

    // The same picture for other input tilings and thread counts.
    for (const int threads : {1, 3}) {
        lumo::testkit::usePool(threads);
        // Neither side of the scene divides by 37 (320 = 8 * 37 + 24, 240 = 6 * 37 + 18), so
        // partial tiles occur at both far edges; 256 exceeds the height and cuts the width once.
        // The histograms and statistics stay those of the run's constructor, so the graph is what
        // is tested here.
        for (const int tile : {37, 256}) {
            EXPECT_EQ(run.result(tile).samples, ours.samples) << threads << " " << tile;
        }
    }
    lumo::testkit::usePool(0);
}

TEST(ToneMapQuality, AControlPointChangesItsNeighbourhoodAndLeavesFarPixels) {
    lumo::testkit::usePool(8);
    const ToneMapScene scene(320, 240, 7);
    const ToneMapRun run(scene);
    // Has to be rendered before the handle is added, because both pictures come from the same
    // graph object.
    const Flat<PfRGB16> plain = run.result(64);
    const float cx = 160.0f, cy = 200.0f;
    {
        // The braces end the write lock before run.result() asks for a lock on the same graph.
        auto f = run.graph->writeLock();
        const int64_t id = f->addHandle();
        // The centre is given as a share of the picture: 160 / 320 = 0.5 and 200 / 240 = 0.83, on
        // the background below the textured areas.
        f->setHandleParameter(id, String("center"), cx / 320.0f, cy / 240.0f);
        f->setHandleParameter(id, String("diameter"), 0.05f);
        f->setHandleParameter(id, String("ec"), 1.0f);
    }
    const Flat<PfRGB16> pointed = run.result(64);
    double near = 0.0, far = 0.0;
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            for (int c = 0; c < 3; ++c) {
                const double diff = std::fabs(double(pointed.at(x, y, c)) - plain.at(x, y, c));
                // Pixels from 3 to 80 away count for neither side, so the shape of the falloff
                // between is left open.
                if (d < 3.0) {
                    near = std::max(near, diff);
                } else if (d > 80.0) {
                    far = std::max(far, diff);
                }
            }
        }
    }
    std::printf("control point: %.0f levels at its centre, at most %.0f beyond 80 pixels\n", near,
                far);
    EXPECT_GT(near, 2000.0);
    // The far limit is 1% of the range, about 655 levels, so a small global shift is accepted; the
    // near limit of 2000 is about 3%.
    EXPECT_LE(far, 0.01 * 65535.0);
    lumo::testkit::usePool(0);
}

// The whole graph with its blend stage on the CPU and on the GPU (llvmpipe).
class ToneMapGraphGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(ToneMapGraphGPUTest, TheBlendStagesTwoGraphsGiveOnePicture) {
    lumo::testkit::usePool(4);
    const ToneMapScene scene(320, 240, 7);
    using lumo::filtering::GPUAutoSwitchFilter;
    const bool wasOn = GPUAutoSwitchFilter::isGPUFilteringEnabledGlobally();
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    // Each setting gets a run of its own, built after the switch is set, so nothing is carried
    // over from one graph to the other.
    const Flat<PfRGB16> cpu = ToneMapRun(scene).result(64);
    GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    ASSERT_TRUE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    const ToneMapRun gpuRun(scene);
    Flat<PfRGB16> gpu(0, 0);
    onWorker([&] { gpu = gpuRun.result(64); });
    GPUAutoSwitchFilter::setGPUFilteringGlobally(wasOn);
    // Stops here if the worker left the picture empty or of another size, as the loop below
    // indexes both by the same i.
    ASSERT_EQ(gpu.samples.size(), cpu.samples.size());
    int worst = 0;
    for (size_t i = 0; i < cpu.samples.size(); ++i) {
        worst = std::max(worst, std::abs(int(cpu.samples[i]) - int(gpu.samples[i])));
    }
    std::printf("tone-mapping graph GPU/CPU: largest difference %d levels\n", worst);
    EXPECT_LE(worst, 2);
}

}  // namespace
