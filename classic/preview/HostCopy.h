#pragma once

#include <atomic>
#include <cstdint>

// Kernels that move samples delivered by the host into a preview buffer. All
// steps are in bytes; sample (c, x, y) lies at y × row + x × column + c × plane
// from the start of its image. Each kernel does nothing when either pointer is
// null. T is unsigned char or uint16_t.

// Copies every sample between two layouts described by their steps.
template <typename T>
void copyPlanar(int channels, int width, int height, long srcCol, long srcRow, long srcPlane,
                const void* src, long dstCol, long dstRow, long dstPlane, void* dst);
// As copyPlanar; whole pixels are copied at once when both sides are packed.
template <typename T>
void copyInterleaved(int channels, int width, int height, long srcCol, long srcRow, long srcPlane,
                     const void* src, long dstCol, long dstRow, long dstPlane, void* dst);
// The source is interleaved: channel c of a pixel lies c samples after its
// start, whatever `srcPlane` says.
template <typename T>
void copyInterleavedToPlanar(int channels, int width, int height, long srcCol, long srcRow,
                             long srcPlane, const void* src, long dstCol, long dstRow,
                             long dstPlane, void* dst);
// Box reduction by `scale`: destination sample (c, x, y) is the truncated mean of
// the source samples of its scale × scale block that lie inside the source, 0
// when none does.
template <typename T>
void copyData(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
              long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol, long dstRow,
              long dstPlane, void* dst);
// As copyData from 16-bit samples into bytes: the mean m becomes Reduce16to8(m).
void copyData16to8(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
                   long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol,
                   long dstRow, long dstPlane, void* dst);
// One channel from 16 bits to 8: v becomes Reduce16to8(v).
void copyGray16to8(int width, int height, long srcCol, long srcRow, const void* src, long dstCol,
                   long dstRow, void* dst);

// The range of the 16-bit samples the preview buffers hold, one for the whole process:
// the host's 0 to 32768 (the default), or the full 0 to 65535 of the image files that the
// stand-alone applications read through the system's image reader. An application that
// needs the full range sets it once at start-up, before it makes any buffer.
enum class SixteenBitRange { Host, Full };
inline std::atomic<SixteenBitRange> sixteenBitRange{SixteenBitRange::Host};
inline void SetSixteenBitRange(SixteenBitRange range) {
    sixteenBitRange.store(range, std::memory_order_relaxed);
}
inline SixteenBitRange GetSixteenBitRange() {
    return sixteenBitRange.load(std::memory_order_relaxed);
}

// A 16-bit sample on the 8-bit scale. The host's range: v × 255 / 32768, truncated,
// saturating above 32768; the full range: floor(v / 257), so that only 65535 gives 255.
inline unsigned char Reduce16to8(unsigned v) {
    if (GetSixteenBitRange() == SixteenBitRange::Full) {
        return static_cast<unsigned char>(v / 257 > 255 ? 255 : v / 257);
    }
    const unsigned reduced = static_cast<unsigned>(v * 255.0 / 32768.0);
    return static_cast<unsigned char>(reduced > 255 ? 255 : reduced);
}
