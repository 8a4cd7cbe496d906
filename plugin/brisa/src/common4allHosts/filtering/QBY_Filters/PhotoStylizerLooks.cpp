/*
 * Builds the tables of four colour looks and applies them to rows of pixels. buildLook first sets
 * the shared protection curve `tone` from the shadow and highlight settings, then lets one builder
 * fill the pre and post tables for the look and its variant. LookData::mapRow later sends each
 * channel through `tone` and a pre table, pulls it towards the pixel's grey, and reads the post
 * table there. The tables must therefore be complete before a row is mapped. Strengths and
 * Copper's warmth come from `kernel` per call, so they need no new tables.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

// Photo Stylizer's looks other than Varitone: Cool Ice, Cool Silver, Copper and Russet.

namespace lumo {
namespace pluginfilter {
namespace photostylizer {

namespace {

// The pre-tables of Cool Silver, Copper and Russet; `blueSlope` is the blue table's contrast.
void buildMutedPre(LookData& data, int32_t blueSlope) {
    data.pre[0].addArc(150);
    data.pre[0].clamp();
    data.pre[1].addArc(-150);
    data.pre[1].clamp();
    data.pre[2].setRamp(1024, blueSlope);
    // Red's second arc goes onto the table already clamped above; merging it with the first arc
    // would change the entries that the clamp had cut.
    data.pre[0].addArc(80);
    data.pre[2].clamp();
}

// Shared end of the Cool Silver, Copper and Russet post tables, called after the look's own arcs
// and offsets. The clamp comes before the smoothing, so the corners it cuts are rounded too.
void finishPost(IntLut& post, int32_t split) {
    post.addSplitArc(split, 1024);
    post.clamp();
    post.smooth(80);
}

void buildCoolIce(LookData& data, int32_t brightness) {
    constexpr int32_t kSlopes[3][2] = {{200, 250}, {200, 200}, {150, 180}};
    const int32_t b = brightness + 50;
    data.pre[0].addArc(-72);
    data.pre[1].addArc(-114);
    data.pre[1].addArc(90);
    for (int c = 0; c < 3; ++c) {
        IntLut& post = data.post[c];
        // The slope grows with brightness: variant 0 red has 200, so brightness 0 (b = 50) gives
        // 100 and brightness 50 (b = 100) gives the full 200. Blue takes 400 in every variant,
        // because kSlopes has columns for red and green alone.
        post.setRamp(300, (c < 2 ? kSlopes[data.variant][c] : 400) * b / 100);
        if (c == 2) {
            post.addSplitArc(300, 1024);
        }
        post.clamp();
        post.smooth(200);
        post.smooth(100);
    }
}

void buildCoolSilver(LookData& data) {
    constexpr int32_t kPost[3][3][2] = {{{-130, -115}, {80, -10}, {340, 120}},
                                        {{-150, -75}, {40, 20}, {180, 90}},
                                        {{-330, -115}, {-120, -10}, {40, 70}}};
    buildMutedPre(data, 80);
    for (int c = 0; c < 3; ++c) {
        // `variant` indexes the table unchecked, so it must be 0 to 2 here and in Cool Ice; Russet
        // has four variants.
        data.post[c].addArc(kPost[data.variant][c][0]);
        data.post[c].add(kPost[data.variant][c][1]);
        finishPost(data.post[c], 150);
    }
}

void buildCopper(LookData& data) {
    buildMutedPre(data, 50);
    data.post[2].addArc(-200);
    data.post[2].add(-100);
    for (IntLut& post : data.post) {
        finishPost(post, 250);
    }
}

void buildRusset(LookData& data) {
    constexpr int32_t kBumps[4][3] = {
        {-20, -90, -200}, {40, -120, -330}, {120, 0, 20}, {150, -300, -300}};
    buildMutedPre(data, 80);
    for (int c = 0; c < 3; ++c) {
        data.post[c].addArc(kBumps[data.variant][c]);
        finishPost(data.post[c], 250);
    }
}

}  // namespace

void buildLook(LookData& data, int32_t ps, int32_t ph, int32_t brightness) {
    if (data.look == CoolSilver) {
        // Cool Silver measures its protections from 20: with both at 20 the curve gets 100 and 0,
        // the values the other looks get with both at 0. Both at 30 gives the others 80 and 240.
        setProtectionCurve(data.tone, 100 - (ps - 20) / 8 - (ph - 20) / 8, 3 * (ps - 20) / 2);
    } else {
        setProtectionCurve(data.tone, 100 - ps / 3 - ph / 3, 8 * ps);
    }
    switch (data.look) {
        case CoolIce:
            buildCoolIce(data, brightness);
            break;
        case CoolSilver:
            buildCoolSilver(data);
            break;
        case Copper:
            buildCopper(data);
            break;
        // A look other than the three named above is built as Russet; mapRow falls back the same
        // way, so a new look needs a case in both.
        default:
            buildRusset(data);
            break;
    }
}

void LookData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    if (look == CoolIce) {
        for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
            const int32_t x[3] = {tone.at(p[0]), tone.at(p[1]), tone.at(p[2])};
            const int32_t m = (x[0] + x[1] + x[2]) / 3;
            for (int c = 0; c < 3; ++c) {
                const int32_t j = pre[c](m + (x[c] - m) * 15 / 100);
                // The weights 5 and 1 add up to the divisor, and three times the colour difference
                // is added on top. With x = 1200, 1000, 800 the mean is 1000, red reads its tables
                // from 1030, and if they returned 1030 the result would be (5150 + 600 + 1000) / 6
                // = 1125.
                p[c] = (5 * post[c](j) + 3 * (x[c] - m) + m) / 6;
            }
        }
        return;
    }
    constexpr int32_t kSilver[3] = {40, 50, 25};
    constexpr int32_t kRusset[4] = {25, 50, 40, 40};
    const int32_t s = look == CoolSilver ? kSilver[variant]
                      : look == Copper   ? kernel[kWarmthC] + 20
                                         : kRusset[variant];
    const int32_t k = look == CoolSilver ? kernel[kStrengthCS]
                      : look == Copper   ? kernel[kStrengthC]
                                         : kernel[kStrengthR];
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        // All three channels are read before the loop below overwrites `p`, so the grey `m` comes
        // from the unmodified pixel. Green counts twice in it.
        const int32_t y[3] = {pre[0](tone.at(p[0])), pre[1](tone.at(p[1])), pre[2](tone.at(p[2]))};
        const int32_t m = (y[0] + 2 * y[1] + y[2]) >> 2;
        for (int c = 0; c < 3; ++c) {
            const int32_t blend = (p[c] * (100 - k) + post[c](m + (y[c] - m) * s / 100) * k) / 100;
            // `k` is the percentage of the effect: pixel 1000 and table value 1400 at k = 25 give
            // 1100. Copper runs the blend through its post table once more, so its pixels still
            // pass that table when k is 0.
            p[c] = look == Copper ? post[c](blend) : blend;
        }
    }
}

}  // namespace photostylizer
}  // namespace pluginfilter
}  // namespace lumo
