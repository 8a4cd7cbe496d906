// What lies under the mouse on Pellow 2's control point and what presses, drags and
// releases do: group members and leaders are hit by their own sizes, muted sliders are
// never hit, a click on a selected point super-selects it, a leader clicked in place tells
// its group, and every drag of a slider announces itself first.
#include <algorithm>
#include <cmath>

#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/controlpoint/ControlPointRules.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

namespace {

// Turns mouse positions into regions of a control point and regions into selection, moves, slider
// changes and events. InternalHitTest does the geometry for hover, press and release; it tests the
// point first, then the sliders, and the first match wins. A press stores the region together with
// the starting mouse position and the starting value or position, and later drags work from that
// stored state without testing for a new region. A release tests again, so comparing the old and
// new regions can confirm a click on the twirler.
bool Inside(const wxRect& r, const wxPoint& p) {
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// Adds the margin on all four sides, so a 9 pixel high thumb grown by 2 can be hit over 13 pixels.
wxRect Grown(const wxRect& r, int by) {
    return wxRect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by);
}

// An icon's rectangle beside the slider column, vertically centred on its row; on the
// right of the column it ends at the anchor.
wxRect IconRect(const wxBitmap& icon, int anchor, int y, int d) {
    const int w = icon.GetWidth(), h = icon.GetHeight();
    // With a 12 pixel wide icon and an anchor of 100, the right-hand layout covers 89 to 100 and
    // the left-hand one 100 to 111.
    return wxRect(d > 0 ? anchor - w + 1 : anchor, y - h / 2, w, h);
}

}  // namespace

// Writes sliderIndex only when a value thumb, value bar or slider icon is hit. For other results
// the caller's index keeps its former value, and a null pointer is accepted.
PreviewChildGenericControlPoint::Region PreviewChildGenericControlPoint::InternalHitTest(
    const wxPoint& mouse, td_PreviewInfo* info, bool, int* sliderIndex) {
    const Geometry& g = _geometry;
    const wxPoint P = ScreenPosition(info);
    int reach = g.r + 1;
    if (IsGroupMember()) {
        // Members are tested with their own reach whether selected or not, while a group head uses
        // _groupHalf only until it is selected and then falls back to the ordinary radius.
        reach = _memberHalf + 3;
    } else if (IsGroupHead() && !m_selected) {
        reach = _groupHalf + 1;
    }
    const int dx = mouse.x - P.x, dy = mouse.y - P.y;
    // Comparing squares avoids a root, and the edge counts: with a reach of 10, an offset of (6,
    // 8) still hits because 36 + 64 equals 100.
    if (dx * dx + dy * dy <= reach * reach) {
        return RegionPoint;
    }
    // The sliders take part only on a selected point, so an unselected one can be hit nowhere but
    // on its disc.
    if (!m_selected) {
        return RegionNone;
    }
    const unsigned char mode = GetDrawMode(P, info);
    // Bit 0 of the draw mode puts the sliders on the right. All horizontal offsets are multiplied
    // by d, so the two layouts mirror each other.
    const int d = (mode & 1) != 0 ? 1 : -1;
    const int x0 = P.x + d * (HalfSize() + g.stemLength);
    const int x1 = x0 + d * g.barInset;

    const int W = SizeThumbOffset();
    const int side = _thumbBmp.GetWidth();
    // A rectangle needs its left edge in both layouts, hence the separate expression for the left
    // side instead of a plain multiplication by d.
    const int thumbLeft = d > 0 ? x1 + W : x0 - 2 * g.barInset - W;
    if (Inside(Grown(wxRect(thumbLeft, P.y - g.S, side, side), 1), mouse)) {
        return RegionSizeThumb;
    }
    // The bar is tested after the thumb, so where the two overlap the thumb wins and the drag
    // starts without a jump.
    if (Inside(wxRect(d > 0 ? x1 : x1 - W, P.y - 2, W, 5), mouse)) {
        return RegionSizeBar;
    }
    // Members offer only the size slider; twirler, icons and value rows are never reached for
    // them.
    if (IsGroupMember()) {
        return RegionNone;
    }
    if (_advancedIndex > 0 && Inside(Grown(TwirlerRect(P, mode), 1), mouse)) {
        return RegionTwirler;
    }
    const int anchor = x0 - g.labelGap * d;
    const wxBitmap& sizeIcon = ControlPointDefinition::_sizeSliderDef.icon;
    if (sizeIcon.IsOk() && Inside(IconRect(sizeIcon, anchor, P.y, d), mouse)) {
        return RegionSizeIcon;
    }
    for (int i = 0; _definition != nullptr && i < LoopBound(); ++i) {
        if (IsSliderMuted(i)) {
            continue;
        }
        const int y = RowY(i, P, mode);
        const int A = static_cast<int>(ValueTravel(i) + 0.5);
        // On the left the thumb extends 8 pixels further out from its travel. With x1 = 100 and A
        // = 30 its rectangle starts at 62, while the bar covers 70 to 99.
        const int left = x1 + d * A - (d < 0 ? 8 : 0);
        Region found = RegionNone;
        if (Inside(Grown(wxRect(left, y - 4, _thumbBmp.GetWidth(), 9), 2), mouse)) {
            // At zero travel the bar has no width and can't be hit, so the thumb is what keeps
            // such a slider reachable.
            found = RegionValueThumb;
        } else if (Inside(wxRect(d > 0 ? x1 : x1 - A, y - 2, A, 5), mouse)) {
            found = RegionValueBar;
        } else {
            const wxBitmap& icon = _definition->GetSliderDefinition(i)->icon;
            if (icon.IsOk() && Inside(IconRect(icon, anchor, y, d), mouse)) {
                found = RegionSliderIcon;
            }
        }
        if (found != RegionNone) {
            if (sliderIndex != nullptr) {
                *sliderIndex = i;
            }
            return found;
        }
    }
    return RegionNone;
}

bool PreviewChildGenericControlPoint::HitTest(const wxPoint& mouse, td_PreviewInfo* info, bool) {
    return InternalHitTest(mouse, info, false, nullptr) != RegionNone;
}

void PreviewChildGenericControlPoint::HandleMouseEnter(const wxPoint& mouse, td_PreviewInfo* info,
                                                       wxWindow* window, bool) {
    // Keeps the hovered region and slider index in the members, which also takes _region off the
    // -1 that HandleMouseDown treats as not yet hovered.
    _region = InternalHitTest(mouse, info, false, &_sliderIndex);
    SetCursor(window, static_cast<Region>(_region), true, info->modifierKeys);
}

void PreviewChildGenericControlPoint::HandleMouseMove(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow* window, bool isActive) {
    HandleMouseEnter(mouse, info, window, isActive);
}

void PreviewChildGenericControlPoint::HandleMouseDown(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow* window, bool) {
    _pressed = true;
    _dragStartMouse = mouse;
    // A point not yet hovered was just built: the press that made it drags it.
    _region = _region == -1 ? RegionPoint : InternalHitTest(mouse, info, false, &_sliderIndex);
    SetCursor(window, static_cast<Region>(_region), true, info->modifierKeys);
    switch (_region) {
        case RegionPoint:
            // A group member is selected again rather than super-selected, even if it already was
            // selected.
            if (!m_selected || IsGroupMember()) {
                Select(GetRect(), true);
            } else {
                SuperSelect(true);
            }
            // Kept for two uses: drags add their offset to it, and the release compares against it
            // to tell a click from a move.
            _dragStartPosition = m_position;
            break;
        case RegionSizeThumb:
            _dragStartValue = m_radius;
            EmitPointEvent(PreviewChildEvent::EventSliderDragStarted, kElementSize);
            break;
        case RegionValueThumb:
            _dragStartValue = GetValue(_sliderIndex);
            EmitPointEvent(PreviewChildEvent::EventSliderDragStarted, _sliderIndex);
            break;
        case RegionSizeBar:
        case RegionValueBar: {
            // The thumb jumps under the pointer: the drag starts at its centre.
            const bool size = _region == RegionSizeBar;
            // Rewriting the region makes this and all later drag calls take the thumb's path, as
            // HandleMouseDrag has no case for bars.
            _region = size ? RegionSizeThumb : RegionValueThumb;
            _dragStartValue = size ? m_radius : GetValue(_sliderIndex);
            EmitPointEvent(PreviewChildEvent::EventSliderDragStarted,
                           size ? kElementSize : _sliderIndex);
            const wxPoint P = ScreenPosition(info);
            const int d = (GetDrawMode(P, info) & 1) != 0 ? 1 : -1;
            // A maximum radius of zero would divide by zero, so the travel is then taken as 0.
            const double along =
                size ? (m_maxRadius > 0.0 ? _geometry.Ls() * m_radius / m_maxRadius : 0.0)
                     : ValueTravel(_sliderIndex);
            const int centre = (size ? _geometry.S : _geometry.w / 2) +
                               static_cast<int>(along + 0.5) + HalfSize() + _geometry.stemLength +
                               _geometry.barInset;
            // Moving the drag origin to the thumb's centre makes the first offset the distance
            // from there to the pointer. If the centre is at 140 and the press at 155, the
            // immediate drag applies 15 pixels.
            _dragStartMouse.x = P.x + d * centre;
            HandleMouseDrag(mouse, info, window);
            // Returns early because HandleMouseDrag has already called Update.
            return;
        }
        case RegionTwirler:
            // Only marks the twirler as held; the toggle waits for a release on it.
            _twirlerHeld = true;
            break;
        default:
            break;
    }
    Update(GetRect(), false, false, 0);
}

void PreviewChildGenericControlPoint::DragPellowValue(const wxPoint& mouse, bool right, long keys) {
    const _SliderDefinition* s =
        _definition != nullptr ? _definition->GetSliderDefinition(_sliderIndex) : nullptr;
    if (s == nullptr || _sliderIndex < 0 || IsSliderMuted(_sliderIndex)) {
        return;
    }
    // The change is always measured from the start of the drag, so rounding doesn't build up
    // between events. With a range of -100 to 100 and a length of 80, moving 20 pixels gives 50,
    // added on the right and subtracted on the left.
    const double delta = (s->maximum - s->minimum) * (mouse.x - _dragStartMouse.x) / _geometry.Lv();
    double value = right ? _dragStartValue + delta : _dragStartValue - delta;
    if ((keys & PreviewKeyShift) != 0) {
        value = Snap(s->stickyPoints, value);
    }
    // Snapping comes first, so a sticky value is still limited and rounded. The inner max keeps
    // the upper bound from falling below the lower one, for which std::clamp is undefined.
    value = RoundToStep(*s, std::clamp(value, s->minimum, std::max(s->minimum, s->maximum)));
    if (value != GetValue(_sliderIndex)) {
        SetCtrl(static_cast<size_t>(_sliderIndex), value);
        UpdateVal(s->name, value, 0);
    }
}

void PreviewChildGenericControlPoint::DragPellowSize(const wxPoint& mouse, bool right, long keys) {
    const double delta =
        static_cast<double>(mouse.x - _dragStartMouse.x) / _geometry.Ls() * m_maxRadius;
    double radius = right ? _dragStartValue + delta : _dragStartValue - delta;
    if ((keys & PreviewKeyShift) != 0 && m_maxRadius > 0.0) {
        // Sticky sizes are percentages of the maximum radius, so the radius is converted, snapped
        // and converted back. With a maximum of 200, a snap to 50 gives 100.5, and a snap to 100
        // gives 200.5, which the limit below cuts to 200.
        const double percent =
            Snap(ControlPointDefinition::GetSizeStickyPoints(), radius / m_maxRadius * 100.0);
        radius = percent * m_maxRadius / 100.0 + 0.5;
    }
    // The lower limit is applied last, so the radius stays positive even when m_maxRadius is 0.
    radius = std::max(std::min(radius, m_maxRadius), 0.01);
    const double previous = std::trunc(m_radius);
    m_radius = radius;
    if (radius != previous) {
        ringDirty = true;
        UpdateVal(ControlPointDefinition::_sizeSliderDef.name, radius, 0);
        _sizeIndicator = (keys & PreviewKeyCommand) != 0;
        UpdateSizeIndicator(GetRect(), _sizeIndicator, false);
    }
}

void PreviewChildGenericControlPoint::HandleMouseDrag(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow*) {
    const long keys = info->modifierKeys;
    const bool right = (GetDrawMode(ScreenPosition(info), info) & 1) != 0;
    switch (_region) {
        case RegionTwirler:
            // Passes no index pointer, so _sliderIndex stays as it was. The held state follows the
            // pointer off the twirler and back on.
            _twirlerHeld = InternalHitTest(mouse, info, false, nullptr) == RegionTwirler;
            break;
        case RegionPoint: {
            const int num = std::max(info->scaleNum, 1), den = info->scaleDen;
            // Converts screen pixels to image pixels, truncating toward zero: at 2:1 a move of 5
            // gives 2, at 1:4 it gives 20.
            const wxPoint moved((mouse.x - _dragStartMouse.x) * den / num,
                                (mouse.y - _dragStartMouse.y) * den / num);
            m_position = ClampIntoRect(_dragStartPosition + moved, info->visibleRect);
            ringDirty = true;
            // The point now lies over other pixels, so the colour held for its old position no
            // longer applies.
            m_colourValid = false;
            _sizeIndicator = (keys & PreviewKeyCommand) != 0;
            Update(GetRect(), true, false, 0);
            UpdateSizeIndicator(GetRect(), _sizeIndicator, true);
            return;
        }
        case RegionValueThumb:
            DragPellowValue(mouse, right, keys);
            break;
        case RegionSizeThumb:
            DragPellowSize(mouse, right, keys);
            break;
        default:
            break;
    }
    Update(GetRect(), true, false, 0);
}

void PreviewChildGenericControlPoint::HandleMouseUp(const wxPoint& mouse, td_PreviewInfo* info,
                                                    wxWindow* window, bool) {
    // Saved first because the hit test below overwrites _region, and the twirler check needs both.
    const int pressRegion = _region;
    if (_pressed && pressRegion == RegionPoint && IsGroupHead() &&
        m_position == _dragStartPosition) {
        EmitPointEvent(PreviewChildEvent::EventGroupHeadClicked, m_nr);
    }
    if (_pressed && (pressRegion == RegionPoint || pressRegion == RegionSizeThumb)) {
        _sizeIndicator = false;
        UpdateSizeIndicator(GetRect(), false, false);
    }
    _pressed = false;
    _twirlerHeld = false;
    _region = InternalHitTest(mouse, info, false, &_sliderIndex);
    if (pressRegion == RegionTwirler && _region == RegionTwirler) {
        _expanded = !_expanded;
        EmitPointEvent(PreviewChildEvent::EventAdvancedToggled, _expanded ? 1 : 0);
    }
    SetCursor(window, static_cast<Region>(_region), false, info->modifierKeys);
    Update(GetRect(), true, true, 0);
    // Drops the kept ring bitmap and resets its key on every release, whether or not anything was
    // dragged.
    _ringKey.num = -1;
    _ring = wxNullBitmap;
}

}  // namespace pellow
