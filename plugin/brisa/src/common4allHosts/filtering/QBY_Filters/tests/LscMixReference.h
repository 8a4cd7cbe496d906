/*
 * Works out one output pixel from an input pixel and two lane values. Each lane on channel 1
 * becomes a log-scaled exponent on the pixel's luminance; brightness, protection and contrast then
 * act on that exponent or on the resulting tone. The new luminance is put back under the colour,
 * lanes on channels 2 to 4 change chroma, and saturation, total strength and boosts finish the
 * pixel. The order matters, because the later steps read what the earlier ones left in w. Nothing
 * is kept between calls.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

// The local-structure-contrast mix pixel in double precision with exact powers and logarithms,
// written from the steps of the mix, for the CPU and GPU kernels to be measured against.
namespace lumo {
namespace pluginfilter {
namespace mixref {

using Settings = std::map<std::string, double>;

inline double setting(const Settings& s, const char* name, double fallback) {
    const auto it = s.find(name);
    return it == s.end() ? fallback : it->second;
}

// The limits are about 1/255 and 254/255, so the logarithm stays finite and is never 0, which lets
// mixPixel divide by it.
inline double clampL(double x) {
    return std::min(std::max(x, 0.003921568), 0.99607843);
}

inline double clamp01(double x) {
    return std::min(std::max(x, 0.0), 1.0);
}

inline double powZero(double x, double y) {
    return x == 0.0 ? (y == 0.0 ? 1.0 : 0.0) : std::pow(x, y);
}

// Two triangles, each reaching zero about 0.293 from its centre, weigh low and hi; med takes the
// rest. The centres are 0.635 apart, so the triangles don't overlap and the three weights add up
// to 1. At v = 0.5 both are zero and med counts alone.
inline double bandWeight(double v, double hi, double med, double low) {
    const double o = std::max(0.0, 1.0 - 3.411 * std::fabs(0.8305 - v));
    const double m = std::max(0.0, 1.0 - 3.411 * std::fabs(0.1954 - v));
    return m * low + (1.0 - o - m) * med + hi * o;
}

// The scale is lopsided: 100 gives 3.5 but -100 gives -1.
inline double band(double percent) {
    return percent > 0.0 ? percent / 100.0 * 3.5 : percent / 100.0;
}

inline void toYcc(const double c[3], double y[3]) {
    y[0] = clamp01(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]);
    y[1] = clamp01(-0.169 * c[0] - 0.331 * c[1] + 0.5 * c[2] + 0.5);
    y[2] = clamp01(0.5 * c[0] - 0.419 * c[1] - 0.081 * c[2] + 0.5);
}

inline void fromYcc(const double y[3], double c[3]) {
    const double u = y[1] - 0.5;
    const double v = y[2] - 0.5;
    c[0] = clamp01(y[0] - 0.000927 * u + 1.402 * v);
    c[1] = clamp01(y[0] - 0.344 * u - 0.714 * v);
    c[2] = clamp01(y[0] + 1.772 * u + 0.00099 * v);
}

// The result of input pixel `o` with lane values `p[0]`, `p[1]` under the settings (parameter
// names to values; missing ones take the defaults).
inline void mixPixel(const Settings& s, const double o[3], const double p[2], double out[3]) {
    const double factor = setting(s, "strengthFactor", 100) / 100.0;
    const double strength[2] = {setting(s, "strength0", 0) / 100.0 * factor,
                                setting(s, "strength1", 0) / 100.0 * factor};
    const double bands[2][3] = {
        {band(setting(s, "strength0_hi", 0)), band(setting(s, "strength0_med", 0)),
         band(setting(s, "strength0_low", 0))},
        {band(setting(s, "strength1_hi", 0)), band(setting(s, "strength1_med", 0)),
         band(setting(s, "strength1_low", 0))}};
    const int mode[2] = {int(setting(s, "sinterStrucLscMode0", 1)),
                         int(setting(s, "sinterStrucLscMode1", 1))};
    const int channel[2] = {int(setting(s, "selectedChannel0", 1)),
                            int(setting(s, "selectedChannel1", 1))};
    const double pS = setting(s, "protectShadows", 0) / 100.0;
    const double pH = setting(s, "protectHighlights", 0) / 100.0;
    const double c = setting(s, "contrast", 0) / 100.0;
    const double h2 = c / 2.0;
    // Contrast 1 gives the exponent 8, 0 gives 1 (no change) and -1 gives 1/3. The second
    // exponent, pg, uses half the contrast and is the gentler curve that the protections blend
    // towards.
    const double cg = c > 0 ? std::exp2(3 * (0.25 * c + 0.75 * c * c)) : std::pow(3.0, c);
    const double pg = c > 0 ? std::exp2(3 * (0.25 * h2 + 0.75 * h2 * h2)) : std::pow(3.0, h2);

    const double lum = 0.299 * o[0] + 0.587 * o[1] + 0.114 * o[2];
    double d[2];
    for (int i = 0; i < 2; ++i) {
        const double* w = bands[i];
        // Mode 5 stretches the lane value around 0.5, by up to 1.2 below it and 1.4 above it at
        // full protection, and subtracts it from the luminance.
        if (mode[i] == 5) {
            const double q = p[i] < 0.5 ? 0.5 + (p[i] - 0.5) * (pS + 5) / 5
                                        : 0.5 + (p[i] - 0.5) * (pH + 2.5) / 2.5;
            d[i] = (lum - q) * bandWeight(q, w[0], w[1], w[2]);
        } else if (mode[i] == 4) {
            // A lane value of 0.5 is neutral in both branches; lum 0.8 with lane value 0.75 gives
            // 0.3 + 0.6 - 0.8 = 0.1.
            d[i] =
                lum > 0.5 ? (1 - lum) * 2 * p[i] + (lum - (1 - lum)) - lum : lum * 2 * p[i] - lum;
        } else if (mode[i] == 6 || mode[i] == 7) {
            // The factor 0.2857 is about 1/3.5 and cancels the gain of band(), so a slider at 100
            // weighs about 1.
            d[i] = (p[i] - lum) * bandWeight(lum, w[0], w[1], w[2]) * 0.2857;
        } else {
            d[i] = p[i] - lum;
        }
        d[i] *= strength[i];
    }
    const double L = std::log(clampL(lum));
    double e[2];
    double x[2];
    for (int i = 0; i < 2; ++i) {
        e[i] = 1.0;
        if (channel[i] == 1) {
            // The ratio of logarithms is the exponent that takes lum to lum + d. For lum 0.25 and
            // d 0.25 it is 0.5, stored as x = -0.5, and exp2(2 * x) gives 0.5 back. Adding x
            // values therefore multiplies exponents.
            const double r = std::log(clampL(lum + d[i])) / L;
            e[i] = std::isnan(r) ? 1.0 : std::min(std::max(r, 0.125), 8.0);
        }
        x[i] = std::log(e[i]) / std::log(4.0);
    }
    double Z = x[0] + x[1] - setting(s, "brightness", 0) / 100.0;
    const bool r0 = mode[0] == 5;
    const bool r1 = mode[1] == 5;
    if (!(r0 && r1)) {
        // The share of a mode 5 lane is set aside, so protection weakens only the other lane and
        // the brightness. With both lanes in mode 5 no protection is applied here.
        const double excluded = r0 ? x[0] : (r1 ? x[1] : 0.0);
        double pz = Z - excluded;
        // Darkening (pz > 0) is held back where the result t is below 0.5, brightening where it is
        // above. With t = 0.25 and pS = 1, k is 0.5 and half of pz remains.
        const double t = powZero(lum, std::exp2(2 * pz));
        const double k =
            pz > 0 ? std::max(0.0, 2 * (1 - t) - 1) * pS : std::max(0.0, 2 * t - 1) * pH;
        Z = pz * (1 - k) + excluded;
    }
    const double ev = powZero(lum, std::exp2(2 * Z));
    const bool upper = ev > 0.5;
    // The contrast curve is built from the nearer end of the range and mirrored for the upper
    // half, so 0.5 stays in place.
    const double base = std::max(upper ? 2 - 2 * ev : 2 * ev, 0.0001);
    double cc = std::pow(base, cg) / 2;
    double pc = std::pow(base, pg) / 2;
    if (upper) {
        cc = 1 - cc;
        pc = 1 - pc;
    }
    const double h =
        upper ? std::fabs(ev - 0.333) / 0.667 * pH : std::fabs(ev - 0.666) / 0.666 * pS;
    const double lumOut = cc * (1 - h) + pc * h;
    // The parabola is 0.275 at mid grey and 0.025 at black and white, so colour differences shrink
    // as the tone nears either end; the cap of 5 limits their growth when it moves away from one.
    double ratio = (0.275 - (lumOut - 0.5) * (lumOut - 0.5)) / (0.275 - (lum - 0.5) * (lum - 0.5));
    ratio = std::isnan(ratio) ? 5.0 : std::min(ratio, 5.0);
    double w[3];
    for (int k = 0; k < 3; ++k) {
        w[k] = clamp01((o[k] - lum) * ratio + lumOut);
    }
    bool chromaLane = false;
    for (int i = 0; i < 2; ++i) {
        if (channel[i] == 2 || channel[i] == 3) {
            double y[3];
            toYcc(w, y);
            double& v = y[channel[i] == 2 ? 1 : 2];
            v = strength[i] * p[i] + v * (1 - strength[i]);
            fromYcc(y, w);
            chromaLane = true;
        }
    }
    // The ramp is 0 at pure black or white and 0.99995 where it switches to 1. With a chroma lane
    // in use, saturation 0 then leaves such input pixels without colour.
    const auto away = [](double n) { return n < 1.0 / 3.0 ? 1 - std::exp(-30 * n) : 1.0; };
    const double az = away(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
    const double aw =
        away((1 - o[0]) * (1 - o[0]) + (1 - o[1]) * (1 - o[1]) + (1 - o[2]) * (1 - o[2]));
    const double mean = (w[0] + w[1] + w[2]) / 3;
    const double chroma =
        (std::fabs(w[0] - mean) + std::fabs(w[1] - mean) + std::fabs(w[2] - mean)) / 2;
    for (int i = 0; i < 2; ++i) {
        if (channel[i] == 4 && chroma > 0) {
            for (double& v : w) {
                // At strength 1 the factor is p / chroma, so a chroma of 0.2 with lane value 0.3
                // is scaled by 1.5 to 0.3. Greys are skipped, as they would divide by zero.
                v = mean + (v - mean) * (1 - strength[i] + p[i] / chroma * strength[i]);
            }
        }
    }
    const double m = 0.33333 * (w[0] + w[1] + w[2]);
    const double sat = setting(s, "saturation", 0) / 100.0 + 1 - (chromaLane ? 1 - az * aw : 0.0);
    const double ts = setting(s, "totalStrength", 100) / 100.0;
    const double bS = setting(s, "boostShadows", 0) / 400.0;
    const double bH = setting(s, "boostHighlights", 0) / 400.0;
    for (int k = 0; k < 3; ++k) {
        double v = m + (w[k] - m) * sat;
        v = v * ts + o[k] * (1 - ts);
        // The boosts squeeze the range after the total strength is mixed in, so they act even when
        // that is 0. At 100 each, black rises to 0.25 and white falls to 0.75.
        out[k] = clamp01(v * (1 - bH - bS) + bS);
    }
}

}  // namespace mixref
}  // namespace pluginfilter
}  // namespace lumo
