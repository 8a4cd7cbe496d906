#pragma once

#include <cstdint>

#include "plugin/pellow/src/image/LumoImage.h"

// Walks a piece row by row: both cursors are set at each row's start, and
// `pixel` moves one pixel from `in` to `out`, then both advance.
template <class In, class Out, class Pixel>
void WalkPiece(In& in, Out& out, const lumoRect& sourceRect, const lumoPoint& point, Pixel pixel) {
    for (int32_t row = 0; row < sourceRect.height; ++row) {
        in.SetPosition(sourceRect.x, sourceRect.y + row);
        out.SetPosition(point.x, point.y + row);
        for (int32_t x = 0; x < sourceRect.width; ++x) {
            pixel();
            out.Advance();
            in.Advance();
        }
    }
}

// Copies one plane of a piece through a source read cursor and an in-place
// destination cursor, so that the destination's other planes keep their
// values. True unless a cursor met a pixel that no tile holds.
template <class SrcPixel, class DstPixel>
bool CopyChannelPass(_lumoImage* source, _lumoImage* destination, const lumoRect& sourceRect,
                     const lumoPoint& point, int channel) {
    const lumoRect destRect{point.x, point.y, sourceRect.width, sourceRect.height};
    typename SrcPixel::ReadCursor in(source, &sourceRect);
    typename DstPixel::Cursor out(destination, &destRect);
    WalkPiece(in, out, sourceRect, point, [&] { out.Set(channel, in.Get(channel)); });
    return !in.Failed() && !out.Failed();
}

// Every member of a copy family, by depth pair: 8 to 8, 8 to 16, 16 to 8, 16 to 16.
#define LUMO_INSTANTIATE_COPY_KERNELS(Record, Impl, Channels)                         \
    template int32_t Record::method<lumoPixel<Impl, unsigned char, Channels, 8>,      \
                                    lumoPixel<Impl, unsigned char, Channels, 8>>();   \
    template int32_t Record::method<lumoPixel<Impl, unsigned char, Channels, 16>,     \
                                    lumoPixel<Impl, unsigned short, Channels, 16>>(); \
    template int32_t Record::method<lumoPixel<Impl, unsigned short, Channels, 16>,    \
                                    lumoPixel<Impl, unsigned char, Channels, 16>>();  \
    template int32_t Record::method<lumoPixel<Impl, unsigned short, Channels, 16>,    \
                                    lumoPixel<Impl, unsigned short, Channels, 16>>();
