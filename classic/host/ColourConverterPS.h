#pragma once

#include "classic/preview/ColourConverter.h"
#include "platform/hostapi/FilterRecord.h"

// The colour converter over the host's colour-space suite, acquired through the
// record's basic suite for each call. The host is called once per row (in
// pieces of at most 32,767 pixels, the most its count can hold). A mode outside
// RGB, CMYK, grey and Lab converts nothing; when the host refuses a row, the
// conversion stops there and that row and the ones after it stay untouched.
class ColourConverterPS : public ColourConverter {
public:
    explicit ColourConverterPS(FilterRecord* record) : _record(record) {}

    void ToDisplayRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                      int rowStride, int channelStride, void* src, unsigned char* dst) override;
    void ToRGBImage(const wxSize& size, ColourMode mode, int depth, int pixelStride, int rowStride,
                    int channelStride, void* src, unsigned char* dst) override;
    void ToRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride, int rowStride,
               int channelStride, void* src, int dstDepth, int dstPixelStride, int dstRowStride,
               int dstChannelStride, void* dst) override;
    void FromRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride, int rowStride,
                 int channelStride, void* src, int dstDepth, int dstPixelStride, int dstRowStride,
                 int dstChannelStride, void* dst) override;

    void Convert(const wxSize& size, ColourMode srcMode, int srcDepth, int srcPixelStride,
                 int srcRowStride, int srcChannelStride, void* src, ColourMode dstMode,
                 int dstDepth, int dstPixelStride, int dstRowStride, int dstChannelStride,
                 void* dst);

private:
    FilterRecord* _record;
};
