#pragma once
// The conversion worker shared by the copy families and the choice of its member by the pair
// of sample types. A member is one instance of the worker per family and pair, so the row
// loop holds no decision on formats; a family's kernel converts one row.

#include "lbase/copy/lbSampleConvert.h"
#include "lbase/lbPixel.h"

namespace lbcopy {

// Byte offsets of the samples a family reads and writes in a pixel.
struct Offsets {
    int32_t source[4];
    int32_t destination[4];
};

typedef lbError (*Worker)(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                          lbTile* destination);

// Runs Kernel::row over every row of the region between two accessors; the accessors'
// set-up errors are the result.
template <typename Kernel>
lbError runWorker(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                  lbTile* destination) {
    lbPixel in(LB_PIXEL_LOCK_TILE);
    lbPixel out(LB_PIXEL_LOCK_TILE);
    lbError rc = lbPixelInitByTileForReading(source, &in);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    rc = lbPixelInitByTileForWriting(destination, &out);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbRect r = region ? *region : source->rect;
    const Offsets offsets = Kernel::offsets(in, out);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const uint8_t* s = in.base + lbPixelOffset(*source, r.x, y);
        uint8_t* d = out.base + lbPixelOffset(*destination, r.x + dx, y + dy);
        Kernel::row(s, in.pixelStride, d, out.pixelStride, offsets, r.width);
    }
    out.release();
    in.release();
    return LB_ERROR_NONE;
}

template <template <typename, typename> class Kernel, typename S>
Worker memberFor(lbSampleType destination) {
    switch (destination) {
        case LB_SAMPLE_UINT8:
            return runWorker<Kernel<S, uint8_t>>;
        case LB_SAMPLE_UINT16:
            return runWorker<Kernel<S, uint16_t>>;
        case LB_SAMPLE_UINT32:
            return runWorker<Kernel<S, uint32_t>>;
        case LB_SAMPLE_UINT64:
            return runWorker<Kernel<S, uint64_t>>;
        case LB_SAMPLE_INT8:
            return runWorker<Kernel<S, int8_t>>;
        case LB_SAMPLE_INT16:
            return runWorker<Kernel<S, int16_t>>;
        case LB_SAMPLE_INT32:
            return runWorker<Kernel<S, int32_t>>;
        case LB_SAMPLE_INT64:
            return runWorker<Kernel<S, int64_t>>;
        case LB_SAMPLE_FLOAT32:
            return runWorker<Kernel<S, float>>;
        case LB_SAMPLE_FLOAT64:
            return runWorker<Kernel<S, double>>;
        default:
            return nullptr;
    }
}

// Picks the family's member for the pair and runs it; refusals touch no tile.
template <template <typename, typename> class Kernel>
lbError dispatch(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                 lbTile* destination) {
    Worker worker = nullptr;
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            worker = memberFor<Kernel, uint8_t>(destination->sampleType);
            break;
        case LB_SAMPLE_UINT16:
            worker = memberFor<Kernel, uint16_t>(destination->sampleType);
            break;
        case LB_SAMPLE_FLOAT32:
            worker = memberFor<Kernel, float>(destination->sampleType);
            break;
        case LB_SAMPLE_FLOAT64:
            worker = memberFor<Kernel, double>(destination->sampleType);
            break;
        case LB_SAMPLE_UINT32:
            if (destination->sampleType != LB_SAMPLE_UINT32) {
                return LB_ERROR_UNSUPPORTED_CONVERSION;
            }
            worker = runWorker<Kernel<uint32_t, uint32_t>>;
            break;
        case LB_SAMPLE_UINT64:
        case LB_SAMPLE_INT8:
        case LB_SAMPLE_INT16:
        case LB_SAMPLE_INT32:
        case LB_SAMPLE_INT64:
            return LB_ERROR_UNSUPPORTED_CONVERSION;
        default:
            return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
    if (!worker) {
        return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
    return worker(source, region, dx, dy, destination);
}

inline int32_t roleOffset(const lbPixel& p, int k) {
    return k == 0 ? p.redOffset : (k == 1 ? p.greenOffset : p.blueOffset);
}

// Channel k of the source into channel k of the destination, by storage position or (RGB
// family) by colour role; rows whose samples lie side by side in the same order on both sides
// run as one flat loop.
template <typename S, typename D, int N, bool ByRole>
struct ChannelKernel {
    static Offsets offsets(const lbPixel& in, const lbPixel& out) {
        Offsets o{};
        for (int k = 0; k < N; ++k) {
            o.source[k] = ByRole ? roleOffset(in, k) : in.channelOffset[k];
            o.destination[k] = ByRole ? roleOffset(out, k) : out.channelOffset[k];
        }
        return o;
    }
    static bool flat(int32_t sp, int32_t dp, const Offsets& o) {
        if (sp != int32_t(N * sizeof(S)) || dp != int32_t(N * sizeof(D))) {
            return false;
        }
        for (int k = 0; k < N; ++k) {
            if (o.source[k] != int32_t(k * sizeof(S)) ||
                o.destination[k] != int32_t(k * sizeof(D))) {
                return false;
            }
        }
        return true;
    }
    static void row(const uint8_t* s, int32_t sp, uint8_t* d, int32_t dp, const Offsets& o,
                    int32_t width) {
        if (flat(sp, dp, o)) {
            const int64_t count = int64_t(width) * N;
            for (int64_t i = 0; i < count; ++i) {
                store<D>(d + i * int64_t(sizeof(D)),
                         convert<S, D>(load<S>(s + i * int64_t(sizeof(S)))));
            }
            return;
        }
        for (int32_t i = 0; i < width; ++i, s += sp, d += dp) {
            for (int k = 0; k < N; ++k) {
                store<D>(d + o.destination[k], convert<S, D>(load<S>(s + o.source[k])));
            }
        }
    }
};

}  // namespace lbcopy
