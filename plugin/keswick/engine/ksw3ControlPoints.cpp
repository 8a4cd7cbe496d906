/*
 * Builds one process-wide table of weights that fall with distance; the getter does not fill it.
 */
#include "plugin/keswick/engine/ksw3ControlPoints.h"

#include <pthread.h>

namespace keswick {
namespace {

float distanceTable[ksw3_distanceTableSize];
pthread_once_t distanceTableOnce = PTHREAD_ONCE_INIT;

void fillDistanceTable() {
    distanceTable[0] = 1000000.0f;
    for (int i = 1; i < ksw3_distanceTableSize; ++i) {
        // Early steps fall fastest: entry 1 is 870600, entry 2 about 757944.
        const float ratio = i < 20 ? 0.8706f : i < 40 ? 0.9584f : i < 60 ? 0.963f : 0.97f;
        distanceTable[i] = distanceTable[i - 1] * ratio;
    }
}

}  // namespace

void ksw3_lookup_assertInitialized() {
    pthread_once(&distanceTableOnce, fillDistanceTable);
}

const float* ksw3_lookup_getDistanceTable() {
    return distanceTable;
}

}  // namespace keswick
