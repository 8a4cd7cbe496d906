/*
 * Builds and frees images whose tiles lie in plain memory buffers. Every successful creation path
 * ends in LumoImageFromBuffers, which allocates the image record and its parallel per-tile tables.
 * Before that, the fresh-buffer path works out padded strides and allocates the samples, while the
 * preview paths ask a PreviewBuffer for its address, strides, mode and depth and only borrow them.
 * DestroyLumoImage undoes this and frees just the buffers whose borrowed flag is 0, so a borrowed
 * buffer must outlive the use of its image.
 */
#include "plugin/pellow/src/image/ImageCreation.h"

#include <cstddef>
#include <cstdint>

#include "classic/preview/PreviewBuffer.h"
#include "plugin/pellow/src/image/ImageInPS.h"

namespace {

// Adding 15 and clearing the low four bits moves an address forward by at most 15 bytes: 0x1008
// becomes 0x1010, and 0x1010 stays.
void* AlignUp16(void* p) {
    return reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t(15));
}

// For positive operands a partial last pixel counts as a whole one: 101 at scale 4 gives (101 + 3)
// / 4 = 26.
int CeilDiv(int a, int d) {
    return (a + d - 1) / d;
}

// A preview buffer's compatible samples at its own scale: address, strides,
// scaled rectangle, mode and depth. False when it cannot give them.
struct PreviewSamples {
    void* data = nullptr;
    int rowBytes = 0, planeBytes = 0;
    int scale = 1;
    lumoRect scaledRect{};
    lumoColorMode mode = lumoColorModeUnknown;
    int depth = 0;

    // The rectangle, mode and depth are filled even when the sample call fails, so callers test
    // the result before they use any field.
    bool Read(PreviewBuffer* buffer, bool load) {
        if (buffer == nullptr) {
            return false;
        }
        // The calls deliver a pixel stride, but a tile record has no place for one: neighbouring
        // samples of a plane are taken to be adjacent.
        int colBytes = 0;
        const wxRect whole = buffer->GetRect();
        scale = buffer->GetScaleDenominator();
        const bool ok =
            load ? buffer->GetData(whole, scale, &data, &colBytes, &rowBytes, &planeBytes, true)
                 : buffer->GetPtr(whole, scale, &data, &colBytes, &rowBytes, &planeBytes, true);
        InitRect(&scaledRect, buffer->GetScaledRect());
        InitColorMode(&mode, buffer->GetColourMode(true));
        depth = buffer->GetDepth(true);
        return ok;
    }
};

}  // namespace

int LumoChannelsOfMode(lumoColorMode mode) {
    switch (mode) {
        case lumoColorModeRGB:
        case lumoColorModeLab:
            return 3;
        case lumoColorModeGray:
            return 1;
        case lumoColorModeCMYK:
            return 4;
        // Both lumoColorModeNone and lumoColorModeUnknown end here, and the 0 makes image creation
        // return null.
        default:
            return 0;
    }
}

// The width and height describe the image, while `rect` alone sizes the buffer, so the tile may
// cover just a part of the image.
_lumoImage* lumoImageCreate4Params(int width, int height, lumoColorMode mode, int bitsPerPixel,
                                   lumoRect* rect) {
    const int channels = LumoChannelsOfMode(mode);
    if (channels == 0 || rect == nullptr || rect->width <= 0 || rect->height <= 0) {
        return nullptr;
    }
    // Three channels at 24 bits give 24 / 8 / 3 = 1 byte, at 48 bits 2 and at 96 bits 4. Less than
    // 8 bits per channel divides down to 0 and is stored as one byte.
    int s = bitsPerPixel / 8 / channels;
    if (s == 0) {
        s = 1;
    }
    if (s != 1 && s != 2 && s != 4) {
        return nullptr;
    }
    // Width 100 with 2-byte samples: 8 samples fill 16 bytes, (100 + 7) / 8 * 8 = 104 samples, so
    // a row takes 208 bytes. With strides that are multiples of 16, an aligned first row makes all
    // rows of all planes aligned.
    const int64_t perBlock = 16 / s;
    const int64_t paddedWidth = (int64_t(rect->width) + perBlock - 1) / perBlock * perBlock;
    const int64_t samplesPerPlane = paddedWidth * rect->height;
    const int64_t planeBytes = samplesPerPlane * s;
    if (paddedWidth * s > INT32_MAX || planeBytes > INT32_MAX) {
        return nullptr;  // strides are 32-bit in the tile records
    }
    // The tile starts at the address rounded up to 16, and this reserve keeps the end of the last
    // plane inside the allocation. An even address with 2-byte samples is at most 14 bytes short
    // of the boundary, which is 16 - 2.
    const size_t slack = 16 - s;
    auto* buffer = new unsigned char[size_t(channels) * size_t(planeBytes) + slack];
    if (reinterpret_cast<uintptr_t>(buffer) % 2 != 0) {
        // 16-bit samples could not be addressed: refuse rather than stop the process.
        delete[] buffer;
        return nullptr;
    }
    // Passing false for `borrowed` hands the buffer to the image. The channel count was checked
    // above and the alignment test concerns borrowed buffers only, so no null result can leave the
    // buffer without an owner.
    return LumoImageFromBuffer(lumoSize{width, height}, *rect, mode, s,
                               static_cast<unsigned long>(paddedWidth * s),
                               static_cast<unsigned long>(planeBytes), buffer, false);
}

// Takes size, mode and depth from `like` but no samples; the new tile covers `rect`, not the tiles
// of the model.
_lumoImage* lumoImageCreate4Image(_lumoImage* like, lumoRect* rect) {
    if (like == nullptr) {
        return nullptr;
    }
    return lumoImageCreate4Params(like->size.width, like->size.height, like->colorMode,
                                  like->bitsPerPixel, rect);
}

void lumoImageRelease(_lumoImage* image) {
    DestroyLumoImage(image);
}

int32_t lumoImageConvert(_lumoImage*, lumoColorMode) {
    return 0;
}

_lumoImage* LumoImageFromBuffers(int count, lumoSize size, lumoColorMode mode, int bytesPerSample,
                                 const lumoRect* rects, unsigned long* rowBytes,
                                 unsigned long* planeBytes, void** data, bool* borrowed) {
    const int channels = LumoChannelsOfMode(mode);
    if (channels == 0) {
        return nullptr;
    }
    // Owned buffers skip this test because their allocation includes room for the rounding in
    // AlignUp16. On refusal nothing has been allocated yet and the caller still owns all its
    // buffers.
    for (int i = 0; i < count; ++i) {
        if (borrowed[i] && reinterpret_cast<uintptr_t>(data[i]) % 16 != 0) {
            return nullptr;
        }
    }

    auto* image = new _lumoImageInPS{};
    image->version = 1;
    image->size = size;
    image->channels = channels;
    image->colorMode = mode;
    image->bitsPerPixel = bytesPerSample * channels * 8;
    // Each image gets its own operations table, which DestroyLumoImage deletes together with the
    // record.
    image->procs = new lumoImageProcs{lumoImgInPS_LockTiles, lumoImgInPS_UnlockTiles,
                                      lumoImgInPS_GetTile, nullptr, nullptr};
    image->tileCount = count;
    // The tables exist exactly when the count is positive; DestroyLumoImage tests the same
    // condition before it reads them.
    if (count <= 0) {
        return image;
    }

    image->rowBytes = new int32_t[count];
    image->planeBytes = new int64_t[count];
    image->borrowed = new int32_t[count];
    image->tileRects = new lumoRect[count];
    image->tileData = new void*[count];
    image->buffers = new void*[count];
    // The tables copy the caller's arrays, which may be temporary; only the sample memory stays
    // shared. Strides are narrowed to 32 bits here and so must fit.
    for (int i = 0; i < count; ++i) {
        image->rowBytes[i] = static_cast<int32_t>(rowBytes[i]);
        image->planeBytes[i] = static_cast<int32_t>(planeBytes[i]);
        image->borrowed[i] = borrowed[i] ? 1 : 0;
        image->tileRects[i] = rects[i];
        image->buffers[i] = data[i];
        image->tileData[i] = AlignUp16(data[i]);
    }
    return image;
}

_lumoImage* LumoImageFromBuffer(lumoSize size, lumoRect rect, lumoColorMode mode,
                                int bytesPerSample, unsigned long rowBytes,
                                unsigned long planeBytes, void* data, bool borrowed) {
    // The parameters serve as one-element arrays, which works because the callee copies their
    // values before it returns.
    return LumoImageFromBuffers(1, size, mode, bytesPerSample, &rect, &rowBytes, &planeBytes, &data,
                                &borrowed);
}

_lumoImage* LumoImageFromBuffer(lumoRect imageRect, lumoRect bufferRect, lumoColorMode mode,
                                int bytesPerSample, unsigned long rowBytes,
                                unsigned long planeBytes, void* data, bool borrowed) {
    // Shifts the buffer's rectangle into image coordinates: an image at (100, 50) and a buffer at
    // (96, 48) give a tile at (-4, -2), so a tile may begin outside the image.
    const lumoRect tile{bufferRect.x - imageRect.x, bufferRect.y - imageRect.y, bufferRect.width,
                        bufferRect.height};
    return LumoImageFromBuffer(lumoSize{imageRect.width, imageRect.height}, tile, mode,
                               bytesPerSample, rowBytes, planeBytes, data, borrowed);
}

_lumoImage* LumoImageFromBuffer(const wxSize& size, PreviewBuffer* buffer, bool load) {
    PreviewSamples p;
    if (!p.Read(buffer, load)) {
        return nullptr;
    }
    // A size of 101 x 50 at scale 4 makes an image of 26 x 13. The tile keeps the scaled
    // rectangle's own position.
    return LumoImageFromBuffer(
        lumoSize{CeilDiv(size.GetWidth(), p.scale), CeilDiv(size.GetHeight(), p.scale)},
        p.scaledRect, p.mode, p.depth, static_cast<unsigned long>(p.rowBytes),
        static_cast<unsigned long>(p.planeBytes), p.data, true);
}

_lumoImage* LumoImageFromBuffer(const wxRect& rect, PreviewBuffer* buffer, bool load) {
    PreviewSamples p;
    if (!p.Read(buffer, load)) {
        return nullptr;
    }
    // The origin is divided with truncation and the size is rounded up: x = 10 and width = 101 at
    // scale 4 become 2 and 26.
    const lumoRect imageRect{rect.x / p.scale, rect.y / p.scale, CeilDiv(rect.width, p.scale),
                             CeilDiv(rect.height, p.scale)};
    return LumoImageFromBuffer(imageRect, p.scaledRect, p.mode, p.depth,
                               static_cast<unsigned long>(p.rowBytes),
                               static_cast<unsigned long>(p.planeBytes), p.data, true);
}

void DestroyLumoImage(_lumoImage* image) {
    if (image == nullptr) {
        return;
    }
    // The cast is unchecked, so the image must be one that LumoImageFromBuffers built.
    auto* ps = static_cast<_lumoImageInPS*>(image);
    if (ps->tileCount > 0) {
        // Buffers go before the tables, since the loop reads both the flags and the addresses.
        // What is deleted is the address as allocated, not the rounded one in tileData.
        for (int i = 0; i < ps->tileCount; ++i) {
            if (ps->borrowed[i] == 0) {
                delete[] static_cast<unsigned char*>(ps->buffers[i]);
            }
        }
        delete[] ps->rowBytes;
        delete[] ps->planeBytes;
        delete[] ps->borrowed;
        delete[] ps->tileRects;
        delete[] ps->tileData;
        delete[] ps->buffers;
    }
    delete ps->procs;
    delete ps;
}

// A mode outside the four listed becomes unknown, which has no channels, so wrapping a preview
// buffer in such a mode gives null.
void InitColorMode(lumoColorMode* out, ColourMode mode) {
    if (out == nullptr) {
        return;
    }
    switch (mode) {
        case ColourModeRGB:
            *out = lumoColorModeRGB;
            break;
        case ColourModeCMYK:
            *out = lumoColorModeCMYK;
            break;
        case ColourModeGray:
            *out = lumoColorModeGray;
            break;
        case ColourModeLab:
            *out = lumoColorModeLab;
            break;
        default:
            *out = lumoColorModeUnknown;
            break;
    }
}

void InitRect(lumoRect* out, const wxRect& in) {
    *out = lumoRect{in.x, in.y, in.width, in.height};
}
