/* The records, result codes, lookup tables, level counts, required rectangles and
 * stopwatch that every stage of the noise engine shares. The engine works in a
 * YCbCr space: planar float tiles of three channels (Y, Cb, Cr) in [0, 1]. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_ENGINE_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_ENGINE_H

#include <stdint.h>

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_transform2D.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t rinmoor2_Channel;
enum { rinmoor2_ChannelY = 0, rinmoor2_ChannelCb = 1, rinmoor2_ChannelCr = 2 };

enum {
    RINMOOR2_CHANNELS = 3,
    RINMOOR2_LEVELS = 5,
    RINMOOR2_CELLS = 216,
    RINMOOR2_MAX_FEATURES = 64,
    RINMOOR2_MAX_ENTRIES = 64,
    RINMOOR2_TABLE_SIZE = 20000
};

/* Engine results beyond the tile library's own codes. */
enum { RINMOOR2_NOT_RECYCLABLE = 1, RINMOOR2_STAGE_FAILED = 2 };

enum { RINMOOR2_MODE_GLOBAL = 1, RINMOOR2_MODE_COLOR_RANGES = 2, RINMOOR2_MODE_CONTROL_POINTS = 3 };

typedef struct rinmoor2_FeatureSet {
    int32_t count;
    lbRect rects[RINMOOR2_MAX_FEATURES];
} rinmoor2_FeatureSet;

typedef struct rinmoor2_Band {
    float amplitude;
    float smoothness;
} rinmoor2_Band;

/* What one measured rectangle tells: 35 words. */
typedef struct rinmoor2_FeatureTrait {
    int32_t width;
    int32_t height;
    float meanY;
    float meanCb;
    float meanCr;
    rinmoor2_Band band[RINMOOR2_LEVELS][RINMOOR2_CHANNELS];
} rinmoor2_FeatureTrait;

typedef struct rinmoor2_FeatureTraitSet {
    int32_t count;
    rinmoor2_FeatureTrait traits[RINMOOR2_MAX_FEATURES];
} rinmoor2_FeatureTraitSet;

/* The noise of one camera and sensitivity per level, channel and colour cell; 25,928
 * bytes, stored whole in profile files. */
typedef struct rinmoor2_Profile {
    int32_t version[2];
    rinmoor2_Band band[RINMOOR2_LEVELS][RINMOOR2_CHANNELS][RINMOOR2_CELLS];
} rinmoor2_Profile;

/* One threshold curve: upper knot A, lower knot B, floor knot C, floor value D. */
typedef struct rinmoor2_ThresholdEntry {
    float upper;
    float lower;
    float floorKnot;
    float floorValue;
} rinmoor2_ThresholdEntry;

typedef struct rinmoor2_Thresholds {
    rinmoor2_ThresholdEntry entry[RINMOOR2_LEVELS][RINMOOR2_CHANNELS][RINMOOR2_CELLS];
} rinmoor2_Thresholds;

typedef struct rinmoor2_UIEntry {
    int32_t x;
    int32_t y;
    float radius;
    float luminanceAmount;
    float chromaAmount;
    float colorY;
    float colorCb;
    float colorCr;
} rinmoor2_UIEntry;

/* Where and how strongly the denoised result is blended in. */
typedef struct rinmoor2_UIParams {
    int32_t count;
    int32_t mode;
    rinmoor2_UIEntry entries[RINMOOR2_MAX_ENTRIES];
} rinmoor2_UIParams;

typedef struct rinmoor2_Stopwatch {
    uint64_t lastLap;
    uint64_t total;
    uint64_t start;
} rinmoor2_Stopwatch;

/* Pixels by which a rectangle grows so that a transform of that many levels is exact
 * inside it. */
extern const int BORDER4RESOLUTIONCOUNT_CHR[6];

/* The colour cell of a YCbCr sample, 0 to 215 for samples in [0, 1]. */
static inline int rinmoor2_colorCell(float y, float cb, float cr) {
    return (int)(y * 5.999999f) * 36 + (int)(cb * 5.999999f) * 6 + (int)(cr * 5.999999f);
}

lbError rinmoor2_openLibrary(void);
lbError rinmoor2_closeLibrary(void);
void rinmoor2_getVersionNumber(int32_t* first, int32_t* second);
void rinmoor2_getVersionDate(int64_t* date);

/* Fills the tables once for the process; safe to call from any thread. */
void rinmoor2_lookup_assertInitialized(void);
const double* rinmoor2_lookup_getColor(int cell);
const float* rinmoor2_lookup_getDistanceTable(void);
const float* rinmoor2_lookup_getRandomTable(void);
int rinmoor2_lookup_getBaseResolutionCount(rinmoor2_Channel channel);
int rinmoor2_lookup_getImplementation(void);

lbError rinmoor2_getResolutionCount(rinmoor2_Channel channel, int* levels, float scale);
lbError rinmoor2_getRequiredRect(const lbRect* in, rinmoor2_Channel channel, int levels,
                                 lbRect* out);
lbError rinmoor2_getRequiredJPGArtifactsRect(const lbRect* in, lbRect* out);
lbError rinmoor2_getRequiredSharpenRect(const lbRect* in, lbRect* out);

/* A one-channel 8-bit tile of the colour cells of the tile's pixels over `rect` (the
 * tile's rectangle when null); beyond the tile the edge cells repeat. */
lbError rinmoor2_createClosestColorImage(const lbTile* tile, const lbRect* rect, lbTile** out);
lbError rinmoor2_resetTile(lbTile* tile);
lbError rinmoor2_resetTransform(lwave_Transform2D* transform);
void rinmoor2_printRect(const char* text, const lbRect* rect);

uint64_t rinmoor2_stopwatch_currentTicks(void);
void rinmoor2_stopwatch_assertInitialized(void);
void rinmoor2_stopwatch_start(rinmoor2_Stopwatch* watch);
void rinmoor2_stopwatch_stop(rinmoor2_Stopwatch* watch);
double rinmoor2_stopwatch_lastLapMillis(const rinmoor2_Stopwatch* watch);
double rinmoor2_stopwatch_totalMillis(const rinmoor2_Stopwatch* watch);
void rinmoor2_stopwatch_printLine(const char* text, double millis);
void rinmoor2_takeLapAndPrint(const char* text, rinmoor2_Stopwatch* watch);

#ifdef __cplusplus
}
#endif

#endif
