/* One row of the stream is, for each channel, one loop along contiguous memory over
 * the columns: the compiler vectorises it, and each lane is evaluated in the order of
 * the lane recursion, so the results are its bits. */
#include "classic/blur/lbYoungVanVlietColumnStream.h"

#include "classic/blur/lbYoungVanVlietStreamRow.h"

#include <stdlib.h>
#include <string.h>

/* A row is recursed into the newest state row, then converted into the destination,
 * a chunk of pixels at a time, all channels of a chunk before the next, so that the
 * chunk's samples stay in the first-level cache: two loops whose steps are arguments
 * of inline bodies, so that contiguous rows are compiled with constant steps. A
 * channel's chunk is read whole before any of it is written. */
enum { LB_YVV_STREAM_CHUNK = 512 };

static double loadAs(lbSampleType type, const unsigned char* p) {
    switch (type) {
        case LB_SAMPLE_UINT8:
            return *p;
        case LB_SAMPLE_UINT16: {
            unsigned short v;
            memcpy(&v, p, sizeof v);
            return v;
        }
        case LB_SAMPLE_FLOAT64: {
            double v;
            memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            float v;
            memcpy(&v, p, sizeof v);
            return v;
        }
    }
}

/* A two-channel layout names channel 1 again as channel 3: its results are channel 1's,
 * and computing them again in place would read channel 1's outputs. */
static int repeated(const ptrdiff_t offset[4], int ch) {
    for (int k = 0; k < ch; ++k) {
        if (offset[k] == offset[ch]) {
            return 1;
        }
    }
    return 0;
}

lbError lbYvvColumnStreamInit(lbYvvColumnStream* stream, int channels, int left, int width,
                              const lbYvvCoefficients* coefficients) {
    stream->channels = channels;
    stream->left = left;
    stream->width = width;
    stream->rows = 0;
    stream->coefficients = *coefficients;
    stream->rowFor = lbYvvStreamRowFor_ANSIC;
    if (lbYvvUseSSE2() && lbYvvStreamHasAVX()) {
        stream->rowFor = lbYvvHasAVX512() ? lbYvvStreamRowFor_AVX512 : lbYvvStreamRowFor_AVX;
    }
    stream->state = malloc(3 * (size_t)channels * (size_t)width * sizeof(double));
    return stream->state ? LB_ERROR_NONE : LB_ERROR_OUT_OF_MEMORY;
}

void lbYvvColumnStreamFree(lbYvvColumnStream* stream) {
    free(stream->state);
    stream->state = NULL;
}

void lbYvvColumnStreamRestart(lbYvvColumnStream* stream) {
    stream->rows = 0;
}

void lbYvvColumnStreamMove(lbYvvColumnStream* stream, int left, int width) {
    stream->left = left;
    stream->width = width;
    stream->rows = 0;
}

void lbYvvColumnStreamRows(lbYvvColumnStream* stream, const lbTile* src, int first, int last,
                           const lbTile* dst, int writeStart) {
    const size_t lanes = (size_t)stream->channels * (size_t)stream->width;
    ptrdiff_t srcOffset[4], dstOffset[4];
    lbYvvChannelOffsets(src, srcOffset);
    lbYvvChannelOffsets(dst, dstOffset);
    const lbYvvStreamRow row = stream->rowFor(src->sampleType, dst->sampleType);
    for (int64_t y = first; y <= last; ++y) {
        const unsigned char* in = lbGetPixelAddress(src, stream->left, (int)y);
        if (stream->rows == 0) {
            for (int ch = 0; ch < stream->channels; ++ch) {
                for (int i = 0; i < stream->width; ++i) {
                    double x = loadAs(src->sampleType, in + srcOffset[ch] + i * src->pixelStride);
                    for (int k = 0; k < 3; ++k) {
                        stream->state[k * lanes + (size_t)ch * stream->width + i] = x;
                    }
                }
            }
        }
        /* Ring rows: the oldest output is overwritten by the new one. */
        double* w3 = stream->state + (size_t)(stream->rows % 3) * lanes;
        const double* w2 = stream->state + (size_t)((stream->rows + 1) % 3) * lanes;
        const double* w1 = stream->state + (size_t)((stream->rows + 2) % 3) * lanes;
        unsigned char* out = y >= writeStart ? lbGetPixelAddress(dst, stream->left, (int)y) : NULL;
        for (int at = 0; at < stream->width; at += LB_YVV_STREAM_CHUNK) {
            const int n =
                stream->width - at < LB_YVV_STREAM_CHUNK ? stream->width - at : LB_YVV_STREAM_CHUNK;
            for (int ch = 0; ch < stream->channels; ++ch) {
                if (repeated(srcOffset, ch)) {
                    continue;
                }
                size_t lane = (size_t)ch * stream->width + at;
                row(in + srcOffset[ch] + at * src->pixelStride, src->pixelStride,
                    out ? out + dstOffset[ch] + at * dst->pixelStride : NULL, dst->pixelStride, n,
                    w3 + lane, w2 + lane, w1 + lane, &stream->coefficients);
            }
        }
        stream->rows++;
    }
}
