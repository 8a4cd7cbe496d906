/*
 * Extends the filtered buffer with tiles that it owns and can show one of them, the blending mask,
 * as a grey image. CopyToImage sends the auxiliary channel modes of the noise filter to
 * copyChannelToImage and leaves every other request to the base class. The mask's float samples
 * are found through the tile's own strides, resampled to the requested size and converted to
 * bytes.
 */
#include "classic/preview/filtering/PreviewBufferRinmoor2.h"

#include <wx/image.h>

#include <cstring>

#include "classic/plugin/FilterObject.h"
#include "classic/preview/DisplaySampling.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewBufferRinmoor2, PreviewBufferFiltered);

namespace {

// An unlisted layout counts as 0 channels, which makes copyChannelToImage refuse every channel of
// such a tile.
int ChannelsOf(lbChannelDetails details) {
    switch (details) {
        case LB_CHANNELS_1:
        case LB_CHANNELS_GREY:
            return 1;
        case LB_CHANNELS_3:
        case LB_CHANNELS_RGB:
        case LB_CHANNELS_BGR:
        case LB_CHANNELS_YCBCR:
        case LB_CHANNELS_LAB:
            return 3;
        case LB_CHANNELS_4:
        case LB_CHANNELS_CMYK:
        case LB_CHANNELS_CMYK_2:
            return 4;
        default:
            return 0;
    }
}

// The blending mask is drawn only for the noise filter, known by its class name
// since it lives above this layer.
bool IsNoiseFilter(const FilterObjectPreview* filter) {
    // Looked up once, on the first call, and kept from then on, a null result included.
    static const wxClassInfo* const noise = wxClassInfo::FindClass("Rinmoor2Filter");
    return filter != nullptr && noise != nullptr && filter->IsKindOf(noise);
}

}  // namespace

PreviewBufferRinmoor2::PreviewBufferRinmoor2(const wxRect& rect, int scale, int layout,
                                             int imageMode, const wxRect& origRect,
                                             PreviewBuffer* origBuffer, FilterObjectPreview* filter,
                                             FilterData* data, const wxSize& imageSize)
    : PreviewBufferFiltered(rect, scale, layout, imageMode, origRect, origBuffer, filter, data,
                            imageSize) {
    Init();
}

PreviewBufferRinmoor2::~PreviewBufferRinmoor2() {
    // The buffer owns these tiles, so a tile stored in one of the members must not be destroyed
    // elsewhere or held by two of them.
    for (lbTile* tile : {inputTile, keyTile, closestColourTile, blendingMask, denoisedTile}) {
        if (tile != nullptr) {
            lbDestroyTile(tile);
        }
    }
}

// Overwrites the tile pointers without destroying anything, so it belongs before any tile is
// stored. The null pointers are what the destructor tests.
void PreviewBufferRinmoor2::Init() {
    inputTile = nullptr;
    keyTile = nullptr;
    closestColourTile = nullptr;
    denoisedTile = nullptr;
    denoisedKey = 0;
    blendingMask = nullptr;
    blendingCount = 0;
    blendingMode = 0;
    std::memset(blendingEntries, 0, sizeof blendingEntries);
    blendingValues[0] = blendingValues[1] = 0;
    inputKeys[0] = inputKeys[1] = 0;
}

void PreviewBufferRinmoor2::CopyToImage(wxImage* image, const wxRect& r, int num, int den,
                                        ChannelMode mode) {
    if (mode >= ChannelModeAux0 && mode <= ChannelModeAux2 && IsNoiseFilter(filterObject)) {
        // The first auxiliary mode shows channel 0 of the mask. The buffer's full rectangle goes
        // along so that the request r can be checked against it.
        copyChannelToImage(blendingMask, rect, mode - ChannelModeAux0, scaleDenominator, image, r,
                           num, den);
        return;
    }
    PreviewBufferFiltered::CopyToImage(image, r, num, den, mode);
}

unsigned char floatToUInt8(float v) {
    // Written as a negation so that NaN, for which every comparison is false, also ends as 0 and
    // does not reach the cast.
    if (!(v > 0)) {
        return 0;
    }
    if (v >= 1) {
        return 255;
    }
    // The fraction is cut off, not rounded: 0.5 gives 127.5 and is stored as 127.
    return static_cast<unsigned char>(static_cast<double>(v) * 255.0);
}

void copyChannelToImage(lbTile* tile, const wxRect& bufferRect, int channel, int s, wxImage* image,
                        const wxRect& r, int num, int den) {
    // When any test fails the image is left untouched and the caller is not told. Both corners of
    // r must lie in the buffer, and the tile must hold float samples, since the reads below take
    // sizeof(float) bytes each.
    if (tile == nullptr || image == nullptr || !image->IsOk() || tile->data == nullptr ||
        tile->sampleType != LB_SAMPLE_FLOAT32 || channel < 0 ||
        channel >= ChannelsOf(tile->channelDetails) || tile->rect.width <= 0 ||
        tile->rect.height <= 0 || !display_sampling::Usable(s, r, num, den) ||
        !bufferRect.Contains(r.GetTopLeft()) || !bufferRect.Contains(r.GetBottomRight())) {
        return;
    }
    const display_sampling::Sampling sampling(s, r, num, den);
    // From the request's first stored pixel to the tile's own columns and rows,
    // kept inside the tile whatever its extent.
    const int64_t dx = r.x / s - int64_t{tile->rect.x};
    // The tile's origin is in stored pixels, the request's in full-size ones: with s = 4, r.y = 40
    // and a tile starting at row 8, dy is 10 - 8 = 2. The 64-bit type keeps the difference from
    // overflowing.
    const int64_t dy = r.y / s - int64_t{tile->rect.y};
    const int lastColumn = tile->rect.width - 1;
    const int lastRow = tile->rect.height - 1;
    // All three strides are in bytes, so the same arithmetic serves interleaved and planar tiles.
    const unsigned char* base = tile->data + static_cast<ptrdiff_t>(channel) * tile->channelStride;
    display_sampling::WriteImage(
        sampling, image->GetWidth(), image->GetHeight(), image->GetData(),
        [&](int x, int y, unsigned char* out) {
            // A request reaching past the tile repeats its edge pixels instead of reading outside
            // it.
            const int column = display_sampling::ClampTo(dx + x, lastColumn);
            const int row = display_sampling::ClampTo(dy + y, lastRow);
            float v;
            // Copied bytewise because the strides do not guarantee that a sample is aligned for
            // float.
            std::memcpy(&v,
                        base + static_cast<ptrdiff_t>(row) * tile->rowStride +
                            static_cast<ptrdiff_t>(column) * tile->pixelStride,
                        sizeof v);
            // Equal red, green and blue show the mask value as grey.
            out[0] = out[1] = out[2] = floatToUInt8(v);
        });
}
