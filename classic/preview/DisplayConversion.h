#pragma once

#include <wx/gdicmn.h>

#include "classic/preview/ChannelMode.h"

class PreviewBuffer;
class wxImage;

// Turning a rectangle of a preview buffer into display pixels. Every copy takes
// the request rectangle in full-resolution image coordinates, the buffer's
// denominator and the display scale scaleNum / scaleDen (one display pixel per
// scaleDen x scaleDen image pixels, drawn as scaleNum x scaleNum screen pixels)
// and writes the whole 24-bit image; a request the buffer does not cover leaves
// the image untouched. 16-bit samples are reduced by Reduce16to8 (HostCopy.h): in the
// host's range as v x 255 / 32768, truncated, values above 32768 showing as 255.

// Signals shown as grey, of three bytes (normally R, G, B).
unsigned char Luminance(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChromaA(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChromaB(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChromaAB(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChannelR(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChannelG(unsigned char r, unsigned char g, unsigned char b);
unsigned char ChannelB(unsigned char r, unsigned char g, unsigned char b);

// The difference of an original pixel (first triple) and its filtered pixel
// (second triple); each output is written when its pointer is not null.
void ChannelDiff(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                 unsigned char g2, unsigned char b2, unsigned char* outR, unsigned char* outG,
                 unsigned char* outB);
void ChannelDiffOverlayOrig(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                            unsigned char g2, unsigned char b2, unsigned char* outR,
                            unsigned char* outG, unsigned char* outB);
void ChannelDiffOverlayFilt(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                            unsigned char g2, unsigned char b2, unsigned char* outR,
                            unsigned char* outG, unsigned char* outB);

// From the buffer's RGB display copy, without loading anything.
void copyRGBDataToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                        const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);

// From the native samples, loading the buffer when it is not valid; T is
// unsigned char for 8-bit and unsigned short for 16-bit samples.
template <typename T>
void copyGrayToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                     const wxRect& rect, int scaleNum, int scaleDen);
template <typename T>
void copyInterleavedChannelToImage(PreviewBuffer* buffer, int channel, int scaleDenominator,
                                   wxImage* image, const wxRect& rect, int scaleNum, int scaleDen);
template <typename T>
void copyInterleavedRGBToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                               const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);
template <typename T>
void copyPlanarRGBToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                          const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);
template <typename T>
void copyInterleavedCMYKToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                                const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);
template <typename T>
void copyPlanarCMYKToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                           const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);
template <typename T>
void copyInterleavedLABToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                               const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);
template <typename T>
void copyPlanarLABToImage(PreviewBuffer* buffer, int scaleDenominator, wxImage* image,
                          const wxRect& rect, int scaleNum, int scaleDen, ChannelMode mode);

// One channel, unconverted, into a caller's plane of ceil(width / scaleDen) x
// ceil(height / scaleDen) display pixels, each scaleNum x scaleNum samples.
template <typename T>
void copyToBuf(PreviewBuffer* buffer, int scaleDenominator, T* dst, int dstRowBytes,
               const wxRect& rect, int channel, int scaleNum, int scaleDen);

// One grey channel into three planes and back; depths are bytes per sample.
void Gray2RGB(const wxSize& size, void* src, int srcDepth, int srcColBytes, int srcRowBytes,
              void* dst, int dstDepth, int dstColBytes, int dstRowBytes, int dstPlaneBytes);
void RGB2Gray(const wxSize& size, void* src, int srcDepth, int srcColBytes, int srcRowBytes,
              int srcPlaneBytes, void* dst, int dstDepth, int dstColBytes, int dstRowBytes);
