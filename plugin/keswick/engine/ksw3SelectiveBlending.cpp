/*
 * Turns a selection into a float mask and uses that mask to mix or to display pixels. Both mask
 * initialisers reduce the selection to weighted points, with or without a position, and hand them
 * to one shared fill, which takes a weighted mean at each pixel. The mask is stored unlimited; the
 * blend and the two displays limit their own output to 0 .. 1 instead. Pixels are addressed by
 * image coordinates throughout, so tiles with different rectangles line up. No state is kept here
 * between calls, but the distance lookup table must have been set up before a mask is filled.
 */
#include "plugin/keswick/engine/ksw3SelectiveBlending.h"

#include <algorithm>

#include "plugin/keswick/engine/ksw3ControlPoints.h"
#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {
namespace {

// The chroma weight is 17/9 of the luma weight, about 1.89 times as large.
constexpr double kLumaWeight = 11796300.0, kChromaWeight = 22281900.0;

// NaN fails both comparisons and so becomes 0.
float unit(float v) {
    return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

// The mask over its rectangle from the entries' weights at each pixel's colour.
lbError fillMask(const lbTile* source, const ksw3_UIParams* ui, const ksw3_WeightedPoint* points,
                 lbTile* mask, float strength) {
    // The check comes before the table is fetched, since the weights below are read from that
    // table.
    ksw3_lookup_assertInitialized();
    const float* table = ksw3_lookup_getDistanceTable();
    const int count = ksw3_usablePointCount(ui->pointCount);
    float values[ksw3_maxPoints];
    for (int i = 0; i < count; ++i) {
        // Opacity is stored as slider / 200, so doubling it gives slider / 100: a slider at 50 is
        // stored as 0.25 and aims at a mask value of 0.5.
        values[i] = 2.0f * ui->points[i].opacity;
    }
    const WorkingPixels in(source);
    lbPixel out;
    keswick::lbPixelInitByTile(&out, mask);
    const lbRect& r = mask->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const unsigned char* s = in.at(x, y);
            const float luma = in.get(s, 0), cb = in.get(s, 1), cr = in.get(s, 2);
            // The global strength acts as a background entry of weight 4550 and value 2 x
            // strength, which also keeps the divisor above zero where no point has weight. With
            // strength 0.25 and one point of weight 4550 and value 1, the mask is (2275 + 4550) /
            // 9100 = 0.75. Without points it is 2 x strength everywhere, so 0.5 means full
            // sharpening.
            float sum = 9100.0f * strength, total = 4550.0f;
            for (int i = 0; i < count; ++i) {
                const float w =
                    ksw3_lookup_weight(table, ksw3_weightedDistance(points[i], x, y, luma, cb, cr,
                                                                    kLumaWeight, kChromaWeight));
                sum += w * values[i];
                total += w;
            }
            storeSample<float>(lbPixelAddressClamped(&out, x, y) + out.channel1Offset, sum / total);
        }
    }
    return LB_ERROR_NONE;
}

// Position and spatial factor are zero, which leaves colour as the only criterion; the
// control-point initialiser fills them in afterwards.
ksw3_WeightedPoint colourOnly(const ksw3_UISelectionPoint& p) {
    return {0.0f, 0.0f, 0.0f, p.colourY, p.colourCb, p.colourCr};
}

}  // namespace

lbError ksw3_createBlendingMask(const lbRect* rect, lbTile** out) {
    return keswick::lbCreateTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, out);
}

lbError ksw3_initializeBlendingMaskMatrix(const lbTile* source, const ksw3_UIParams* ui,
                                          lbTile* mask, float strength) {
    if (source->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    // A count of zero is accepted and gives an even mask from the strength alone.
    if (ui->selectionType != ksw3_selectColourRanges || ui->pointCount < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    ksw3_WeightedPoint points[ksw3_maxPoints];
    for (int i = 0; i < ksw3_usablePointCount(ui->pointCount); ++i) {
        points[i] = colourOnly(ui->points[i]);
    }
    return fillMask(source, ui, points, mask, strength);
}

lbError ksw3_initializeBlendingMaskVelm(const lbTile* source, int width, int height,
                                        const ksw3_UIParams* ui, lbTile* mask, float scale,
                                        float strength) {
    if (source->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (ui->pointCount < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    ksw3_WeightedPoint points[ksw3_maxPoints];
    for (int i = 0; i < ksw3_usablePointCount(ui->pointCount); ++i) {
        const ksw3_UISelectionPoint& p = ui->points[i];
        points[i] = colourOnly(p);
        // Points are stored in full-image pixels while the tile is in scaled ones: x = 400 at
        // scale 0.25 becomes 100.
        points[i].x = (float)p.x * scale;
        points[i].y = (float)p.y * scale;
        points[i].spatial = ksw3_spatialFactor(1.536e9f, p.size, width, height, scale);
    }
    return fillMask(source, ui, points, mask, strength);
}

lbError ksw3_performBlending(const lbTile* unsharpened, const lbTile* sharpened, const lbTile* mask,
                             lbTile* destination) {
    if (unsharpened->sampleType != LB_SAMPLE_FLOAT32 ||
        sharpened->sampleType != LB_SAMPLE_FLOAT32 ||
        destination->sampleType != LB_SAMPLE_FLOAT32 || mask->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const WorkingPixels o(unsharpened), f(sharpened), out(destination);
    lbPixel m;
    keswick::lbPixelInitByTile(&m, mask);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const float weight =
                loadSample<float>(lbPixelAddressClamped(&m, x, y) + m.channel1Offset);
            const unsigned char *po = o.at(x, y), *pf = f.at(x, y);
            float v[3];
            for (int c = 0; c < 3; ++c) {
                const float a = o.get(po, c);
                // With a = 0.4 and a sharpened value of 0.6, weight 0.5 gives 0.5, weight 0 gives
                // 0.4 back, and weight 2 extrapolates to 0.8.
                v[c] = unit((f.get(pf, c) - a) * weight + a);
            }
            // Each result depends only on the same pixel of the inputs, and it is written after
            // all three channels are read, so the destination may share a tile with an input.
            unsigned char* d = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                out.set(d, c, v[c]);
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_showMask(const lbTile* mask, lbTile* destination) {
    if (mask->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    lbPixel m;
    keswick::lbPixelInitByTile(&m, mask);
    const WorkingPixels out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            unsigned char* d = out.at(x, y);
            // Mask values above 1 show as plain white, so extrapolating areas cannot be told from
            // full ones. Chroma 0.5 is neutral and makes the picture grey.
            out.set(d, 0,
                    unit(loadSample<float>(lbPixelAddressClamped(&m, x, y) + m.channel1Offset)));
            out.set(d, 1, 0.5f);
            out.set(d, 2, 0.5f);
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_showOverlay(const lbTile* source, const lbTile* mask, lbTile* destination) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || mask->sampleType != LB_SAMPLE_FLOAT32 ||
        destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const WorkingPixels in(source), out(destination);
    lbPixel m;
    keswick::lbPixelInitByTile(&m, mask);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            // Luma falls by a quarter of the mask while Cb falls and Cr rises by half of it, which
            // pulls the colour to red. A mask of 1 turns mid-grey (0.5, 0.5, 0.5) into (0.25, 0,
            // 1).
            const float h =
                0.5f * loadSample<float>(lbPixelAddressClamped(&m, x, y) + m.channel1Offset);
            const unsigned char* s = in.at(x, y);
            const float luma = in.get(s, 0), cb = in.get(s, 1), cr = in.get(s, 2);
            unsigned char* d = out.at(x, y);
            out.set(d, 0, unit(luma - 0.5f * h));
            out.set(d, 1, unit(cb - h));
            out.set(d, 2, unit(cr + h));
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace keswick
