/* The engine's lookup tables, filled once per process before any worker reads them. */
#include <pthread.h>
#include <stdlib.h>

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

/* Keeps three shared tables and an implementation number, filled on first need and constant from
   then on. The tables hang on one pthread_once guard and the number on another, so the getters can
   be called in any order and from several threads without an earlier open call. Callers get
   pointers into static storage, which closing the library neither frees nor resets. */
static double colorTable[RINMOOR2_CELLS][3];
static float distanceTable[RINMOOR2_TABLE_SIZE];
static float randomTable[RINMOOR2_TABLE_SIZE];
static pthread_once_t tablesOnce = PTHREAD_ONCE_INIT;
static pthread_once_t implementationOnce = PTHREAD_ONCE_INIT;
static int implementation;

/* Each entry is the centre of a cell in a 6 by 6 by 6 grid over [0, 1]. Cell 51 is i = 1, j = 2, k
   = 3, so its centre is (0.25, 0.4167, 0.5833). */
static void fillColorTable(void) {
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            for (int k = 0; k < 6; ++k) {
                double* entry = colorTable[i * 36 + j * 6 + k];
                entry[0] = i / 6.0 + 1.0 / 12.0;
                entry[1] = j / 6.0 + 1.0 / 12.0;
                entry[2] = k / 6.0 + 1.0 / 12.0;
            }
        }
    }
}

static void fillDistanceTable(void) {
    distanceTable[0] = 1000000.0f;
    for (int i = 1; i < RINMOOR2_TABLE_SIZE; ++i) {
        float factor = i < 20 ? 0.8706f : i < 40 ? 0.9584f : i < 60 ? 0.963f : 0.97f;
        /* Each entry builds on the one before, so the loop must run upwards; entry 1 is 870600. */
        distanceTable[i] = distanceTable[i - 1] * factor;
    }
}

static void fillRandomTable(void) {
    for (int i = 0; i < RINMOOR2_TABLE_SIZE; ++i) {
        float r = (float)rand();
        /* The constant is 2 to the power -30, so where RAND_MAX is 2147483647 the result lies
           between -0.001 and 0.001. */
        randomTable[i] = (r * 9.31322574615478515625e-10f - 1.0f) * 0.001f;
    }
}

static void fillTables(void) {
    fillColorTable();
    fillDistanceTable();
    fillRandomTable();
}

void rinmoor2_lookup_assertInitialized(void) {
    pthread_once(&tablesOnce, fillTables);
}

lbError rinmoor2_openLibrary(void) {
    rinmoor2_lookup_assertInitialized();
    rinmoor2_lookup_getImplementation();
    return LB_ERROR_NONE;
}

lbError rinmoor2_closeLibrary(void) {
    return LB_ERROR_NONE;
}

void rinmoor2_getVersionNumber(int32_t* first, int32_t* second) {
    *first = 0;
    *second = 2;
}

void rinmoor2_getVersionDate(int64_t* date) {
    *date = 1163676435;
}

const double* rinmoor2_lookup_getColor(int cell) {
    rinmoor2_lookup_assertInitialized();
    return colorTable[cell];
}

const float* rinmoor2_lookup_getDistanceTable(void) {
    rinmoor2_lookup_assertInitialized();
    return distanceTable;
}

const float* rinmoor2_lookup_getRandomTable(void) {
    rinmoor2_lookup_assertInitialized();
    return randomTable;
}

int rinmoor2_lookup_getBaseResolutionCount(rinmoor2_Channel channel) {
    (void)channel;
    return RINMOOR2_LEVELS;
}

static void chooseImplementation(void) {
    implementation = 3;
}

int rinmoor2_lookup_getImplementation(void) {
    pthread_once(&implementationOnce, chooseImplementation);
    return implementation;
}
