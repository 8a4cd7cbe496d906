// Pellow's preview: the temporary mouse mode, the two loupes, zooming by steps and to a
// dragged rectangle, the pointer re-check and the duplicate drag.
#include <algorithm>
#include <cmath>

#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/preview/Preview.h"

namespace pellow {

// Picks the temporary mode from the lasting mode, the fit zoom and the held keys, then replays a
// motion so that cursor and hover follow at once. With neither fit zoom nor MOUSE_STANDARD
// involved, Space asks for the pan mode; in the default branch Command with Space asks for the
// loupe and Command alone for the pointer.
void Preview::SetTmpMouseMode(long keys) {
    const bool fit = GetZoomMode() == ZOOM_FIT;
    const bool cmd = (keys & PreviewKeyCommand) != 0;
    const bool space = (keys & PreviewKeySpace) != 0;
    const MouseMode before = GetTmpMouseMode();
    switch (GetMouseMode()) {
        case MOUSE_TOOL_ZOOMED:
            if (fit) {
                ForceTmpMouseMode(MOUSE_POINTER);
            } else if (space) {
                SetTmpMouseMode(MOUSE_PAN);
            } else {
                ForceTmpMouseMode(MOUSE_TOOL);
            }
            break;
        case MOUSE_TOOL:
            // At the fit zoom Space is ignored here and the tool stays active.
            if (!space || fit) {
                ForceTmpMouseMode(MOUSE_TOOL);
            } else {
                SetTmpMouseMode(MOUSE_PAN);
            }
            break;
        case MOUSE_STANDARD:
            ForceTmpMouseMode(fit ? MOUSE_POINTER : MOUSE_PAN);
            break;
        default:
            if (cmd && space) {
                SetTmpMouseMode(MOUSE_LOUPE);
            } else if (cmd) {
                SetTmpMouseMode(MOUSE_POINTER);
            } else if (space) {
                SetTmpMouseMode(MOUSE_PAN);
            } else {
                ForceTmpMouseMode(GetMouseMode());
            }
            break;
    }
    // Compared with the mode read on entry, so a key event that changes nothing keeps the hot
    // object.
    if (GetTmpMouseMode() != before) {
        LeaveHotObject(keys);
    }
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    // The replay is skipped while an object is hot and Shift or Command is held; otherwise the new
    // mode gets its motion without the pointer having moved.
    if (GetHotObject() == nullptr || (keys & (PreviewKeyShift | PreviewKeyCommand)) == 0) {
        HandleMouse(wxEVT_MOTION, pointer, keys);
    }
}

// A press drops any old band, the first drag motion starts one, later ones stretch it, and the
// release turns band or click into a zoom.
void Preview::HandleMouseModeLoupe(int type, const wxPoint& point, long keys) {
    const bool zoomOut = GetTmpMouseMode() == MOUSE_LOUPE_OUT;
    const int code = HitTestImg(point);
    if (type == wxEVT_LEFT_DOWN) {
        ClearRubberBand();
        if (code == HIT_ROTATE_BUTTON) {
            OnRotationButton();
        }
    } else if (type == wxEVT_MOTION && !IsLeftDown()) {
        LeaveHotObject(keys);
        UpdateRotateHover(code);
        const bool alt = (keys & PreviewKeyAlt) != 0;
        if (code == HIT_IMAGE) {
            // Alt swaps the direction: the zoom-in loupe with Alt shows minus, the zoom-out loupe
            // with Alt shows plus.
            ChangeCursor(zoomOut != alt ? CURSOR_LOUPE_MINUS : CURSOR_LOUPE_PLUS);
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_ARROW);
        }
    } else if (type == wxEVT_MOTION) {
        if (HasRubberBand()) {
            UpdateSelection(point);
        } else if (!AltAtMouseDown()) {
            // With Alt down at the press no band starts, so the release counts as a click however
            // far the pointer went.
            StartRubberBand(point);
        }
    } else if (type == wxEVT_LEFT_UP) {
        LeaveHotObject(keys);
        const wxPoint press = GetPosInImg(GetMouseDownPos(), nullptr);
        const wxPoint release = GetPosInImg(point, nullptr);
        if (HasRubberBand() && !zoomOut) {
            ChangeScaleFactorToFitRect(displayCoords2ImageCoords(press),
                                       displayCoords2ImageCoords(release));
        } else if (HasRubberBand()) {
            // Zooming out ignores the band's size and goes one step out around its middle: x 100
            // to 300 centres on 200.
            ChangeScaleFactor(-1, displayCoords2ImageCoords(wxPoint((press.x + release.x) / 2,
                                                                    (press.y + release.y) / 2)));
        } else if (code == HIT_IMAGE) {
            // The click goes by Alt at the press, not at the release. Zooming out with Alt gives
            // -1 * -1 = 1, a step in.
            const int step = (zoomOut ? -1 : 1) * (AltAtMouseDown() ? -1 : 1);
            ChangeScaleFactor(step, displayCoords2ImageCoords(release));
        } else if (code == HIT_CONTROL) {
            ChangeCursor(CURSOR_ARROW);
        }
        // Cleared last, because the branches above still ask whether there is a band.
        ClearRubberBand();
    }
}

// Moves along m_allowed, which runs from the fit entry through ever weaker reductions to 3:1, so a
// positive count zooms in. Past either end the clamp holds the last entry.
void Preview::ChangeScaleFactor(int steps, const wxRealPoint& centre) {
    if (!IsImageValid() || m_allowed.empty()) {
        return;
    }
    int num = 0, den = 0;
    GetScaleFactor(&num, &den);
    const int last = static_cast<int>(m_allowed.size()) - 1;
    // A scale missing from the list has index 0, so it steps as if from the fit scale; the guard
    // above rules out the index -1.
    const int index = std::clamp(GetScaleFactorIndex(num, den) + steps, 0, last);
    const std::pair<int, int> step = m_allowed[index];
    const bool fit = step.first == 0 && step.second == 0;
    ApplyStep(step.first, step.second, fit ? ZOOM_FIT : ZOOM_FIXED, centre);
}

void Preview::ChangeScaleFactorToFitRect(const wxRealPoint& corner1, const wxRealPoint& corner2) {
    const wxRect& view = GetImageRect();
    // The side that fills more of the view decides, so the other one has room to spare.
    const double ratio = std::max(std::abs(corner1.x - corner2.x) / view.width,
                                  std::abs(corner1.y - corner2.y) / view.height);
    int num = 1, den = 1;
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        // A rectangle without extent asks for no scale: the fit scale.
        num = den = 0;
    } else if (ratio > 1) {
        // Rounded up so that the whole rectangle fits: 2.5 times the view gives 1:3.
        den = static_cast<int>(std::ceil(ratio));
    } else {
        // 2:1 is never a step: from a third of the view on the rectangle takes 3:1.
        const double n = std::ceil(1 / ratio);
        // Half the view gives n = 2 and stays at 1:1; two fifths gives n = 3 and so 3:1.
        num = n <= 2 ? 1 : 3;
    }
    ApplyStep(num, den, ZOOM_FIXED,
              wxRealPoint((corner1.x + corner2.x) / 2, (corner1.y + corner2.y) / 2));
}

// Sets zoom mode and scale, then derives the visible rectangle and the tiles from them, in that
// order. Listeners get the scale read back afterwards, which need not be the one requested.
void Preview::ApplyStep(int num, int den, PreviewZoom zoom, const wxRealPoint& centre) {
    int oldNum = 0, oldDen = 0;
    GetScaleFactor(&oldNum, &oldDen);
    const bool zoomChanged = zoom != GetZoomMode();
    SetZoomMode(zoom);
    SetScaleFactor(num, den, 1.0);
    int newNum = 0, newDen = 0;
    GetScaleFactor(&newNum, &newDen);
    // Only the zoom mode changed while the scale stayed, so a full refresh is asked for here.
    if (newNum == oldNum && newDen == oldDen && zoomChanged) {
        Refresh(true, nullptr);
    }
    CalcVisibleRect(centre, wxALIGN_CENTER);
    CreateTiles(false);
    RefreshImg();
    int scale[2] = {newNum, newDen};
    Notify(NOTIFY_ZOOM, GetZoomMode(), scale);
}

// Re-evaluates mode and hover for a pointer that may have ended up over something else, as if no
// key were held.
void Preview::CheckMousePos() {
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    SetTmpMouseMode(0L);
    PreviewNavigatorLink* navigator = GetNavigator();
    // Taken before the motion is replayed and handed to the navigator afterwards, so the replay
    // cannot alter the point passed on.
    const wxPoint loupe = navigator != nullptr ? LoupePoint(pointer) : wxPoint(-1, -1);
    HandleMouse(wxEVT_MOTION, pointer, 0);
    if (navigator != nullptr) {
        navigator->SetLoupeCenter(this, loupe);
    }
}

bool Preview::MayDuplicate(const PreviewChildObject* object) const {
    // IsKindOf also accepts classes derived from the generic control point; null is refused first.
    return object != nullptr && object->IsKindOf(wxCLASSINFO(PreviewChildGenericControlPoint));
}

}  // namespace pellow
