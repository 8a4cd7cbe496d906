/* Lanes are a strip's rows times its distinct filtered channels, run in groups by the
 * line-group recursion, whose state goes in and out of every call: a block's passes
 * continue exactly where the whole-row passes would stand at its edges. */
#include "classic/blur/lbYoungVanVlietColumnBlocks.h"

#include <stdlib.h>
#include <string.h>

#include "classic/blur/lbYoungVanVlietColumnStream.h"
#include "classic/blur/lbYoungVanVlietLaneRun.h"
#include "classic/blur/lbYoungVanVlietLines.h"
#include "classic/blur/lbYoungVanVlietPixelRun.h"
#include "classic/blur/lbYoungVanVlietStreamRow.h"
#include "classic/tile/lbTileSet.h"

enum {
    LB_YVV_BLOCK_COLUMNS = 256, /* columns of O per block */
    LB_YVV_BLOCK_ROWS = 8,      /* rows of R through the horizontal passes at a time */
    LB_YVV_BLOCK_GROUPS = 3     /* lane groups of such a strip, three channels at most */
};

typedef struct {
    const lbTile* src;
    lbRect R, O;
    int right, bottom; /* R's last column and row */
    lbYvvCoefficients c;
    int channelCount;
    int channel[3]; /* the distinct filtered channels */
    ptrdiff_t srcOffset[4], stripOffset[4];
    lbYvvLaneRun forward, backward;
    lbYvvSamplePixelRun pixelForward, pixelBackward; /* null where the lane runs serve */
    int flat; /* samples per pixel when the strip's, T's and the destination's rows are
               * runs of samples with the same channel order, 0 otherwise */
    int blocks;
    lbTile *strip, *T;      /* one block's rows after the horizontal passes, its column results */
    lbYvvLaneState* entry;  /* forward states at each block's left edge, per strip and group */
    lbYvvLaneState* handed; /* backward states at the left edge of the block last done */
    lbYvvColumnStream stream;
} lbYvvBlocks;

static int stripsOf(const lbYvvBlocks* b) {
    return (b->R.height + LB_YVV_BLOCK_ROWS - 1) / LB_YVV_BLOCK_ROWS;
}

/* Rows of strip s, from row R.y + 8 s. */
static int stripRows(const lbYvvBlocks* b, int s) {
    const int left = b->bottom - (b->R.y + s * LB_YVV_BLOCK_ROWS) + 1;
    return left < LB_YVV_BLOCK_ROWS ? left : LB_YVV_BLOCK_ROWS;
}

/* Lanes of group g among `lanes`. */
static int groupLanes(int lanes, int g) {
    const int left = lanes - g * LB_YVV_LANE_GROUP;
    return left < LB_YVV_LANE_GROUP ? left : LB_YVV_LANE_GROUP;
}

static double loadSample(lbSampleType type, const unsigned char* p) {
    if (type == LB_SAMPLE_UINT8) {
        return *p;
    }
    if (type == LB_SAMPLE_UINT16) {
        unsigned short v;
        memcpy(&v, p, sizeof v);
        return v;
    }
    float v;
    memcpy(&v, p, sizeof v);
    return v;
}

/* Lane g * 8 + l of a strip of `rows` rows from row y is row y + lane % rows of the
 * lane / rows-th distinct channel: its sample at column x of the source or of the
 * strip (whose column 0 is the block's first). */
static void sourceLanes(const lbYvvBlocks* b, int y, int rows, int g, int n, int x,
                        const unsigned char** out) {
    for (int l = 0; l < n; ++l) {
        const int lane = g * LB_YVV_LANE_GROUP + l;
        out[l] =
            lbGetPixelAddress(b->src, x, y + lane % rows) + b->srcOffset[b->channel[lane / rows]];
    }
}

static void stripLanes(const lbYvvBlocks* b, int rows, int g, int n, int column,
                       unsigned char** out) {
    for (int l = 0; l < n; ++l) {
        const int lane = g * LB_YVV_LANE_GROUP + l;
        out[l] = lbGetPixelAddress(b->strip, column, lane % rows) +
                 b->stripOffset[b->channel[lane / rows]];
    }
}

/* The forward state at R's left edge of every lane of the strip: the samples of the
 * three columns before it, the source's edge repeated where they lie outside it. */
static void startForward(const lbYvvBlocks* b, int y, int rows, lbYvvLaneState* st) {
    const unsigned char* lane[LB_YVV_LANE_GROUP];
    const int lanes = b->channelCount * rows;
    for (int g = 0; g * LB_YVV_LANE_GROUP < lanes; ++g) {
        const int n = groupLanes(lanes, g);
        for (int k = 0; k < 3; ++k) {
            int x = b->R.x - 3 + k;
            sourceLanes(b, y, rows, g, n, x < b->src->rect.x ? b->src->rect.x : x, lane);
            for (int l = 0; l < n; ++l) {
                st[g].w[l][2 - k] = loadSample(b->src->sampleType, lane[l]);
            }
        }
    }
}

/* The state of row r's sample c among the lane groups of a strip of `rows` rows. */
static double* laneState(lbYvvLaneState* st, int rows, int r, int c) {
    const int lane = c * rows + r;
    return st[lane / LB_YVV_LANE_GROUP].w[lane % LB_YVV_LANE_GROUP];
}

/* Rows r0 .. r0 + n - 1 of the strip's lanes as pixel states and back. */
static void toPixels(const lbYvvBlocks* b, lbYvvLaneState* st, int rows, int r0, int n,
                     lbYvvSampleState* p) {
    memset(p, 0, sizeof *p);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < b->channelCount; ++c) {
            const double* w = laneState(st, rows, r0 + r, c);
            for (int k = 0; k < 3; ++k) {
                p->w[r][k][c] = w[k];
            }
        }
    }
}

static void fromPixels(const lbYvvBlocks* b, const lbYvvSampleState* p, int rows, int r0, int n,
                       lbYvvLaneState* st) {
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < b->channelCount; ++c) {
            double* w = laneState(st, rows, r0 + r, c);
            for (int k = 0; k < 3; ++k) {
                w[k] = p->w[r][k][c];
            }
        }
    }
}

/* `count` steps of every lane of the strip, forward from column x of the source or,
 * backward, from strip column x down, writing the strip from its column `to` on (forward)
 * or in place (backward) when `write`. Pixel runs take whole pixels of up to eight rows at
 * once where the rows are runs of samples; the lane runs take eight lanes. */
static void runLanes(const lbYvvBlocks* b, int backward, int y, int rows, int x, int count,
                     int write, lbYvvLaneState* st) {
    const lbTile* from = backward ? b->strip : b->src;
    const int fromRow = backward ? 0 : y;
    const ptrdiff_t step = backward ? -b->strip->pixelStride : b->src->pixelStride;
    const ptrdiff_t toStep = backward ? -b->strip->pixelStride : b->strip->pixelStride;
    const int to = backward ? x : 0;
    lbYvvSamplePixelRun pixels = backward ? b->pixelBackward : b->pixelForward;
    if (pixels) {
        for (int r0 = 0; r0 < rows; r0 += LB_YVV_SAMPLE_ROWS) {
            const int n = rows - r0 < LB_YVV_SAMPLE_ROWS ? rows - r0 : LB_YVV_SAMPLE_ROWS;
            const unsigned char* in[LB_YVV_SAMPLE_ROWS];
            unsigned char* out[LB_YVV_SAMPLE_ROWS];
            for (int r = 0; r < n; ++r) {
                in[r] = lbGetPixelAddress(from, x, fromRow + r0 + r);
                out[r] = lbGetPixelAddress(b->strip, to, r0 + r);
            }
            lbYvvSampleState p;
            toPixels(b, st, rows, r0, n, &p);
            pixels(in, step, write ? out : NULL, toStep, count, n, b->channelCount, &p, &b->c);
            fromPixels(b, &p, rows, r0, n, st);
        }
        return;
    }
    const int lanes = b->channelCount * rows;
    for (int g = 0; g * LB_YVV_LANE_GROUP < lanes; ++g) {
        const int n = groupLanes(lanes, g);
        const unsigned char* in[LB_YVV_LANE_GROUP];
        unsigned char* out[LB_YVV_LANE_GROUP];
        if (backward) {
            stripLanes(b, rows, g, n, x, out);
            memcpy(in, out, sizeof in);
        } else {
            sourceLanes(b, y, rows, g, n, x, in);
            stripLanes(b, rows, g, n, to, out);
        }
        (backward ? b->backward : b->forward)(in, step, write ? out : NULL, toStep, count, n,
                                              &st[g], &b->c);
    }
}

/* The lane states of strip s at block k's left edge. */
static lbYvvLaneState* entryOf(const lbYvvBlocks* b, int strip, int block) {
    return &b->entry[((size_t)strip * b->blocks + block) * LB_YVV_BLOCK_GROUPS];
}

static int blockLeft(const lbYvvBlocks* b, int block) {
    return b->O.x + block * LB_YVV_BLOCK_COLUMNS;
}

static size_t statesOf(const lbYvvBlocks* b, int rows) {
    const int groups = (b->channelCount * rows + LB_YVV_LANE_GROUP - 1) / LB_YVV_LANE_GROUP;
    return (size_t)groups * sizeof(lbYvvLaneState);
}

/* The first sweep: forward along every row of R without writing, recording the state
 * at the left edge of each block after the first. */
static void recordEntries(const lbYvvBlocks* b) {
    for (int s = 0; s < stripsOf(b); ++s) {
        const int y = b->R.y + s * LB_YVV_BLOCK_ROWS;
        const int rows = stripRows(b, s);
        lbYvvLaneState st[LB_YVV_BLOCK_GROUPS];
        startForward(b, y, rows, st);
        int x = b->R.x;
        for (int k = 1; k < b->blocks; ++k) {
            const int edge = blockLeft(b, k);
            runLanes(b, 0, y, rows, x, edge - x, 0, st);
            memcpy(entryOf(b, s, k), st, statesOf(b, rows));
            x = edge;
        }
    }
}

/* Both horizontal passes of one strip over block k's columns, x0 .. xe (xe is R's last
 * column for the last block), into the strip; the backward pass writes O's columns. */
static void horizontalPasses(const lbYvvBlocks* b, int k, int s, int y, int rows, int x1) {
    const int x0 = blockLeft(b, k), last = k == b->blocks - 1, xe = last ? b->right : x1 - 1;
    const int lanes = b->channelCount * rows;
    lbYvvLaneState st[LB_YVV_BLOCK_GROUPS];
    if (k == 0) {
        startForward(b, y, rows, st);
        if (b->R.x < x0) {
            runLanes(b, 0, y, rows, b->R.x, x0 - b->R.x, 0, st);
        }
    } else {
        memcpy(st, entryOf(b, s, k), statesOf(b, rows));
    }
    runLanes(b, 0, y, rows, x0, xe - x0 + 1, 1, st);

    lbYvvLaneState* handed = &b->handed[(size_t)s * LB_YVV_BLOCK_GROUPS];
    int at = xe;
    if (last) {
        /* From R's right edge, whose result stands for the columns past it. */
        for (int g = 0; g * LB_YVV_LANE_GROUP < lanes; ++g) {
            const int n = groupLanes(lanes, g);
            unsigned char* to[LB_YVV_LANE_GROUP];
            stripLanes(b, rows, g, n, xe - x0, to);
            for (int l = 0; l < n; ++l) {
                const double edge = loadSample(LB_SAMPLE_FLOAT32, to[l]);
                st[g].w[l][0] = st[g].w[l][1] = st[g].w[l][2] = edge;
            }
        }
        if (xe >= x1) {
            runLanes(b, 1, y, rows, xe - x0, xe - x1 + 1, 0, st);
            at = x1 - 1;
        }
    } else {
        memcpy(st, handed, statesOf(b, rows));
    }
    runLanes(b, 1, y, rows, at - x0, at - x0 + 1, 1, st);
    memcpy(handed, st, statesOf(b, rows));
}

/* Whether t's rows are runs of samples, channel after channel in the accessor's order. */
static int samplesRun(const lbTile* t, int n) {
    const ptrdiff_t size = lbGetBytesPerSample(t->sampleType);
    return t->pixelStride == n * size && (n == 1 || t->channelStride == size);
}

/* Columns x0 .. x1 - 1 of t as the stream takes them: a row of flat samples from
 * column 0 when the block's rows are flat, t itself otherwise. Every flat sample is
 * a lane of its own, so the stream stores whole runs of the destination. */
static lbTile streamView(const lbYvvBlocks* b, const lbTile* t, int x0, int x1) {
    lbTile v = *t;
    if (b->flat) {
        v.data = lbGetPixelAddress(t, x0, t->rect.y);
        v.rect.x = 0;
        v.rect.width = b->flat * (x1 - x0);
        v.pixelStride = v.channelStride = t->pixelStride / b->flat;
        v.channelDetails = LB_CHANNELS_1;
    }
    return v;
}

/* Block k: every strip through the horizontal passes into the forward vertical
 * recursion, kept in T from O's top down, then the backward one up T into the
 * destination (seen top-bottom mirrored). */
static void runBlock(lbYvvBlocks* b, int k, const lbTile* mirroredDst) {
    const int x0 = blockLeft(b, k), end = b->O.x + b->O.width;
    const int x1 = x0 + LB_YVV_BLOCK_COLUMNS < end ? x0 + LB_YVV_BLOCK_COLUMNS : end;
    lbTile T = *b->T;
    T.rect.x = x0;
    T = streamView(b, &T, x0, x1);
    const lbTile D = streamView(b, mirroredDst, x0, x1);
    const int left = b->flat ? 0 : x0, width = b->flat ? b->flat * (x1 - x0) : x1 - x0;
    lbYvvColumnStreamMove(&b->stream, left, width);
    for (int s = 0; s < stripsOf(b); ++s) {
        const int y = b->R.y + s * LB_YVV_BLOCK_ROWS;
        const int rows = stripRows(b, s);
        horizontalPasses(b, k, s, y, rows, x1);
        lbTile strip = *b->strip;
        strip.rect.x = x0;
        strip.rect.y = y;
        strip.rect.height = rows;
        strip = streamView(b, &strip, x0, x1);
        lbYvvColumnStreamRows(&b->stream, &strip, y, y + rows - 1, &T, b->O.y);
    }
    lbTile V = {0};
    lbGetTileMirroredVertically(&T, &V);
    V.rect.y = 1 - T.rect.y - T.rect.height;
    const int oBottom = b->O.y + b->O.height - 1;
    lbYvvColumnStreamMove(&b->stream, left, width);
    lbYvvColumnStreamRows(&b->stream, &V, -b->bottom, -b->O.y, &D, -oBottom);
}

static void release(lbYvvBlocks* b) {
    lbYvvColumnStreamFree(&b->stream);
    lbDestroyTile(b->strip);
    lbDestroyTile(b->T);
    free(b->entry);
    free(b->handed);
}

static lbError prepare(lbYvvBlocks* b, const lbTile* dst, int channels) {
    lbYvvChannelOffsets(b->src, b->srcOffset);
    for (int ch = 0; ch < channels; ++ch) {
        int repeated = 0;
        for (int k = 0; k < ch; ++k) {
            repeated |= b->srcOffset[k] == b->srcOffset[ch];
        }
        if (!repeated) {
            b->channel[b->channelCount++] = ch;
        }
    }
    const int columns = b->O.width < LB_YVV_BLOCK_COLUMNS ? b->O.width : LB_YVV_BLOCK_COLUMNS;
    const int pastO = b->right - (b->O.x + b->O.width - 1);
    const lbRect stripRect = {0, 0, columns + pastO,
                              b->R.height < LB_YVV_BLOCK_ROWS ? b->R.height : LB_YVV_BLOCK_ROWS};
    const lbRect keptRect = {0, b->O.y, columns, b->bottom - b->O.y + 1};
    const lbChannelDetails details = b->src->channelDetails;
    const int n = lbGetChannelCount(details);
    b->flat = n == b->channelCount && samplesRun(dst, n) ? n : 0;
    const lbBitmapFormat format = b->flat ? LB_BITMAP_INTERLEAVED : LB_BITMAP_PLANAR;
    lbError err = lbCreateTile(&stripRect, LB_SAMPLE_FLOAT32, details, format, &b->strip);
    if (err == LB_ERROR_NONE) {
        err = lbCreateTile(&keptRect, LB_SAMPLE_FLOAT32, details, format, &b->T);
    }
    if (err == LB_ERROR_NONE && b->flat && !(samplesRun(b->strip, n) && samplesRun(b->T, n))) {
        b->flat = 0; /* not the run the destination is */
    }
    if (err == LB_ERROR_NONE) {
        err = b->flat ? lbYvvColumnStreamInit(&b->stream, 1, 0, n * columns, &b->c)
                      : lbYvvColumnStreamInit(&b->stream, channels, b->O.x, columns, &b->c);
    }
    if (err != LB_ERROR_NONE) {
        return err;
    }
    lbYvvChannelOffsets(b->strip, b->stripOffset);
    const size_t states = (size_t)stripsOf(b) * LB_YVV_BLOCK_GROUPS;
    b->handed = malloc(states * sizeof *b->handed);
    if (b->blocks > 1) {
        b->entry = malloc(states * (size_t)b->blocks * sizeof *b->entry);
    }
    return b->handed && (b->entry || b->blocks == 1) ? LB_ERROR_NONE : LB_ERROR_OUT_OF_MEMORY;
}

lbError lbYvvBlurColumnBlocks(const lbTile* src, const lbTile* dst, const lbRect* R,
                              const lbRect* O, const lbYvvCoefficients* c, int channels,
                              int vectorised) {
    lbYvvBlocks b;
    memset(&b, 0, sizeof b);
    b.src = src;
    b.R = *R;
    b.O = *O;
    b.right = R->x + R->width - 1;
    b.bottom = R->y + R->height - 1;
    b.c = *c;
    b.blocks = (O->width + LB_YVV_BLOCK_COLUMNS - 1) / LB_YVV_BLOCK_COLUMNS;
    if (src->sampleType == LB_SAMPLE_UINT8) {
        b.forward = vectorised ? lbYvvLaneRunU8_SSE2 : lbYvvLaneRunU8_ANSIC;
    } else {
        b.forward = vectorised ? lbYvvLaneRunU16_SSE2 : lbYvvLaneRunU16_ANSIC;
    }
    b.backward = vectorised ? lbYvvLaneRunF32_SSE2 : lbYvvLaneRunF32_ANSIC;
    lbError err = prepare(&b, dst, channels);
    if (err == LB_ERROR_NONE && vectorised && b.flat > 1 && samplesRun(src, b.flat) &&
        lbYvvStreamHasAVX()) {
        const int wide = lbYvvHasAVX512();
        if (src->sampleType == LB_SAMPLE_UINT8) {
            b.pixelForward = wide ? lbYvvPixelRunU8_AVX512 : lbYvvPixelRunU8_AVX;
        } else {
            b.pixelForward = wide ? lbYvvPixelRunU16_AVX512 : lbYvvPixelRunU16_AVX;
        }
        b.pixelBackward = wide ? lbYvvPixelRunF32_AVX512 : lbYvvPixelRunF32_AVX;
    }
    if (err == LB_ERROR_NONE) {
        lbTile mirroredDst = {0};
        lbGetTileMirroredVertically(dst, &mirroredDst);
        mirroredDst.rect.y = 1 - dst->rect.y - dst->rect.height;
        recordEntries(&b);
        for (int k = b.blocks - 1; k >= 0; --k) {
            runBlock(&b, k, &mirroredDst);
        }
    }
    release(&b);
    return err;
}
