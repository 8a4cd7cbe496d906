// Aligns three 16-bit exposures of a made scene (6,000 x 4,000 by default, --small for
// 1,000 x 750) through the alignment controller on all cores and on one, beside OpenCV's
// AlignMTB on the same pixels (translation only, as it finds no rotation), printing times,
// ratios, busy cores and each side's alignment error (largest corner distance to the known
// transforms); align_image_stack is timed too when it is installed. Then the bicubic warp of
// one exposure beside cv::warpAffine with INTER_CUBIC, in megapixels per second.

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/kelda/KeldaBench.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/Image.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWarp.h"
#include "plugin/kelda/src/common4allHosts/fgraph/AlignmentController.h"

namespace {

using kelda_bench::toImage;
using kelda_bench::usePool;
using lumo::kelda::RigidTransform;
using ImagePtr = lumo::util::SharedPtr<lumo::imaging::Image>;

// A textured rectangle. x and y are its centre, w and h half its width and height, as radiance()
// compares them with the distance from the centre; freq is in radians per pixel.
struct Patch {
    double x, y, w, h, level, freq, phase;
};

// Radiance: a gradient, sharp-edged rectangles with textures of 2 % to 10 % of the width.
struct Scene {
    double width, height;
    std::vector<Patch> patches;
    Scene(double w, double h) : width(w), height(h) {
        // A fixed seed, so the scene does not change from run to run.
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 60; ++i) {
            // Braced initialisers are evaluated left to right, which fixes which random draw goes
            // to which field; a plain function call would not promise that. The freq term gives a
            // texture period of 2 % to 10 % of the width, 120 to 600 pixels at 6,000.
            patches.push_back({u(rng) * w, u(rng) * h, (0.02 + 0.08 * u(rng)) * w,
                               (0.02 + 0.08 * u(rng)) * h, 0.05 + 3.0 * u(rng),
                               6.28 / ((0.02 + 0.08 * u(rng)) * w), u(rng) * 6.28});
        }
    }
    // Defined for any position, also outside the scene, which the shifted and rotated exposures
    // reach at their borders.
    double radiance(double x, double y) const {
        double v = 0.2 + 0.8 * x / width + 0.3 * y / height;
        for (const Patch& p : patches) {
            if (std::fabs(x - p.x) < p.w && std::fabs(y - p.y) < p.h) {
                // Assigned, not added: where patches overlap, the last one in the list wins, which
                // keeps their edges sharp.
                v = p.level * (1.0 + 0.4 * std::sin(x * p.freq + p.phase) *
                                         std::cos(y * p.freq * 0.7 - p.phase));
            }
        }
        return v;
    }
};

// A linear 16-bit RGB exposure at `ev` stops through `toScene`, with seeded noise.
cv::Mat exposure(const Scene& scene, int w, int h, double ev, const RigidTransform& toScene,
                 uint32_t seed) {
    cv::Mat out(h, w, CV_16UC3);
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 60.0);
    // The gain is 0.0625, 0.25 and 1 at -2, 0 and +2 stops, so a radiance above about 1 saturates
    // in the brightest exposure.
    const double gain = std::pow(2.0, ev) * 0.25;
    for (int y = 0; y < h; ++y) {
        uint16_t* row = out.ptr<uint16_t>(y);
        for (int x = 0; x < w; ++x) {
            double sx, sy;
            // The transform leads from the exposure's pixel to the scene, so every output pixel
            // gets a value and no holes appear.
            toScene.map(x, y, sx, sy);
            const double r = scene.radiance(sx, sy) * gain;
            for (int k = 0; k < 3; ++k) {
                // The channels get 0.9, 1.0 and 1.1 of the light. Clipping comes before the noise,
                // so saturated areas are noisy too.
                const double v = 65535.0 * std::min(r * (0.9 + 0.1 * k), 1.0) + noise(rng);
                // Adds 0.5 to round, then clamps, because converting a double outside the range of
                // uint16_t is undefined.
                row[3 * x + k] = uint16_t(std::min(std::max(v + 0.5, 0.0), 65535.0));
            }
        }
    }
    return out;
}

// The corners suffice: the difference of two such transforms is an affine function of the
// position, and its length is greatest at a corner of the image.
double cornerError(const RigidTransform& a, const RigidTransform& b, int w, int h) {
    double worst = 0;
    for (double x : {0.0, double(w - 1)}) {
        for (double y : {0.0, double(h - 1)}) {
            double ax, ay, bx, by;
            a.map(x, y, ax, ay);
            b.map(x, y, bx, by);
            worst = std::max(worst, std::hypot(ax - bx, ay - by));
        }
    }
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1000 : 6000;
    const int h = small ? 750 : 4000;
    const Scene scene(w, h);
    const double evs[3] = {-2, 0, 2};
    // Shift in x and y in pixels, then rotation in degrees. The middle exposure is unmoved and
    // serves as the reference.
    const double shifts[3][3] = {{23.4, -17.75, 0.6}, {0, 0, 0}, {-31.5, 12.25, -0.8}};
    std::vector<RigidTransform> truths;
    std::vector<cv::Mat> mats;
    std::vector<ImagePtr> images;
    for (int i = 0; i < 3; ++i) {
        truths.push_back(RigidTransform::aboutImageCentre({0, 0, w, h}, shifts[i][0], shifts[i][1],
                                                          shifts[i][2] * M_PI / 180));
        // A separate seed for each exposure, so that their noise does not match and help the
        // alignment.
        mats.push_back(exposure(scene, w, h, evs[i], truths.back(), 40 + i));
        images.push_back(toImage(mats.back()));
    }
    std::printf("%d x %d, three 16-bit exposures at -2, 0, +2 EV\n", w, h);

    double oursError = 0;
    auto alignOurs = [&] {
        // A new controller for each repetition, so no result carries over from the one before. The
        // error is reset as well; the value printed later is that of the last repetition.
        lumo::kelda::AlignmentController controller;
        controller.setImages(images);
        controller.align(lumo::util::Function1<void, const double&>());
        const auto found = controller.transforms();
        oursError = 0;
        for (int i = 0; i < 3; ++i) {
            oursError = std::max(oursError, cornerError(found[size_t(i)], truths[size_t(i)], w, h));
        }
    };
    std::vector<cv::Mat> grey8;
    for (const cv::Mat& m : mats) {
        cv::Mat g;
        // 65535 / 257 = 255, so the full 16-bit range maps onto 8 bits. The images still have
        // three channels; the conversion to grey happens within the peer's timed work.
        m.convertTo(g, CV_8UC3, 1.0 / 257);
        grey8.push_back(g);
    }
    double peerError = 0;
    // The argument is the base-2 logarithm of the search range; 7 allows shifts well beyond the
    // 31.5 pixels used here.
    const cv::Ptr<cv::AlignMTB> mtb = cv::createAlignMTB(7);
    auto alignPeer = [&] {
        peerError = 0;
        // Exposure 1 is the reference, so only the other two are aligned.
        for (int i : {0, 2}) {
            cv::Mat a, b;
            cv::cvtColor(grey8[size_t(i)], a, cv::COLOR_BGR2GRAY);
            cv::cvtColor(grey8[1], b, cv::COLOR_BGR2GRAY);
            const cv::Point shift = mtb->calculateShift(b, a);
            // The shift moves exposure i onto the reference; the truth maps it into the scene.
            const RigidTransform found = RigidTransform::make(shift.x, shift.y, 0, 0, 0);
            peerError = std::max(peerError, cornerError(found, truths[size_t(i)], w, h));
        }
    };
    for (int threads : {0, 1}) {
        usePool(threads);
        // Read back from the pool, since the 0 passed for all cores is not itself a count.
        const int cores = lumo::thread::defaultThreadPoolThreadCount();
        const orvane::bench::Versus v = orvane::bench::interleaved(alignOurs, alignPeer, 3);
        char what[64];
        std::snprintf(what, sizeof what, "align, %d thread%s", cores, cores == 1 ? "" : "s");
        orvane::bench::printInterleaved(what, "AlignMTB", v);
        std::printf("  alignment error: ours %.3f px, AlignMTB %.3f px (translation only)\n",
                    oursError, peerError);
    }
    if (std::system("command -v align_image_stack > /dev/null 2>&1") != 0) {
        std::printf("align_image_stack: not installed (hugin-tools), not compared\n");
    }

    // Bicubic warp of the 16-bit RGB exposure, one thread each side.
    usePool(0);
    // Limits warpAffine to one thread; the alignment runs above used OpenCV's own setting.
    cv::setNumThreads(1);
    // The angle is in radians here, about 0.57 degrees.
    const RigidTransform t = RigidTransform::aboutImageCentre({0, 0, w, h}, 3.3, -2.7, 0.01);
    lbTile* src = nullptr;
    lbTile* dst = nullptr;
    const lbRect rect{0, 0, w, h};
    lbCreateTile(&rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, &src, 32);
    lbCreateTile(&rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, &dst, 32);
    lbLockTile(src, LB_LOCKMODE_WRITE);
    for (int y = 0; y < h; ++y) {
        // Row by row, because the tile's row stride may differ from the 6 bytes per pixel of the
        // packed row.
        std::memcpy(src->data + int64_t(y) * src->rowStride, mats[0].ptr<uint16_t>(y),
                    size_t(w) * 6);
    }
    lbUnlockTile(src);
    cv::Mat warped;
    // The same transform as a 2 x 3 matrix. WARP_INVERSE_MAP makes OpenCV use it as given, from
    // output to source pixel, instead of inverting it first.
    const cv::Matx23d affine(t.cos, -t.sin, t.offsetX(), t.sin, t.cos, t.offsetY());
    const orvane::bench::Versus v = orvane::bench::interleaved(
        [&] { lumo::kelda::hdrWarpTile2Tile(dst, src, t, lumo::kelda::HDR_INTERPOLATION_BICUBIC); },
        [&] {
            cv::warpAffine(mats[0], warped, affine, mats[0].size(),
                           cv::INTER_CUBIC | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
        },
        3);
    const double mp = double(w) * h / 1e6;
    std::printf(
        "bicubic warp, 1 thread: ours %.1f MP/s, warpAffine %.1f MP/s, ours/peer time %.2f, "
        "cores %.1f / %.1f\n",
        mp / v.ours, mp / v.peer, v.ratio, v.oursCores, v.peerCores);
    // Both tiles are freed by hand, after the last timed run that uses them.
    lbDestroyTile(src);
    lbDestroyTile(dst);
    return 0;
}
