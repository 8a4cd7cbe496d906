// Putting the display tiles on screen, handing out the shown image and its
// pixels, and taking up and dropping the host's filter record.
#include "classic/preview/control/PreviewImage.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstring>

#include "classic/host/PSDim.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewArtwork.h"
#include "classic/preview/control/PreviewTile.h"

namespace {

int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Holds the tile mutex when it could be taken at once.
class TryTileLock {
public:
    explicit TryTileLock(wxMutex& mutex)
        : mutex(mutex), held(mutex.TryLock() == wxMUTEX_NO_ERROR) {}
    ~TryTileLock() {
        if (held) {
            mutex.Unlock();
        }
    }
    TryTileLock(const TryTileLock&) = delete;
    TryTileLock& operator=(const TryTileLock&) = delete;
    bool Held() const { return held; }

private:
    wxMutex& mutex;
    bool held;
};

}  // namespace

wxPoint previewTilePosition(const wxRect& tileRect, const wxRect& visible, const wxPoint& offset,
                            int numerator, int denominator) {
    return wxPoint(numerator * floorDiv(tileRect.x - visible.x, denominator) - offset.x,
                   numerator * floorDiv(tileRect.y - visible.y, denominator) - offset.y);
}

void copyAlpha(wxImage* image, const wxRect& visible, const wxPoint& offset, int numerator,
               int denominator, unsigned char* alpha, const wxSize& alphaSize,
               const wxRect& tileRect) {
    if (image == nullptr || alpha == nullptr || !image->HasAlpha()) {
        return;
    }
    const wxPoint at = previewTilePosition(tileRect, visible, offset, numerator, denominator);
    const int width = image->GetWidth(), height = image->GetHeight();
    const int x0 = std::max(at.x, 0), x1 = std::min(at.x + alphaSize.x, width);
    const int y0 = std::max(at.y, 0), y1 = std::min(at.y + alphaSize.y, height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    unsigned char* dst = image->GetAlpha();
    for (int y = y0; y < y1; ++y) {
        std::memcpy(dst + size_t(y) * width + x0,
                    alpha + size_t(y - at.y) * alphaSize.x + (x0 - at.x), size_t(x1 - x0));
    }
}

wxPoint Preview::TilePosition(const wxRect& tile) const {
    return previewTilePosition(tile, m_visibleRect, m_displayOffset, m_scaleNum, m_scaleDen);
}

void Preview::DrawBitmap(wxMemoryDC& dc, bool filtered) {
    TryTileLock lock(m_tileMutex);
    if (!lock.Held()) {
        return;
    }
    const bool continuous = m_zoomMode == ZOOM_CONTINUOUS;
    for (PreviewTile* tile : m_tiles) {
        if (!tile->GetRect()->Intersects(m_visibleRect)) {
            continue;
        }
        wxBitmap* bitmap =
            continuous ? (filtered ? tile->GetScaledFilteredBitmap() : tile->GetScaledTileBitmap())
                       : (filtered ? tile->GetFilteredBitmap() : tile->GetTileBitmap());
        if (bitmap == nullptr) {
            continue;
        }
        wxPoint at = TilePosition(*tile->GetRect());
        if (continuous) {
            at = wxPoint(static_cast<int>(at.x * m_zoomFactor),
                         static_cast<int>(at.y * m_zoomFactor));
        }
        dc.DrawBitmap(*bitmap, at, true);
    }
}

void Preview::DrawSeparatedBitmap(wxMemoryDC& dc) {
    PreviewSeparator* separator = GetSeparator();
    if (separator == nullptr) {
        DrawBitmap(dc, true);
        return;
    }
    separator->SetScalingFactor(m_zoomMode == ZOOM_CONTINUOUS ? m_zoomFactor : 1.0);
    for (PreviewSeparator::Side side : {PreviewSeparator::SideLeft, PreviewSeparator::SideRight}) {
        const wxRegion region = separator->GetSeparatorClippingRegion(side);
        if (region.IsEmpty()) {
            continue;
        }
        dc.SetDeviceClippingRegion(region);
        DrawBitmap(dc, side == PreviewSeparator::SideLeft);
        dc.DestroyClippingRegion();
    }
}

void Preview::SetImageAlphaData(wxImage* image) {
    TryTileLock lock(m_tileMutex);
    if (!lock.Held() || image == nullptr || !image->IsOk()) {
        return;
    }
    bool anyAlpha = false;
    for (PreviewTile* tile : m_tiles) {
        if (tile->GetRect()->Intersects(m_visibleRect) && tile->GetAlpha(nullptr) != nullptr) {
            anyAlpha = true;
            break;
        }
    }
    if (!anyAlpha) {
        return;
    }
    if (!image->HasAlpha()) {
        image->SetAlpha();
    }
    std::memset(image->GetAlpha(), 0, size_t(image->GetWidth()) * size_t(image->GetHeight()));
    for (PreviewTile* tile : m_tiles) {
        if (!tile->GetRect()->Intersects(m_visibleRect)) {
            continue;
        }
        wxSize size;
        unsigned char* alpha = tile->GetAlpha(&size);
        copyAlpha(image, m_visibleRect, m_displayOffset, m_scaleNum, m_scaleDen, alpha, size,
                  *tile->GetRect());
    }
}

wxImage* Preview::GetImage(bool filtered) {
    if (m_imageRect.IsEmpty()) {
        return new wxImage();
    }
    wxBitmap bitmap(m_imageRect.GetSize());
    wxImage* image = nullptr;
    {
        wxMemoryDC dc(bitmap);
        DrawBitmap(dc, filtered);
        dc.SelectObject(wxNullBitmap);
        image = new wxImage(bitmap.ConvertToImage());
    }
    SetImageAlphaData(image);
    return image;
}

wxColour Preview::GetPixel(const wxPoint& point) {
    if (m_visibleRect.Contains(point)) {
        for (PreviewTile* tile : m_tiles) {
            if (tile->GetRect()->Contains(point)) {
                return tile->GetPixel(point);
            }
        }
    }
    return wxColour(0, 0, 0);
}

bool Preview::GetPixelNative(const wxPoint& point, unsigned short* values) {
    if (!m_visibleRect.Contains(point)) {
        return false;
    }
    for (PreviewTile* tile : m_tiles) {
        if (tile->GetRect()->Contains(point)) {
            return tile->GetPixelNative(point, values);
        }
    }
    return false;
}

void Preview::ParamChange(bool refresh) {
    for (PreviewBuffer* buffer : m_filteredBuffers) {
        buffer->Update(false);
    }
    PrepareTiles();
    if (refresh) {
        RefreshImg();
    }
}

void Preview::MaskChange() {
    for (PreviewBuffer* buffer : m_alphaBuffers) {
        buffer->Update(false);
    }
    PrepareTiles();
    RefreshImg();
}

void Preview::SetFilter(FilterObjectPreview* filter, Thumbnail* thumbnail) {
    // The filter data belongs to the filter that made it: a new filter starts
    // from no buffers and its own data.
    if (filter != m_filter) {
        DeleteTiles();
    }
    m_filter = filter;
    m_hasFilter = filter != nullptr;
    m_thumbnail = thumbnail;
    CreateTiles(true);
    Refresh(true, nullptr);
}

void Preview::RereadFilterRecord() {
    const wxSize size = PSDimGetImageSize(m_filterRecord);
    if (m_imageValid || size.x < 1 || size.y < 1) {
        return;
    }
    AdoptFilterRecord(size);
    CalcImgRectMaxSize();
    if (m_zoomMode == ZOOM_FIT) {
        SetScaleFactor(0, 0, 1.0);
    }
    ShowFilterRecord(false);
}

void Preview::AdoptFilterRecord(const wxSize& imageSize) {
    m_imageValid = true;
    m_filterRect = PSDimGetFilterRect(m_filterRecord);
    m_imageSize = imageSize;
    m_hasAlpha = m_alphaFilter != nullptr || m_filterRecord->haveMask ||
                 m_filterRecord->filterCase == filterCaseEditableTransparencyNoSelection;
    if (m_hasAlpha && m_transparencyBrush == nullptr) {
        m_transparencyBrush = new wxBrush(PreviewArtwork::Checkerboard());
    }
    m_autoDoubleMode = m_imageSize.y < m_imageSize.x ? MODE_DOUBLE_VERT : MODE_DOUBLE_HORIZ;
}

void Preview::ShowFilterRecord(bool separator) {
    CalcVisibleRect(wxRealPoint(m_filterRect.x + m_filterRect.width / 2 + 0.5,
                                m_filterRect.y + m_filterRect.height / 2 + 0.5),
                    wxALIGN_CENTER);
    CreateTiles(true);
    if (separator && GetSeparator() == nullptr) {
        CreateSeparatorChild();
    }
    m_splitActive = IsSplitMode();
    Refresh(true, nullptr);
}

void Preview::InvalidateFilterRecord() {
    m_imageValid = false;
    m_imageSize = wxSize(0, 0);
    m_filterRect = wxRect(0, 0, 0, 0);
    CalcScaleFactor(1, 1);
    CalcVisibleRect(wxRealPoint(0.5, 0.5), wxALIGN_CENTER);
    m_splitActive = false;
    m_hasAlpha = false;
    DeleteTiles();
    m_caption1.clear();
    m_caption2.clear();
    m_hasCaption1 = m_hasCaption2 = false;
    DrawSubtitle();
    Refresh(true, nullptr);
}
