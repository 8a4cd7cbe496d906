/*
 * Sets up and tears down the image view and switches its display and mouse modes. Construction
 * goes from the host record through scale, visible rectangle, filter data and tiles to the overlay
 * lists, with later steps reading members that earlier ones set. SetMode updates the mode flags
 * first, because layout, split line, tiles and refresh follow from them. The mouse mode has two
 * layers: the chosen one, and a temporary one derived from it, the held keys and the zoom mode.
 */
#include "classic/preview/control/Preview.h"

#include <wx/listimpl.cpp>

#include "classic/host/BitmapHelperPS.h"
#include "classic/host/PSDim.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/PreviewArtwork.h"
#include "classic/preview/control/PreviewTile.h"
#include "classic/preview/filtering/FilterThreadManager.h"

// The macro expands to the list's member code, so wx/listimpl.cpp and the full PreviewTile type
// must be included above it.
WX_DEFINE_LIST(TileList);

// clang-format off
wxBEGIN_EVENT_TABLE(Preview, wxControl)
    EVT_MOUSE_EVENTS(Preview::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(Preview::OnLooseMouseCapture)
    EVT_PAINT(Preview::OnPaint)
    EVT_ERASE_BACKGROUND(Preview::OnEraseBackground)
    EVT_COMMAND(PreviewTile::kCopyEventId, wxEVT_COMMAND_ENTER, Preview::OnPreviewTileCopyImg)
wxEND_EVENT_TABLE()
    // clang-format on

    Preview::Preview(wxWindow* parent, int id, int scaleNum, int scaleDen, PreviewMode mode,
                     FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
                     FilterObjectPreview* alphaFilter, Thumbnail* thumbnail,
                     FilterThreadManager* threadManager, PreviewChildObjectList** objectLists,
                     unsigned long objectListCount, const wxPoint& pos, const wxSize& size,
                     bool decorated, PreviewZoom zoom, bool rotateButton,
                     PreviewAppearance appearance, ScaleFactorArray* scaleFactors,
                     const wxString& caption1, const wxString& caption2)
    : Preview(Form{256, s_plainBitmapHelper, false}, parent, id, scaleNum, scaleDen, mode, record,
              converter, filter, alphaFilter, thumbnail, threadManager, objectLists,
              objectListCount, pos, size, decorated, zoom, rotateButton, appearance, scaleFactors,
              caption1, caption2) {}

// The public constructor delegates here with a tile span of 256 and the process-wide bitmap helper
// choice; a derived class passes its own form. The object lists, scale factors and filters are
// kept as plain pointers and are not deleted by the destructor.
Preview::Preview(const Form& form, wxWindow* parent, int id, int scaleNum, int scaleDen,
                 PreviewMode mode, FilterRecord* record, ColourConverter* converter,
                 FilterObjectPreview* filter, FilterObjectPreview* alphaFilter,
                 Thumbnail* thumbnail, FilterThreadManager* threadManager,
                 PreviewChildObjectList** objectLists, unsigned long objectListCount,
                 const wxPoint& pos, const wxSize& size, bool decorated, PreviewZoom zoom,
                 bool rotateButton, PreviewAppearance appearance, ScaleFactorArray* scaleFactors,
                 const wxString& caption1, const wxString& caption2)
    : wxControl(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "preview") {
    m_tileSpan = form.tileSpan;
    m_unscaledMasks = form.unscaledMasks;
    m_form = form;
    if (form.scaleTilesEveryStep) {
        m_tileForm = PreviewTileForm{form.tileSpan, true};
    }
    m_colourConverter = converter;
    m_thumbnail = thumbnail;
    m_threadManager = threadManager;
    m_filterRecord = record;
    m_filterRect = PSDimGetFilterRect(record);
    m_imageSize = PSDimGetImageSize(record);
    m_imageValid = m_imageSize.x > 0 && m_imageSize.y > 0;
    if (form.plainBitmapHelper) {
        m_bitmapHelper = std::make_unique<BitmapHelper>();
    } else {
        m_bitmapHelper = std::make_unique<BitmapHelperPS>(record);
    }

    m_caption1 = caption1;
    m_caption2 = caption2;
    m_decorated = decorated;
    m_hasCaption1 = decorated && !caption1.empty();
    // A second caption counts only beside a first one; given alone it leaves both flags false.
    m_hasCaption2 = m_hasCaption1 && !caption2.empty();
    m_zoomMode = zoom;
    m_rotateButton = rotateButton;
    // APPEARANCE_NONE (-1) fails the range test, so no colour scheme is loaded for it, nor for an
    // undecorated view.
    if (decorated && appearance >= APPEARANCE_LIGHT && appearance <= APPEARANCE_DARK) {
        SetBGColourScheme(appearance, true);
    }

    m_mode = mode;
    m_doubleMode = IsDoubleMode(mode);
    // An 800 x 600 image is stacked and a 600 x 800 one goes side by side; a square image also
    // goes side by side.
    m_autoDoubleMode = m_imageSize.x > m_imageSize.y ? MODE_DOUBLE_VERT : MODE_DOUBLE_HORIZ;

    CalcImgRectMaxSize();
    m_scaleFactors = scaleFactors;
    // Although virtual, this call runs Preview's own version even for a derived class, whose part
    // does not exist yet during base construction.
    CalcScaleFactor(scaleNum, scaleDen);
    // Both buffer denominators start from the scale just calculated; the filter data below is
    // created with one of them.
    m_alphaScaleDen = m_bufferScaleDen = m_scaleDen;
    m_zoomFactor = 1.0;
    m_filter = filter;
    m_alphaFilter = alphaFilter;
    m_zoomNumberLeft = PreviewArtwork::ZoomNumberLeft();
    m_zoomNumberRight = PreviewArtwork::ZoomNumberRight();

    CalcVisibleRect(wxRealPoint(0, 0), 0);

    m_hasFilter = filter != nullptr;
    // One of three signs is enough: a mask filter, a mask in the record, or editable transparency
    // without a selection. A null record leaves just the first.
    m_hasAlpha =
        alphaFilter != nullptr || (record != nullptr && record->haveMask) ||
        (record != nullptr && record->filterCase == filterCaseEditableTransparencyNoSelection);
    if (m_filter != nullptr && m_imageValid) {
        m_filterData = m_filter->CreateFilterData(m_bufferScaleDen);
    }
    CreateTiles(false);
    if (m_hasAlpha) {
        m_transparencyBrush = new wxBrush(PreviewArtwork::Checkerboard());
    }

    m_objectLists = objectLists;
    m_objectListCount = objectListCount;
    // Entries of the array may be null. The array itself is not copied, and the destructor walks
    // it again.
    for (size_t i = 0; i < m_objectListCount; ++i) {
        if (m_objectLists[i] != nullptr) {
            m_objectLists[i]->AddListener(this);
        }
    }
    m_ownObjects = new PreviewChildObjectList(0, wxEmptyString);
    m_ownObjects->AddListener(this);
    if (m_imageValid) {
        CreateSeparatorChild();
    }
    m_splitActive = m_imageValid && IsSplitMode();

    InitWorkingIndicator();
    m_rulerLeft = PreviewArtwork::RulerLeft();
    m_rulerRight = PreviewArtwork::RulerRight();
    m_rulerMiddle = PreviewArtwork::RulerMiddle();
}

Preview::~Preview() {
    // wxWidgets does not allow a window to be destroyed while it still holds the mouse capture.
    if (HasCapture()) {
        ReleaseMouse();
    }
    wxWindow* parent = GetParent();
    // When the parent is going down too, the shared lists are not touched and the buffer clean-up
    // below runs without a thread manager.
    if (parent != nullptr && parent->IsBeingDeleted()) {
        m_threadManager = nullptr;
    } else {
        for (size_t i = 0; i < m_objectListCount; ++i) {
            if (m_objectLists[i] != nullptr) {
                m_objectLists[i]->DeleteListener(this);
            }
        }
    }
    // Unregistering first keeps the list from calling back into this half-destroyed view while it
    // is deleted.
    m_ownObjects->DeleteListener(this);
    delete m_ownObjects;
    DeleteTileList();
    // Two separate results make both deletions run; joined directly with &&, a kept filtered
    // buffer would skip the alpha buffers.
    const bool filteredGone = DeleteFilteredBuffers(true);
    const bool alphaGone = DeleteAlphaBuffers(true);
    DropFilterData(filteredGone && alphaGone);
    delete m_transparencyBrush;
}

void Preview::CreateSeparatorChild() {
    const int w = m_imageRect.width, h = m_imageRect.height;
    const bool horizontal = m_mode == MODE_SPLIT_HORIZ;
    const wxSize button =
        m_rotateButton && m_rotateBitmaps[0].IsOk() ? m_rotateBitmaps[0].GetSize() : wxSize(-1, -1);
    // In a 400 x 300 area the line runs from (400, 150) to (0, 150) in the horizontal split mode
    // and from (200, 0) to (200, 300) in every other mode, so it exists before a split is shown.
    // The own list holds the new object, which is why the pointer is not kept here.
    new PreviewSeparator(m_ownObjects, m_filterRect, GetFont(), m_imageRect, GetSize(),
                         horizontal ? wxPoint(w, h / 2) : wxPoint(w / 2, 0),
                         horizontal ? wxPoint(0, h / 2) : wxPoint(w / 2, h), false, button);
}

bool Preview::IsModeDoubleHoriz() const {
    return m_mode == MODE_DOUBLE_HORIZ ||
           (m_mode == MODE_DOUBLE_AUTO && m_autoDoubleMode == MODE_DOUBLE_HORIZ);
}

bool Preview::IsModeDoubleVert() const {
    return m_mode == MODE_DOUBLE_VERT ||
           (m_mode == MODE_DOUBLE_AUTO && m_autoDoubleMode == MODE_DOUBLE_VERT);
}

void Preview::SetMode(PreviewMode mode) {
    if (mode == m_mode) {
        return;
    }
    const PreviewMode oldMode = m_mode;
    const bool oldDouble = m_doubleMode;
    m_mode = mode;
    m_doubleMode = IsDoubleMode(mode);
    // Leaving a double mode needs a new layout as much as entering one, since the space for each
    // image changes. The centre is read before the layout moves the view.
    if (oldDouble || m_doubleMode) {
        Relayout(GetCenterPixel());
    }
    if (m_imageValid) {
        // PlaceSeparator does nothing unless this flag is set, so it has to be updated first.
        m_splitActive = IsSplitMode();
        PlaceSeparator();
    }
    PrepareTiles();
    if (RedrawsWholeWindow(oldMode, mode, m_splitActive)) {
        Refresh(true, nullptr);
    } else {
        wxRect area = m_imageRect;
        // Continuous zoom repaints one pixel more on each side: a 400 x 300 rectangle becomes 402
        // x 302.
        if (m_zoomMode == ZOOM_CONTINUOUS) {
            area.Inflate(1);
        }
        Refresh(false, &area);
    }
}

bool Preview::RedrawsWholeWindow(PreviewMode oldMode, PreviewMode newMode, bool splitShown) {
    // Filtered to vertical split gives false by default, while the way back gives true because the
    // old mode was a split.
    return IsDoubleMode(oldMode) || IsDoubleMode(newMode) || oldMode >= MODE_SPLIT_FREE ||
           (s_redrawAllWhileSplit && splitShown);
}

PreviewSeparator* Preview::GetSeparator() const {
    // Only the first object is looked at, so the split line must stay at the head of the own list;
    // the class test guards the cast.
    PreviewChildObject* first = m_ownObjects->IsEmpty() ? nullptr : *m_ownObjects->begin();
    return first != nullptr && first->IsKindOf(wxCLASSINFO(PreviewSeparator))
               ? static_cast<PreviewSeparator*>(first)
               : nullptr;
}

void Preview::PlaceSeparator() {
    PreviewSeparator* separator = GetSeparator();
    if (!m_splitActive || separator == nullptr) {
        return;
    }
    const int w = m_imageRect.width, h = m_imageRect.height;
    separator->SetImageRect(m_imageRect, GetSize());
    switch (m_mode) {
        case MODE_SPLIT_HORIZ:
            separator->SetPoints(wxPoint(w, h / 2), wxPoint(0, h / 2));
            break;
        case MODE_SPLIT_VERT:
            separator->SetPoints(wxPoint(w / 2, 0), wxPoint(w / 2, h));
            break;
        // MODE_SPLIT_FREE and MODE_SPLIT set no new end points here; only the former allows a free
        // angle.
        default:
            break;
    }
    separator->SetFreeAngle(m_mode == MODE_SPLIT_FREE);
}

void Preview::SetMouseMode(MouseMode mode) {
    m_mouseMode = mode;
    // With no keys held each mode resolves without asking for a free mouse, so the new mode
    // applies even during a capture.
    SetTmpMouseMode(0);
}

void Preview::SetTmpMouseMode(long keys) {
    const bool free = !m_captured;
    const bool fit = m_zoomMode == ZOOM_FIT;
    const bool cmd = (keys & PreviewKeyCommand) != 0;
    const bool space = (keys & PreviewKeySpace) != 0;
    // Starting from the current temporary mode means that a branch which assigns nothing keeps it,
    // as when a key is pressed during a drag.
    MouseMode mode = m_tmpMouseMode;
    switch (m_mouseMode) {
        case MOUSE_STANDARD:
            mode = fit ? MOUSE_POINTER : MOUSE_PAN;
            break;
        case MOUSE_PAN:
        case MOUSE_POINTER:
        case MOUSE_LOUPE:
        case MOUSE_LOUPE_OUT:
            if (!cmd && !space) {
                mode = m_mouseMode;
            } else if (free) {
                // Command and space together give the loupe, command alone the pointer, space
                // alone panning.
                mode = cmd && space ? MOUSE_LOUPE : (cmd ? MOUSE_POINTER : MOUSE_PAN);
            }
            break;
        case MOUSE_TOOL:
            // In fit mode space is ignored and the tool stays. Releasing space returns to the tool
            // at once, even while captured.
            if (space && !fit) {
                if (free) {
                    mode = MOUSE_PAN;
                }
            } else {
                mode = MOUSE_TOOL;
            }
            break;
        case MOUSE_TOOL_ZOOMED:
            // Unlike MOUSE_TOOL, this mode falls back to the pointer in fit mode; otherwise it
            // resolves to MOUSE_TOOL, not to itself.
            if (fit) {
                mode = MOUSE_POINTER;
            } else if (space) {
                if (free) {
                    mode = MOUSE_PAN;
                }
            } else {
                mode = MOUSE_TOOL;
            }
            break;
    }
    const bool changed = mode != m_tmpMouseMode;
    m_tmpMouseMode = mode;
    if (changed) {
        // The hovered object gets its leave call here, as the mouse may not move after a key
        // press.
        LeaveHotObject(keys);
    }
}

void Preview::LeaveHotObject(long keys) {
    if (m_hotObject == nullptr) {
        return;
    }
    bool inFirst = true;
    // No mouse event is at hand, so the pointer is read from the screen; inFirst is only needed to
    // make the call.
    const wxPoint pointer = GetPosInImg(ScreenToClient(wxGetMousePosition()), &inFirst);
    td_PreviewInfo info = MakeInfo(keys);
    m_hotObject->HandleMouseLeave(pointer, &info, this);
    m_hotObject = nullptr;
}

long Preview::ModifierKeys(const wxMouseEvent& event) const {
    long keys = 0;
    if (event.ShiftDown()) {
        keys |= PreviewKeyShift;
    }
    if (event.AltDown()) {
        keys |= PreviewKeyAlt;
    }
    // Control is the command key on this platform.
    if (event.CmdDown() || event.MetaDown()) {
        keys |= PreviewKeyCommand;
    }
    // A mouse event does not carry the space key, so its state comes from the member.
    if (m_spaceDown) {
        keys |= PreviewKeySpace;
    }
    return keys;
}

// The result is a copy of the current geometry; after a scroll or zoom it is stale and has to be
// made again.
td_PreviewInfo Preview::MakeInfo(long keys) const {
    td_PreviewInfo info;
    info.filterRect = m_filterRect;
    info.visibleRect = m_visibleRect;
    info.offset = m_displayOffset;
    info.scaleNum = m_scaleNum;
    info.scaleDen = m_scaleDen;
    info.zoomFactor = m_zoomFactor;
    info.modifierKeys = keys;
    return info;
}
