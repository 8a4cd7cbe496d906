// The preview's mouse modes: hit testing, the pan, pointer, loupe and tool
// handlers, cursors, the rubber band, drops and the notifications to the owner.
#include <algorithm>
#include <cmath>

#include "classic/controls/RightClickEvent.h"
#include "classic/preview/OverlayCursors.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewCursors.h"

namespace {

// The normalised rectangle spanned by two corner pixels, both included.
wxRect Spanned(const wxPoint& a, const wxPoint& b) {
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1,
                  std::abs(b.y - a.y) + 1);
}

}  // namespace

int DistanceSquare(const wxPoint& a, const wxPoint& b) {
    const int dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

wxPoint Preview::AreaToImage(const wxPoint& area) const {
    return wxPoint((area.x + m_displayOffset.x) * m_scaleDen / m_scaleNum + m_visibleRect.x,
                   (area.y + m_displayOffset.y) * m_scaleDen / m_scaleNum + m_visibleRect.y);
}

wxPoint Preview::ClampToArea(const wxPoint& area) const {
    return wxPoint(std::clamp(area.x, 0, std::max(m_imageRect.width - 1, 0)),
                   std::clamp(area.y, 0, std::max(m_imageRect.height - 1, 0)));
}

wxPoint Preview::LoupePoint(const wxPoint& client) const {
    if (HitTestImg(client) != HIT_IMAGE) {
        return wxPoint(-1, -1);
    }
    return AreaToImage(GetPosInImg(client, nullptr));
}

void Preview::Notify(int code, long extra, void* data, const wxString& text) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, GetId());
    event.SetEventObject(this);
    event.SetInt(code);
    event.SetExtraLong(extra);
    event.SetClientData(data);
    event.SetString(text);
    GetEventHandler()->ProcessEvent(event);
}

bool Preview::IsSeparator(const PreviewChildObject* object) const {
    return object != nullptr && object->IsKindOf(wxCLASSINFO(PreviewSeparator));
}

bool Preview::IsInMouseModeTool() const {
    return m_mouseMode == MOUSE_TOOL || m_mouseMode == MOUSE_TOOL_ZOOMED;
}

void Preview::SetTmpMouseMode(MouseMode mode) {
    if (!m_captured) {
        m_tmpMouseMode = mode;
    }
}

wxCursor Preview::XPMCursor(const char** xpm, int hotX, int hotY) {
    return PreviewChildObject::XPMCursor(xpm, hotX, hotY);
}

void Preview::SetMouseModeTool(const wxString& name, const wxCursor& inside,
                               const wxCursor& outside) {
    m_toolName = name;
    m_toolCursor = inside;
    m_toolCursorOutside = outside;
    m_cursor = CURSOR_NONE;
    m_mouseMode = m_mouseMode == MOUSE_STANDARD || m_mouseMode == MOUSE_TOOL_ZOOMED
                      ? MOUSE_TOOL_ZOOMED
                      : MOUSE_TOOL;
    SetTmpMouseMode(0);
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (GetClientRect().Contains(pointer) && !m_captured) {
        HandleMouse(wxEVT_MOTION, pointer, 0);
    }
}

void Preview::SetMouseModeTool(const wxString& name, const char** xpmInside,
                               const char** xpmOutside, int hotX, int hotY, int hotX2, int hotY2) {
    hotX = hotX < 0 ? 6 : hotX;
    hotY = hotY < 0 ? 6 : hotY;
    hotX2 = hotX2 < 0 ? hotX : hotX2;
    hotY2 = hotY2 < 0 ? hotY : hotY2;
    const wxCursor inside =
        xpmInside != nullptr ? XPMCursor(xpmInside, hotX, hotY) : wxCursor(wxCURSOR_ARROW);
    const wxCursor outside =
        xpmOutside != nullptr ? XPMCursor(xpmOutside, hotX2, hotY2) : wxCursor(wxCURSOR_ARROW);
    SetMouseModeTool(name, inside, outside);
}

int Preview::HitTestImg(const wxPoint& p) const {
    if (m_imageRect.Contains(p)) {
        return HIT_IMAGE;
    }
    if (m_doubleMode) {
        if (m_imageRect2.Contains(p)) {
            return HIT_IMAGE;
        }
        if (m_rotateButtonRect.Contains(p)) {
            return HIT_ROTATE_BUTTON;
        }
    }
    const wxSize size = GetClientSize();
    return wxRect(0, 0, size.x, size.y).Contains(p) ? HIT_CONTROL : HIT_OUTSIDE;
}

int Preview::HitTestSeparator(const wxPoint& area, td_PreviewInfo* info) {
    PreviewSeparator* separator = m_splitActive ? GetSeparator() : nullptr;
    if (separator != nullptr && separator->HitTest(area, info, separator == m_activeObject)) {
        m_hotObject = separator;
        return HIT_SEPARATOR;
    }
    m_hotObject = nullptr;
    return 0;
}

int Preview::HitTestChildren(const wxPoint& area, td_PreviewInfo* info) {
    PreviewChildObject* hit = nullptr;
    for (size_t i = 0; i < m_objectListCount; ++i) {
        PreviewChildObjectList* list = m_objectLists[i];
        if (list == nullptr || !list->ReadLockObjectList()) {
            continue;
        }
        // The last hit in walking order wins: it is drawn on top.
        for (PreviewChildObject* object : *list) {
            if (object->IsShown() && object->HitTest(area, info, object == m_activeObject)) {
                hit = object;
            }
        }
        list->ReadUnlockObjectList();
    }
    m_hotObject = hit;
    return hit != nullptr ? HIT_OBJECT : 0;
}

int Preview::Classify(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info) {
    if (HitTestSeparator(area, info) == HIT_SEPARATOR) {
        return HIT_SEPARATOR;
    }
    if (HitTestChildren(area, info) == HIT_OBJECT) {
        return HIT_OBJECT;
    }
    return HitTestImg(client);
}

void Preview::ChangeCursor(int cursor) {
    if (cursor == m_cursor) {
        return;
    }
    m_cursor = cursor;
    // The pictures of CURSOR_HAND .. CURSOR_LOUPE_MINUS with their hot spots.
    struct Picture {
        const char** xpm;
        int hotX, hotY;
    };
    static const Picture pictures[] = {
        {CursorHand_xpm, 5, 6},       {CursorFist_xpm, 3, 2},      {CursorResizeNWSE_xpm, 7, 7},
        {CursorResizeNESW_xpm, 7, 7}, {CursorLoupePlus_xpm, 5, 5}, {CursorLoupeMinus_xpm, 5, 5},
    };
    if (cursor == CURSOR_ARROW) {
        SetCursor(wxCursor(wxCURSOR_ARROW));
    } else if (cursor >= CURSOR_HAND && cursor <= CURSOR_LOUPE_MINUS) {
        const Picture& p = pictures[cursor - CURSOR_HAND];
        SetCursor(XPMCursor(p.xpm, p.hotX, p.hotY));
    } else if (cursor == CURSOR_TOOL) {
        SetCursor(m_toolCursor);
    } else if (cursor == CURSOR_TOOL_OUTSIDE) {
        SetCursor(m_toolCursorOutside);
    } else {
        // Left to the overlay object under the mouse.
        return;
    }
    RefreshRect(wxRect(0, 0, 16, 16), false);
}

bool Preview::Moveable() const {
    return m_visibleRect.width < m_filterRect.width || m_visibleRect.height < m_filterRect.height;
}

bool Preview::AcceptsFocusFromKeyboard() const {
    return AcceptsFocus() && Moveable();
}

void Preview::HandleMouse(int type, const wxPoint& point, long keys) {
    switch (m_tmpMouseMode) {
        case MOUSE_PAN:
            HandleMouseModePan(type, point, keys);
            break;
        case MOUSE_POINTER:
            HandleMouseModePointer(type, point, keys);
            break;
        case MOUSE_LOUPE:
        case MOUSE_LOUPE_OUT:
            HandleMouseModeLoupe(type, point, keys);
            break;
        case MOUSE_TOOL:
            HandleMouseModeTool(type, point, keys);
            break;
        default:
            break;
    }
}

void Preview::PressObject(const wxPoint& area, td_PreviewInfo* info) {
    if (ShiftOnlyAtPress()) {
        m_activeObject = nullptr;
        wxRect rect(m_hotObject->GetPos(), wxSize(1, 1));
        Notify(NOTIFY_SELECT_RECT, 2, &rect);
        Refresh(true, nullptr);
        return;
    }
    ChangeCursor(CURSOR_NONE);
    m_hotObject->HandleMouseDown(area, info, this, m_hotObject == m_activeObject);
}

void Preview::ReleaseObject(const wxPoint& area, td_PreviewInfo* info) {
    if (m_hotObject != nullptr && (!ShiftOnlyAtPress() || IsSeparator(m_hotObject))) {
        m_hotObject->HandleMouseUp(area, info, this, m_hotObject == m_activeObject);
    }
}

void Preview::RightPress(const wxPoint& area, td_PreviewInfo* info) {
    if (HitTestSeparator(area, info) == HIT_SEPARATOR) {
        return;
    }
    if (HitTestChildren(area, info) == HIT_OBJECT && !m_shiftAtMouseDown && !m_altAtMouseDown) {
        ChangeCursor(CURSOR_NONE);
        m_hotObject->HandleMouseRightDown(area, info, this, m_hotObject == m_activeObject);
    }
}

void Preview::UpdateRotateHover(int code) {
    if (!m_doubleMode) {
        return;
    }
    const bool hover = code == HIT_ROTATE_BUTTON;
    if (hover != m_rotateButtonHover) {
        m_rotateButtonHover = hover;
        RefreshRect(m_rotateButtonRect, false);
    }
}

void Preview::Hover(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info, bool pan) {
    PreviewChildObject* previous = m_hotObject;
    const int code = Classify(client, area, info);
    UpdateRotateHover(code);
    if (previous != nullptr && previous != m_hotObject) {
        previous->HandleMouseLeave(area, info, this);
    }
    switch (code) {
        case HIT_IMAGE:
            ChangeCursor(pan && Moveable() ? CURSOR_HAND : CURSOR_ARROW);
            break;
        case HIT_OBJECT:
        case HIT_SEPARATOR:
            ChangeCursor(CURSOR_NONE);
            if (previous == m_hotObject) {
                m_hotObject->HandleMouseMove(area, info, this, m_hotObject == m_activeObject);
            } else {
                m_hotObject->HandleMouseEnter(area, info, this, m_hotObject == m_activeObject);
            }
            break;
        case HIT_CONTROL:
            ChangeCursor(CURSOR_ARROW);
            break;
        default:
            break;
    }
}

void Preview::DragObject(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info) {
    if (m_duplicatePending) {
        m_duplicatePending = false;
        PreviewChildObject* original = m_hotObject;
        PreviewChildObject* object = original;
        Notify(NOTIFY_DUPLICATE, 0, &object);
        if (object != nullptr && object != original && m_hotObject == original) {
            original->HandleMouseLeave(area, info, this);
            m_hotObject = object;
            const wxPoint down = GetPosInImg(m_mouseDownPos, nullptr);
            object->HandleMouseEnter(down, info, this, false);
            object->HandleMouseDown(down, info, this, false);
        }
        if (m_hotObject == nullptr) {
            return;
        }
    }
    if (!ShiftOnlyAtPress() || IsSeparator(m_hotObject)) {
        m_hotObject->HandleMouseDrag(area, info, this);
        return;
    }
    // Offsets are measured from the press, so the selection does not drift.
    wxPoint offset((client.x - m_mouseDownPos.x) * m_scaleDen / m_scaleNum,
                   (client.y - m_mouseDownPos.y) * m_scaleDen / m_scaleNum);
    Notify(NOTIFY_MOVE_SELECTION, 0, &offset);
    Refresh(true, nullptr);
}

int Preview::LeftPress(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info) {
    PreviewSeparator* separator = m_splitActive ? GetSeparator() : nullptr;
    if (HitTestSeparator(area, info) == HIT_SEPARATOR) {
        ChangeCursor(CURSOR_NONE);
        separator->HandleMouseDown(area, info, this, separator == m_activeObject);
        m_duplicatePending = false;
        return HIT_SEPARATOR;
    }
    const int code = Classify(client, area, info);
    if (code == HIT_OBJECT) {
        PressObject(area, info);
    } else if (code == HIT_ROTATE_BUTTON) {
        OnRotationButton();
    }
    m_duplicatePending = m_altAtMouseDown && m_hotObject != nullptr && MayDuplicate(m_hotObject);
    return code;
}

bool Preview::MayDuplicate(const PreviewChildObject* object) const {
    return !IsSeparator(object);
}

void Preview::HandleMouseModePan(int type, const wxPoint& point, long keys) {
    td_PreviewInfo info = MakeInfo(keys);
    const wxPoint area = GetPosInImg(point, nullptr);
    if (type == wxEVT_LEFT_DOWN) {
        const int code = LeftPress(point, area, &info);
        if (code == HIT_IMAGE) {
            if (m_mode == MODE_FILTERED) {
                // Painting shows the original while the view is dragged.
                PrepareTiles();
                RefreshImg();
            }
            ChangeCursor(Moveable() ? CURSOR_FIST : CURSOR_ARROW);
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_ARROW);
        }
    } else if (type == wxEVT_LEFT_UP) {
        if (m_hotObject == nullptr && m_mode == MODE_FILTERED) {
            wxRect first = m_imageRect;
            if (m_zoomMode == ZOOM_CONTINUOUS) {
                first.Inflate(1);
            }
            RefreshRect(first, false);
        }
        ReleaseObject(area, &info);
        Notify(NOTIFY_PAN_END, 0, nullptr);
    } else if (type == wxEVT_RIGHT_DOWN) {
        RightPress(area, &info);
    } else if (type == wxEVT_MOTION && !m_leftDown) {
        Hover(point, area, &info, true);
    } else if (type == wxEVT_MOTION && m_hotObject != nullptr) {
        DragObject(point, area, &info);
    } else if (type == wxEVT_MOTION && HitTestImg(m_mouseDownPos) == HIT_IMAGE) {
        double dx = point.x - m_mouseDownPos.x, dy = point.y - m_mouseDownPos.y;
        if (m_zoomMode == ZOOM_CONTINUOUS) {
            dx = std::trunc(dx / m_zoomFactor + 0.5);
            dy = std::trunc(dy / m_zoomFactor + 0.5);
        }
        // Always from the press, so the view does not drift.
        const wxRealPoint centre(m_mouseDownCenter.x - dx * m_scaleDen / m_scaleNum,
                                 m_mouseDownCenter.y - dy * m_scaleDen / m_scaleNum);
        CalcVisibleRect(centre, wxALIGN_CENTER);
        CreateTiles(false);
        RefreshImg();
    }
}

void Preview::StartRubberBand(const wxPoint& client) {
    if (HitTestImg(m_mouseDownPos) == HIT_IMAGE && DistanceSquare(client, m_mouseDownPos) >= 17) {
        m_rubberBand = true;
        UpdateSelection(client);
    }
}

void Preview::HandleMouseModePointer(int type, const wxPoint& point, long keys) {
    td_PreviewInfo info = MakeInfo(keys);
    const wxPoint area = GetPosInImg(point, nullptr);
    if (type == wxEVT_LEFT_DOWN) {
        m_rubberBand = false;
        LeftPress(point, area, &info);
    } else if (type == wxEVT_LEFT_UP) {
        if (m_hotObject != nullptr) {
            ReleaseObject(area, &info);
        } else {
            m_activeObject = nullptr;
            if (m_rubberBand) {
                // A release beside the image selects up to its edge.
                const wxPoint start = GetPosInImg(m_mouseDownPos, nullptr);
                const wxPoint end = ClampToArea(area);
                wxRect rect = Spanned(AreaToImage(start), AreaToImage(end));
                const long extra = (m_altAtMouseDown ? 1 : 0) + (m_shiftAtMouseDown ? 2 : 0);
                Notify(NOTIFY_SELECT_RECT, extra, &rect);
            } else {
                Notify(NOTIFY_POINTER_CLICK, 0, nullptr);
            }
            Refresh(true, nullptr);
        }
        m_rubberBand = false;
    } else if (type == wxEVT_RIGHT_DOWN) {
        RightPress(area, &info);
    } else if (type == wxEVT_MOTION && !m_leftDown) {
        Hover(point, area, &info, false);
    } else if (type == wxEVT_MOTION && m_hotObject != nullptr) {
        DragObject(point, area, &info);
    } else if (type == wxEVT_MOTION) {
        if (m_rubberBand) {
            UpdateSelection(point);
        } else {
            StartRubberBand(point);
        }
    }
}

void Preview::UpdateSelection(const wxPoint& point) {
    const wxRect old = m_rubberBandRect;
    const wxPoint start = GetPosInImg(m_mouseDownPos, nullptr);
    const wxPoint end = ClampToArea(GetPosInImg(point, nullptr));
    m_rubberBandRect = Spanned(start, end);
    const bool falling =
        (end.y < start.y && end.x < start.x) || (end.y >= start.y && end.x >= start.x);
    ChangeCursor(falling ? CURSOR_RESIZE_NWSE : CURSOR_RESIZE_NESW);
    wxRect dirty = old.IsEmpty() ? m_rubberBandRect : old.Union(m_rubberBandRect);
    dirty.Offset((m_mouseDownInFirst ? m_imageRect : m_imageRect2).GetTopLeft());
    RefreshRect(dirty.Inflate(1), false);
}

void Preview::HandleMouseModeLoupe(int type, const wxPoint& point, long keys) {
    const wxPoint area = GetPosInImg(point, nullptr);
    const int code = HitTestImg(point);
    if (type == wxEVT_LEFT_DOWN) {
        m_rubberBand = false;
        if (code == HIT_ROTATE_BUTTON) {
            OnRotationButton();
        }
    } else if (type == wxEVT_LEFT_UP) {
        m_hotObject = nullptr;
        if (code == HIT_IMAGE || m_rubberBand) {
            wxPoint target = area;
            if (m_rubberBand) {
                const wxPoint start = GetPosInImg(m_mouseDownPos, nullptr);
                target = wxPoint((start.x + target.x) / 2, (start.y + target.y) / 2);
            }
            const double f = m_zoomFactor;
            const wxRealPoint image(
                m_visibleRect.x + (target.x + m_displayOffset.x) / f * m_scaleDen / m_scaleNum,
                m_visibleRect.y + (target.y + m_displayOffset.y) / f * m_scaleDen / m_scaleNum);
            ChangeScaleFactor(m_rubberBand || !m_altAtMouseDown, image);
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_ARROW);
        }
        m_rubberBand = false;
    } else if (type == wxEVT_MOTION && !m_leftDown) {
        if (m_hotObject != nullptr) {
            td_PreviewInfo info = MakeInfo(keys);
            m_hotObject->HandleMouseLeave(area, &info, this);
            m_hotObject = nullptr;
        }
        UpdateRotateHover(code);
        if (code == HIT_IMAGE) {
            ChangeCursor((keys & PreviewKeyAlt) != 0 ? CURSOR_LOUPE_MINUS : CURSOR_LOUPE_PLUS);
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_ARROW);
        }
    } else if (type == wxEVT_MOTION) {
        if (m_rubberBand) {
            UpdateSelection(point);
        } else if (!m_altAtMouseDown) {
            StartRubberBand(point);
        }
    }
}

void Preview::SendToolNotification(int code, const wxPoint& point) {
    const wxPoint area = GetPosInImg(point, nullptr);
    const auto axis = [this](int a, int offset, int origin) {
        const int scaled = (a + offset) * m_scaleDen / m_scaleNum;
        return static_cast<int>(scaled / m_zoomFactor) + origin;
    };
    wxPoint image(axis(area.x, m_displayOffset.x, m_visibleRect.x),
                  axis(area.y, m_displayOffset.y, m_visibleRect.y));
    Notify(code, HitTestImg(point) == HIT_IMAGE ? 1 : 0, &image, m_toolName);
    m_rubberBand = false;
}

void Preview::HandleMouseModeTool(int type, const wxPoint& point, long keys) {
    td_PreviewInfo info = MakeInfo(keys);
    const wxPoint area = GetPosInImg(point, nullptr);
    const int code = HitTestImg(point);
    if (type == wxEVT_LEFT_DOWN) {
        if (m_hotObject != nullptr) {
            m_hotObject->HandleMouseLeave(area, &info, this);
            m_hotObject = nullptr;
        }
        if (code == HIT_ROTATE_BUTTON) {
            OnRotationButton();
        }
        SendToolNotification(NOTIFY_TOOL_DOWN, point);
    } else if (type == wxEVT_LEFT_UP) {
        if (m_hotObject != nullptr) {
            m_hotObject->HandleMouseUp(area, &info, this, true);
        }
        SendToolNotification(NOTIFY_TOOL_UP, point);
    } else if (type == wxEVT_MOTION && !m_leftDown) {
        if (m_hotObject != nullptr) {
            m_hotObject->HandleMouseLeave(area, &info, this);
            m_hotObject = nullptr;
        }
        UpdateRotateHover(code);
        if (code == HIT_IMAGE) {
            ChangeCursor(CURSOR_TOOL);
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_TOOL_OUTSIDE);
        }
    } else if (type == wxEVT_MOTION) {
        if (m_hotObject != nullptr) {
            m_hotObject->HandleMouseDrag(area, &info, this);
        }
        SendToolNotification(NOTIFY_TOOL_DRAG, point);
    }
}

void Preview::OnRotationButton() {
    m_autoDoubleMode = m_autoDoubleMode == MODE_DOUBLE_HORIZ ? MODE_DOUBLE_VERT : MODE_DOUBLE_HORIZ;
    SetMode(static_cast<PreviewMode>(m_autoDoubleMode));
    m_mode = MODE_DOUBLE_AUTO;
}

void Preview::DropChildObject(const wxPoint& point, int kind) {
    if (!m_imageRect.Contains(point)) {
        return;
    }
    m_dropPos = AreaToImage(point - m_imageRect.GetTopLeft());
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, GetId());
    event.SetEventObject(this);
    event.SetInt(kind);
    event.SetClientData(&m_dropPos);
    GetEventHandler()->ProcessEvent(event);
}

void Preview::HandleDClick(const wxPoint& point, long) {
    if ((m_mouseMode != MOUSE_PAN && m_mouseMode != MOUSE_POINTER) ||
        HitTestImg(point) != HIT_IMAGE) {
        return;
    }
    if (m_zoomMode != ZOOM_FIT) {
        ZoomToFull();
        return;
    }
    const wxPoint image = AreaToImage(GetPosInImg(point, nullptr));
    ZoomTo100(wxRealPoint(image.x, image.y));
}

void Preview::HandleModifierKey(long keys) {
    m_wheelRemainder = 0;
    SetTmpMouseMode(keys);
    if (m_navigator != nullptr) {
        m_navigator->SetTmpMouseMode(keys);
    }
    m_spaceDown = (keys & PreviewKeySpace) != 0;
}
