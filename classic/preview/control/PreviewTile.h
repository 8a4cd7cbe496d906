#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>
#include <memory>

#include "classic/preview/ChannelMode.h"
#include "classic/preview/PreviewBufferLink.h"

class BitmapHelper;
class Preview;
class PreviewBuffer;
class Thumbnail;

// How a product's preview varies its tiles.
struct PreviewTileForm {
    // Largest side of a conversion block, in screen pixels.
    int blockSize = 256;
    // The scaled bitmaps follow every conversion step rather than each finished copy, and
    // a transparent stand-in of the scaled size exists from the moment the tile's bitmap
    // is made.
    bool scaleEveryStep = false;
};

// One rectangle of the preview on screen: the pixels of its original, filtered
// and alpha buffers (or of the thumbnail's while those are not ready) copied
// into two 8-bit RGB images, converted into 32-bit bitmaps in blocks (at most 256 x 256
// pixels unless the form says otherwise), one block per continuation event that the preview routes
// back, and refreshed once a bitmap is complete. Holds counted references to
// its buffers and listens to their updates; main thread only.
class PreviewTile : public PreviewBufferLink {
public:
    // The id of the continuation event (a wxEVT_COMMAND_ENTER command event
    // with the tile as event object) posted to the preview.
    static constexpr int kCopyEventId = 2000;

    // How a tile makes its display bitmaps: the blank bitmaps the conversion
    // fills (width, height, depth) and the rescaled copies of its images. Both
    // answer false when they made nothing.
    using BlankBitmapMaker = bool (*)(wxBitmap& bitmap, int width, int height, int depth);
    using ImageBitmapMaker = bool (*)(wxBitmap& bitmap, const wxImage& image, int depth);
    // Installs, for every tile of the process, makers of another kind of bitmap
    // (null for the plain bitmaps, the default). With an image maker the
    // rescaled copies are made from the tile's images rather than from its
    // bitmaps, so that the maker sees the buffers' own pixels.
    static void SetBitmapMakers(BlankBitmapMaker blank, ImageBitmapMaker fromImage) {
        _blankMaker = blank;
        _imageMaker = fromImage;
    }

    PreviewTile();
    PreviewTile(Preview* preview, const wxRect& rect, int scaleNum, int scaleDen, double extraScale,
                PreviewBuffer* original, PreviewBuffer* filtered, PreviewBuffer* alpha,
                Thumbnail* thumbnail, BitmapHelper* helper, ChannelMode mode,
                const PreviewTileForm& form = PreviewTileForm());
    ~PreviewTile() override;
    PreviewTile(const PreviewTile&) = delete;
    PreviewTile& operator=(const PreviewTile&) = delete;

    // Bring the original (filtered) image up to date and start its conversion
    // when anything changed; true when a conversion was started.
    bool PrepareTileBitmap();
    bool PrepareFilteredBitmap();
    // One conversion step; true when the next step was posted.
    bool CopyImgPart();
    // A new mode drops both images, so the next preparation copies anew.
    void SetChannelMode(ChannelMode mode);
    void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) override;

    wxBitmap* GetTileBitmap() const { return originalBitmap.get(); }
    wxBitmap* GetFilteredBitmap() const { return filteredBitmap.get(); }
    wxBitmap* GetScaledTileBitmap() const { return scaledOriginalBitmap.get(); }
    wxBitmap* GetScaledFilteredBitmap() const { return scaledFilteredBitmap.get(); }
    wxRect* GetRect() { return &rect; }
    // The alpha plane of the original image, else of the filtered image (one
    // byte per pixel, rows of the image's width); null without alpha.
    unsigned char* GetAlpha(wxSize* size) const;
    // The original buffer's displayed colour at a full-resolution point.
    wxColour GetPixel(const wxPoint& point);
    // The original buffer's own channel values at the point (four entries,
    // 16-bit samples on the 8-bit scale); false when it cannot be read.
    bool GetPixelNative(const wxPoint& point, unsigned short* values);
    // The same of the filtered buffer; false without one.
    bool GetPixelFiltered(const wxPoint& point, unsigned short* values);

    int GetScaledWidth() const { return scaledWidth; }
    int GetScaledHeight() const { return scaledHeight; }
    int GetBlocksAcross() const { return blocksAcross; }
    int GetBlocksDown() const { return blocksDown; }
    // Whether a tile whose filtered buffer is not ready shows the thumbnail's
    // result meanwhile: a new image always does; an existing one when the
    // estimated wait is 81 units or more, or 10 or more outside the composite
    // view.
    static bool TakesThumbnail(bool created, int wait, ChannelMode mode);

private:
    // The buffer's pixels of the tile's rectangle into the image.
    void CopyBuffer(PreviewBuffer* buffer, wxImage* image);
    // Channel 0 of the buffer into the image's alpha plane.
    void CopyMask(PreviewBuffer* buffer, wxImage* image);
    // The pixels (or, for a mask, channel 0 as alpha), remembering the revision.
    void Copy(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision, bool mask);
    // With a thumbnail to stand in: copies a ready buffer that changed or into
    // a new image. True when it copied.
    bool CopyIfReady(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision, bool created,
                     bool mask);
    // Without one: copies whatever the buffer holds when it changed, is
    // outdated or the image is new, but never while a filter thread works on
    // it (its next update brings the pixels). True when it copied.
    bool CopyIfChanged(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision, bool created,
                       bool mask);
    // Makes the image when it is missing; true when it was made.
    bool EnsureImage(std::unique_ptr<wxImage>& image);
    // The alpha part of a preparation; true when the mask was copied.
    bool PrepareAlpha(wxImage* image, int32_t& lastRevision, bool created);
    // Makes the bitmap when missing and starts its conversion.
    void StartConversion(std::unique_ptr<wxBitmap>& bitmap, int conversionIndex, int& stopIndex,
                         std::unique_ptr<wxBitmap>& scaled);
    void PostContinuation();
    wxRect Block(int index) const;
    // The bitmap (or, with an image maker, its image) rescaled by the extra
    // scale factor.
    std::unique_ptr<wxBitmap> Scaled(const wxBitmap& bitmap, const wxImage& image) const;
    void ReleaseThumbnail();

    int scaleNum = 1;
    int scaleDen = 1;
    double extraScale = 0.0;
    PreviewBuffer* original = nullptr;
    PreviewBuffer* filtered = nullptr;
    PreviewBuffer* alpha = nullptr;
    PreviewBuffer* thumbOriginal = nullptr;
    PreviewBuffer* thumbFiltered = nullptr;
    PreviewBuffer* thumbAlpha = nullptr;
    int32_t originalRevision = 0;
    int32_t filteredRevision = 0;
    int32_t alphaOriginalRevision = 0;
    int32_t alphaFilteredRevision = 0;
    int32_t thumbFilteredRevision = 0;
    bool hasAlpha = false;
    wxRect rect;
    int scaledWidth = 0;
    int scaledHeight = 0;
    std::unique_ptr<wxImage> originalImage;
    std::unique_ptr<wxBitmap> originalBitmap;
    std::unique_ptr<wxBitmap> scaledOriginalBitmap;
    std::unique_ptr<wxBitmap> scaledFilteredBitmap;
    std::unique_ptr<wxImage> filteredImage;
    std::unique_ptr<wxBitmap> filteredBitmap;
    ChannelMode channelMode = ChannelModeAll;
    Preview* preview = nullptr;
    BitmapHelper* bitmapHelper = nullptr;
    PreviewTileForm form;
    int blocksAcross = 0;
    int blocksDown = 0;
    int originalIndex = 0;
    int originalStop = -1;
    int filteredIndex = 0;
    int filteredStop = -1;

    static inline BlankBitmapMaker _blankMaker = nullptr;
    static inline ImageBitmapMaker _imageMaker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PreviewTile);
};
