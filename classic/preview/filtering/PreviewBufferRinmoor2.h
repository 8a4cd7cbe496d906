#pragma once

#include <cstdint>

#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "classic/tile/lbTile.h"

// The noise product's filtered buffer: the working tiles and keys that the
// noise filter keeps for this buffer from one run to the next, and the display
// of one channel of its blending mask in the auxiliary channel modes. The noise
// filter alone writes the members; the buffer clears them and frees the tiles.
class PreviewBufferRinmoor2 : public PreviewBufferFiltered {
public:
    static constexpr int kBlendingEntries = 64;

    PreviewBufferRinmoor2() { Init(); }
    PreviewBufferRinmoor2(const wxRect& rect, int scale, int layout, int imageMode,
                          const wxRect& origRect, PreviewBuffer* origBuffer,
                          FilterObjectPreview* filter, FilterData* data, const wxSize& imageSize);
    ~PreviewBufferRinmoor2() override;

    // Clears the noise members without freeing their tiles.
    void Init();
    // The blending mask's channel 0, 1 or 2 in the auxiliary modes when the
    // filter is the noise filter; the usual conversion otherwise.
    void CopyToImage(wxImage* image, const wxRect& rect, int scaleNum, int scaleDen,
                     ChannelMode mode) override;

    lbTile* inputTile;
    lbTile* keyTile;
    lbTile* closestColourTile;
    lbTile* denoisedTile;
    int denoisedKey;
    lbTile* blendingMask;
    int blendingCount;
    int blendingMode;
    int32_t blendingEntries[kBlendingEntries][8];
    double blendingValues[2];
    int inputKeys[2];

private:
    wxDECLARE_DYNAMIC_CLASS(PreviewBufferRinmoor2);
};

// Draws one float channel of `tile` (placed in scaled pixels of a buffer at
// denominator `scale` covering `bufferRect`) as grey into an image of `rect`
// at the display scale; samples are taken from inside the tile only. Draws
// nothing for a request outside the buffer, a channel past the tile's, or a
// tile without float samples.
void copyChannelToImage(lbTile* tile, const wxRect& bufferRect, int channel, int scale,
                        wxImage* image, const wxRect& rect, int scaleNum, int scaleDen);

// 0 at or below 0, 255 at or above 1, else the integer part of v x 255.
unsigned char floatToUInt8(float v);
