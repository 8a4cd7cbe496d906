/*
 * Turns the slider values into numbers that the pixel passes can use directly. While lscReady is
 * false, calls with an image drive the whole-image pre-pass; parameters are read only in a call
 * flagged as both first and last pass. There the mutes come first, since the point records and the
 * global matrix depend on them, then the globals, the points, the curve and the matrix.
 * BuildGlobalMatrix overwrites global members it reads, so each run needs a fresh ReadGlobals.
 */
#include <cmath>

#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The pre-filter call that reads every parameter of the filter and rebuilds the
// per-point records, the global contrast curve, the global matrix and the
// levels-and-curves tables from them.

using tolvar::ExpandChannel;
using tolvar::ExpandSaturation;
using tolvar::IndexedName;

namespace {

// PreFilter pairs these by index with its flags array, so the order must match. A value of 1
// switches the slider on; another value or a failed read leaves it neutral.
const char* const kMutes[6] = {"MuteHue",  "MuteRed",    "MuteGreen",
                               "MuteBlue", "MuteWarmth", "MuteShadow"};

// Saturation pulls every matrix element towards 350, about a third of 1024; S = 0
// leaves a grey matrix.
void Saturate(float* m, float S) {
    // 350 is the fixed point and S = 100 changes nothing; with S = 200 an element of 1024 becomes
    // 674 * 2 + 350 = 1698.
    for (int i = 0; i < 9; ++i) {
        m[i] = (m[i] - 350) * S / 100 + 350;
    }
}

// The clamp to a quarter of the int32_t range leaves room for the sum of three samples and the
// differences taken in ReadControlPoints. 1.0 becomes 65536.
int32_t Sample16(double c) {
    return tolvar::TruncClamped(c * 65536, INT32_MIN / 4, INT32_MAX / 4);
}

}  // namespace

int32_t zuzTolvar::PreFilter(ZUZ_CALL_PREFILTER* call) {
    if (call->reset != 0) {
        ResetFilter();
    }
    if (!prefilterReady || call->skip != 0) {
        return 0;
    }
    if (!lscReady && call->image != nullptr) {
        if ((call->flags & zuzPassFirst) != 0) {
            LscPreFilterFirst(call);
        }
        LscPreFilterAll(call);
        if ((call->flags & zuzPassLast) != 0) {
            LscPreFilterLast(call);
            call->flags |= zuzPassWholeImageDone;
            return 0;
        }
    }
    if ((call->flags & (zuzPassFirst | zuzPassLast)) != (zuzPassFirst | zuzPassLast)) {
        return 0;
    }
    CreateLevelsAndCurvesLut();
    int32_t n = 0;
    const int32_t status = GetControlPointCount(&n);
    if (status != 0) {
        return status;
    }
    // ReadControlPoints indexes both arrays up to n unchecked, so they are sized first. With an
    // unchanged count the old records stay, and an active point skipped there keeps its previous
    // values.
    if (n != handleParamsCount) {
        handleParams.assign(n, handle_params{});
        handleColors.assign(n, lumoColor{});
        handleParamsCount = n;
    }
    inkingRequested = 0;
    bool* flags[6] = {&applyHue, &applyRed, &applyGreen, &applyBlue, &applyWarmth, &applyShadow};
    for (int i = 0; i < 6; ++i) {
        int32_t v = 0;
        *flags[i] = hostInterface().getIntParameter(kMutes[i], &v) == 0 && v == 1;
    }
    ReadGlobals();
    // A failed handle read does not stop the global tables from being built; its status is
    // returned afterwards.
    const int32_t result = ReadControlPoints(call, n);
    BuildContrastCurve();
    BuildGlobalMatrix();
    return result;
}

void zuzTolvar::ReadGlobals() {
    struct Global {
        const char* name;
        float* member;
    };
    const Global globals[10] = {
        {"GlobalBrightness", &globalBrightness}, {"GlobalContrast", &globalContrast},
        {"GlobalSaturation", &globalSaturation}, {"GlobalRed", &globalRed},
        {"GlobalGreen", &globalGreen},           {"GlobalBlue", &globalBlue},
        {"GlobalWarmth", &globalWarmth},         {"GlobalHue", &globalHue},
        {"GlobalStructure", &globalStructure},   {"GlobalShadow", &globalShadow}};
    for (const Global& g : globals) {
        // A slider the host cannot supply counts as neutral.
        double v = 0;
        if (hostInterface().getDoubleParameter(g.name, &v) != 0 || !std::isfinite(v)) {
            v = 0;
        }
        *g.member = float(v);
    }
}

int32_t zuzTolvar::ReadControlPoints(const ZUZ_CALL_PREFILTER* call, int32_t count) {
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i) {
        lumoVelmHandle value{};
        result =
            hostInterface().getVelmHandleParameter(IndexedName("Handle[%d]", i).c_str(), &value);
        if (result != 0) {
            break;
        }
        handle_params& p = handleParams[i];
        const lumoColorHandle& h = value.handle;
        p.active = value.active != 0;
        if (!p.active) {
            continue;
        }
        const _lumoImage* image = call->image;
        if (i >= prefilterRectCount || image == nullptr) {
            continue;
        }
        lumoPoint at{tolvar::TruncInt(prefilterRects[i].x + 3.0),
                     tolvar::TruncInt(prefilterRects[i].y + 3.0)};
        if (at.x < 0 || at.x >= image->size.width || at.y < 0 || at.y >= image->size.height) {
            continue;
        }
        p.posX = float(h.x);
        p.posY = float(h.y);
        hostInterface().imageGetPixelColor(call->image, &at, call->scale * 3, &handleColors[i]);

        double structure = 0, shadow = 0;
        hostInterface().getDoubleParameter(IndexedName("Handle[%d].Structure", i).c_str(),
                                           &structure);
        result = hostInterface().getDoubleParameter(IndexedName("Handle[%d].Shadow", i).c_str(),
                                                    &shadow);
        p.structure = tolvar::TruncInt(structure);
        p.shadow = applyShadow ? tolvar::TruncInt(shadow) : 0;
        p.inking = h.inking;
        inkingRequested |= uint32_t(h.inking);

        const float r = applyRed ? ExpandChannel(h.red) / 3 : 0;
        const float g = applyGreen ? ExpandChannel(h.green) / 3 : 0;
        const float b = applyBlue ? ExpandChannel(h.blue) / 3 : 0;
        // The mean of the channels goes into brightness and only their deviation from it into the
        // matrix, as percent gains. Red at 30 alone gives R = 10, avg = 3.33, brightness 853 and
        // gains of 106.67, 96.67 and 96.67.
        const float R = r + h.brightness, G = g + h.brightness, B = b + h.brightness;
        const float avg = (R + G + B) / 3;
        p.brightness = avg * 256;

        // Negative contrast counts half, so -100 to 100 becomes -12800 to 25600, which still fits
        // 16 bits once velm_stripe adds 32768.
        const float c = h.contrast < 0 ? h.contrast / 2 : h.contrast;
        p.contrast = tolvar::TruncInt(c * 256.0);

        float* m = p.matrix;
        HueMatrix(applyHue ? tolvar::TruncHue(h.hue) : 0, m);
        const float u = h.saturation;
        // Contrast takes saturation away: u = 0 with c = 100 gives S = 50, with c = -50 it gives
        // 125. At u = -100 the term vanishes and S stays 0 at any contrast.
        Saturate(m, ExpandSaturation(u + (u + 100) * c / -200) + 100);
        const float W = applyWarmth ? h.warmth : 0;
        const float d[3] = {R - avg + 100, G - avg + 100, B - avg + 100};
        const float num[3] = {W + 400, 2000 - W, 400 - W};
        const float den[3] = {400, 2000, 400};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                float& e = m[row * 3 + col];
                e = d[row] * (num[row] * e / den[row]) / 100;
            }
        }

        const lumoColor& colour = handleColors[i];
        const int32_t R16 = Sample16(colour.c[0]), G16 = Sample16(colour.c[1]),
                      B16 = Sample16(colour.c[2]);
        // The same form as the pre-processed planes that velm_stripe compares them with; equal
        // channels give zero chroma.
        p.refLum = float(R16 + G16 + B16) * 0.5f;
        p.refChroma1 = float(G16 - R16) * 2;
        p.refChroma2 = float(G16 - B16);
        const float size = h.size;
        // A larger size means a smaller factor on the distance and so a wider influence. Above 92
        // the factor also fades towards zero: halved at 96, and at 100 the distance no longer
        // counts.
        p.reach = 1.536e9f / (6 * size + 5);
        if (size > 92) {
            p.reach *= std::fabs(100 - size) * 0.125f;
        }
        p.distanceFloor = std::max(0, tolvar::TruncInt(size / 5) + 1);
        p.lumWeight = 60;
        p.chromaWeight = 80;
    }
    return result;
}

// Both halves bend by the exponent 3^(slider / 100), the upper one mirrored, so 0, 1023 and 2047
// stay fixed. Slider 0 gives the identity; 100 cubes the lower half, taking 512 to 128.
void zuzTolvar::BuildContrastCurve() {
    const float gc = float(std::pow(3.0, double(globalContrast) / 100));
    for (int i = 0; i < 1024; ++i) {
        const double v = std::pow(double(float(i) / 1023.0f), double(gc)) * 1023 + 0.5;
        contrastCurve[i] = int32_t(std::floor(float(v)));
    }
    for (int i = 1024; i < 2048; ++i) {
        const double t = 1 - double(i - 1023) / 1024;
        const double v = (1 - std::pow(t, double(gc))) * 1024 + 1023 + 0.5;
        contrastCurve[i] = int32_t(std::floor(float(v)));
    }
}

// Leaves globalBrightness as 256 times the channel mean, the scale of the points' brightness, so
// that velm_stripe can add the two.
void zuzTolvar::BuildGlobalMatrix() {
    if (!applyHue) {
        globalHue = 0;
    }
    HueMatrix(tolvar::TruncHue(globalHue), globalMatrix);
    Saturate(globalMatrix, ExpandSaturation(globalSaturation) + 100);
    if (!applyWarmth) {
        globalWarmth = 0;
    }
    const float W = globalWarmth;
    const float num[3] = {W + 400, 2000 - W, 400 - W};
    const float den[3] = {400, 2000, 400};

    globalRed = applyRed ? ExpandChannel(globalRed) / 3 : 0;
    globalGreen = applyGreen ? ExpandChannel(globalGreen) / 3 : 0;
    globalBlue = applyBlue ? ExpandChannel(globalBlue) / 3 : 0;
    const float R = globalRed + globalBrightness, G = globalGreen + globalBrightness,
                B = globalBlue + globalBrightness;
    const float avg = (R + G + B) / 3;
    globalBrightness = 256 * avg;
    const float d[3] = {R - avg + 100, G - avg + 100, B - avg + 100};
    // These gains scale columns where the point matrices scale rows: the global matrix is applied
    // to the point matrix's result, so both act on the same intermediate channels.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float& e = globalMatrix[row * 3 + col];
            e = e * num[col] / den[col];
            e = e * d[col] / 100;
        }
    }
}
