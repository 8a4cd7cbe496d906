#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/testing/Samples.h"
#include "plugin/vatra/src/common4allHosts/filters/tests/CentralReference.h"

// The ten inputs of the central conversion made in the test, with the sliders of a case set on
// a filter and the same case computed by the reference.
namespace lumo {
namespace vatra {
namespace centraltest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32F;
using String = FilterData::String;

constexpr bool kAllRead[7] = {true, true, true, true, true, true, true};
// The conversion in single precision against the reference in double. The fast functions are
// shared, but an argument that rounds across one of the fast exponential's 1/4096 steps moves
// the result by one step, 2^(1/4096) - 1 = 1.7e-4 of the value, and two chained powers may each
// cross one; the rest is float rounding.
constexpr double kFloatLimit = 4e-4;

// Colours, their denoised YCbCr, seven detail images and a parameter image of 99 rows whose
// first rows hold `points` (activated unless marked otherwise).
struct Inputs {
    Flat<PfRGB32F> rgb;
    Flat<PfRGB16> denoised;
    std::vector<Flat<PfR16>> detail;
    Flat<PfRGBA32F> cp{8, 99};
    std::vector<reference::Point> points;

    Inputs(int w, int h, unsigned seed) : rgb(w, h), denoised(w, h) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double c[3];
                for (int k = 0; k < 3; ++k) {
                    c[k] = unit(rng);
                    rgb.at(x, y, k) = float(c[k]);
                }
                // The denoised colour: the same colour, slightly moved, as YCbCr.
                const double r = reference::clamp01(c[0] + 0.05 * (unit(rng) - 0.5));
                const double g = reference::clamp01(c[1] + 0.05 * (unit(rng) - 0.5));
                const double b = reference::clamp01(c[2] + 0.05 * (unit(rng) - 0.5));
                const double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b,
                                       -0.169 * r - 0.331 * g + 0.5 * b + 0.5,
                                       0.5 * r - 0.419 * g - 0.081 * b + 0.5};
                for (int k = 0; k < 3; ++k) {
                    denoised.at(x, y, k) = fromUnit<PfRGB16>(reference::clamp01(ycc[k]));
                }
            }
        }
        for (int k = 0; k < 7; ++k) {
            Flat<PfR16> d(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Near the pixel's luminance, as detail images are.
                    const double l =
                        0.299 * rgb.at(x, y, 0) + 0.587 * rgb.at(x, y, 1) + 0.114 * rgb.at(x, y, 2);
                    d.at(x, y, 0) =
                        fromUnit<PfR16>(reference::clamp01(l + 0.3 * (unit(rng) - 0.5)));
                }
            }
            detail.push_back(d);
        }
    }

    // Writes point `p` into row `row`; `activated` 0 marks it off.
    void setPoint(int row, const reference::Point& p, float activated = 1.0f) {
        const double values[5][4] = {{p.p0[0], p.p0[1], p.p0[2], p.p0[3]},
                                     {p.p1[0], p.p1[1], p.p1[2], p.p1[3]},
                                     {activated, 0, 0, 0},
                                     {p.x, p.y, p.scale, p.offset},
                                     {p.f[0], p.f[1], p.f[2], 0}};
        for (int px = 0; px < 5; ++px) {
            for (int k = 0; k < 4; ++k) {
                cp.at(px, row, k) = float(values[px][k]);
            }
        }
        if (activated != 0.0f) {
            points.push_back(p);
        }
    }

    // The ten inputs as tiled images, the colours in format PF.
    template <lumo::imaging::RawPixelFormat PF = PfRGB32F>
    std::vector<ImagePtr> images(int tile = 16) const {
        Flat<PF> colours(rgb.width, rgb.height);
        for (int y = 0; y < rgb.height; ++y) {
            for (int x = 0; x < rgb.width; ++x) {
                for (int k = 0; k < kChannels<PF>; ++k) {
                    colours.at(x, y, k) = fromUnit<PF>(k < 3 ? rgb.at(x, y, k) : 1.0);
                }
            }
        }
        std::vector<ImagePtr> out{toImage(colours, tile), toImage(denoised, tile)};
        for (const auto& d : detail) {
            out.push_back(toImage(d, tile));
        }
        out.push_back(toImage(cp, 8));
        return out;
    }
};

// The reference of every pixel, RGBA; the film curve only when `curve` is given.
inline std::vector<double> expected(const Inputs& in, const reference::Sliders& s,
                                    const double* curve, const bool read[7], bool pointsOn = true) {
    const int W = in.rgb.width, H = in.rgb.height;
    std::vector<double> out;
    const std::vector<reference::Point> none;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            reference::PixelIn p{};
            for (int k = 0; k < 3; ++k) {
                p.rgb[k] = in.rgb.at(x, y, k);
                p.D[k] = unitOf<PfRGB16>(in.denoised.at(x, y, k));
            }
            for (int k = 0; k < 7; ++k) {
                p.S[k] = unitOf<PfR16>(in.detail[size_t(k)].at(x, y, 0));
                p.read[k] = read[k];
            }
            p.X = x;
            p.Y = y;
            double rgb[3];
            reference::convert(s, pointsOn ? in.points : none, curve, W, H, p, rgb);
            out.insert(out.end(), {rgb[0], rgb[1], rgb[2], 1.0});
        }
    }
    return out;
}

// Sets the sliders of a case on a filter with the conversion's parameters.
inline void setSliders(Filter& f, const reference::Sliders& s) {
    const auto set = [&](const char* name, double v) { f.setParameter(String(name), float(v)); };
    set("globalBrightness", s.gb);
    set("hiBrightness", s.hib);
    set("medBrightness", s.medb);
    set("loBrightness", s.lob);
    set("adaptiveBrightness", s.ab);
    set("globalContrast", s.gc);
    set("adaptiveWP", s.wp);
    set("adaptiveBP", s.bp);
    set("softContrast", s.sc);
    set("globalStructure", s.gs);
    set("hiStructure", s.hs);
    set("medStructure", s.ms);
    set("loStructure", s.ls);
    set("fineStructure", s.fs);
    set("protectShadows", s.ps);
    set("protectHighlights", s.ph);
    set("colorFilterHue", s.hue);
    set("colorFilterStrength", s.cs);
    const char* sens[6] = {"sensR", "sensYe", "sensG", "sensCy", "sensB", "sensMg"};
    for (int i = 0; i < 6; ++i) {
        set(sens[i], s.sens[i]);
    }
    set("vigStrength", s.vigStrength);
    set("vigShape", s.vigShape);
    set("vigSize", s.vigSize);
    set("vignetteCenterX", s.vcx);
    set("vignetteCenterY", s.vcy);
    const char* sides[4] = {"Left", "Right", "Top", "Bottom"};
    for (int e = 0; e < 4; ++e) {
        set(("beStrength" + std::string(sides[e])).c_str(), s.beStrength[e]);
        set(("beSize" + std::string(sides[e])).c_str(), s.beSize[e]);
        set(("beTransition" + std::string(sides[e])).c_str(), s.beTransition[e]);
    }
    set("filmTypesSectionEnabled", s.film ? 1.0 : 0.0);
}

// The film curve table of a filter's current curve parameters.
inline std::vector<double> curveOf(const SharedFilter& filter) {
    using Preprocess = lumo::filtering::LevelsAndCurvesPreprocess;
    std::unique_ptr<lumo::filtering::FilterPreprocessData> made(
        Preprocess::computeSingle(filter->readLock()->dataSnapshot(), nullptr));
    const auto* data = dynamic_cast<const Preprocess::PreprocessData*>(made.get());
    return std::vector<double>(data->table, data->table + Preprocess::kTableSize);
}

struct Case {
    const char* name;
    reference::Sliders sliders;
    // Whether the case sets a film curve (three points and a gamma).
    bool curve = false;
    // Whether the case places control points.
    bool points = false;
};

inline reference::Sliders mainSliders() {
    reference::Sliders s;
    s.ab = 40, s.wp = 30, s.bp = 20, s.sc = 50, s.fs = -40, s.gs = 60, s.ps = 30, s.ph = 20;
    s.gc = 35;
    return s;
}

inline reference::Sliders negativeSliders() {
    reference::Sliders s;
    s.ab = -50, s.gc = -40, s.sc = -30, s.gs = -50, s.fs = 30, s.gb = 20;
    return s;
}

inline reference::Sliders zoneSliders() {
    reference::Sliders s;
    s.lob = -60, s.medb = 40, s.hib = 70, s.hs = 50, s.ms = -40, s.ls = 30, s.ps = 10, s.ph = 10;
    return s;
}

inline reference::Sliders colourSliders() {
    reference::Sliders s;
    s.hue = 200, s.cs = 120;
    const double sens[6] = {40, -20, 30, -50, 60, -10};
    std::copy(sens, sens + 6, s.sens);
    s.film = true;
    return s;
}

inline reference::Sliders finishingSliders() {
    reference::Sliders s;
    s.vigStrength = -70, s.vigShape = 3.6, s.vigSize = 70, s.vcx = 0.3, s.vcy = 0.6;
    const double strength[4] = {50, 0, 30, 80}, size[4] = {20, 0, 0, 40};
    const double transition[4] = {30, 0, 0, 100};
    std::copy(strength, strength + 4, s.beStrength);
    std::copy(size, size + 4, s.beSize);
    std::copy(transition, transition + 4, s.beTransition);
    return s;
}

inline reference::Sliders roundVignette() {
    reference::Sliders s;
    s.vigStrength = 60, s.vigShape = 2, s.vigSize = 100;
    return s;
}

inline reference::Sliders brightness(double v) {
    reference::Sliders s;
    s.gb = v;
    return s;
}

// Two activated points and one switched off, with every value they carry.
inline void placePoints(Inputs& in) {
    reference::Point a{
        5, 4, 0.8, 3, {0.5, -0.2, -0.1}, {0.3, 0.4, 0.45, 0.5}, {0.4, 0.2, -0.1, 0.6}};
    reference::Point b{
        30, 18, 0.5, 1.5, {0.7, 0.1, 0.0}, {-0.2, -0.3, 0.6, -0.1}, {0.1, 0.5, 0.3, 0}};
    reference::Point off{18, 10, 2, 1, {0.2, 0, 0}, {1, 1, 0.5, 1}, {1, 1, 1, 1}};
    in.setPoint(0, a);
    in.setPoint(1, off, 0.0f);
    in.setPoint(2, b);
}

inline void setCurve(Filter& f) {
    f.setParameter(String("numPoints"), 3.0f);
    f.setParameter(String("point2"), 0.4f, 0.55f);
    f.setParameter(String("gamma"), 0.2f);
}

// The cases the implementations are checked in, one per part of the conversion.
inline std::vector<Case> referenceCases() {
    return {
        {"defaults", reference::Sliders()},
        {"brightness 100", brightness(100)},
        {"brightness -100", brightness(-100)},
        {"adaptive, amplification, structure, contrast", mainSliders()},
        {"negative adaptive brightness and contrast", negativeSliders()},
        {"tonal zones", zoneSliders()},
        {"colour filter, sensitivities and film curve", colourSliders(), true},
        {"vignette and burn edges", finishingSliders()},
        {"round vignette over the whole image", roundVignette()},
        {"control points", mainSliders(), false, true},
    };
}

}  // namespace centraltest
}  // namespace vatra
}  // namespace lumo
