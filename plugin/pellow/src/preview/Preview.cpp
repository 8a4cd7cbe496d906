// Pellow's preview: construction, the subtitle's file name, the panel toggle, the host
// record read anew and the filtered result's pixels.
#include "plugin/pellow/src/preview/Preview.h"

#include "classic/host/PSDim.h"
#include "classic/preview/control/PreviewTile.h"

namespace pellow {

namespace {

constexpr size_t kLongestName = 70;
constexpr size_t kKeptChars = 60;
constexpr size_t kLongestExtension = 4;

}  // namespace

// PellowForm and FitFileName are called while the base class's arguments are being built, before
// the object exists, so neither may touch instance state.
Preview::Preview(wxWindow* parent, int id, int scaleNum, int scaleDen, PreviewMode mode,
                 FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
                 FilterObjectPreview* alphaFilter, Thumbnail* thumbnail,
                 FilterThreadManager* threadManager, PreviewChildObjectList** objectLists,
                 unsigned long objectListCount, const wxPoint& pos, const wxSize& size, bool framed,
                 PreviewZoom zoom, bool rotateButton, PreviewAppearance appearance,
                 const wxString& fileName, const wxString& imageInfo)
    : ::Preview(PellowForm(), parent, id, scaleNum, scaleDen, mode, record, converter, filter,
                alphaFilter, thumbnail, threadManager, objectLists, objectListCount, pos, size,
                framed, zoom, rotateButton, appearance, nullptr, FitFileName(fileName), imageInfo) {
}

::Preview::Form Preview::PellowForm() {
    Form form;
    form.tileSpan = kTileSpan;
    form.plainBitmapHelper = true;
    form.unscaledMasks = true;
    form.scaleTilesEveryStep = true;
    form.twoToneSelection = true;
    form.plainNarrowDoubleBand = true;
    form.rotateButtonByLine = true;
    form.zoomLabelAtEveryStep = true;
    form.unclippedOuterShadow = true;
    return form;
}

wxString Preview::FitFileName(const wxString& name) {
    if (name.length() <= kLongestName) {
        return name;
    }
    // A name without a dot counts as its own extension; being over 70 characters, it takes the
    // first branch and never reaches substr(0, dot). That branch gives 60 + 4 = 64 characters.
    // With a short extension such as jpeg the result is 60 + 6 + 4 = 70, still within
    // kLongestName.
    const size_t dot = name.rfind('.');
    const wxString extension = dot == wxString::npos ? name : name.substr(dot + 1);
    if (extension.length() > kLongestExtension) {
        return name.substr(0, kKeptChars) + " ...";
    }
    return name.substr(0, dot).substr(0, kKeptChars) + " ... ." + extension;
}

void Preview::SetImageInfo(const wxString& fileName, const wxString& imageInfo) {
    ::Preview::SetImageInfo(FitFileName(fileName), imageInfo);
}

void Preview::ToggleShowHidePanels() {
    Notify(NOTIFY_TOGGLE_PANELS, 0, nullptr);
}

// Does nothing once the image is valid or while either side of the record's image is below 1.
// Otherwise the size is adopted first, and in ZOOM_FIT the scale is reset before the allowed
// factors are determined.
void Preview::RereadFilterRecord() {
    const wxSize size = PSDimGetImageSize(GetFilterRecord());
    if (IsImageValid() || size.x < 1 || size.y < 1) {
        return;
    }
    AdoptFilterRecord(size);
    if (GetZoomMode() == ZOOM_FIT) {
        SetScaleFactor(0, 0, 1.0);
    }
    DetermineAllowedScaleFactors();
    CalcImgRectMaxSize();
    ShowFilterRecord(true);
}

// Returns false, without writing to values, for a point outside the visible rectangle or in no
// tile. The first tile containing the point decides the result; later tiles are not tried if it
// fails.
bool Preview::GetPixelFiltered(const wxPoint& point, unsigned short* values) {
    if (!GetVisibleRect().Contains(point)) {
        return false;
    }
    for (PreviewTile* tile : GetTiles()) {
        if (tile->GetRect()->Contains(point)) {
            return tile->GetPixelFiltered(point, values);
        }
    }
    return false;
}

}  // namespace pellow
