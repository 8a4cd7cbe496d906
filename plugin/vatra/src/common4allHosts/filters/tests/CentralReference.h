/*
 * Computes the expected tone of one pixel, so that the filter implementations can be held against
 * it. The function convert scales the sliders and gathers brightness, vignette, edge, detail and
 * point terms in a log2 exposure J, where a lower J means a brighter pixel. It then raises the
 * luminance to the power 2^(2J) and passes the tone on through structure, contrast, the film curve
 * and the zone sliders before it mixes colour back in. That order is part of the result, since
 * each stage reads the tone left by the one before. The functions keep no state.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"

// The black-and-white conversion of one pixel in double precision, written from the rules
// themselves: the fast base-2 functions are the library's (they define the result), every
// other step is exact arithmetic.
namespace lumo {
namespace vatra {
namespace reference {

// Below -127 the result would be smaller than a normal float can hold, so it is taken as 0 without
// calling the fast function.
inline double fexp2(double y) {
    return y < -127.0 ? 0.0 : lumo::math::fastExp2(float(y));
}
// Zero is handled apart because it has no logarithm; 0 to the power 0 counts as 1. The base must
// not be negative.
inline double fpow(double x, double y) {
    if (x == 0.0) {
        return y == 0.0 ? 1.0 : 0.0;
    }
    return fexp2(double(lumo::math::fastLog2(float(x))) * y);
}
inline double fln(double x) {
    return double(lumo::math::fastLog2(float(x))) * 0.6931472;
}
// The factor is 1 / ln 2, so this is e^q built on the fast base-2 function. With a negative square
// as q it gives a bell that peaks at 1.
inline double gauss(double q) {
    return fexp2(q * 1.442695);
}
// The bounds are about 1/255 and 254/255. The lower one keeps the logarithm finite, and the upper
// one keeps it away from 0, which matters where it is a divisor.
inline double clampL(double v) {
    return std::min(std::max(v, 0.003921568), 0.99607843);
}
inline double clamp01(double v) {
    return v < 0.0 ? 0.0 : std::min(1.0, v);
}
inline double clampTo(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

// Chroma is centred on 0.5, so cb = cr = 0.5 gives three values equal to y. With y = 0.5 and cr =
// 0.6 red becomes 0.5 + 0.1402 = 0.6402.
inline void ycbcrToRgb(double y, double cb, double cr, double out[3]) {
    out[0] = clamp01(y - 0.000927 * (cb - 0.5) + 1.402 * (cr - 0.5));
    out[1] = clamp01(y - 0.344 * (cb - 0.5) - 0.714 * (cr - 0.5));
    out[2] = clamp01(y + 1.772 * (cb - 0.5) + 0.00099 * (cr - 0.5));
}

// The slider values of one case, in the filter's units.
struct Sliders {
    double gb = 0, hib = 0, medb = 0, lob = 0, ab = 0, gc = 0, wp = 0, bp = 0, sc = 0;
    double gs = 0, hs = 0, ms = 0, ls = 0, fs = 0, ps = 0, ph = 0;
    double hue = 0, cs = 0, sens[6] = {0, 0, 0, 0, 0, 0};
    double vigStrength = 0, vigShape = 2, vigSize = 50, vcx = 0.5, vcy = 0.5;
    // The four entries stand for the left, right, top and bottom edge, in that order.
    double beStrength[4] = {0, 0, 0, 0}, beSize[4] = {0, 0, 0, 0}, beTransition[4] = {0, 0, 0, 0};
    bool film = false;
};

// One row of the control-point parameter image, unpacked.
struct Point {
    // f is a position in the colour feature space. p0 holds brightness, contrast, the contrast's
    // pivot tone and structure; p1 holds white and black amplification, fine structure and the
    // share of colour to bring back.
    double x, y, scale, offset, f[3], p0[4], p1[4];
};

struct PixelIn {
    double rgb[3];
    double D[3];
    // S2 to S8; a source not read is marked in `read`.
    double S[7];
    bool read[7];
    int X, Y;
};

// Gives the exponent that takes K to K + t, so a positive t yields less than 1 and brightens. For
// K = 0.5 and t = 0.25 it is ln 0.75 / ln 0.5, about 0.415. With t = 0 it is 1, which makes an
// unused term neutral in a product.
inline double ratio(double K, double t) {
    const double r = fln(clampL(K + t)) / fln(clampL(K));
    return clampTo(r, 0.125, 8.0);
}

// The steps build on each other: the protected tone from the first two lines decides how much the
// next two strengthen s. A strength beyond 1 in either direction adds no further protection.
inline double structure(double L, double strength, double s, double PS, double PH) {
    const double w = std::fabs(strength) > 1.0 ? 0.2 : 0.2 * std::fabs(strength);
    L = L + w * clamp01(0.33 - L) * PS;
    L = L - w * clamp01(L - 0.67) * PH;
    s = s + PS * s * clamp01(0.33 - L);
    s = s + PH * s * clamp01(L - 0.67);
    return fpow(clampTo(L, 0.00002, 1.0), fexp2(2.0 * s));
}

// Two power curves form an S and meet at z = 0.5, where both give 0.5.
inline double edge(double z) {
    if (z < 0.5) {
        return z == 0.0 ? 0.0 : 0.5 * fpow(2.0 * z, 1.6);
    }
    const double w = (z - 0.5) / -0.501 + 1.0;
    return w == 0.0 ? 1.0 : 1.0 - 0.5 * fpow(w, 1.6);
}

// Full strength up to Z - B, none beyond Z + B, and a linear ramp between. Size 0 and transition 0
// still leave B = 0.04883, so a pixel right on the edge gets about 0.5.
inline double band(double t, double size, double transition) {
    const double Z = size * 0.01 * 0.342, T = transition * 0.01;
    const double B = (T * 0.04883 + 0.0464) * Z / 0.0757 + (T * 0.04883 + 0.04883);
    if (t > Z + B) {
        return 0.0;
    }
    return t < Z - B ? 1.0 : 1.0 - (t - (Z - B)) / (2.0 * B + 0.0001);
}

inline double vignette(const Sliders& s, int W, int H, int Xi, int Yi) {
    const double p = s.vigShape, z = s.vigSize * 0.01;
    const double cx = s.vcx * (W - 1), cy = s.vcy * (H - 1);
    const double tx = cx > (W - 1) * 0.5 ? cx : W - cx;
    const double ty = cy > (H - 1) * 0.5 ? cy : H - cy;
    double rx = tx, ry = ty;
    if (p < 3.25) {
        // v falls from 1 at shape 2 to 0 at 3.25. At 1 the shorter radius grows to the longer one
        // and the form is round; at 0 both keep their own length.
        const double v = (p - 2.0) / -1.25 + 1.0;
        if (tx > ty) {
            ry = (tx - ty) * v + ty;
        } else {
            rx = (ty - tx) * v + tx;
        }
    }
    // Dividing by this makes d equal 1 at the far corner, whatever the radii and shape.
    const double norm =
        std::pow(std::pow(tx / rx, p) + std::pow(ty / ry, p), 1.0 / p) / std::exp2(1.0 / p);
    const double ax = fpow(std::fabs(Xi - cx) / rx, p);
    const double ay = fpow(std::fabs(Yi - cy) / ry, p);
    const double d = fpow(ax + ay, 1.0 / p) / std::exp2(1.0 / p) / norm;
    // The falloff starts at 1 - z and reaches 1 at the far corner. The test for z > 0 avoids a
    // division by zero.
    const double v = d > 1.0 - z && z > 0.0 ? (d - (1.0 - z)) / z : 0.0;
    // Both branches give 0.684 at the knee and have the same slope there, so no ring shows. The
    // tail is subtracted in floats to get the single-precision value.
    const double knee = 0.684, tail = double(1.0f - 0.684f);
    double g;
    if (v < knee) {
        g = (v / knee) * (v / knee) * knee;
    } else {
        const double w = 1.0 - (v - knee) / tail;
        g = (1.0 - w * w) * tail + knee;
    }
    // The noise depends on the pixel position alone, so it does not vary with tiling. The hash
    // relies on unsigned 32-bit wrap-around and must not be moved to a signed or wider type.
    const uint32_t X = uint32_t(Xi), Y = uint32_t(Yi);
    const uint32_t r = (Y * 1025u) ^ ((Y * 1025u) >> 6);
    uint32_t h = (X + r) * 1025u;
    h ^= h >> 6;
    h *= 9u;
    h ^= h >> 11;
    const uint32_t qa = (h * 32769u) & 1023u;
    const uint32_t a = h * 3005212173u + 1013904223u;
    const uint32_t qb = a & 1023u, qc = (a * 1664525u + 863u) & 1023u;
    // Three values of at most 1023 sum to at most 3069, so n lies between -0.5 and 0.5.
    const double n = double(qa + qb + qc) / 3069.0 - 0.5;
    return (n * 0.013333 + g) * s.vigStrength * 0.02;
}

// Takes the short way round the circle: 350 and 10 degrees are 20 apart. Both angles must lie
// within 0 to 360.
inline double circular(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

inline double colorExposure(const double rgb[3], double J, const Sliders& s) {
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double sat = mx == 0.0 ? 0.0 : 1.0 - mn / mx;
    double H = 0.0;
    if (mx != mn) {
        // With two equal maxima a later branch overwrites an earlier one, but the hue agrees: for
        // pure yellow both give 60. Grey keeps hue 0, which does no harm because its saturation of
        // 0 cancels both terms below.
        if (r >= g && r >= b) {
            H = (g - b) * 60.0 / (mx - mn);
        }
        if (g >= r && g >= b) {
            H = (b - r) * 60.0 / (mx - mn) + 120.0;
        }
        if (b >= r && b >= g) {
            H = (r - g) * 60.0 / (mx - mn) + 240.0;
        }
        if (H < 0.0) {
            H += 360.0;
        }
    }
    double sens = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double dc = circular(H, 60.0 * i);
        // Each of the six hues acts as a bell around its angle and has dropped to about 0.05 at
        // its neighbour, 60 degrees away.
        sens += fexp2(dc * dc / -1236.0 * 1.442695) * s.sens[i] * 0.01;
    }
    double q = std::cos(circular(H, s.hue) * 0.017453292);
    if (q > 0.0) {
        q *= 0.845;
    }
    return J - 1.8 * mx * sat * sens - 2.0 * mx * sat * (q * s.cs * 0.01);
}

// The upper half mirrors the lower one, so 0.5 stays fixed for any exponent. Protection blends
// towards the gentler k2 and reaches full weight at black for PS and at white for PH.
inline double contrastCurve(double L, double k1, double k2, double PS, double PH) {
    const bool lower = L <= 0.5;
    const double h = std::max(lower ? 2.0 * L : 2.0 - 2.0 * L, 0.0001);
    const double c1 = lower ? 0.5 * fpow(h, k1) : 1.0 - 0.5 * fpow(h, k1);
    const double c2 = lower ? 0.5 * fpow(h, k2) : 1.0 - 0.5 * fpow(h, k2);
    const double w = lower ? std::fabs(L - 0.666) / 0.666 * PS : std::fabs(L - 0.333) / 0.667 * PH;
    return c1 * (1.0 - w) + c2 * w;
}

// The converted pixel: `out` gets red, green, blue.
inline void convert(const Sliders& s, const std::vector<Point>& points, const double* curve, int W,
                    int H, const PixelIn& in, double out[3]) {
    const auto neg = [](double v, double k) { return v < 0.0 ? v * k : v; };
    const double GB = s.gb * 0.01, AB = s.ab * 0.01;
    const double LB = s.lob < 0 ? s.lob / 166.0 : s.lob / 250.0, MB = s.medb / 250.0;
    const double HB = s.hib < 0 ? s.hib / 250.0 : s.hib / 166.0;
    const double GC = s.gc * 0.01;
    const double k1 = GC > 0 ? std::pow(8.0, 0.25 * GC + 0.75 * GC * GC) : std::pow(3.0, GC);
    const double k2 =
        GC > 0 ? std::pow(8.0, 0.125 * GC + 0.1875 * GC * GC) : std::pow(3.0, 0.5 * GC);
    const double WP = s.wp * 0.01, BP = s.bp * 0.01, SC = s.sc * 0.01;
    const double GS = neg(s.gs * 0.01, 0.333), HS = neg(s.hs * 0.01, 0.333);
    const double MS = neg(s.ms * 0.01, 0.333), LS = neg(s.ls * 0.01, 0.333);
    const double FS = s.fs < 0 ? s.fs * 0.0025 : s.fs * 0.01;
    const double PS = s.ps * 0.01, PH = s.ph * 0.01;
    // The sign of adaptive brightness picks the terms: positive values drive the highlight and
    // white terms, negative ones the shadow and black terms.
    const double hiGain = AB < 0 ? 0 : 0.666 * AB, loGain = AB > 0 ? 0 : -0.666 * AB;
    const double wpOff = AB < 0 ? 0 : 0.25 * AB, bpOff = AB > 0 ? 0 : -0.25 * AB;
    const double A2 = 0.2 * std::fabs(AB), S4 = 0.25 * SC;
    bool colourMix = s.cs != 0;
    for (double v : s.sens) {
        colourMix = colourMix || v != 0;
    }

    const double R = in.rgb[0], G = in.rgb[1], B = in.rgb[2];
    const double c = 0.299 * R + 0.587 * G + 0.114 * B;
    double rc[3];
    ycbcrToRgb(c, in.D[1], in.D[2], rc);
    const double hiC = std::max({rc[0], rc[1], rc[2]}) - c;
    const double loC = std::min({rc[0], rc[1], rc[2]}) - c;
    double sd[6];
    for (int k = 0; k < 6; ++k) {
        // An unread source gives a difference of 0, so its ratio below becomes 1.
        sd[k] = in.read[k] ? in.S[k] - c : 0.0;
    }
    const double S8 = in.read[6] ? in.S[6] : 0.0;
    // An overlay blend in which S8 = 0.5 leaves c unchanged in both halves.
    const double ov = c > 0.5 ? (1 - c) * 2 * S8 + (c - (1 - c)) : 2 * c * S8;

    // The tiny start value is half of the start value of total. Where the weights of all points
    // are negligible, the pivot therefore settles at 0.5 and the division stays defined.
    double P[4] = {0, 0, 0.0000005, 0}, Q[4] = {0, 0, 0, 0};
    if (!points.empty()) {
        const double f1 = 1.4691 * in.D[0] + 0.63115 * in.D[1] + 0.3348 * in.D[2];
        const double f2 = -0.6856 * in.D[1] - 4.2318 * in.D[2];
        const double f3 = -2.1159 * in.D[1] - 0.7152 * in.D[2];
        double total = 0.000001;
        for (const Point& p : points) {
            const double d = std::fabs(f3 - p.f[2]) * 160 + std::fabs(f2 - p.f[1]) * 160 +
                             std::fabs(f1 - p.f[0]) * 120 +
                             std::hypot(p.x - in.X, p.y - in.Y) * p.scale + p.offset;
            // The weight drops with the cube of the distance: at 2 it is 0.125, against 1 at a
            // distance of 1.
            const double w = 1.0 / (d * d * d);
            for (int k = 0; k < 4; ++k) {
                P[k] += w * p.p0[k];
                Q[k] += w * p.p1[k];
            }
            total += w;
        }
        for (int k = 0; k < 4; ++k) {
            P[k] /= total;
            Q[k] /= total;
        }
    }
    const double wp = clampTo(Q[0] + WP, 0, 2), bp = clampTo(Q[1] + BP, 0, 2);
    // The part common to white and black amplification goes to one source and the rest to two
    // others. With wp = 0.5 and bp = 0.2 and no offsets, m is 0.2, wpX 0.3 and bpX 0.
    const double m = std::min(wp, bp);
    const double wpX = clampTo(wpOff + wp - m, 0, 2), bpX = clampTo(bpOff + bp - m, 0, 2);
    const double St = P[3] + GS, Ft = Q[2] + FS;
    double d8 = 0.0;
    if (!points.empty()) {
        // Contrast bends the tone around the pivot v, which itself does not move. With P[1] = 0
        // the exponent is 1 and cc equals c.
        const double v = P[2], k = fexp2(2 * P[1]);
        const double cc =
            v > c ? v * fpow(std::max(0.00002, c / v), k)
                  : v + (1 - fpow(std::max(0.00002, 1 - (c - v) / (1 - v)), k)) * (1 - v);
        d8 = cc - c;
    }
    double J = -(0.2 * AB + GB) - P[0];
    if (s.vigStrength != 0) {
        J -= vignette(s, W, H, in.X, in.Y);
    }
    const bool edges = s.beStrength[0] || s.beStrength[1] || s.beStrength[2] || s.beStrength[3];
    if (edges) {
        const double t[4] = {double(in.X) / W, double(W - in.X) / W, double(in.Y) / H,
                             double(H - in.Y) / H};
        for (int e : {2, 3, 0, 1}) {
            J += 2 * edge(band(t[e], s.beSize[e], s.beTransition[e])) * s.beStrength[e] * 0.01;
        }
    }
    const double K = J > 0 ? (J * -0.1 + 1) * c : c;
    const double r9 = ratio(K, (ov - c) * SC);
    const double product = ratio(K, hiC * hiGain) * ratio(K, loC * loGain) * ratio(K, sd[0] * A2) *
                           ratio(K, sd[1] * m) * ratio(K, sd[2] * wpX) * ratio(K, sd[3] * bpX) *
                           ratio(K, sd[5] * (Ft + A2 + S4)) * ratio(K, d8) * (r9 * r9);
    // The divisor is 2 ln 2, which the doubling in the exponent below undoes: a product of 0.25
    // adds -1 to J and comes back as 2^-2 = 0.25.
    J += fln(product) / 1.3862942;
    if (colourMix) {
        double own[3];
        ycbcrToRgb(in.D[0], in.D[1], in.D[2], own);
        J = colorExposure(own, J, s);
    }
    // Darkening is held back in the shadows by PS and brightening in the highlights by PH, so the
    // sign of J picks the guard.
    J *= 1 - (J > 0 ? (1 - K) * PS : K * PH);
    const double e = clampTo(fexp2(2 * J), 0.0625, 16);
    const double floorK = e > 8 ? 0.01 : 0.00002;
    double L = fpow(std::max(K, floorK), e);
    L = structure(L, St, fln(ratio(K, sd[4] * St)) / 1.3862944, PS, PH);
    if (GC != 0) {
        L = contrastCurve(L, k1, k2, PS, PH);
    }
    if (s.film && curve) {
        if (L <= 0) {
            L = curve[0];
        } else if (L >= 1) {
            L = curve[255];
        } else {
            const double x = 255 * L, a = std::floor(x), b = std::ceil(x);
            // The case a == b has to stand apart: at a whole x, such as 102 for L = 0.4, both
            // weights would be 0 and so would the result.
            L = a == b ? curve[int(a)] : curve[int(a)] * (b - x) + (x - a) * curve[int(b)];
        }
    } else {
        L = clamp01(L);
    }
    if (LB != 0 || MB != 0 || HB != 0) {
        // The three zones all read this saved tone, so no slider shifts the range of another.
        const double Z = L;
        double dz = -(gauss(-12 * Z * Z) * LB) - gauss(-2.5 * (Z - 0.5) * (Z - 0.5)) * MB -
                    gauss(-12 * (Z - 1) * (Z - 1)) * HB;
        dz *= 1 - (dz > 0 ? (1 - Z) * PS : Z * PH);
        L = fpow(clampTo(Z, 0.00002, 1), fexp2(2 * dz));
    }
    if (HS != 0 || MS != 0 || LS != 0) {
        const double Z = L;
        const double sz = gauss(-12 * (Z - 1) * (Z - 1)) * HS +
                          gauss(-15 * (Z - 0.5) * (Z - 0.5)) * MS + gauss(-12 * Z * Z) * LS;
        const double r = clampTo(fln(clampL(sd[4] * sz + Z)) / fln(clampL(Z)), 0.125, 8);
        L = structure(Z, sz, fln(r) / 1.3862944, PS, PH);
    }
    // Shares up to 0.1 bring back no colour, and from 0.9 on the amount is full.
    const double a = Q[3] * 1.25 - 0.125;
    for (int k = 0; k < 3; ++k) {
        out[k] = L;
    }
    if (a > 0) {
        const double amount = std::min(a, 1.0);
        for (int k = 0; k < 3; ++k) {
            double relit;
            // Near white ln c approaches 0 and near black c does, and both are divisors in the
            // general case, so the two ends have formulas of their own.
            if (c > 0.999) {
                relit = in.rgb[k] * (L / c);
            } else if (c < 0.001) {
                relit = L;
            } else {
                const double v = std::max(in.rgb[k], 0.001);
                relit = clamp01(0.3 * fpow(L, fln(v) / fln(c)) + v * (0.7 * L / c));
            }
            out[k] = L * (1 - amount) + relit * amount;
        }
    }
}

}  // namespace reference
}  // namespace vatra
}  // namespace lumo
