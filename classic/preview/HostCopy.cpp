/*
 * Moves rectangles of 8-bit or 16-bit samples between memory layouts given as byte steps, either
 * one to one or reduced by a whole-number factor. The one-to-one copies take whole rows with
 * memcpy where both layouts allow it and otherwise fall back to one shared sample loop. Both
 * reductions run through a single box-averaging routine and differ only in how they turn a mean
 * into an output sample. No image state is kept between calls, but the conversions from 16 to 8
 * bits depend on the process-wide sample range, so it has to be set before they run.
 */
#include "classic/preview/HostCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Goes through memcpy because the byte steps come from the caller and may place a 16-bit sample at
// an odd address, where a direct uint16_t read would be undefined.
template <typename T>
T Get(const unsigned char* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// The writing counterpart of Get, with the same freedom from alignment.
template <typename T>
void Set(unsigned char* at, T v) {
    std::memcpy(at, &v, sizeof v);
}

const unsigned char* Bytes(const void* p) {
    return static_cast<const unsigned char*>(p);
}
unsigned char* Bytes(void* p) {
    return static_cast<unsigned char*>(p);
}

// The sample-by-sample copy behind the kernels: the source's channel step is
// `srcPlane`, whatever layout it stands for.
template <typename T>
void CopySamples(int channels, int width, int height, long srcCol, long srcRow, long srcPlane,
                 const unsigned char* src, long dstCol, long dstRow, long dstPlane,
                 unsigned char* dst) {
    // Addresses are rebuilt from the row start with signed steps, so a negative step walks
    // backwards through an image.
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = src + y * srcRow;
        unsigned char* out = dst + y * dstRow;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                Set<T>(out + x * dstCol + c * dstPlane, Get<T>(in + x * srcCol + c * srcPlane));
            }
        }
    }
}

// Reduces by `scale` into `Out` samples, `narrow` turning a mean into one.
template <typename In, typename Out, typename Narrow>
void Reduce(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
            long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol, long dstRow,
            long dstPlane, void* dst, Narrow narrow) {
    if (src == nullptr || dst == nullptr || scale < 1 || dstWidth <= 0) {
        return;
    }
    // Only the source's own samples are read, also at edge tiles where the
    // destination reaches further than the source.
    std::vector<uint64_t> sums(static_cast<size_t>(dstWidth));
    // One destination row is built at a time: each channel's block sums are gathered in source
    // order, then divided and written.
    for (int y = 0; y < dstHeight; ++y) {
        const int top = y * scale;
        // Source rows left for this block row; 0 once the destination reaches below the source,
        // which makes every count 0.
        const int rows = std::max(0, std::min(scale, srcHeight - top));
        for (int c = 0; c < channels; ++c) {
            // The sums are shared by all channels and rows, so they must be cleared before each
            // use.
            std::fill(sums.begin(), sums.end(), 0);
            // The second bound keeps x / scale below dstWidth, and so inside sums, when the source
            // is wider than the destination covers.
            const int columns = std::min(srcWidth, dstWidth * scale);
            for (int r = 0; r < rows; ++r) {
                const unsigned char* in = Bytes(src) + (top + r) * srcRow + c * srcPlane;
                for (int x = 0; x < columns; ++x) {
                    sums[x / scale] += Get<In>(in + x * srcCol);
                }
            }
            unsigned char* out = Bytes(dst) + y * dstRow + c * dstPlane;
            for (int x = 0; x < dstWidth; ++x) {
                // Blocks cut by the right or bottom edge divide by the samples they really hold.
                // With scale 4, srcWidth 10 and four rows, column 2 covers only x = 8 and 9, so
                // its count is 4 x 2 = 8, not 16.
                const long count =
                    static_cast<long>(rows) * std::max(0, std::min(scale, srcWidth - x * scale));
                // An empty block gives 0 here instead of dividing by zero.
                const uint64_t mean = count == 0 ? 0 : sums[x] / static_cast<uint64_t>(count);
                Set<Out>(out + x * dstCol, narrow(mean));
            }
        }
    }
}

}  // namespace

template <typename T>
void copyPlanar(int channels, int width, int height, long srcCol, long srcRow, long srcPlane,
                const void* src, long dstCol, long dstRow, long dstPlane, void* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    // A row of one channel is contiguous only if both column steps equal the sample size; any
    // other step needs the sample loop.
    if (srcCol != static_cast<long>(sizeof(T)) || dstCol != static_cast<long>(sizeof(T))) {
        CopySamples<T>(channels, width, height, srcCol, srcRow, srcPlane, Bytes(src), dstCol,
                       dstRow, dstPlane, Bytes(dst));
        return;
    }
    // A negative width becomes 0 before the conversion to size_t, which would otherwise turn it
    // into a huge length.
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * sizeof(T);
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < channels; ++c) {
            std::memcpy(Bytes(dst) + y * dstRow + c * dstPlane,
                        Bytes(src) + y * srcRow + c * srcPlane, rowBytes);
        }
    }
}

template <typename T>
void copyInterleaved(int channels, int width, int height, long srcCol, long srcRow, long srcPlane,
                     const void* src, long dstCol, long dstRow, long dstPlane, void* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    const long sample = sizeof(T);
    const long pixel = channels * sample;
    // The plane steps are tested too, since a different channel order can have the same pixel size
    // and must be rearranged sample by sample. For three 16-bit channels the steps must be 6 and
    // 2.
    if (srcCol == pixel && dstCol == pixel && srcPlane == sample && dstPlane == sample) {
        const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * pixel;
        for (int y = 0; y < height; ++y) {
            // Only the pixels are copied, so padding at the end of a destination row keeps its
            // contents.
            std::memcpy(Bytes(dst) + y * dstRow, Bytes(src) + y * srcRow, rowBytes);
        }
        return;
    }
    CopySamples<T>(channels, width, height, srcCol, srcRow, srcPlane, Bytes(src), dstCol, dstRow,
                   dstPlane, Bytes(dst));
}

template <typename T>
void copyInterleavedToPlanar(int channels, int width, int height, long srcCol, long srcRow,
                             long /*srcPlane*/, const void* src, long dstCol, long dstRow,
                             long dstPlane, void* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    CopySamples<T>(channels, width, height, srcCol, srcRow, sizeof(T), Bytes(src), dstCol, dstRow,
                   dstPlane, Bytes(dst));
}

template <typename T>
void copyData(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
              long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol, long dstRow,
              long dstPlane, void* dst) {
    // The mean of T samples cannot exceed the largest of them, so the cast back to T loses
    // nothing.
    Reduce<T, T>(channels, scale, srcWidth, srcHeight, srcCol, srcRow, srcPlane, src, dstWidth,
                 dstHeight, dstCol, dstRow, dstPlane, dst,
                 [](uint64_t mean) { return static_cast<T>(mean); });
}

void copyData16to8(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
                   long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol,
                   long dstRow, long dstPlane, void* dst) {
    // Averaging comes before the reduction to 8 bits, which keeps precision: in the host's range,
    // 128, 128, 130 and 130 average to 129 and give 1, while reducing each first would give 0, 0,
    // 1, 1 and a mean of 0.
    Reduce<uint16_t, unsigned char>(
        channels, scale, srcWidth, srcHeight, srcCol, srcRow, srcPlane, src, dstWidth, dstHeight,
        dstCol, dstRow, dstPlane, dst,
        [](uint64_t mean) { return Reduce16to8(static_cast<unsigned>(mean)); });
}

void copyGray16to8(int width, int height, long srcCol, long srcRow, const void* src, long dstCol,
                   long dstRow, void* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = Bytes(src) + y * srcRow;
        unsigned char* out = Bytes(dst) + y * dstRow;
        for (int x = 0; x < width; ++x) {
            out[x * dstCol] = Reduce16to8(Get<uint16_t>(in + x * srcCol));
        }
    }
}

// The templates are defined in this source file, so other files can link only against the types
// instantiated here; a further sample type needs its own line below.
#define ORVANE_HOST_COPY_INSTANCES(T)                                                            \
    template void copyPlanar<T>(int, int, int, long, long, long, const void*, long, long, long,  \
                                void*);                                                          \
    template void copyInterleaved<T>(int, int, int, long, long, long, const void*, long, long,   \
                                     long, void*);                                               \
    template void copyInterleavedToPlanar<T>(int, int, int, long, long, long, const void*, long, \
                                             long, long, void*);                                 \
    template void copyData<T>(int, int, int, int, long, long, long, const void*, int, int, long, \
                              long, long, void*);
ORVANE_HOST_COPY_INSTANCES(unsigned char)
ORVANE_HOST_COPY_INSTANCES(uint16_t)
