/*
 * Turns rows of RGB pixels into an adjusted luminance, written as grey or, where control points
 * ask for it, mixed with relit colour. CentralSettings::of derives the constants once per image,
 * and convertRow then works a row at a time from them, the control points, the denoised and detail
 * planes and an optional film table. Most adjustments add up in an exposure J, and the luminance
 * is raised to the power 4^J, so a positive J darkens and a negative one brightens. Structure,
 * contrast, film curve and the tonal zones follow in that order, each working on the result of the
 * one before.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralConversion.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filters/ClampedParameter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/YCbCr.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterData;

namespace {

// The fast arithmetic the conversion is defined with.
inline float exp2F(float y) {
    // Results below 2^-127 lie under the normal float range and are taken as 0. A NaN fails the
    // comparison and goes on to fastExp2.
    return y < -127.0f ? 0.0f : lumo::math::fastExp2(y);
}

// Zero is handled apart because it has no logarithm; 0 to a negative power gives 0 here, not
// infinity. x must not be negative.
inline float powF(float x, float y) {
    if (x == 0.0f) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return exp2F(lumo::math::fastLog2(x) * y);
}

// The factor is ln 2, which turns a base-2 logarithm into a natural one.
inline float lnF(float x) {
    return lumo::math::fastLog2(x) * 0.6931472f;
}

// Gives e^q, since 1.442695 is 1 / ln 2. Callers pass a negative multiple of a squared distance,
// which makes it a bell curve with peak 1.
inline float gauss(float q) {
    return exp2F(q * 1.442695f);
}

// Limits v to [1/255, 254/255]. The logarithm of the result is used as a divisor, so it must stay
// finite at black and away from 0 at white.
inline float clampL(float v) {
    return v < 0.003921568f ? 0.003921568f : (v > 0.99607843f ? 0.99607843f : v);
}

// The argument order of std::min matters: a NaN compares false and comes out as 1.
inline float clamp01(float v) {
    return v < 0.0f ? 0.0f : std::min(1.0f, v);
}

inline float clampTo(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Limits an exponent ratio to [1/8, 8]; a NaN passes.
inline float limitRatio(float r) {
    return r < 0.125f ? 0.125f : (r > 8.0f ? 8.0f : r);
}

// Relies on NaN being unequal to itself; a build that assumes there are no NaNs may fold this to
// false.
inline bool isNaN(float v) {
    return v != v;
}

// The structure curve shared by the global and the zone structure: lifts and lowers L by the
// protection, adjusts the exponent `s` the same way and raises L to 4^s.
float applyStructure(float L, float strength, float s, float PS, float PH) {
    // The shift is at most 0.2 * 0.33 * PS, or 0.066 at black with full protection. The later
    // lines use the L already shifted, so their order affects the result.
    const float w = std::fabs(strength) > 1.0f ? 0.2f : 0.2f * std::fabs(strength);
    L = L + w * clamp01(0.33f - L) * PS;
    L = L - w * clamp01(L - 0.67f) * PH;
    s = s + PS * s * clamp01(0.33f - L);
    s = s + PH * s * clamp01(L - 0.67f);
    // s = 0 gives the exponent 1 and leaves L alone; s = 0.5 gives 2, so 0.5 becomes 0.25. The
    // lower limit keeps the logarithm finite.
    return powF(clampTo(L, 0.00002f, 1.0f), exp2F(2.0f * s));
}

// The burn-edge curve of a band position z in [0, 1].
float edgeCurve(float z) {
    float b;
    if (z < 0.5f) {
        b = z == 0.0f ? 0.0f : 0.5f * powF(2.0f * z, 1.6f);
    } else {
        // Both halves meet at 0.5, where w is 1. Dividing by -0.501 instead of -0.5 leaves w at
        // about 0.002 for z = 1, just above zero.
        const float w = (z - 0.5f) / -0.501f + 1.0f;
        b = w == 0.0f ? 1.0f : 1.0f - 0.5f * powF(w, 1.6f);
    }
    if (isNaN(b)) {
        LUMO_FAIL("!isNaN(be_lut)");
    }
    return b;
}

// 1 at the image border, 0 beyond the band and a straight ramp between. With low 0.1, high 0.3 and
// width 0.2001, t = 0.2 gives about 0.5.
inline float bandPosition(float t, float low, float high, float width) {
    if (t > high) {
        return 0.0f;
    }
    return t < low ? 1.0f : 1.0f - (t - low) / width;
}

// The vignette's ease curve; 0.684 is the knee.
inline float easeCurve(float v) {
    // The two pieces meet at the knee with the same value, 0.684, and the same slope, 2, so no
    // edge shows. v = 0.342 gives 0.25 * 0.684 = 0.171, and v = 1 gives 1.
    constexpr float kKnee = 0.684f;
    constexpr float kTail = 1.0f - kKnee;
    if (v < kKnee) {
        const float q = v / kKnee;
        return q * q * kKnee;
    }
    const float w = 1.0f - (v - kKnee) / kTail;
    return (1.0f - w * w) * kTail + kKnee;
}

// The row's share of the hash, worked out once per row and passed to dither. Unsigned overflow
// wraps by definition, which the mixing relies on.
inline uint32_t rowHash(uint32_t y) {
    const uint32_t r = y * 1025u;
    return r ^ (r >> 6);
}

// A dither in [-0.5, 0.5] from the integer pixel position.
inline float dither(uint32_t x, uint32_t row) {
    uint32_t h = (x + row) * 1025u;
    h = h ^ (h >> 6);
    h = h * 9u;
    h = h ^ (h >> 11);
    const uint32_t qa = (h * 32769u) & 1023u;
    const uint32_t a = h * 3005212173u + 1013904223u;
    const uint32_t qb = a & 1023u;
    const uint32_t qc = (a * 1664525u + 863u) & 1023u;
    // Three values of 0 to 1023 add up to at most 3069. Their sum gathers around the middle, so
    // small offsets are more frequent than large ones. The same position gives the same dither
    // however the image is split into rows.
    return float(qa + qb + qc) / 3069.0f - 0.5f;
}

inline float signedScale(float v, float positive, float negative) {
    return v < 0.0f ? v * negative : v * positive;
}

}  // namespace

// The row must hold at least 19 floats. Columns 0 to 3 and 4 to 7 are the two parameter sets that
// weightControlPoints averages into P and Q.
ControlPointRecord ControlPointRecord::fromRow(const float* row) {
    ControlPointRecord r;
    r.x = row[12];
    r.y = row[13];
    r.scale = row[14];
    r.offset = row[15];
    std::copy(row + 16, row + 19, r.features);
    std::copy(row, row + 4, r.p0);
    std::copy(row + 4, row + 8, r.p1);
    r.activated = row[8] != 0.0f;
    return r;
}

CentralSettings CentralSettings::of(const FilterData& data, int width, int height) {
    CentralSettings s;
    const bool main = switchOn(data, "mainControlsEnabled");
    const bool colour = switchOn(data, "colorFilterSectionEnabled");
    const bool film = switchOn(data, "filmTypesSectionEnabled");
    const bool style = switchOn(data, "stylizingSectionEnabled");
    const auto m = [&](const char* name) { return sectionValue(data, name, main); };
    const auto st = [&](const char* name) { return sectionValue(data, name, style); };

    s.GB = m("globalBrightness") * 0.01f;
    s.AB = m("adaptiveBrightness") * 0.01f;
    const float lo = m("loBrightness");
    // The ranges mirror each other: shadows go further down (-100 gives -0.6, +100 gives 0.4) and
    // highlights further up.
    s.LB = lo < 0.0f ? lo / 166.0f : lo / 250.0f;
    s.MB = m("medBrightness") / 250.0f;
    const float hi = m("hiBrightness");
    s.HB = hi < 0.0f ? hi / 250.0f : hi / 166.0f;
    s.GC = m("globalContrast") * 0.01f;
    if (s.GC > 0.0f) {
        const float h = 0.5f * s.GC;
        // k1 is the full contrast exponent and k2 the milder one for protected tones, taken at
        // half the setting. GC = 1 gives 8 and about 1.9; GC = -1 gives 1/3 and about 0.58. Both
        // tend to 1 as GC nears 0.
        s.k1 = std::pow(8.0f, 0.25f * s.GC + 0.75f * s.GC * s.GC);
        s.k2 = std::pow(8.0f, 0.25f * h + 0.75f * h * h);
    } else {
        s.k1 = std::pow(3.0f, s.GC);
        s.k2 = std::pow(3.0f, 0.5f * s.GC);
    }
    s.WP = m("adaptiveWP") * 0.01f;
    s.BP = m("adaptiveBP") * 0.01f;
    s.SC = m("softContrast") * 0.01f;
    s.GS = signedScale(m("globalStructure") * 0.01f, 1.0f, 0.333f);
    s.HS = signedScale(m("hiStructure") * 0.01f, 1.0f, 0.333f);
    s.MS = signedScale(m("medStructure") * 0.01f, 1.0f, 0.333f);
    s.LS = signedScale(m("loStructure") * 0.01f, 1.0f, 0.333f);
    const float fine = m("fineStructure");
    s.FS = fine < 0.0f ? fine * 0.0025f : fine * 0.01f;
    s.PS = m("protectShadows") * 0.01f;
    s.PH = m("protectHighlights") * 0.01f;
    s.CH = sectionValue(data, "colorFilterHue", colour);
    s.CS = sectionValue(data, "colorFilterStrength", colour) * 0.01f;
    const char* const sensNames[6] = {"sensR", "sensYe", "sensG", "sensCy", "sensB", "sensMg"};
    for (int i = 0; i < 6; ++i) {
        s.sens[i] = sectionValue(data, sensNames[i], film) * 0.01f;
    }
    const float AB = s.AB;
    // Negated because a lower J brightens: AB = 1 and GB = 0.5 give -0.7, an exponent of about
    // 0.38.
    s.J0 = -(0.2f * AB + s.GB);
    // The sign of AB picks one side: a positive value drives hiGain and wpOff, a negative one
    // loGain and bpOff, and the other pair stays 0. Each levels off once AB passes 1 or -1.
    s.hiGain = AB < 0.0f ? 0.0f : (AB > 1.0f ? 0.666f : 0.666f * AB);
    s.loGain = AB > 0.0f ? 0.0f : (AB < -1.0f ? 0.666f : -0.666f * AB);
    s.wpOff = AB < 0.0f ? 0.0f : (AB > 1.0f ? 0.25f : 0.25f * AB);
    s.bpOff = AB > 0.0f ? 0.0f : (AB < -1.0f ? 0.25f : -0.25f * AB);
    s.A2 = 0.2f * std::fabs(AB);
    s.S4 = 0.25f * s.SC;
    // Lets convertRow skip the colour conversion and colorExposure when they could not change J.
    s.colourMix = s.CS != 0.0f;
    for (float v : s.sens) {
        s.colourMix = s.colourMix || v != 0.0f;
    }
    s.toneZones = s.LB != 0.0f || s.MB != 0.0f || s.HB != 0.0f;
    s.structureZones = s.HS != 0.0f || s.MS != 0.0f || s.LS != 0.0f;
    s.filmCurve = film;
    s.pointListEnabled = switchOn(data, "controlPointListEnabled");

    const float W = float(width), H = float(height);
    s.width = W;
    s.height = H;
    s.vs = st("vigStrength") * 0.02f;
    s.vignette = s.vs != 0.0f;
    s.vp = st("vigShape");
    s.vz = st("vigSize") * 0.01f;
    s.cx = st("vignetteCenterX") * float(width - 1);
    s.cy = st("vignetteCenterY") * float(height - 1);
    // The distance from the centre to the farther side, across and then down: with W = 101 and cx
    // = 25, tx is 76.
    const float tx = s.cx > float(width - 1) * 0.5f ? s.cx : W - s.cx;
    const float ty = s.cy > float(height - 1) * 0.5f ? s.cy : H - s.cy;
    if (s.vp < 3.25f) {
        // Shape 2 gives v = 1 and two equal radii, a circle; at 3.25 v reaches 0 and the radii
        // follow the frame. The two branches therefore join without a jump.
        const float v = (s.vp - 2.0f) / -1.25f + 1.0f;
        if (tx > ty) {
            s.rx = tx;
            s.ry = (tx - ty) * v + ty;
        } else {
            s.rx = (ty - tx) * v + tx;
            s.ry = ty;
        }
    } else {
        s.rx = tx;
        s.ry = ty;
    }
    s.invP = 1.0f / s.vp;
    s.twoInvP = std::exp2(s.invP);
    // The distance measure at the farthest corner. vignetteTerm divides by it so that this corner
    // comes out as 1 for any shape; with rx = tx and ry = ty it is already 1.
    s.cornerNorm =
        std::pow(std::pow(tx / s.rx, s.vp) + std::pow(ty / s.ry, s.vp), s.invP) / s.twoInvP;

    // This order fixes the indices: edgeTerm reads 0 and 1, rowTerms 2 and 3.
    const char* const sides[4] = {"Left", "Right", "Top", "Bottom"};
    for (int e = 0; e < 4; ++e) {
        const FilterData::String side(sides[e]);
        const auto edge = [&](const char* prefix) {
            const FilterData::String name = FilterData::String(prefix) + side;
            return sectionValue(data, name.c_str(), style);
        };
        s.beStrength[e] = edge("beStrength") * 0.01f;
        const float Z = edge("beSize") * 0.01f * 0.342f;
        const float T = edge("beTransition") * 0.01f;
        // B is half the band's width and grows with size and transition. Size 100 with transition
        // 0 gives Z = 0.342 and B of about 0.258, a band from 0.084 to 0.600. beLow can be
        // negative, and then the full effect is not reached even at the border.
        const float B = (T * 0.04883f + 0.0464f) * Z / 0.0757f + (T * 0.04883f + 0.04883f);
        s.beLow[e] = Z - B;
        s.beHigh[e] = Z + B;
        // The small addition keeps the divisor in bandPosition above zero.
        s.beWidth[e] = 2.0f * B + 0.0001f;
        s.burnEdges = s.burnEdges || s.beStrength[e] != 0.0f;
    }
    return s;
}

// Averages the points' parameters, weighted by how close the pixel is in colour and position. P
// and Q are added to, not cleared, so the caller's starting values take part in the average.
void weightControlPoints(const ControlPointRecord* records, int count, const float D[3], float P[4],
                         float Q[4], float X, float Y) {
    const float f1 = 1.4691f * D[0] + 0.63115f * D[1] + 0.3348f * D[2];
    const float f2 = 0.0f * D[0] - 0.6856f * D[1] - 4.2318f * D[2];
    const float f3 = 0.0f * D[0] - 2.1159f * D[1] - 0.7152f * D[2];
    // Starts just above zero so that the division holds with no points, and so that far points
    // fade towards the caller's starting values.
    float total = 0.000001f;
    for (int i = 0; i < count; ++i) {
        const ControlPointRecord& r = records[i];
        const float dx = r.x - X;
        const float dy = r.y - Y;
        const float d =
            ((std::fabs(f3 - r.features[2]) * 160.0f +
              (std::fabs(f2 - r.features[1]) * 160.0f + std::fabs(f1 - r.features[0]) * 120.0f)) +
             std::sqrt(dx * dx + dy * dy) * r.scale) +
            r.offset;
        // The cube makes near points dominate: twice the distance gives an eighth of the weight. d
        // must not be 0, which would make the weight infinite and the averages NaN; r.offset is
        // the part that can guarantee this.
        const float weight = 1.0f / (d * d * d);
        for (int k = 0; k < 4; ++k) {
            P[k] += weight * r.p0[k];
            Q[k] += weight * r.p1[k];
        }
        total += weight;
    }
    for (int k = 0; k < 4; ++k) {
        P[k] /= total;
        Q[k] /= total;
    }
}

// Lowers J, and so brightens, by hue, in proportion to saturation and the largest channel. Greys
// have saturation 0 and come back unchanged.
float colorExposure(float r, float g, float b, float J, float hue, float strength,
                    const float sens[6]) {
    const float mx = std::max(std::max(r, g), b);
    const float mn = std::min(std::min(r, g), b);
    const float sat = mx == 0.0f ? 0.0f : 1.0f - mn / mx;
    float H = 0.0f;
    if (mx != mn) {
        // When two channels tie, a later branch overwrites an earlier one with the same hue: for r
        // = g the first gives 60 and the second -60 + 120 = 60. For r = b, -60 is replaced by its
        // equal, 300.
        if (r >= g && r >= b) {
            H = (g - b) * 60.0f / (mx - mn);
        }
        if (g >= r && g >= b) {
            H = (b - r) * 60.0f / (mx - mn) + 120.0f;
        }
        if (b >= r && b >= g) {
            H = (r - g) * 60.0f / (mx - mn) + 240.0f;
        }
        if (H < 0.0f) {
            H += 360.0f;
        }
    }
    // The shorter way round the colour wheel: 350 and 10 are 20 degrees apart. Both angles must
    // lie within 0 to 360.
    const auto circular = [](float a, float c) {
        const float d = std::fabs(a - c);
        return std::min(d, 360.0f - d);
    };
    float total = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const float dc = circular(H, 60.0f * float(i));
        // Each sensitivity is centred on a multiple of 60 degrees, from red round to magenta. At
        // 30 degrees away its weight is about 0.48, at the next centre about 0.05.
        total += exp2F(dc * dc / -1236.0f * 1.442695f) * sens[i];
    }
    // The cosine is 1 at the filter's hue and -1 opposite it. With a positive strength, matching
    // colours brighten and opposite ones darken; the brightening side is held to 0.845.
    float q = std::cos(circular(H, hue) * 0.017453292f);
    if (q > 0.0f) {
        q *= 0.845f;
    }
    return J - (1.8f * mx) * sat * total - (2.0f * mx) * sat * (q * strength);
}

float globalContrastCurve(float L, float k1, float k2, float PS, float PH) {
    const bool lower = L <= 0.5f;
    // Both halves use the distance from their own end, doubled, so 0.5 stays fixed and the curve
    // is symmetric: with k1 = 2, 0.25 becomes 0.125 and 0.75 becomes 0.875. The lower limit also
    // covers an L above 1.
    const float h = std::max(lower ? 2.0f * L : 2.0f - 2.0f * L, 0.0001f);
    const float p1 = 0.5f * powF(h, k1);
    const float c1 = lower ? p1 : 1.0f - p1;
    if (isNaN(c1)) {
        LUMO_FAIL("!isNaN(L_)");
    }
    const float p2 = 0.5f * powF(h, k2);
    const float c2 = lower ? p2 : 1.0f - p2;
    if (isNaN(c2)) {
        LUMO_FAIL("!isNaN(L_protected)");
    }
    // The milder curve's share is the whole of PS at black or PH at white, and about a quarter of
    // it at the middle.
    const float weight =
        lower ? std::fabs(L - 0.666f) / 0.666f * PS : std::fabs(L - 0.333f) / 0.667f * PH;
    return c1 * (1.0f - weight) + c2 * weight;
}

void relightColor(const float rgb[3], float c, float L, float out[3]) {
    // ln c is close to 0 here and would blow up the quotient below, so the channels are simply
    // scaled.
    if (c > 0.999f) {
        for (int k = 0; k < 3; ++k) {
            out[k] = rgb[k] * (L / c);
        }
        return;
    }
    if (c < 0.001f) {
        out[0] = out[1] = out[2] = L;
        return;
    }
    const float lnC = lnF(c);
    for (int k = 0; k < 3; ++k) {
        const float v = rgb[k] < 0.001f ? 0.001f : rgb[k];
        // Keeps each channel's logarithm in proportion to that of the luminance. A channel equal
        // to c lands exactly on L. With c = 0.5, v = 0.25 and L = 0.25, the quotient is 2, pv is
        // 0.0625 and the mix gives about 0.106.
        const float pv = powF(L, lnF(v) / lnC);
        out[k] = clamp01(0.3f * pv + v * (0.7f * L / c));
    }
}

namespace {

// The row terms of the vignette and the burn edges.
struct RowTerms {
    float ay = 0.0f;
    uint32_t hash = 0;
    float edgeTop = 0.0f;
    float edgeBottom = 0.0f;
};

// Computes what depends on y alone once per row; terms of a switched-off effect stay 0.
RowTerms rowTerms(const CentralSettings& s, int y) {
    RowTerms t;
    const float Y = float(y);
    if (s.vignette) {
        t.ay = powF(std::fabs(Y - s.cy) / s.ry, s.vp);
        t.hash = rowHash(uint32_t(y));
    }
    if (s.burnEdges) {
        const float top = bandPosition(Y / s.height, s.beLow[2], s.beHigh[2], s.beWidth[2]);
        const float bottom =
            bandPosition((s.height - Y) / s.height, s.beLow[3], s.beHigh[3], s.beWidth[3]);
        t.edgeTop = 2.0f * edgeCurve(top) * s.beStrength[2];
        t.edgeBottom = 2.0f * edgeCurve(bottom) * s.beStrength[3];
    }
    return t;
}

float vignetteTerm(const CentralSettings& s, const RowTerms& t, int x) {
    const float ax = powF(std::fabs(float(x) - s.cx) / s.rx, s.vp);
    // Joins the column's and the row's share into one distance, which reaches 1 at the farthest
    // corner after the division by cornerNorm.
    float d = powF(ax + t.ay, s.invP) / s.twoInvP;
    if (isNaN(d)) {
        LUMO_FAIL("!isNaN(p_norm_rescaled)");
    }
    d = d / s.cornerNorm;
    const float inner = 1.0f - s.vz;
    // A size of 0 leaves nothing to ease into, even where rounding puts d past the corner.
    const float v = d > inner && s.vz > 0.0f ? (d - inner) / s.vz : 0.0f;
    // The dither is at most about 0.0067 either way and breaks up steps in the smooth gradient.
    // The caller subtracts the term, so a negative strength darkens.
    return (dither(uint32_t(x), t.hash) * 0.013333f + easeCurve(v)) * s.vs;
}

float edgeTerm(const CentralSettings& s, const RowTerms& t, int x) {
    const float X = float(x);
    const float left = bandPosition(X / s.width, s.beLow[0], s.beHigh[0], s.beWidth[0]);
    const float right =
        bandPosition((s.width - X) / s.width, s.beLow[1], s.beHigh[1], s.beWidth[1]);
    // The four sides add up, so corners get both of their edges. The caller adds the sum to J, so
    // a positive strength darkens.
    return t.edgeTop + t.edgeBottom + 2.0f * edgeCurve(left) * s.beStrength[0] +
           2.0f * edgeCurve(right) * s.beStrength[1];
}

inline float filmCurve(const float* table, float L) {
    if (L <= 0.0f) {
        return table[0];
    }
    if (L >= 1.0f) {
        return table[255];
    }
    const float x = 255.0f * L;
    const float a = std::floor(x);
    const float b = std::ceil(x);
    const int ia = int(a);
    // A whole x would make both weights below 0 and return 0 instead of the table's value.
    if (a == b) {
        return table[ia];
    }
    return table[ia] * (b - x) + (x - a) * table[int(b)];
}

inline float sample16(const uint16_t* row, int i) {
    return row ? float(row[i]) / 65535.0f : 0.0f;
}

}  // namespace

void convertRow(const CentralSettings& s, const ControlPointRecord* points, int pointCount,
                const float* curve, const CentralRow& row, float* out) {
    const bool pointsOn = s.pointListEnabled && pointCount > 0;
    const RowTerms terms = rowTerms(s, row.y);
    const float Y = float(row.y);
    for (int i = 0; i < row.count; ++i) {
        const float* in = row.rgb + 3 * i;
        const float R = in[0], G = in[1], B = in[2];
        const int x = row.x + i;
        const float X = float(x);
        const float D[3] = {sample16(row.denoised, 3 * i), sample16(row.denoised, 3 * i + 1),
                            sample16(row.denoised, 3 * i + 2)};

        const float c = 0.299f * R + 0.587f * G + 0.114f * B;
        float chroma[3];
        // The pixel's own luminance with the denoised colour: hiC and loC then measure how far the
        // strongest and weakest channels stand from c.
        const float withLuminance[3] = {c, D[1], D[2]};
        lumo::sorrel::ycbcrToRgb(withLuminance, chroma);
        const float hiC = std::max(std::max(chroma[0], chroma[1]), chroma[2]) - c;
        const float loC = std::min(std::min(chroma[0], chroma[1]), chroma[2]) - c;
        float sd[6];
        for (int k = 0; k < 6; ++k) {
            // An absent plane must count as no difference; sampling it would give 0 - c and
            // darken.
            sd[k] = row.detail[k] ? sample16(row.detail[k], i) - c : 0.0f;
        }
        const float S8 = sample16(row.detail[6], i);
        // An overlay blend of S8 on c. S8 = 0.5 returns c itself in both halves.
        const float ov = c > 0.5f ? (1.0f - c) * 2.0f * S8 + (c - (1.0f - c)) : (c + c) * S8;

        // P[2] is the contrast pivot. Its start value divided by the starting total of 0.000001 is
        // 0.5, so far from all points the pivot settles at mid grey.
        float P[4] = {0.0f, 0.0f, 0.0000005f, 0.0f};
        float Q[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (pointsOn) {
            weightControlPoints(points, pointCount, D, P, Q, X, Y);
        }
        const float wp = clampTo(Q[0] + s.WP, 0.0f, 2.0f);
        const float bp = clampTo(Q[1] + s.BP, 0.0f, 2.0f);
        // The amount both adjustments share drives one detail plane, and the surplus of either
        // side drives its own: wp = 0.6 and bp = 0.4 give m = 0.4, with 0.2 left for white.
        const float m = std::min(wp, bp);
        const float wpX = clampTo(s.wpOff + (wp - m), 0.0f, 2.0f);
        const float bpX = clampTo(s.bpOff + (bp - m), 0.0f, 2.0f);
        const float St = P[3] + s.GS;
        const float Ft = Q[2] + s.FS;

        float d8 = 0.0f;
        if (pointsOn) {
            const float v = P[2];
            // Contrast around the pivot v with the exponent 4^P[1]. P[1] = 0 gives the exponent 1,
            // so cc equals c and d8 is 0.
            const float k = exp2F(2.0f * P[1]);
            float cc;
            if (v > c) {
                cc = v * powF(std::max(0.00002f, c / v), k);
            } else {
                // A pivot of 1 leaves no room above it: the pixel stays at the pivot.
                const float room = 1.0f - v;
                const float t = room > 0.0f ? std::max(0.00002f, 1.0f - (c - v) / room) : 1.0f;
                cc = v + (1.0f - powF(t, k)) * room;
            }
            if (isNaN(cc)) {
                LUMO_FAIL("!isNaN(cp_contrast)");
            }
            d8 = cc - c;
        }

        float J = s.J0 - P[0];
        if (s.vignette) {
            J = J - vignetteTerm(s, terms, x);
        }
        if (s.burnEdges) {
            J = J + edgeTerm(s, terms, x);
        }
        const float K = J > 0.0f ? (J * -0.1f + 1.0f) * c : c;
        const float lnK = lnF(clampL(K));
        // The exponent that takes K to K + t, so that an added detail becomes a factor on the
        // exponent: K = 0.5 and t = 0.1 give about 0.74.
        const auto ratio = [&](float t) { return limitRatio(lnF(clampL(K + t)) / lnK); };
        const float r1 = ratio(hiC * s.hiGain);
        const float r2 = ratio(loC * s.loGain);
        const float r3 = ratio(sd[0] * s.A2);
        const float r4 = ratio(sd[1] * m);
        const float r5 = ratio(sd[2] * wpX);
        const float r6 = ratio(sd[3] * bpX);
        const float rS = ratio(sd[4] * St);
        const float r7 = ratio(sd[5] * ((Ft + s.A2) + s.S4));
        const float r8 = ratio(d8);
        const float r9 = ratio((ov - c) * s.SC);
        // Dividing by ln 4 turns the product of exponents into J's units. r9 counts twice; rS is
        // left out, as applyStructure uses it below.
        J = J + lnF(r1 * r2 * r3 * r4 * r5 * r6 * r7 * r8 * (r9 * r9)) / 1.3862942f;

        if (s.colourMix) {
            float own[3];
            lumo::sorrel::ycbcrToRgb(D, own);
            J = colorExposure(own[0], own[1], own[2], J, s.CH, s.CS, s.sens);
        }

        // Shadow protection weakens darkening, highlight protection weakens brightening: K = 0.2
        // with PS = 1 leaves a fifth of a positive J.
        const float pf = J > 0.0f ? (1.0f - K) * s.PS : K * s.PH;
        J = J * (1.0f - pf);
        const float e = clampTo(exp2F(2.0f * J), 0.0625f, 16.0f);
        // The floors keep the power above the cut-off in exp2F: 0.00002^8 is about 2^-125 and
        // 0.01^16 about 2^-106. The smaller floor with an exponent of 16 would fall to 0.
        const float floorK = e > 8.0f ? 0.01f : 0.00002f;
        float L = powF(K < floorK ? floorK : K, e);
        if (isNaN(L)) {
            LUMO_FAIL("!isNaN(L)");
        }
        L = applyStructure(L, St, lnF(rS) / 1.3862944f, s.PS, s.PH);
        if (isNaN(L)) {
            LUMO_FAIL("!isNaN(L)");
        }
        if (s.GC != 0.0f) {
            L = globalContrastCurve(L, s.k1, s.k2, s.PS, s.PH);
        }
        if (isNaN(L)) {
            LUMO_FAIL("!isNaN(L)");
            // Reported; black is the one safe value past this point (no table index exists).
            L = 0.0f;
        }
        if (s.filmCurve && curve) {
            L = filmCurve(curve, L);
        } else {
            L = clamp01(L);
        }
        if (s.toneZones) {
            const float Z = L;
            // The weights peak at black, middle and white. At Z = 0.5 the middle counts 1 and the
            // other two about 0.05 each.
            const float wL = gauss(Z * Z * -12.0f);
            const float wM = gauss((Z - 0.5f) * (Z - 0.5f) * -2.5f);
            const float wH = gauss((Z - 1.0f) * (Z - 1.0f) * -12.0f);
            // Negated so that positive settings brighten, as with J.
            float dz = -(wL * s.LB) - wM * s.MB - wH * s.HB;
            const float pz = dz > 0.0f ? (1.0f - Z) * s.PS : Z * s.PH;
            dz = dz * (1.0f - pz);
            L = powF(clampTo(Z, 0.00002f, 1.0f), exp2F(2.0f * dz));
            if (isNaN(L)) {
                LUMO_FAIL("!isNaN(L)");
            }
        }
        if (s.structureZones) {
            const float Z = L;
            const float wL = gauss(Z * Z * -12.0f);
            const float wM = gauss((Z - 0.5f) * (Z - 0.5f) * -15.0f);
            const float wH = gauss((Z - 1.0f) * (Z - 1.0f) * -12.0f);
            const float sz = wH * s.HS + (wM * s.MS + wL * s.LS);
            // Measured against Z, not K, because the steps before have already moved the
            // luminance.
            const float r = limitRatio(lnF(clampL(sd[4] * sz + Z)) / lnF(clampL(Z)));
            L = applyStructure(Z, sz, lnF(r) / 1.3862944f, s.PS, s.PH);
            if (isNaN(L)) {
                LUMO_FAIL("!isNaN(L)");
            }
        }

        float* o = out + 4 * i;
        // Q[3] up to 0.1 gives pure grey and from 0.9 full colour; 0.5 gives 0.5. Without control
        // points Q[3] is 0, so the pixel stays grey.
        const float a = Q[3] * 1.25f - 0.125f;
        // A NaN amount (from a NaN in the parameter image) keeps the grey.
        if (!(a > 0.0f)) {
            o[0] = o[1] = o[2] = L;
        } else {
            const float amount = std::min(a, 1.0f);
            float relit[3];
            relightColor(in, c, L, relit);
            for (int k = 0; k < 3; ++k) {
                o[k] = L * (1.0f - amount) + relit[k] * amount;
            }
            if (isNaN(o[0])) {
                LUMO_FAIL("!isNaN(adjustedColor[0])");
            }
            if (isNaN(o[1])) {
                LUMO_FAIL("!isNaN(adjustedColor[1])");
            }
            if (isNaN(o[2])) {
                LUMO_FAIL("!isNaN(adjustedColor[2])");
            }
        }
        o[3] = 1.0f;
    }
}

}  // namespace vatra
}  // namespace lumo
