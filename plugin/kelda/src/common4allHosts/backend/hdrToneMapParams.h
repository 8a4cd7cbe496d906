#pragma once
// The one record the tone-mapping filters take their parameter defaults from and hand their
// kernels, its sub-group initialisers, the bundle of source tiles a tone-mapping task passes
// to a kernel, and the per-image statistics record with its text dump.

#include <cstdint>
#include <cstdio>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

constexpr int32_t CC_MAXIMAL_CPCOUNT = 64;

// Seventeen words; the control-point filters give them their meaning.
struct hdrControlPointEntry {
    int32_t words[5];
    float values[9];
    float limits[3];
};

struct hdrLscParams {
    float lscRadiusParam;
    int32_t lscTileChunkDim;
    float blurRadiusParam;
    float weightReflum;
};

struct hdrSinterParams {
    float sinterRadiusParam;
    int32_t sinterTileChunkDim;
    float sinterStrength;
    float lemmingsParam;
};

struct hdrCrossScaleParams {
    float crossScaleStrength;
    float crossScaleSelector;
    float crossScaleA, crossScaleB, crossScaleC, crossScaleD, crossScaleE;
    float crossScaleF, crossScaleG, crossScaleH, crossScaleI, crossScaleJ;
};

struct hdrGndParams {
    float gndRotation;
    float gndBlend;
    float gndVerticalShift;
    float gndAlpha0;
    float gndAlpha1;
    float gndActive;
    int32_t gndWidth;
    int32_t gndHeight;
};

struct hdrNeutralValues {
    float values[6];
};

struct hdrToneMapParams {
    float ec;
    float showPureHDR;
    float strength;
    float strengthModifierDark;
    float strengthModifierBright;
    float reserved0[2];
    float surreal;
    float saturation;
    float satModifier;
    float temperature;
    float tint;
    float contrast;
    float blackPoint;
    float whitePoint;
    float blacks;
    float whites;
    float structureStrength;
    float showClippedShadows;
    float showClippedHighlights;
    float cpGlobalStrength;
    float cpDistanceStrength;
    float cpLumStrength;
    float cpChromaStrength;
    float ulfInfluence;
    hdrLscParams lsc;
    hdrSinterParams sinter;
    hdrCrossScaleParams crossScale;
    hdrGndParams gnd;
    int32_t reserved1;
    float disableAllControlPoints;
    hdrControlPointEntry controlPoints[CC_MAXIMAL_CPCOUNT];
    float structureRadiusParam;
    int32_t structureTileChunkDim;
};

void hdrToneMapParamsInit(hdrToneMapParams* params);
void hdrLscParamsInit(hdrLscParams* params);
void hdrSinterParamsInit(hdrSinterParams* params);
void hdrCrossScaleParamsInit(hdrCrossScaleParams* params);
void hdrGndParamsInit(hdrGndParams* params);
void hdrNeutralValuesInit(hdrNeutralValues* values);

// Borrowed source tiles of a tone-mapping kernel.
struct hdrToneMapSources {
    lbTile* slots[9];
};
hdrToneMapSources* hdrToneMapSourcesClear(hdrToneMapSources* sources);

struct hdrMinMaxInfo {
    int32_t width;
    int32_t height;
    float minr, ming, minb, minl;
    float maxr, maxg, maxb, maxl;
    float avg;
    int32_t reserved[3];
};

// Minima 1e30, maxima -1e30, the average and the words behind it 0.
void hdrMinMaxInfoInit(hdrMinMaxInfo* info);
void hdrMinMaxInfoInitSize(hdrMinMaxInfo* info, int32_t width, int32_t height);
// Four lines "Red min-max %f %f" ... "A/L min-max %f %f"; nothing for a null stream.
void hdrMinMaxInfoPrint(FILE* stream, const hdrMinMaxInfo* info);

}  // namespace lumo::kelda
