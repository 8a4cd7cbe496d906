/* Candidate windows of the automatic choice: the best window per colour cell and size,
 * the merged list and the scores the choice ranks them by. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_FEATURECANDIDATES_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_FEATURECANDIDATES_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    FEATURE_EMPTY = -1,
    FEATURE_CANDIDATE = 0,
    FEATURE_TAKEN = 1,
    FEATURE_REJECTED = 2,
    FEATURE_MERGED = 150
};

typedef struct FeatureCandidate {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    float score; /* 1e38 or more: no window */
    float Y;
    float Cb;
    float Cr;
    int32_t state;
} FeatureCandidate;

void presort(const lbTile* closest, const lbTile* deviation, FeatureCandidate list[RINMOOR2_CELLS],
             int width, int height);
double rectscore(const FeatureCandidate* candidate);
void completeFeatureCandidate(FeatureCandidate* candidate, const lbTile* means);
void mergesort(FeatureCandidate* const lists[3], const lbTile* const means[3],
               FeatureCandidate merged[FEATURE_MERGED]);
int upperBound4FeatureCount(const lbTile* closest);
int getCandidateCount(const FeatureCandidate merged[FEATURE_MERGED]);
double distscore(const FeatureCandidate merged[FEATURE_MERGED], int pick, int width, int height);
int intersectsAnyTaken(const FeatureCandidate merged[FEATURE_MERGED], int pick);
void intersect(int x, int y, int width, int height, const lbRect* other, int* outX, int* outY,
               int* outWidth, int* outHeight);

#ifdef __cplusplus
}
#endif

#endif
