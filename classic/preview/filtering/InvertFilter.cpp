/*
 * Inverts samples by exclusive-or, optionally only in a pattern of columns, rows or a
 * checkerboard. CalculateFilterData copies the parameters into the filter data, which the
 * ApplyFilter overloads read without going back to the parameters. The buffer overload checks both
 * buffers, obtains their memory and passes it to the tile overload, which picks the sample type by
 * depth and hands the work to invertTile. The filter data must therefore be calculated before
 * either overload is called.
 */
#include "classic/preview/filtering/InvertFilter.h"

#include <algorithm>
#include <cstring>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"

wxIMPLEMENT_DYNAMIC_CLASS(InvertFilterData, FilterData);
// Declared abstract because the class has no default constructor, so wxWidgets cannot create it by
// name.
wxIMPLEMENT_ABSTRACT_CLASS(InvertFilterPrev, FilterObjectPreview);

namespace {

// Coordinates count from the tile's top left pixel, so each tile starts the pattern anew at (0,
// 0), which every style selects.
bool Selected(int style, int x, int y) {
    switch (style) {
        case 1:
            return x % 2 == 0;
        case 2:
            return y % 2 == 0;
        case 3:
            return (x + y) % 2 == 0;
        default:
            return true;
    }
}

template <typename T>
T Invert(T v, T mask) {
    if constexpr (sizeof(T) == 1) {
        // With mask 255 a sample of 200 becomes 55, and applying the same mask again restores 200.
        return static_cast<T>(v ^ mask);
    } else {
        // The exclusive-or can leave the host's range, so it is capped: with mask 32640, 16384
        // becomes 16256, but 32768 gives 65408 and is stored as 32768. A capped sample does not
        // return to its old value on a second pass.
        return static_cast<T>(std::min<unsigned>(v ^ mask, 32768));
    }
}

// Converts to stored pixels: the origin is divided with truncation, the size rounded up so that a
// partial last pixel counts. At s = 4 a width of 101 gives 26. The scale must not be zero.
wxRect Scaled(const wxRect& r, int s) {
    return wxRect(r.x / s, r.y / s, (r.width + s - 1) / s, (r.height + s - 1) / s);
}

}  // namespace

template <typename T>
void invertTile(const wxRect& rect, int channels, const void* src, void* dst, int srcRowBytes,
                int dstRowBytes, long value, bool invert, int style) {
    if (src == nullptr || dst == nullptr || channels <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // A slider value of 255 gives the mask 255 for 8-bit samples and 255 x 128 = 32640 for 16-bit
    // ones.
    const T mask = static_cast<T>(sizeof(T) == 1 ? value & 0xFF : (value * 128) & 0xFFFF);
    const size_t samples = static_cast<size_t>(rect.width) * channels;
    for (int y = 0; y < rect.height; ++y) {
        // Row offsets are in bytes, so they are added before the cast to T; the widened product
        // keeps large tiles from overflowing int.
        const T* in = reinterpret_cast<const T*>(static_cast<const unsigned char*>(src) +
                                                 static_cast<ptrdiff_t>(y) * srcRowBytes);
        T* out = reinterpret_cast<T*>(static_cast<unsigned char*>(dst) +
                                      static_cast<ptrdiff_t>(y) * dstRowBytes);
        if (!invert) {
            // memmove, unlike memcpy, also allows source and destination rows to overlap, as when
            // a tile is filtered in place.
            std::memmove(out, in, samples * sizeof(T));
            continue;
        }
        for (int x = 0; x < rect.width; ++x) {
            const bool selected = Selected(style, x, y);
            for (int c = 0; c < channels; ++c) {
                const size_t i = static_cast<size_t>(x) * channels + c;
                // Unselected pixels are copied, not skipped, so the destination is complete even
                // when it is a separate buffer.
                out[i] = selected ? Invert<T>(in[i], mask) : in[i];
            }
        }
    }
}

// The template's body is visible only in this file, so each sample type used elsewhere needs an
// instantiation here or it fails to link.
template void invertTile<unsigned char>(const wxRect&, int, const void*, void*, int, int, long,
                                        bool, int);
template void invertTile<unsigned short>(const wxRect&, int, const void*, void*, int, int, long,
                                         bool, int);

InvertFilterPrev::InvertFilterPrev(DynamicParametersCommon* parameters, const wxSize& imageSize,
                                   const wxRect& filterRect, int mode)
    : FilterObjectPreview(parameters, imageSize, filterRect, mode) {}

void InvertFilterPrev::CalculateFilterData(FilterData* base) {
    auto* data = dynamic_cast<InvertFilterData*>(base);
    if (data == nullptr) {
        return;
    }
    const auto* store = dynamic_cast<const DynamicParametersCommon*>(_parameters);
    // These defaults stand when the parameters are of another class: inversion is off and the tile
    // is copied unchanged.
    long value = 0;
    long invert = 0;
    long style = 0;
    if (store != nullptr) {
        store->GetIntParam("slider_invert", &value);
        store->GetIntParam("checkbox_invert", &invert);
        store->GetIntParam("Style", &style);
    }
    data->_value = static_cast<int32_t>(value);
    data->_invert = invert != 0;
    data->_style = static_cast<int32_t>(style);
}

int InvertFilterPrev::ApplyFilter(int, const wxRect& inRect, int, int inRowBytes, int, void* inData,
                                  const wxRect& outRect, int, int outRowBytes, int, void* outData,
                                  FilterData* base) {
    auto* data = dynamic_cast<InvertFilterData*>(base);
    if (data == nullptr || inData == nullptr || outData == nullptr) {
        return 1;
    }
    // Only what both rectangles hold is read and written.
    const wxRect rect(0, 0, std::min(inRect.width, outRect.width),
                      std::min(inRect.height, outRect.height));
    if (_depth == 2) {
        invertTile<unsigned short>(rect, _channelCount, inData, outData, inRowBytes, outRowBytes,
                                   data->_value, data->_invert, data->_style);
    } else if (_depth == 1) {
        invertTile<unsigned char>(rect, _channelCount, inData, outData, inRowBytes, outRowBytes,
                                  data->_value, data->_invert, data->_style);
    } else {
        return 1;
    }
    return 0;
}

int InvertFilterPrev::ApplyFilter(PreviewBufferFiltered* buffer, FilterData* data) {
    if (buffer == nullptr) {
        return 1;
    }
    const int s = buffer->GetScaleDenominator();
    const wxRect outRect = buffer->GetRect();
    const wxRect inRect = buffer->GetOrigRect();
    void* out = nullptr;
    int outCol = 0, outRow = 0, outPlane = 0;
    void* in = nullptr;
    int inCol = 0, inRow = 0, inPlane = 0;
    PreviewBuffer* source = buffer->GetOrigBuffer();
    // The filter works in its own mode: the compatible copies where they exist,
    // and both sides must hold samples of that depth and channel count.
    const auto fits = [this](const PreviewBuffer* b) {
        const int layout = b->GetLayout();
        return b->GetDepth(true) == _depth && b->GetNrOfChannels(true) == _channelCount &&
               (layout == LayoutInterleaved || layout == 1);
    };
    // The order of the tests matters: the source is known to exist before fits reads it, and
    // memory is requested only once depth, channels, layout and sizes agree.
    if (source == nullptr || !fits(buffer) || !fits(source) || inRect.width < outRect.width ||
        inRect.height < outRect.height ||
        !buffer->GetPtr(outRect, s, &out, &outCol, &outRow, &outPlane, true) ||
        !source->GetData(inRect, s, &in, &inCol, &inRow, &inPlane, true)) {
        return 1;
    }
    // The tile overload counts stored pixels, so both rectangles are scaled down first.
    return ApplyFilter(s, Scaled(inRect, s), inCol, inRow, inPlane, in, Scaled(outRect, s), outCol,
                       outRow, outPlane, out, data);
}
