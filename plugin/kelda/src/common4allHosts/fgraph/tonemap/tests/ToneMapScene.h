/*
 * Paints a synthetic HDR image and prepares from it what the tone-mapping graph reads.
 * ToneMapScene lays the later areas over the background, and the functions that place those areas
 * also tell the tests where to measure, so painting and measuring cannot drift apart. ToneMapRun
 * derives the graph's inputs once, each step feeding the next, and keeps them; its result() can
 * then be called repeatedly with different tile sizes.
 */
#pragma once
// The HDR scene of the tone-mapping quality tests (fixed seed) and the graph's six inputs made
// from it as the HDR filter makes them: a seeded background of textured patches around 1, a
// 14-stop neutral ramp, neutral patches in rising luminance and textured patches in deep shadow
// and bright highlight, in linear ProPhoto RGB.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRImageStats.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRLuminanceFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergedImageColorConversionFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TonemapFilter.h"

namespace lumo::kelda::tonemap::testing {

// Half open: x1 and y1 lie just outside, so {0, 0, width, 24} covers rows 0 to 23.
struct Rect {
    int x0, y0, x1, y1;
};

class ToneMapScene {
public:
    int width, height;
    filtering::kit::Flat<imaging::PfRGB32F> rgb;

    // The order of painting matters, as later areas overwrite earlier ones. The width must exceed
    // 1 because the ramp divides by w - 1.
    ToneMapScene(int w, int h, unsigned seed) : width(w), height(h), rgb(w, h) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        // x and y are the centre, w and h half the extent, and freq is in radians per pixel.
        struct Patch {
            double x, y, w, h, level, freq, phase, tint;
        };
        std::vector<Patch> patches;
        for (int i = 0; i < 30; ++i) {
            // The braces fix the order of the eight draws from left to right, so a seed keeps
            // giving the same patches; adding or moving a draw changes the whole scene. At w = 320
            // the pattern's period along x is 6.4 to 32 pixels.
            patches.push_back({u(rng) * w, u(rng) * h, (0.02 + 0.06 * u(rng)) * w,
                               (0.02 + 0.06 * u(rng)) * h, 0.05 + 3.0 * u(rng),
                               6.28 / ((0.02 + 0.08 * u(rng)) * w), u(rng) * 6.28, u(rng)});
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double v = 0.2 + 0.8 * x / w + 0.3 * y / h;
                // A tint of 0.5 gives red and blue factors of 1.0 (0.8 + 0.2 and 1.2 - 0.2), so
                // the background between patches is neutral.
                double tint = 0.5;
                for (const Patch& p : patches) {
                    // The loop runs on after a hit, so where patches overlap the last one in the
                    // list shows.
                    if (std::fabs(x - p.x) < p.w && std::fabs(y - p.y) < p.h) {
                        v = p.level * (1.0 + 0.4 * std::sin(x * p.freq + p.phase) *
                                                 std::cos(y * p.freq * 0.7 - p.phase));
                        tint = p.tint;
                    }
                }
                set(x, y, v, 0.8 + 0.4 * tint, 1.2 - 0.4 * tint);
            }
        }
        // The ramp runs from 2^-10, about 0.001, at the left edge to 2^4 = 16 at the right.
        for (int y = ramp().y0; y < std::min(ramp().y1, h); ++y) {
            for (int x = 0; x < w; ++x) {
                set(x, y, std::exp2(-10.0 + 14.0 * x / (w - 1)), 1.0, 1.0);
            }
        }
        int k = 0;
        for (const Rect& r : greyPatches()) {
            // k is captured by reference and raised after the fill, so the patches go from 2^-8 in
            // steps of 1.5 stops to 2^2.5, about 5.7.
            fill(r, [&](int, int) { return std::exp2(-8.0 + 1.5 * k); });
            ++k;
        }
        fill(shadowTexture(), [](int x, int y) { return std::exp2(-9.0) * texture(x, y); });
        fill(highlightTexture(), [](int x, int y) { return 8.0 * texture(x, y); });
    }

    Rect ramp() const { return {0, 0, width, 24}; }
    // Positions are in fixed pixels: the last patch ends at x = 8 + 7 * 38 + 30 = 304. Painting is
    // cut at the image edge but measuring is not, so measured scenes need at least 304 x 150
    // pixels. The order from dark to bright is what the patch order check relies on.
    std::vector<Rect> greyPatches() const {
        std::vector<Rect> r;
        for (int k = 0; k < 8; ++k) {
            r.push_back({8 + k * 38, 34, 8 + k * 38 + 30, 64});
        }
        return r;
    }
    std::vector<Rect> neutralAreas() const {
        std::vector<Rect> r = greyPatches();
        r.push_back(ramp());
        return r;
    }
    Rect shadowTexture() const { return {20, 90, 100, 150}; }
    Rect highlightTexture() const { return {220, 90, 300, 150}; }

    // Uses the same weights as Picture::luma(), so input and output contrast can be compared. They
    // add up to 1, so a neutral pixel's luminance is its level.
    double luminance(int x, int y) const {
        return 0.288 * rgb.at(x, y, 0) + 0.712 * rgb.at(x, y, 1);
    }

private:
    // Swings between 0.6 and 1.4 with periods of about 10.5 pixels across and 12.6 down, so an 80
    // x 60 area holds several of them.
    static double texture(int x, int y) {
        return 1.0 + 0.4 * std::sin(x * 0.6) * std::cos(y * 0.5);
    }
    void set(int x, int y, double v, double r, double b) {
        rgb.at(x, y, 0) = float(v * r);
        rgb.at(x, y, 1) = float(v);
        rgb.at(x, y, 2) = float(v * b);
    }
    // Writes neutral pixels only, with equal red, green and blue.
    template <class Level>
    void fill(const Rect& r, const Level& level) {
        // Cut at the edges of a small image.
        for (int y = r.y0; y < std::min(r.y1, height); ++y) {
            for (int x = r.x0; x < std::min(r.x1, width); ++x) {
                set(x, y, level(x, y), 1.0, 1.0);
            }
        }
    }
};

// The graph over the scene's inputs: the cube-root lightness and opponent image, its log2
// luminance, the statistics of that and two quarter-size copies of it.
class ToneMapRun {
public:
    explicit ToneMapRun(const ToneMapScene& scene) {
        using filtering::kit::toFlat;
        using filtering::kit::toImage;
        const filtering::SharedFilter conversion = MergedImageColorConversionFilter::create(false);
        conversion->writeLock()->setParameter(filtering::FilterData::String("outputFacility"),
                                              4.0f);
        // Kept as a flat copy so that result() can cut it into tiles of another size.
        lab = toFlat<imaging::PfRGB32F>(filtering::computeImage(
            conversion->writeLock()->createResultImage({toImage(scene.rgb, 128)})));
        filtering::kit::Flat<imaging::PfR32F> lightness(scene.width, scene.height);
        for (int y = 0; y < scene.height; ++y) {
            for (int x = 0; x < scene.width; ++x) {
                // Channel 0, the lightness, is all the luminance stages below read.
                lightness.at(x, y, 0) = lab.at(x, y, 0);
            }
        }
        const filtering::SharedFilter log =
            filtering::Filter::makeSharedFilter(new HDRLuminanceFilter(false));
        lum = toFlat<imaging::PfR32F>(filtering::computeImage(
            log->writeLock()->createResultImage({toImage(lightness, 128)})));
        const HDRImageStats::Result stats =
            computeHDRLuminanceStatistics(toImage(lum, 128), HDRImageStats::Progress());
        histograms = stats.at("histdataimg");
        statistics = stats.at("miidataimg");
        // Integer division makes 80 x 60 of 320 x 240; the lower bound of 1 keeps a side under 4
        // pixels from becoming 0.
        const filtering::SharedFilter quarter =
            filtering::Filter::makeSharedFilter(new ScaleFilter1f(
                imaging::preferredCPUTileSize(),
                math::Vec2i(std::max(scene.width / 4, 1), std::max(scene.height / 4, 1)), 2));
        small = toFlat<imaging::PfR32F>(
            filtering::computeImage(quarter->writeLock()->createResultImage({toImage(lum, 128)})));
        graph = TonemapFilter::create(toImage(lab, 128), true);
    }

    filtering::kit::Flat<imaging::PfRGB16> result(int tile) const {
        using filtering::kit::toImage;
        // The sources go by position, and the quarter-size luminance fills both the fourth and the
        // sixth place. The histograms and statistics are passed as computed, whatever the tile
        // size.
        return filtering::kit::toFlat<imaging::PfRGB16>(
            filtering::computeImage(graph->writeLock()->createResultImage(
                {toImage(lab, tile), histograms, statistics, toImage(small, tile),
                 toImage(lum, tile), toImage(small, tile)})));
    }

    filtering::kit::Flat<imaging::PfRGB32F> lab{0, 0};
    filtering::kit::Flat<imaging::PfR32F> lum{0, 0};
    filtering::kit::Flat<imaging::PfR32F> small{0, 0};
    filtering::ImagePtr histograms;
    filtering::ImagePtr statistics;
    // Shared by all result() calls, so a handle added to it from outside shows in every later
    // picture.
    filtering::SharedFilter graph;
};

}  // namespace lumo::kelda::tonemap::testing
