/* The per-channel undecimated wavelet transform of a YCbCr tile and the thresholding
 * of its detail bands by level, channel and colour cell. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_WAVELET_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_WAVELET_H

#include "classic/wavelet/lwave_transform2D.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Derived once per entry and call: c2 m + c3 runs from (B, D) to (A, A), c0 m + c1 from
 * (C, C) to (B, D). */
typedef struct rinmoor2_ThresholdCoefficients {
    float c0;
    float c1;
    float c2;
    float c3;
} rinmoor2_ThresholdCoefficients;

int rinmoor2_getWaveletType(rinmoor2_Channel channel, int unused);
lbError rinmoor2_generateOptionSet(rinmoor2_Channel channel, int levels, lbSampleType sampleType,
                                   lwave_Direction direction, lwave_OptionSet* set);
lbError rinmoor2_createTransform2D(const lbTile* tile, rinmoor2_Channel channel,
                                   lbSampleType sampleType, int levels, lwave_Transform2D** out);
/* 1 when the transform cannot serve another channel of the same tile. */
lbError rinmoor2_recycleTransform2D(const lbTile* tile, rinmoor2_Channel channel,
                                    lbSampleType sampleType, int levels,
                                    lwave_Transform2D* transform);
lbError rinmoor2_pickChannel(const lbTile* source, rinmoor2_Channel channel, lbTile* view);
/* Decomposes channel `channel` of `source` over `area`'s rectangle, reflecting the
 * source where the levels reach beyond it. */
lbError rinmoor2_forward(const lbTile* source, const lbTile* area, rinmoor2_Channel channel,
                         lwave_Transform2D* transform);
lbError rinmoor2_backward(lwave_Transform2D* transform, rinmoor2_Channel channel,
                          lbTile* destination);

void rinmoor2_deriveThresholdCoefficients(const rinmoor2_ThresholdEntry* entry,
                                          rinmoor2_ThresholdCoefficients* coefficients);
float rinmoor2_applyThreshold1(float v, const rinmoor2_ThresholdEntry* entry);
float rinmoor2_applyThreshold2(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients);
float rinmoor2_applyThreshold3(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients);
float rinmoor2_applyThreshold4(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients);

lbError rinmoor2_applyThresholds(const lbTile* closest, const rinmoor2_Thresholds* thresholds,
                                 rinmoor2_Channel channel, lwave_Transform2D* source,
                                 lwave_Transform2D* destination);

/* The band workers: curve N over the intersection of the bands and the closest-colour
 * tile; source and destination may be the same band. */
typedef void (*rinmoor2_ThresholdWorker)(const rinmoor2_ThresholdEntry* entries,
                                         const rinmoor2_ThresholdCoefficients* coefficients,
                                         const lbTile* closest, const lbTile* source,
                                         lbTile* destination);
void rinmoor2_applyThresholdsWorkerOne(const rinmoor2_ThresholdEntry* entries,
                                       const rinmoor2_ThresholdCoefficients* coefficients,
                                       const lbTile* closest, const lbTile* source,
                                       lbTile* destination);
void rinmoor2_applyThresholdsWorkerTwo(const rinmoor2_ThresholdEntry* entries,
                                       const rinmoor2_ThresholdCoefficients* coefficients,
                                       const lbTile* closest, const lbTile* source,
                                       lbTile* destination);
void rinmoor2_applyThresholdsWorkerThree(const rinmoor2_ThresholdEntry* entries,
                                         const rinmoor2_ThresholdCoefficients* coefficients,
                                         const lbTile* closest, const lbTile* source,
                                         lbTile* destination);
void rinmoor2_applyThresholdsWorkerFour(const rinmoor2_ThresholdEntry* entries,
                                        const rinmoor2_ThresholdCoefficients* coefficients,
                                        const lbTile* closest, const lbTile* source,
                                        lbTile* destination);
/* Row kernels of curve 1 to 4: `count` samples, four at a time in the SSE2 form. */
typedef void (*rinmoor2_ThresholdRow)(const rinmoor2_ThresholdEntry* entries,
                                      const rinmoor2_ThresholdCoefficients* coefficients,
                                      const unsigned char* cells, const float* source,
                                      float* destination, int count);
extern const rinmoor2_ThresholdRow rinmoor2_thresholdRowsPortable[4];
extern const rinmoor2_ThresholdRow rinmoor2_thresholdRowsSSE2[4];

#ifdef __cplusplus
}
#endif

#endif
