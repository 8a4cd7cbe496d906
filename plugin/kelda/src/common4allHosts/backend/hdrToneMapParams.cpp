/*
 * Fills the tone-mapping records with their starting values and dumps per-image statistics as
 * text. hdrToneMapParamsInit is the central routine: it clears the whole record, writes its
 * defaults and hands the nested groups to their own initialisers, so a group's defaults are
 * changed in one place. The neutral values, the source bundle and the minimum/maximum record are
 * set up independently of it. The initialisers write straight through the pointer they get, so it
 * must not be null.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"

#include <cstring>

namespace lumo::kelda {

void hdrLscParamsInit(hdrLscParams* p) {
    *p = hdrLscParams{0.5f, 2, 0.5f, 0.25f};
}

void hdrSinterParamsInit(hdrSinterParams* p) {
    *p = hdrSinterParams{0.9f, 2, 1.0f, 0.4f};
}

void hdrCrossScaleParamsInit(hdrCrossScaleParams* p) {
    *p = hdrCrossScaleParams{0.5f, 1.0f, 0.0f,  0.0f,  0.0f, 0.0f,
                             0.5f, 0.2f, 0.58f, 0.28f, 0.6f, 0.5f};
}

void hdrGndParamsInit(hdrGndParams* p) {
    *p = hdrGndParams{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, -1, -1};
}

void hdrNeutralValuesInit(hdrNeutralValues* v) {
    for (float& x : v->values) {
        x = 0.5f;
    }
}

void hdrToneMapParamsInit(hdrToneMapParams* p) {
    // Cleared first so that two initialised records compare equal byte for byte.
    std::memset(p, 0, sizeof(*p));
    // showClippedShadows, showClippedHighlights, both reserved members and the integer words of
    // each control point are not assigned below; they keep the zero from the memset.
    p->ec = 0.5f;
    p->showPureHDR = 0.0f;
    p->strength = 0.5f;
    p->strengthModifierDark = 0.5f;
    p->strengthModifierBright = 0.5f;
    p->surreal = 0.0f;
    p->saturation = 0.5f;
    p->satModifier = 0.5f;
    p->temperature = 0.5f;
    p->tint = 0.5f;
    p->contrast = 0.5f;
    p->blackPoint = 0.25f;
    p->whitePoint = 0.35f;
    p->blacks = 0.5f;
    p->whites = 0.5f;
    p->structureStrength = 0.5f;
    p->cpGlobalStrength = 0.5f;
    p->cpDistanceStrength = 0.5f;
    p->cpLumStrength = 0.5f;
    p->cpChromaStrength = 0.5f;
    p->ulfInfluence = 0.67f;
    hdrLscParamsInit(&p->lsc);
    hdrSinterParamsInit(&p->sinter);
    hdrCrossScaleParamsInit(&p->crossScale);
    hdrGndParamsInit(&p->gnd);
    p->disableAllControlPoints = 0.0f;
    for (hdrControlPointEntry& e : p->controlPoints) {
        for (float& v : e.values) {
            v = 0.5f;
        }
        for (float& v : e.limits) {
            v = -1.0f;
        }
    }
    p->structureRadiusParam = 0.07f;
    p->structureTileChunkDim = 1;
}

// Drops the pointers without destroying the tiles, which are only borrowed, and returns its
// argument so that the call can stand inside an expression.
hdrToneMapSources* hdrToneMapSourcesClear(hdrToneMapSources* sources) {
    for (lbTile*& slot : sources->slots) {
        slot = nullptr;
    }
    return sources;
}

void hdrMinMaxInfoInit(hdrMinMaxInfo* info) {
    hdrMinMaxInfoInitSize(info, 0, 0);
}

void hdrMinMaxInfoInitSize(hdrMinMaxInfo* info, int32_t width, int32_t height) {
    info->width = width;
    info->height = height;
    // The first ordinary sample replaces both extremes; a record that never saw one keeps its
    // minimum above its maximum.
    info->minr = info->ming = info->minb = info->minl = 1.0e30f;
    info->maxr = info->maxg = info->maxb = info->maxl = -1.0e30f;
    info->avg = 0.0f;
    info->reserved[0] = info->reserved[1] = info->reserved[2] = 0;
}

void hdrMinMaxInfoPrint(FILE* stream, const hdrMinMaxInfo* info) {
    if (stream == nullptr) {
        return;
    }
    std::fprintf(stream, "Red min-max %f %f\n", double(info->minr), double(info->maxr));
    std::fprintf(stream, "Gre min-max %f %f\n", double(info->ming), double(info->maxg));
    std::fprintf(stream, "Blu min-max %f %f\n", double(info->minb), double(info->maxb));
    std::fprintf(stream, "A/L min-max %f %f\n", double(info->minl), double(info->maxl));
}

}  // namespace lumo::kelda
