/* The machinery shared by the copy worker families: one worker per pair of sample
 * types, made from two inline converters (a run of samples, a run of pixels) and a
 * common row walk, and the dispatcher that picks the worker for a pair. */
#ifndef CLASSIC_TILE_COPY_LBCOPYWORKERS_H
#define CLASSIC_TILE_COPY_LBCOPYWORKERS_H

#include <string.h>

#include "classic/tile/copy/lbCopyConvert.h"
#include "classic/tile/lbTile.h"

typedef void (*lbCopyWorker)(const lbTile* source, const lbRect* region, int offX, int offY,
                             lbTile* target);

/* The workers of one family for every supported pair; the targets of each row are in
 * the order u8, u16, u32, u64, s8, s16, s32, s64, f32, f64. */
typedef struct {
    lbCopyWorker fromU8[10];
    lbCopyWorker fromU16[10];
    lbCopyWorker fromF32[10];
    lbCopyWorker fromF64[10];
    lbCopyWorker u32ToU32;
} lbCopyWorkerTable;

/* Runs the table's worker for the two tiles' sample types: 49 for a type the library
 * does not know, 3 for a source type without conversions. */
lbError lbRunCopyWorker(const lbCopyWorkerTable* workers, const lbTile* source,
                        const lbRect* region, int offX, int offY, lbTile* target);

/* Which accessor offsets a family reads and writes: channel positions or colour roles. */
typedef enum { LB_SLOTS_CHANNELS, LB_SLOTS_COLOURS } lbCopySlots;

/* Converts `count` samples `sourceStep` and `targetStep` bytes apart. */
typedef void (*lbRunConverter)(const unsigned char* source, ptrdiff_t sourceStep,
                               unsigned char* target, ptrdiff_t targetStep, int count);
/* Converts `count` pixels, reading every slot of a pixel before writing it. */
typedef void (*lbPixelConverter)(const unsigned char* source, ptrdiff_t sourceStep,
                                 const int32_t* sourceSlots, unsigned char* target,
                                 ptrdiff_t targetStep, const int32_t* targetSlots, int count);

typedef struct {
    int slots; /* slots per pixel, 1 to 4 */
    lbCopySlots slotKind;
    int sourceBytes;
    int targetBytes;
    lbRunConverter runs; /* null for families that combine the slots of a pixel */
    lbPixelConverter pixels;
} lbCopyKernel;

/* Walks the region row by row. Slot by slot runs are taken when the two tiles' samples
 * do not overlap in memory (one run per row for packed interleaved rows); tiles that
 * share memory pixel for pixel go through the per-pixel converter. */
void lbRunCopyKernel(const lbCopyKernel* kernel, const lbTile* source, const lbRect* region,
                     int offX, int offY, lbTile* target);

/* The two converters of a pair for a family of `N` slots. */
#define LB_DEFINE_COPY_CONVERTERS(S, T, N)                                                   \
    static void runs_##S##_##T(const unsigned char* s, ptrdiff_t sStep, unsigned char* d,    \
                               ptrdiff_t dStep, int count) {                                 \
        if (sStep == (ptrdiff_t)sizeof(lb_##S) && dStep == (ptrdiff_t)sizeof(lb_##T)) {      \
            for (int i = 0; i < count; ++i) {                                                \
                lb_##T t = lbConvert_##S##_##T(lbLoad_##S(s + i * sizeof(lb_##S)));          \
                lbStore_##T(d + i * sizeof(lb_##T), t);                                      \
            }                                                                                \
            return;                                                                          \
        }                                                                                    \
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {                            \
            lb_##T t = lbConvert_##S##_##T(lbLoad_##S(s));                                   \
            lbStore_##T(d, t);                                                               \
        }                                                                                    \
    }                                                                                        \
    static void pixels_##S##_##T(const unsigned char* s, ptrdiff_t sStep, const int32_t* so, \
                                 unsigned char* d, ptrdiff_t dStep, const int32_t* to,       \
                                 int count) {                                                \
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {                            \
            lb_##S v[N];                                                                     \
            for (int k = 0; k < (N); ++k) {                                                  \
                v[k] = lbLoad_##S(s + so[k]);                                                \
            }                                                                                \
            for (int k = 0; k < (N); ++k) {                                                  \
                lbStore_##T(d + to[k], lbConvert_##S##_##T(v[k]));                           \
            }                                                                                \
        }                                                                                    \
    }

/* A worker of a family of slot-for-slot copies, named PREFIX_S_T. */
#define LB_DEFINE_SLOT_COPY_WORKER(PREFIX, N, SLOT_KIND, S, T)                                     \
    LB_DEFINE_COPY_CONVERTERS(S, T, N)                                                             \
    static void PREFIX##_##S##_##T(const lbTile* source, const lbRect* region, int offX, int offY, \
                                   lbTile* target) {                                               \
        static const lbCopyKernel kernel = {                                                       \
            N, SLOT_KIND, sizeof(lb_##S), sizeof(lb_##T), runs_##S##_##T, pixels_##S##_##T};       \
        lbRunCopyKernel(&kernel, source, region, offX, offY, target);                              \
    }

#define LB_COPY_TARGETS(PREFIX, S)                                                         \
    {                                                                                      \
        PREFIX##_##S##_u8, PREFIX##_##S##_u16, PREFIX##_##S##_u32, PREFIX##_##S##_u64,     \
            PREFIX##_##S##_s8, PREFIX##_##S##_s16, PREFIX##_##S##_s32, PREFIX##_##S##_s64, \
            PREFIX##_##S##_f32, PREFIX##_##S##_f64                                         \
    }

#define LB_COPY_WORKER_TABLE(PREFIX)                                                             \
    {                                                                                            \
        LB_COPY_TARGETS(PREFIX, u8), LB_COPY_TARGETS(PREFIX, u16), LB_COPY_TARGETS(PREFIX, f32), \
            LB_COPY_TARGETS(PREFIX, f64), PREFIX##_u32_u32                                       \
    }

/* The table of a family's workers FAMILYWorker2_S_T and its dispatcher FAMILY. */
#define LB_DEFINE_COPY_DISPATCHER(FAMILY)                                           \
    static const lbCopyWorkerTable workers = LB_COPY_WORKER_TABLE(FAMILY##Worker2); \
    lbError FAMILY(const lbTile* source, const lbRect* region, int offX, int offY,  \
                   lbTile* target) {                                                \
        return lbRunCopyWorker(&workers, source, region, offX, offY, target);       \
    }

#endif
