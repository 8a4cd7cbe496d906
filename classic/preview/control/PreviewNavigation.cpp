// The preview's zoom steps and the operations that move its visible area.
#include <algorithm>

#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"

// Changes the preview's scale and the part of the image it shows. The zoom operations settle
// m_zoomMode first, recalculate the maximum image rectangle only when the mode changes, then set
// the factor and report the resulting numerator and denominator through Notify. Operations that
// move the view run CalcVisibleRect, CreateTiles and RefreshImg in that order, so that tiles are
// made for the new rectangle before they are shown.
void Preview::ZoomToFull() {
    if (m_zoomMode != ZOOM_FIT) {
        m_zoomMode = ZOOM_FIT;
        CalcImgRectMaxSize();
    }
    SetScaleFactor(0, 0, 1.0);
    SetImageRect();
    Refresh(true, nullptr);
    int scale[2] = {m_scaleNum, m_scaleDen};
    Notify(NOTIFY_ZOOM, m_zoomMode, scale);
}

void Preview::ZoomTo100(const wxRealPoint& image) {
    if (m_zoomMode != ZOOM_FIXED) {
        m_zoomMode = ZOOM_FIXED;
        CalcImgRectMaxSize();
    }
    SetScaleFactorAt(1, 1, 1.0, image);
    CalcVisibleRect(image, wxALIGN_CENTER);
    CreateTiles(false);
    RefreshImg();
    Refresh(true, nullptr);
    int scale[2] = {m_scaleNum, m_scaleDen};
    Notify(NOTIFY_ZOOM, m_zoomMode, scale);
}

void Preview::ChangeScaleFactor(bool zoomIn, const wxRealPoint& image) {
    if (!m_imageValid || m_scaleFactors == nullptr || m_scaleFactors->IsEmpty()) {
        return;
    }
    const auto entry = [this](size_t i) { return static_cast<const int*>((*m_scaleFactors)[i]); };
    const size_t count = m_scaleFactors->GetCount();
    // A leading 0/0 entry stands for the fit mode and is skipped, as it has no size to compare.
    size_t i = entry(0)[0] == 0 && entry(0)[1] == 0 ? 1 : 0;
    // Per component, which orders tables of 1/n and n/1 entries.
    while (i < count && entry(i)[1] >= m_scaleDen && entry(i)[0] <= m_scaleNum) {
        ++i;
    }
    // i is one past the last entry not above the current scale. With the table 0/0, 1/4, 1/2, 1/1
    // and a scale of 1/2 the loop stops at i = 3, so current is 2: zooming in picks 1/1, zooming
    // out 1/4. Both directions clamp at the ends of the table.
    const size_t current = i > 0 ? i - 1 : 0;
    const size_t target =
        zoomIn ? std::min(current + 1, count - 1) : (current > 0 ? current - 1 : 0);
    const int num = entry(target)[0], den = entry(target)[1];
    const PreviewZoom zoom = num == 0 && den == 0 ? ZOOM_FIT : ZOOM_FIXED;
    const bool zoomChanged = zoom != m_zoomMode;
    if (zoomChanged) {
        m_zoomMode = zoom;
        CalcImgRectMaxSize();
    }
    const int oldNum = m_scaleNum, oldDen = m_scaleDen;
    SetScaleFactorAt(num, den, 1.0, image);
    if (m_scaleNum == oldNum && m_scaleDen == oldDen && zoomChanged) {
        Refresh(true, nullptr);
    }
    CalcVisibleRect(image, wxALIGN_CENTER);
    CreateTiles(false);
    RefreshImg();
    int scale[2] = {m_scaleNum, m_scaleDen};
    Notify(NOTIFY_ZOOM, m_zoomMode, scale);
}

void Preview::ShowAt(const wxRealPoint& image, int align) {
    CalcVisibleRect(image, align);
    CreateTiles(false);
    RefreshImg();
}

void Preview::SetCenter(const wxPoint& image, bool recentre) {
    if (image == m_centerMarker) {
        return;
    }
    m_centerMarker = image;
    // The point (-1, -1) removes the marker and leaves the view where it is.
    if (image != wxPoint(-1, -1) && recentre) {
        CalcVisibleRect(image, wxALIGN_CENTER);
        CreateTiles(false);
    }
    RefreshImg();
}

// Only the centre of the given rectangle counts, not its size, so callers should go by the
// returned rectangle.
wxRect Preview::SetVisibleRect(const wxRect& image) {
    CalcVisibleRect(wxRealPoint(image.x + image.width * 0.5, image.y + image.height * 0.5),
                    wxALIGN_CENTER);
    CreateTiles(false);
    RefreshImg();
    return GetVisibleRect();
}

void Preview::SetChannelMode(ChannelMode mode) {
    if (mode == m_channelMode) {
        return;
    }
    m_channelMode = mode;
    for (PreviewTile* tile : m_tiles) {
        tile->SetChannelMode(mode);
    }
    PrepareTiles();
    RefreshImg();
}
