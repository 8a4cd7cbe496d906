// The preview's event handlers: painting, appearances, mouse dispatch, the
// overlay-list listener and the tiles' continuation events.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewArtwork.h"
#include "classic/preview/control/PreviewTile.h"

namespace {

// Draws the preview and turns window events into changes of its state. OnPaint composes each image
// area off screen with ComposeArea, which layers bitmap, overlays, separator, rubber band and
// marker, and then copies it to the window. OnMouse keeps m_captured, m_leftDown and the press
// position, and passes most events on to HandleMouse. PreviewObjectUpdate keeps m_hotObject and
// m_activeObject in step with the overlay lists, and both painting and mouse handling rely on
// those two pointers.
const wxColour& appearanceBackground(int appearance) {
    static const wxColour light(177, 177, 177), medium(129, 129, 129), dark(48, 46, 52);
    return appearance == 1 ? medium : (appearance == 2 ? dark : light);
}

}  // namespace

void Preview::SetBGColourScheme(PreviewAppearance appearance, bool force) {
    if (appearance == m_appearance && !force) {
        return;
    }
    // Values other than medium and dark are stored as light, so the colour and the artwork below
    // come from the same appearance.
    m_appearance = appearance == APPEARANCE_MEDIUM || appearance == APPEARANCE_DARK
                       ? appearance
                       : APPEARANCE_LIGHT;
    SetBackgroundColour(appearanceBackground(m_appearance));
    LoadAppearance(m_appearance);
    DrawSubtitle();
    Refresh(true, nullptr);
}

void Preview::LoadAppearance(PreviewAppearance appearance) {
    const PreviewArtwork::AppearancePieces& pieces = PreviewArtwork::Pieces(appearance);
    for (int i = 0; i < 8; ++i) {
        m_cornerPieces[i] = wxBitmap(pieces.corners[i]);
        m_edgePieces[i] = wxImage(pieces.edges[i]);
    }
    m_gapEndTop = wxBitmap(pieces.gapEnds[0]);
    m_gapEndBottom = wxBitmap(pieces.gapEnds[1]);
    m_gapEndLeft = wxBitmap(pieces.gapEnds[2]);
    m_gapEndRight = wxBitmap(pieces.gapEnds[3]);
    // The gap middles stay wxImage because DrawDoubleBand reads their pixels one by one; the gap
    // ends are drawn whole and are therefore bitmaps.
    m_gapMiddleVert = wxImage(pieces.gapMiddles[0]);
    m_gapMiddleHoriz = wxImage(pieces.gapMiddles[1]);
    for (int i = 0; i < 6; ++i) {
        m_rotateBitmaps[i] = PreviewArtwork::GreyAlpha(pieces.rotate[i]);
    }
}

// Paints one image area into dc, with (0, 0) at the area's own top left corner. The order of the
// steps is the stacking order. first selects the first or the second area; zoom number, ruler,
// separator, marker and working indicator belong to the first one only.
void Preview::ComposeArea(wxMemoryDC& dc, const wxSize& size, bool first, td_PreviewInfo* info,
                          bool mouseInside) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The checkerboard under a transparent image; elsewhere the background,
    // so that tiles still converting never show stale memory.
    dc.SetBrush(m_hasAlpha && m_transparencyBrush != nullptr ? *m_transparencyBrush
                                                             : wxBrush(GetBGCol()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (!first) {
        DrawBitmap(dc, true);
    } else if (IsSplitMode()) {
        DrawSeparatedBitmap(dc);
    } else if (m_mode == MODE_FILTERED) {
        // Panning a filtered view shows the original until the button is released.
        const bool panning = m_leftDown && m_tmpMouseMode == MOUSE_PAN && m_hotObject == nullptr;
        DrawBitmap(dc, !panning);
    } else {
        DrawBitmap(dc, false);
    }
    if (first) {
        DrawZoomNr(dc, size.x);
        DrawRuler(dc, size.x, size.y);
    }
    const wxRect area(0, 0, size.x, size.y);
    for (size_t i = 0; i < m_objectListCount; ++i) {
        PreviewChildObjectList* list = m_objectLists[i];
        // A list whose read lock is refused is left out of this paint. The unlock below is reached
        // only after a successful lock, so the two stay paired.
        if (list == nullptr || !list->ReadLockObjectList()) {
            continue;
        }
        for (PreviewChildObject* object : *list) {
            if (object->IsVisible(info) && object->IsShown()) {
                object->Draw(dc, area, info, object == m_activeObject, object == m_hotObject,
                             mouseInside);
            }
        }
        list->ReadUnlockObjectList();
    }
    // The separator comes after the lists and so lies on top of their objects.
    PreviewSeparator* separator = GetSeparator();
    if (first && m_splitActive && separator != nullptr) {
        separator->Draw(dc, area, info, separator == m_activeObject, separator == m_hotObject,
                        mouseInside);
    }
    // The band is drawn only in the area where the press began, which OnMouse recorded.
    if (m_rubberBand && m_mouseDownInFirst == first) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Solid black under dotted white leaves an outline that shows on light and dark pictures
        // alike.
        if (first && m_form.twoToneSelection) {
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
            dc.DrawRectangle(m_rubberBandRect);
        }
        dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(m_rubberBandRect);
    }
    if (!first) {
        return;
    }
    // At 1:1 an image pixel is a screen pixel, so subtracting the visible origin is enough: a
    // marker at (120, 80) with the visible rectangle starting at (100, 50) lands on (20, 30).
    // Other scales would need a conversion here.
    if (m_mouseMode == MOUSE_TOOL_ZOOMED && m_scaleNum == 1 && m_scaleDen == 1 &&
        m_centerMarker != wxPoint(-1, -1)) {
        const int x = m_centerMarker.x - m_visibleRect.x, y = m_centerMarker.y - m_visibleRect.y;
        dc.SetPen(*wxWHITE_PEN);
        // White lines on both sides of each black arm keep the cross visible on any picture. The
        // arms stop short of the centre, so the marked pixel itself stays uncovered.
        for (int s : {-1, 1}) {
            dc.DrawLine(x - 5, y + s, x - 1, y + s);
            dc.DrawLine(x + 5, y + s, x + 1, y + s);
            dc.DrawLine(x + s, y - 5, x + s, y - 1);
            dc.DrawLine(x + s, y + 5, x + s, y + 1);
        }
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(x - 5, y, x - 1, y);
        dc.DrawLine(x + 5, y, x + 1, y);
        dc.DrawLine(x, y - 5, x, y - 1);
        dc.DrawLine(x, y + 5, x, y + 1);
    }
    if (m_working) {
        DrawWorkingIndicator(dc, size);
    }
}

// Paints the strip between the two areas directly in window coordinates. MODE_DOUBLE_VERT and
// MODE_DOUBLE_HORIZ get a plain fill in the foreground colour; the remaining double modes get the
// gap artwork and the rotate button.
void Preview::DrawDoubleBand(wxDC& dc, const wxRect& clip) {
    const wxRect& first = m_imageRect;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetForegroundColour()));
    if (m_mode == MODE_DOUBLE_VERT) {
        // GetBottom() is the last row inside the rectangle, hence the + 1: with y = 10 and height
        // = 100 it returns 109 and the band starts at 110.
        const wxRect band(first.x, first.GetBottom() + 1, first.width, kGap);
        if (band.Intersects(clip)) {
            dc.DrawRectangle(band);
        }
        return;
    }
    if (m_mode == MODE_DOUBLE_HORIZ) {
        const wxRect band(first.GetRight() + 1, first.y, kGap, first.height);
        if (band.Intersects(clip)) {
            dc.DrawRectangle(band);
        }
        return;
    }
    const wxSize client = GetClientSize();
    const wxRect content = GetCombinedImageRect();
    // Both directions need at least 40 spare pixels; one tight direction is enough for the plain
    // band on forms that ask for it.
    const bool spare =
        client.x - content.width >= 40 && client.y - content.height >= 40 && content.width != 0;
    if (m_form.plainNarrowDoubleBand && !spare) {
        dc.SetBrush(wxBrush(GetBGCol()));
        dc.DrawRectangle(IsModeDoubleHoriz()
                             ? wxRect(first.GetRight() + 1, first.y, kGap, first.height)
                             : wxRect(first.x, first.GetBottom() + 1, first.width, kGap));
    } else if (IsModeDoubleHoriz()) {
        wxRect band(first.GetRight() + 1, first.y, kGap, first.height);
        // The end pieces reach 10 pixels beyond the band and 10 into it, so the middle is
        // shortened at both ends. For a band at y = 50 with height 300 the pieces start at 40 and
        // 340 and the middle fills 60 to 339. With the image at the window's top edge there is no
        // room for them, and the middle runs the full length.
        if (first.y > 0 && m_gapEndTop.IsOk()) {
            dc.DrawBitmap(m_gapEndTop, band.x - 10, band.y - 10, true);
            dc.DrawBitmap(m_gapEndBottom, band.x - 10, band.y + band.height - 10, true);
            band.y += 10;
            band.height -= 20;
        }
        if (band.Intersects(clip) && m_gapMiddleVert.IsOk()) {
            // Each column takes its colour from the top row of the artwork and is stretched over
            // the band's height. The minimum keeps the pixel reads inside the image when the band
            // is wider.
            for (int i = 0; i < std::min(band.width, m_gapMiddleVert.GetWidth()); ++i) {
                dc.SetBrush(
                    wxBrush(wxColour(m_gapMiddleVert.GetRed(i, 0), m_gapMiddleVert.GetGreen(i, 0),
                                     m_gapMiddleVert.GetBlue(i, 0))));
                dc.DrawRectangle(band.x + i, band.y, 1, band.height);
            }
        }
    } else {
        wxRect band(first.x, first.GetBottom() + 1, first.width, kGap);
        if (first.x > 0 && m_gapEndLeft.IsOk()) {
            dc.DrawBitmap(m_gapEndLeft, band.x - 10, band.y - 10, true);
            dc.DrawBitmap(m_gapEndRight, band.x + band.width - 10, band.y - 10, true);
            band.x += 10;
            band.width -= 20;
        }
        if (band.Intersects(clip) && m_gapMiddleHoriz.IsOk()) {
            // The same with rows: the colour comes from the left column of the artwork.
            for (int i = 0; i < std::min(band.height, m_gapMiddleHoriz.GetHeight()); ++i) {
                dc.SetBrush(
                    wxBrush(wxColour(m_gapMiddleHoriz.GetRed(0, i), m_gapMiddleHoriz.GetGreen(0, i),
                                     m_gapMiddleHoriz.GetBlue(0, i))));
                dc.DrawRectangle(band.x, band.y + i, band.width, 1);
            }
        }
    }
    // Pieces 4 and 5 are the normal and the hovered button. It is drawn last to lie on the band.
    const wxBitmap& button = m_rotateBitmaps[m_rotateButtonHover ? 5 : 4];
    if (button.IsOk()) {
        dc.DrawBitmap(button, m_rotateButtonRect.GetTopLeft(), true);
    }
}

void Preview::OnPaint(wxPaintEvent&) {
    // The paint DC must exist even if nothing is drawn: on Windows the update region stays invalid
    // without it and paint events would keep coming.
    wxPaintDC dc(this);
    // TryLock does not wait, so the GUI thread is never blocked here. Every return after this
    // point has to unlock the mutex.
    if (m_paintMutex.TryLock() != wxMUTEX_NO_ERROR) {
        return;
    }
    // During a capture the mouse counts as inside even when a drag has left the window.
    const bool mouseInside =
        GetClientRect().Contains(ScreenToClient(wxGetMousePosition())) || m_captured;
    const wxRect combined = GetCombinedImageRect();
    if (!m_imageValid) {
        for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
            DrawBorder(dc, combined, 0, it.GetRect());
        }
        if (m_working) {
            DrawWorkingIndicator(dc, GetClientSize());
        }
        m_paintMutex.Unlock();
        return;
    }
    td_PreviewInfo info = MakeInfo(0);
    // The areas are composed in full for every update rectangle they touch, so work placed in
    // ComposeArea can run several times per paint.
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
        const wxRect rect = it.GetRect();
        DrawBorder(dc, combined, 0, rect);
        wxBitmap first;
        if (rect.Intersects(m_imageRect)) {
            first = wxBitmap(m_imageRect.GetSize());
            wxMemoryDC area(first);
            ComposeArea(area, m_imageRect.GetSize(), true, &info, mouseInside);
        }
        if (m_doubleMode) {
            DrawDoubleBand(dc, rect);
            if (rect.Intersects(m_imageRect2)) {
                wxBitmap second(m_imageRect2.GetSize());
                {
                    // The inner scope destroys the memory DC before the bitmap is drawn, since a
                    // bitmap still selected into a DC cannot be used reliably as a source.
                    wxMemoryDC area(second);
                    ComposeArea(area, m_imageRect2.GetSize(), false, &info, mouseInside);
                }
                dc.DrawBitmap(second, m_imageRect2.GetTopLeft(), false);
            }
        }
        // Copied after the band, whose end pieces start 10 pixels before it and can reach over the
        // image.
        if (first.IsOk()) {
            dc.DrawBitmap(first, m_imageRect.GetTopLeft(), false);
        }
    }
    if (m_form.rotateButtonByLine && IsSplitMode() && m_splitActive) {
        DrawRotationButtonByLine(dc);
    }
    m_paintMutex.Unlock();
}

// Left empty to suppress the default erasing, which would flicker, as OnPaint draws the background
// itself.
void Preview::OnEraseBackground(wxEraseEvent&) {}

void Preview::OnPreviewTileCopyImg(wxCommandEvent& event) {
    // The tile may be gone since it posted: only a tile still listed is touched.
    const wxObject* object = event.GetEventObject();
    for (PreviewTile* tile : m_tiles) {
        // The cast compares both pointers as wxObject addresses, which need not equal the tile's
        // own address.
        if (static_cast<const wxObject*>(tile) == object) {
            tile->CopyImgPart();
            return;
        }
    }
}

// m_captured is set for left and right presses, m_leftDown for left ones only; together they tell
// which button owns the capture. A second button pressed meanwhile therefore starts nothing.
void Preview::OnMouse(wxMouseEvent& event) {
    const long keys = ModifierKeys(event);
    const wxPoint point = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN && !m_captured) {
        // The temporary mode is fixed at the press. Motion updates it only while the left button
        // is up, so changing modifier keys does not switch the mode in the middle of a drag.
        SetTmpMouseMode(keys);
        m_mouseDownPos = point;
        GetPosInImg(point, &m_mouseDownInFirst);
        m_mouseDownCenter = GetCenterPixel();
        m_altAtMouseDown = event.AltDown();
        m_shiftAtMouseDown = event.ShiftDown();
        CaptureMouse();
        m_captured = m_leftDown = true;
        HandleMouse(type, point, keys);
        event.Skip();
    } else if (type == wxEVT_LEFT_UP && m_captured && m_leftDown) {
        // The release is handled while the drag state still holds. Only then are capture and flags
        // cleared, and the extra motion event lets hover state follow the new mode without the
        // mouse moving.
        HandleMouse(type, point, keys);
        // Handling the release may already have given up the capture, for instance through
        // PreviewObjectUpdate, and wxWidgets does not allow releasing it twice.
        if (HasCapture()) {
            ReleaseMouse();
        }
        m_captured = m_leftDown = false;
        SetTmpMouseMode(keys);
        HandleMouse(wxEVT_MOTION, point, keys);
        if (m_navigator != nullptr) {
            m_navigator->SetLoupeCenter(this, LoupePoint(point));
        }
        event.Skip();
    } else if (type == wxEVT_RIGHT_DOWN && !m_captured) {
        td_PreviewInfo info = MakeInfo(keys);
        // A click on an overlay object goes to HandleMouse without a capture; anywhere else the
        // mouse is captured before the listeners are told.
        if (HitTestChildren(GetPosInImg(point, nullptr), &info) == HIT_OBJECT) {
            HandleMouse(type, point, keys);
        } else {
            const int hit = HitTestImg(point);
            wxPoint image = AreaToImage(GetPosInImg(point, nullptr));
            CaptureMouse();
            m_captured = true;
            Notify(NOTIFY_RIGHT_CLICK, hit == HIT_IMAGE ? 1 : 0, &image);
        }
        event.Skip();
    } else if (type == wxEVT_RIGHT_UP && m_captured && !m_leftDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        m_captured = false;
    } else if (type == wxEVT_MOTION) {
        if (!m_leftDown) {
            SetTmpMouseMode(keys);
        }
        HandleMouse(type, point, keys);
        // While a button is held, the loupe follows only in tool mode; in other drags it stays
        // where it was.
        if (m_navigator != nullptr && (!m_captured || m_tmpMouseMode == MOUSE_TOOL)) {
            m_navigator->SetLoupeCenter(this, LoupePoint(point));
        }
    } else if (type == wxEVT_ENTER_WINDOW) {
        if (!m_leftDown) {
            Refresh(true, nullptr);
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        // Leaving during a left drag changes nothing, because the capture keeps delivering events
        // and the hot object must survive until the release.
        if (!m_leftDown) {
            if (m_navigator != nullptr) {
                m_navigator->SetLoupeCenter(this, wxPoint(-1, -1));
            }
            if (m_hotObject != nullptr) {
                td_PreviewInfo info = MakeInfo(keys);
                m_hotObject->HandleMouseLeave(GetPosInImg(point, nullptr), &info, this);
                m_hotObject = nullptr;
            }
            Refresh(true, nullptr);
        }
    } else if (type == wxEVT_LEFT_DCLICK) {
        HandleDClick(point, keys);
    } else if (type == wxEVT_MOUSEWHEEL) {
        if (m_visibleRect.width >= m_filterRect.width &&
            m_visibleRect.height >= m_filterRect.height) {
            // Nothing to scroll: the parents may use the wheel.
            event.ResumePropagation(65);
            event.Skip();
            return;
        }
        // Fine-grained wheels send parts of a notch, which add up here. With a delta of 120, three
        // rotations of 50 give 0, 0 and 1 step and leave 30 for the next event.
        m_wheelRemainder += event.GetWheelRotation();
        const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
        const int steps = m_wheelRemainder / delta;
        m_wheelRemainder -= steps * delta;
        if (steps == 0) {
            return;
        }
        // The centre is in image pixels, so the step grows as the picture shrinks: at a scale of
        // 1/4 it is 3 * 4 / 1 = 12, with Shift 400.
        const int step = (event.ShiftDown() ? 100 : 3) * m_scaleDen / m_scaleNum;
        wxRealPoint centre = GetCenterPixel();
        if ((keys & PreviewKeyCommand) != 0) {
            centre.x -= steps * step;
        } else {
            centre.y -= steps * step;
        }
        CalcVisibleRect(centre, wxALIGN_CENTER);
        CreateTiles(false);
        RefreshImg();
    } else {
        event.Skip();
    }
}

// The system has already taken the capture, so there is nothing to release. The hot object gets a
// mouse-up at the original press position to end its drag.
void Preview::OnLooseMouseCapture(wxMouseCaptureLostEvent&) {
    if (m_hotObject != nullptr) {
        td_PreviewInfo info = MakeInfo(0);
        m_hotObject->HandleMouseUp(GetPosInImg(m_mouseDownPos, nullptr), &info, this,
                                   m_hotObject == m_activeObject);
    }
    m_cursor = CURSOR_NONE;
    m_captured = m_leftDown = false;
}

void Preview::PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event,
                                  PreviewChildObject* object, const wxRect&) {
    switch (event->GetType()) {
        case PreviewChildEvent::EventAdded:
            // An object added while a button is held takes over the press: it becomes hot and
            // receives the mouse-down at the stored position, so the same drag continues in it.
            if (m_captured && m_hotObject == nullptr && object != nullptr) {
                m_hotObject = object;
                td_PreviewInfo info = MakeInfo(event->GetModifierKeys());
                object->HandleMouseDown(GetPosInImg(m_mouseDownPos, nullptr), &info, this,
                                        m_activeObject != nullptr);
            }
            break;
        case PreviewChildEvent::EventRemoved:
            // Both pointers must be dropped when their object leaves the list, as painting and
            // mouse handling would otherwise use it afterwards. A running left drag of the hot
            // object ends here too.
            if (object == m_hotObject) {
                if (m_leftDown && HasCapture()) {
                    ReleaseMouse();
                    m_captured = m_leftDown = false;
                }
                m_hotObject = nullptr;
                UnsetToolTip();
            }
            if (object == m_activeObject) {
                m_activeObject = nullptr;
            }
            break;
        case PreviewChildEvent::EventSelected:
            // A selection that did not come from the object under the mouse clears the active
            // object instead of setting it.
            m_activeObject = object == m_hotObject ? object : nullptr;
            break;
        default:
            break;
    }
    // A separator change repaints the whole window rather than the image alone. Its removal
    // requests no repaint here.
    if (object != nullptr && object->IsKindOf(wxCLASSINFO(PreviewSeparator))) {
        if (event->GetType() != PreviewChildEvent::EventRemoved) {
            Refresh(true, nullptr);
        }
        return;
    }
    RefreshImg();
}
