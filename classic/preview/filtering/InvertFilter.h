#pragma once

#include <cstdint>

#include "classic/plugin/FilterObject.h"

class DynamicParametersCommon;

// What the invert filter reads from its parameters: the exclusive-or value
// ("slider_invert"), whether to invert at all ("checkbox_invert") and the
// pattern ("Style": 1 every other column, 2 every other row, 3 checkerboard,
// anything else every pixel).
class InvertFilterData : public FilterData {
public:
    explicit InvertFilterData(int scale = 1) : FilterData(scale) {}

    int32_t _value = 0;
    bool _invert = false;
    int32_t _style = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(InvertFilterData);
};

// A small complete filter: inverts the colour samples by an exclusive-or with
// a slider's value, for host tiles and for preview buffers, in interleaved
// layout. 8-bit samples take the value's low 8 bits, 16-bit ones the value x
// 128, and stay inside the host's range of 0 to 32768.
class InvertFilterPrev : public FilterObjectPreview {
public:
    InvertFilterPrev(DynamicParametersCommon* parameters, const wxSize& imageSize,
                     const wxRect& filterRect, int mode);

    int GetPreferredLayout() override { return 0; }
    // 0 when the tile was written; 1 for other filter data or a depth the
    // filter has no routine for.
    int ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                    int inPlaneBytes, void* inData, const wxRect& outRect, int outColumnBytes,
                    int outRowBytes, int outPlaneBytes, void* outData, FilterData* data) override;
    FilterData* CreateFilterData(int scale) override { return new InvertFilterData(scale); }
    void CalculateFilterData(FilterData* data) override;
    // Maps the buffer and its source to the tile form; 1 when either cannot be
    // reached.
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) override;
    int EstimateUpdateTime(FilterData*) override { return 1; }

private:
    wxDECLARE_ABSTRACT_CLASS(InvertFilterPrev);
};

// Inverts or copies the pixels of `rect`, `channels` interleaved samples of T
// each, rows `srcRowBytes` and `dstRowBytes` apart. Instantiated for 8-bit and
// 16-bit samples.
template <typename T>
void invertTile(const wxRect& rect, int channels, const void* src, void* dst, int srcRowBytes,
                int dstRowBytes, long value, bool invert, int style);
