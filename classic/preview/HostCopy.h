#pragma once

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
// As copyData from 16-bit samples into bytes: the mean m becomes m × 255 / 32768,
// at most 255.
void copyData16to8(int channels, int scale, int srcWidth, int srcHeight, long srcCol, long srcRow,
                   long srcPlane, const void* src, int dstWidth, int dstHeight, long dstCol,
                   long dstRow, long dstPlane, void* dst);
// One channel from 16 bits to 8: v becomes v × 255 / 32768, at most 255.
void copyGray16to8(int width, int height, long srcCol, long srcRow, const void* src, long dstCol,
                   long dstRow, void* dst);

// The host's 16-bit range (0 to 32768) on the 8-bit scale, saturating above it.
inline unsigned char Reduce16to8(unsigned v) {
    const unsigned reduced = static_cast<unsigned>(v * 255.0 / 32768.0);
    return static_cast<unsigned char>(reduced > 255 ? 255 : reduced);
}
