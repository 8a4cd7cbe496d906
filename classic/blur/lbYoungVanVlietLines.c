/* Block and run walk of the recursive passes. A block is a group of adjacent lines
 * that lie in one tile of each side and are either all inside it or all clamped to
 * one edge line; a run is a stretch of positions with the same property. Within a
 * block and a run every lane's address is affine in line and position, so the copy
 * loops need no per-sample tests. */
#include "classic/blur/lbYoungVanVlietLines.h"

#include "classic/blur/lbYoungVanVlietLaneRun.h"
#include "classic/tile/lbPixel.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

/* The lane buffer is sized for the larger of the two block shapes. A vertical block keeps 4 rows
   of up to 512 lines x 4 channels, which is 8192 doubles and fills it exactly. A horizontal block
   needs at most (3 + 64) rows x 24 lanes = 1608. Raising the strip, the channel count or the ring
   depth therefore means raising the storage too. */
enum {
    LB_YVV_STORAGE = 8192,        /* doubles of lane buffer: 64 KB */
    LB_YVV_MAX_CHUNK = 64,        /* positions of a horizontal chunk */
    LB_YVV_HORIZONTAL_LANES = 24, /* lines x channels of a horizontal block */
    LB_YVV_STRIP = 512            /* columns of a vertical block: whole pages of a row */
};

/* Asks for the cache lines of `bytes` bytes from `p` (either direction), which may lie
 * outside the tile: a prefetch never faults, and the address is formed as an integer. */
static inline void prefetchBytes(const unsigned char* p, ptrdiff_t bytes) {
    /* A negative length covers the bytes below p, so the start moves down and one upward loop
       serves both directions. A length of zero, as a clamped run gives, asks for nothing. */
    uintptr_t start = (uintptr_t)p, size = (uintptr_t)(bytes < 0 ? -bytes : bytes);
    if (bytes < 0) {
        start -= size;
    }
    for (uintptr_t o = 0; o < size; o += 64) {
        __builtin_prefetch((const void*)(start + o));
    }
}

/* One run of one side: the address of channel offset 0 at the block's first line and
 * the run's first position, and the byte steps per line and per position. */
typedef struct {
    unsigned char* base;
    ptrdiff_t lineStep, posStep;
    ptrdiff_t channelOffset[4];
} lbYvvRun;

static int axisOrigin(const lbTile* t, int axis) {
    return axis ? t->rect.y : t->rect.x;
}
static int axisExtent(const lbTile* t, int axis) {
    return axis ? t->rect.height : t->rect.width;
}
/* Strides are in bytes, since callers add them to unsigned char addresses. */
static ptrdiff_t axisStride(const lbTile* t, int axis) {
    return axis ? t->rowStride : t->pixelStride;
}

/* A set stores its tiles row by row, so the first tile of row k sits at k * columns: with 3
   columns, row 2 starts at index 6. A single tile ignores k. */
static const lbTile* tileAlong(const lbYvvSide* side, int axis, int k) {
    if (side->tile) {
        return side->tile;
    }
    return axis ? &side->set->tiles[k * side->set->columns] : &side->set->tiles[k];
}

/* Tiles of a set are found from its first row (columns) and first column (rows);
 * coordinates before, between or after them read the nearest tile's edge. */
lbYvvSpan lbYvvSpanOf(const lbYvvSide* side, int axis, int v) {
    /* Each span returned ends beyond v, which is what lets the callers' loops advance by jumping
       to its end. */
    int count = side->tile ? 1 : (axis ? side->set->rows : side->set->columns);
    const lbTile* first = tileAlong(side, axis, 0);
    if (v < axisOrigin(first, axis)) {
        return (lbYvvSpan){0, axisOrigin(first, axis), 0, axisOrigin(first, axis)};
    }
    /* The search takes the first tile that ends beyond v, so tiles must be ordered by ascending
       origin along the axis. */
    for (int k = 0; k < count; ++k) {
        const lbTile* t = tileAlong(side, axis, k);
        /* The end is formed in 64 bits so that origin plus extent cannot overflow an int. */
        int64_t lo = axisOrigin(t, axis), end = lo + axisExtent(t, axis);
        if (v < end) {
            if (v >= lo) {
                return (lbYvvSpan){k, v, 1, end};
            }
            /* In a gap, v reads the first coordinate of the following tile, and the span ends
               where that tile begins. With tiles covering 0 to 99 and 110 to 209, v = 103 gives
               index 1, clamped 110, no stepping and end 110. */
            return (lbYvvSpan){k, (int)lo, 0, lo};
        }
    }
    /* Past the last tile there is no further change to wait for, hence the unbounded end; callers
       cut it to their own range. A tile covering 0 to 99 is read at 99 from here on. */
    const lbTile* last = tileAlong(side, axis, count - 1);
    return (lbYvvSpan){count - 1, axisOrigin(last, axis) + axisExtent(last, axis) - 1, 0,
                       INT64_MAX};
}

static lbSampleType sideType(const lbYvvSide* side) {
    return side->tile ? side->tile->sampleType : side->set->sampleType;
}

void lbYvvChannelOffsets(const lbTile* t, ptrdiff_t offset[4]) {
    lbPixel pixel;
    int n = lbGetChannelCount(t->channelDetails);
    /* These presets must come before lbPixelInitByTile, so that any offset it leaves alone is
       already valid. Channels beyond the tile's count fall back to offset 0: three channels with a
       stride of 4 start as 0, 4, 8, 0. */
    pixel.channel1Offset = 0;
    pixel.channel2Offset = n > 1 ? t->channelStride : 0;
    pixel.channel3Offset = n > 2 ? 2 * t->channelStride : 0;
    pixel.channel4Offset = n > 3 ? 3 * t->channelStride : 0;
    lbPixelInitByTile(&pixel, t);
    offset[0] = pixel.channel1Offset;
    offset[1] = pixel.channel2Offset;
    offset[2] = pixel.channel3Offset;
    offset[3] = pixel.channel4Offset;
}

typedef struct {
    const lbYvvPass* pass;
    /* The two axes are complementary: a horizontal pass has rows as lines (axis 1) and columns as
       positions (axis 0), a vertical pass the reverse. */
    int lineAxis, posAxis;
} lbYvvWalk;

static lbYvvRun runOf(const lbYvvWalk* w, const lbYvvSide* side, lbYvvSpan line, lbYvvSpan pos) {
    const lbTile* t;
    if (side->tile) {
        t = side->tile;
    } else {
        /* A span index counts along its own axis, so which of the two is the column depends on the
           direction of the pass. */
        int column = w->lineAxis ? pos.index : line.index;
        int row = w->lineAxis ? line.index : pos.index;
        t = &side->set->tiles[column + row * side->set->columns];
    }
    lbYvvRun run;
    ptrdiff_t lineStride = axisStride(t, w->lineAxis), posStride = axisStride(t, w->posAxis);
    run.base = t->data + ((ptrdiff_t)line.clamped - axisOrigin(t, w->lineAxis)) * lineStride +
               ((ptrdiff_t)pos.clamped - axisOrigin(t, w->posAxis)) * posStride;
    /* A step of zero makes every line or position of a clamped span land on the same edge sample,
       so the copy loops need no separate case. */
    run.lineStep = line.stepping ? lineStride : 0;
    run.posStep = pos.stepping ? posStride : 0;
    lbYvvChannelOffsets(t, run.channelOffset);
    return run;
}

/* Copies between a run and the lane buffer, lane = channel x lines + line. Horizontal
 * runs walk each lane along its line; vertical runs walk each position across the
 * lines, which lie side by side in memory. */
typedef void (*lbYvvCopy)(const lbYvvRun* run, int channels, int lines, int count, double* buffer,
                          int lanes, int acrossLines);

#define LB_YVV_GATHER(name, S, B)                                                              \
    static void name(const lbYvvRun* run, int channels, int lines, int count, double* buffer,  \
                     int lanes, int acrossLines) {                                             \
        B* out = buffer;                                                                       \
        for (int ch = 0; ch < channels; ++ch) {                                                \
            const unsigned char* origin = run->base + run->channelOffset[ch];                  \
            if (acrossLines) {                                                                 \
                for (int i = 0; i < count; ++i) {                                              \
                    const unsigned char* p = origin + i * run->posStep;                        \
                    B* o = out + (ptrdiff_t)i * lanes + ch * lines;                            \
                    if (run->posStep) {                                                        \
                        prefetchBytes((const unsigned char*)((uintptr_t)p + 2 * run->posStep), \
                                      lines * run->lineStep);                                  \
                    }                                                                          \
                    if (run->lineStep == (ptrdiff_t)sizeof(S)) {                               \
                        const S* s = (const S*)p;                                              \
                        for (int l = 0; l < lines; ++l) {                                      \
                            o[l] = (B)s[l];                                                    \
                        }                                                                      \
                    } else {                                                                   \
                        for (int l = 0; l < lines; ++l) {                                      \
                            o[l] = (B) * (const S*)(p + l * run->lineStep);                    \
                        }                                                                      \
                    }                                                                          \
                }                                                                              \
            } else {                                                                           \
                for (int l = 0; l < lines; ++l) {                                              \
                    const unsigned char* p = origin + l * run->lineStep;                       \
                    B* o = out + ch * lines + l;                                               \
                    prefetchBytes((const unsigned char*)((uintptr_t)p + count * run->posStep), \
                                  count * run->posStep);                                       \
                    for (int i = 0; i < count; ++i) {                                          \
                        o[(ptrdiff_t)i * lanes] = (B) * (const S*)(p + i * run->posStep);      \
                    }                                                                          \
                }                                                                              \
            }                                                                                  \
        }                                                                                      \
    }

/* The mirror of the gather, using the same buffer layout, so a row gathered and filtered can be
   written back without rearranging. CONVERT is applied to each value on its way out, leaving the
   doubles in the buffer unrounded for the recursion to go on using. */
#define LB_YVV_SCATTER(name, B, D, CONVERT)                                                    \
    static void name(const lbYvvRun* run, int channels, int lines, int count, double* buffer,  \
                     int lanes, int acrossLines) {                                             \
        const B* in = buffer;                                                                  \
        for (int ch = 0; ch < channels; ++ch) {                                                \
            unsigned char* origin = run->base + run->channelOffset[ch];                        \
            if (acrossLines) {                                                                 \
                for (int i = 0; i < count; ++i) {                                              \
                    unsigned char* p = origin + i * run->posStep;                              \
                    const B* v = in + (ptrdiff_t)i * lanes + ch * lines;                       \
                    if (run->posStep) {                                                        \
                        prefetchBytes((const unsigned char*)((uintptr_t)p + 2 * run->posStep), \
                                      lines * run->lineStep);                                  \
                    }                                                                          \
                    if (run->lineStep == (ptrdiff_t)sizeof(D)) {                               \
                        D* d = (D*)p;                                                          \
                        for (int l = 0; l < lines; ++l) {                                      \
                            d[l] = CONVERT(v[l]);                                              \
                        }                                                                      \
                    } else {                                                                   \
                        for (int l = 0; l < lines; ++l) {                                      \
                            *(D*)(p + l * run->lineStep) = CONVERT(v[l]);                      \
                        }                                                                      \
                    }                                                                          \
                }                                                                              \
            } else {                                                                           \
                for (int l = 0; l < lines; ++l) {                                              \
                    unsigned char* p = origin + l * run->lineStep;                             \
                    const B* v = in + ch * lines + l;                                          \
                    prefetchBytes((const unsigned char*)((uintptr_t)p + count * run->posStep), \
                                  count * run->posStep);                                       \
                    for (int i = 0; i < count; ++i) {                                          \
                        *(D*)(p + i * run->posStep) = CONVERT(v[(ptrdiff_t)i * lanes]);        \
                    }                                                                          \
                }                                                                              \
            }                                                                                  \
        }                                                                                      \
    }

/* The scatter macro puts CONVERT in front of a parenthesised value, which is why a cast such as
   (float) works there as well; doubles pass through unchanged. */
#define LB_YVV_SAME(v) (v)

LB_YVV_GATHER(gatherU8, unsigned char, double)
LB_YVV_GATHER(gatherU16, unsigned short, double)
LB_YVV_GATHER(gatherF32, float, double)
LB_YVV_GATHER(gatherF64, double, double)
LB_YVV_SCATTER(scatterU8, double, unsigned char, lbYvvToU8)
LB_YVV_SCATTER(scatterU16, double, unsigned short, lbYvvToU16)
LB_YVV_SCATTER(scatterF32, double, float, (float))
LB_YVV_SCATTER(scatterF64, double, double, LB_YVV_SAME)

static lbYvvCopy gatherFor(lbSampleType type) {
    /* Any type other than the three named here is treated as float. scatterFor and laneRunFor
       switch on the same enumeration, so a new sample type has to be considered in all three. */
    switch (type) {
        case LB_SAMPLE_UINT8:
            return gatherU8;
        case LB_SAMPLE_UINT16:
            return gatherU16;
        case LB_SAMPLE_FLOAT64:
            return gatherF64;
        default:
            return gatherF32;
    }
}

static lbYvvCopy scatterFor(lbSampleType type) {
    switch (type) {
        case LB_SAMPLE_UINT8:
            return scatterU8;
        case LB_SAMPLE_UINT16:
            return scatterU16;
        case LB_SAMPLE_FLOAT64:
            return scatterF64;
        default:
            return scatterF32;
    }
}

typedef struct {
    /* The walk, side and copy routine stay fixed for a whole pass, while lbYvvRunPass replaces the
       line span for each block. The copy is a gather on the source and a scatter on the
       destination, so copyPositions and copyAt work in either direction. */
    lbYvvWalk walk;
    const lbYvvSide* side;
    lbYvvSpan line; /* span of the block's first line on this side */
    lbYvvCopy copy;
} lbYvvBlockSide;

/* Copies positions first .. first + count - 1 of the block, run by run. */
static void copyPositions(const lbYvvBlockSide* s, int lines, int first, int count, double* buffer,
                          int lanes) {
    int channels = s->walk.pass->channels;
    int64_t pos = first, stop = (int64_t)first + count;
    /* Each turn handles the part of the range that lies in one span. For first = -3 and count = 3
       on a tile starting at 0, a single clamped span covers all three positions and the edge
       sample is repeated three times. The caller must already have limited the lines to one span
       of this side. */
    while (pos < stop) {
        lbYvvSpan span = lbYvvSpanOf(s->side, s->walk.posAxis, (int)pos);
        int64_t end = span.end < stop ? span.end : stop;
        lbYvvRun run = runOf(&s->walk, s->side, s->line, span);
        /* The buffer is indexed from `first`, not from the tile, so consecutive runs join up
           without a seam. */
        s->copy(&run, channels, lines, (int)(end - pos), buffer + (pos - first) * lanes, lanes,
                s->walk.pass->vertical);
        pos = end;
    }
}

static void recurse(const lbYvvPass* pass, double* x, const double* w1, const double* w2,
                    const double* w3, int lanes) {
    (pass->vectorised ? lbYvvRecurseRow_SSE2 : lbYvvRecurseRow_ANSIC)(x, w1, w2, w3, lanes,
                                                                      &pass->coefficients);
}

static lbYvvLaneRun laneRunFor(const lbYvvPass* pass, lbSampleType src, lbSampleType dst) {
    /* NULL means that no direct lane run exists for this pair of types, and the block then goes
       through the lane buffer instead. */
    if (dst != LB_SAMPLE_FLOAT32) {
        return NULL;
    }
    switch (src) {
        case LB_SAMPLE_UINT8:
            return pass->vectorised ? lbYvvLaneRunU8_SSE2 : lbYvvLaneRunU8_ANSIC;
        case LB_SAMPLE_UINT16:
            return pass->vectorised ? lbYvvLaneRunU16_SSE2 : lbYvvLaneRunU16_ANSIC;
        case LB_SAMPLE_FLOAT32:
            return pass->vectorised ? lbYvvLaneRunF32_SSE2 : lbYvvLaneRunF32_ANSIC;
        default:
            return NULL;
    }
}

/* Whether the filtered channels are distinct samples, so that lines may be run one
 * group after another in place (a two-channel layout names channel 1 twice). */
static int distinctChannels(const lbYvvRun* run, int channels) {
    /* Were two channels to share a sample, an in-place pass by groups would filter it twice. With
       8 lines and 3 channels, channel 1 fills the first group of eight lanes and channel 3 the
       last, so the last would read what the first had already written. */
    for (int a = 0; a < channels; ++a) {
        for (int b = a + 1; b < channels; ++b) {
            if (run->channelOffset[a] == run->channelOffset[b]) {
                return 0;
            }
        }
    }
    return 1;
}

static void laneAddresses(const lbYvvRun* run, int lines, int first, int count,
                          unsigned char** out) {
    for (int l = 0; l < count; ++l) {
        int ch = (first + l) / lines, line = (first + l) % lines;
        out[l] = run->base + run->channelOffset[ch] + line * run->lineStep;
    }
}

/* Horizontal blocks into float tiles: groups of eight lines run from start to end with
 * their state in registers, reading and writing the tiles directly. */
static int runHorizontalGroups(const lbYvvPass* pass, const lbYvvBlockSide* src,
                               const lbYvvBlockSide* dst, int lines, double* storage) {
    lbYvvLaneRun step = laneRunFor(pass, sideType(src->side), sideType(dst->side));
    /* Both refusals come before anything is written, so the caller can hand the same block to
       runHorizontalBlock. */
    if (!step) {
        return 0;
    }
    const int lanes = lines * pass->channels;
    /* Channel offsets are checked on one tile of each side, which stands for the other tiles of a
       set; all of them are taken to share one layout. */
    lbYvvRun first = runOf(&src->walk, src->side, src->line,
                           lbYvvSpanOf(src->side, src->walk.posAxis, pass->runStart));
    lbYvvRun last = runOf(&dst->walk, dst->side, dst->line,
                          lbYvvSpanOf(dst->side, dst->walk.posAxis, pass->writeStart));
    if (!distinctChannels(&first, pass->channels) || !distinctChannels(&last, pass->channels)) {
        return 0;
    }
    /* The three samples before runStart act as the previous outputs of the recursion. They are
       gathered for all lanes at once, with the oldest position in the first row. */
    copyPositions(src, lines, pass->runStart - 3, 3, storage, lanes);
    for (int g = 0; g < lanes; g += LB_YVV_LANE_GROUP) {
        /* The last group may be short: 5 lines of 3 channels make 15 lanes, run as 8 and then 7. */
        int n = lanes - g < LB_YVV_LANE_GROUP ? lanes - g : LB_YVV_LANE_GROUP;
        lbYvvLaneState state;
        for (int l = 0; l < n; ++l) {
            /* The newest value goes to index 0, so the buffer rows are taken in reverse: row 2 is
               runStart - 1 and row 0 is runStart - 3. */
            state.w[l][2] = storage[g + l];
            state.w[l][1] = storage[lanes + g + l];
            state.w[l][0] = storage[2 * lanes + g + l];
        }
        /* Each step stays inside one source span, and inside one destination span once writing.
           With runStart 0, writeStart 10, runEnd 99, a source tile boundary at 64 and one
           destination tile, the steps are 0 to 9 unwritten, 10 to 63 and 64 to 99. The state
           carries over from step to step, so tile boundaries leave no mark on the result. The
           position is 64-bit because runEnd is inclusive and may be the largest int. */
        for (int64_t pos = pass->runStart; pos <= pass->runEnd;) {
            int writing = pos >= pass->writeStart;
            lbYvvSpan in = lbYvvSpanOf(src->side, src->walk.posAxis, (int)pos);
            int64_t end = in.end < (int64_t)pass->runEnd + 1 ? in.end : (int64_t)pass->runEnd + 1;
            unsigned char* from[LB_YVV_LANE_GROUP];
            unsigned char* to[LB_YVV_LANE_GROUP];
            lbYvvRun read = runOf(&src->walk, src->side, src->line, in), write = {0};
            laneAddresses(&read, lines, g, n, from);
            if (writing) {
                lbYvvSpan out = lbYvvSpanOf(dst->side, dst->walk.posAxis, (int)pos);
                end = out.end < end ? out.end : end;
                write = runOf(&dst->walk, dst->side, dst->line, out);
                laneAddresses(&write, lines, g, n, to);
            } else if (end > pass->writeStart) {
                /* Positions before writeStart only bring the recursion up to its state there, so
                   the step is cut at writeStart to keep it either wholly written or wholly
                   unwritten. */
                end = pass->writeStart;
            }
            /* A NULL destination tells the lane run to filter without storing; the zeroed `write`
               then supplies a step of 0. */
            step((const unsigned char* const*)from, read.posStep, writing ? to : NULL,
                 write.posStep, (int)(end - pos), n, &state, &pass->coefficients);
            pos = end;
        }
    }
    return 1;
}

/* Horizontal blocks: three rows of state followed by up to a chunk of positions, each
 * row holding every lane; after each chunk its last three rows become the state. */
static void runHorizontalBlock(const lbYvvPass* pass, const lbYvvBlockSide* src,
                               const lbYvvBlockSide* dst, int lines, double* storage) {
    const int lanes = lines * pass->channels;
    /* The state rows sit directly before the chunk, so the first three positions find their
       predecessors at x - lanes and further back with no special case. */
    double* rows = storage + 3 * lanes;
    copyPositions(src, lines, pass->runStart - 3, 3, storage, lanes);
    for (int64_t pos = pass->runStart; pos <= pass->runEnd;) {
        int count = pass->runEnd - pos + 1 < LB_YVV_MAX_CHUNK ? (int)(pass->runEnd - pos + 1)
                                                              : LB_YVV_MAX_CHUNK;
        /* The whole chunk is gathered before any of it is written, so filtering in place, even
           with two channels naming one sample, still reads unfiltered input. */
        copyPositions(src, lines, (int)pos, count, rows, lanes);
        for (int i = 0; i < count; ++i) {
            double* x = rows + (ptrdiff_t)i * lanes;
            recurse(pass, x, x - lanes, x - 2 * lanes, x - 3 * lanes, lanes);
        }
        /* Only the part of the chunk from writeStart on is stored. With writeStart 100 and a chunk
           of 64 positions from 64, the last 28 are written, starting at buffer row 36; a chunk
           that ends before writeStart writes nothing. */
        int64_t written = pass->writeStart > pos ? pass->writeStart : pos;
        if (written < pos + count) {
            copyPositions(dst, lines, (int)written, (int)(pos + count - written),
                          rows + (written - pos) * lanes, lanes);
        }
        /* Row `count` of the buffer is the third from last of the chunk, counting the state rows.
           With fewer than three positions the source and target rows overlap, hence memmove and
           not memcpy. */
        memmove(storage, storage + (size_t)count * lanes, 3 * (size_t)lanes * sizeof(double));
        pos += count;
    }
}

/* A side's run at consecutive positions: looked up again only where a span ends. */
typedef struct {
    lbYvvRun run;
    /* `end` is the first position past the current span and `next` the only position that can be
       reached by stepping from the last one. */
    int64_t end, next;
} lbYvvCursor;

static void copyAt(const lbYvvBlockSide* s, lbYvvCursor* c, int64_t pos, double* row, int lanes) {
    /* A cursor starts with next at INT64_MIN, which no position equals, so its first use always
       looks the run up. */
    if (pos != c->next || pos >= c->end) {
        lbYvvSpan span = lbYvvSpanOf(s->side, s->walk.posAxis, (int)pos);
        c->run = runOf(&s->walk, s->side, s->line, span);
        c->end = span.end;
    } else {
        /* Inside a clamped span the step is zero and the address stays on the edge row. */
        c->run.base += c->run.posStep;
    }
    c->next = pos + 1;
    /* One position is copied at a time and across the lines, because only vertical blocks use
       cursors. */
    s->copy(&c->run, s->walk.pass->channels, lanes / s->walk.pass->channels, 1, row, lanes, 1);
}

/* Vertical blocks walk the rows once, keeping each lane's state in a ring of four rows:
 * the row being computed and the previous three outputs. */
static void runVerticalBlock(const lbYvvPass* pass, const lbYvvBlockSide* src,
                             const lbYvvBlockSide* dst, int lines, double* storage) {
    const int lanes = lines * pass->channels;
    lbYvvCursor in = {{0}, 0, INT64_MIN}, out = {{0}, 0, INT64_MIN};
    const int64_t first = (int64_t)pass->runStart - 3;
    for (int64_t pos = first; pos <= pass->runEnd; ++pos) {
        /* Row k is the current one, and k + 3, k + 2 and k + 1 (mod 4) are one, two and three
           positions back. At the fourth position k = 3 and the predecessors are rows 2, 1 and 0,
           the seeds; at the fifth, k = 0 overwrites the oldest row, which is no longer needed. */
        int k = (int)((pos - first) & 3);
        double* x = storage + (ptrdiff_t)k * lanes;
        copyAt(src, &in, pos, x, lanes);
        /* The first three rows are only gathered, as they seed the recursion with the samples
           before runStart. */
        if (pos >= pass->runStart) {
            recurse(pass, x, storage + (ptrdiff_t)((k + 3) & 3) * lanes,
                    storage + (ptrdiff_t)((k + 2) & 3) * lanes,
                    storage + (ptrdiff_t)((k + 1) & 3) * lanes, lanes);
        }
        /* The row is stored only after it has been read and filtered, so source and destination
           may be the same tile. The ring keeps the double values, so rounding to 8 or 16 bits does
           not feed back into later rows. */
        if (pos >= pass->writeStart) {
            copyAt(dst, &out, pos, x, lanes);
        }
    }
}

void lbYvvRunPass(const lbYvvPass* pass, lbYvvSide src, lbYvvSide dst) {
    lbYvvWalk walk = {pass, pass->vertical ? 0 : 1, pass->vertical ? 1 : 0};
    /* Horizontal blocks hold 24, 8 or 6 lines for 1, 3 or 4 channels, so they stay within 24
       lanes. */
    int maxLines = pass->vertical ? LB_YVV_STRIP : LB_YVV_HORIZONTAL_LANES / pass->channels;
    /* The buffer is left uninitialised and reused by every block, since each block seeds its own
       state before filtering. */
    double storage[LB_YVV_STORAGE];
    lbYvvBlockSide s = {walk, &src, {0, 0, 0, 0}, gatherFor(sideType(&src))};
    lbYvvBlockSide d = {walk, &dst, {0, 0, 0, 0}, scatterFor(sideType(&dst))};
    for (int64_t line = pass->firstLine; line <= pass->lastLine;) {
        s.line = lbYvvSpanOf(&src, walk.lineAxis, (int)line);
        d.line = lbYvvSpanOf(&dst, walk.lineAxis, (int)line);
        int64_t end = (int64_t)pass->lastLine + 1;
        end = end < line + maxLines ? end : line + maxLines;
        end = end < s.line.end ? end : s.line.end;
        end = end < d.line.end ? end : d.line.end;
        if (pass->vertical) {
            runVerticalBlock(pass, &s, &d, (int)(end - line), storage);
        } else if (!runHorizontalGroups(pass, &s, &d, (int)(end - line), storage)) {
            runHorizontalBlock(pass, &s, &d, (int)(end - line), storage);
        }
        line = end;
    }
}
