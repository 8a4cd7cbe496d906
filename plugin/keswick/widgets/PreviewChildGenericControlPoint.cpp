/*
 * Handles one control point on an image preview: a dot with a size slider and rows of value
 * sliders, described by the definition found under its type name. Place converts the image
 * position to preview coordinates and a Layout, which hit testing and dragging share, so both
 * agree on where each part lies. Hovering and pressing store the part under the mouse in _region;
 * a press also records the starting mouse position and value, and drags compute from those until
 * the release. Dragged values are reported through UpdateVal. Init must have run first, because
 * geometry, bitmaps and value storage are set up there.
 */
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "classic/preview/controlpoint/ControlPointArtwork.h"
#include "classic/preview/controlpoint/ControlPointRules.h"
#include "classic/preview/controlpoint/PreviewChildControlPoint.h"
#include "plugin/keswick/widgets/GenericControlPointArtwork.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildGenericControlPoint, PreviewChildObject);

namespace {

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14. A rectangle of width
// 0 contains nothing, so a bar of length 0 cannot be hit.
bool Inside(const wxRect& r, const wxPoint& p) {
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// Gives small targets one pixel of tolerance on each side, so 7x7 becomes 9x9.
wxRect Grown(const wxRect& r) {
    return wxRect(r.x - 1, r.y - 1, r.width + 2, r.height + 2);
}

}  // namespace

PreviewChildGenericControlPoint::PreviewChildGenericControlPoint() {
    m_autoHide = true;
}

PreviewChildGenericControlPoint::PreviewChildGenericControlPoint(
    PreviewChildObjectList* list, const wxRect& imageRect, const wxFont& font,
    const wxPoint& position, ControlPointDefinitionHash* definitions, const wxString& typeName)
    : PreviewChildGenericControlPoint(Unready{}, list, imageRect, font, position, definitions,
                                      typeName) {
    Init(LookUpDefinition());
}

// The tag selects a constructor that stops before Init. Whoever delegates here must call Init
// afterwards with the definition of its choice, as the public constructor does.
PreviewChildGenericControlPoint::PreviewChildGenericControlPoint(
    Unready, PreviewChildObjectList* list, const wxRect& imageRect, const wxFont& font,
    const wxPoint& position, ControlPointDefinitionHash* definitions, const wxString& typeName)
    : PreviewChildObject(list, imageRect, font), _typeName(typeName), _definitions(definitions) {
    m_position = position;
    _expanded = false;
    _advancedIndex = -1;
    m_autoHide = true;
}

// Null without a type name or a table; InitState accepts null and then sets up a point with no
// value sliders.
ControlPointDefinition* PreviewChildGenericControlPoint::LookUpDefinition() const {
    if (_typeName.empty() || _definitions == nullptr) {
        return nullptr;
    }
    return (*_definitions)[_typeName];
}

void PreviewChildGenericControlPoint::Init(ControlPointDefinition* definition) {
    InitState(definition);
    PreviewChildObject::Init();
}

void PreviewChildGenericControlPoint::InitState(ControlPointDefinition* definition) {
    m_maxRadius = 1.0;
    _definition = definition;
    size_t count = 0;
    if (definition != nullptr) {
        // Index -1 stands for the size slider, whose maximum limits the radius.
        m_maxRadius = definition->GetSliderDefinition(-1)->maximum;
        count = static_cast<size_t>(definition->GetSliderCount());
        const long long advanced = definition->GetAdvancedIndex();
        // An index past the last slider means there is no advanced part: with 4 sliders, 2 stays 2
        // while 4 becomes -1. The count is compared as a signed number, so a negative index is not
        // mistaken for a huge one.
        _advancedIndex = advanced < static_cast<long long>(count) ? static_cast<int>(advanced) : -1;
    }
    // Every value starts at 0 until the owner sets it.
    delete[] m_ctrls;
    // With no sliders the pointer is null and the count 0, so loops over m_ctrlCount do not touch
    // it.
    m_ctrls = count != 0 ? new double[count]() : nullptr;
    m_ctrlCount = count;

    // -1 marks a point the mouse has not met yet; HandleMouseDown takes a press in that state as a
    // press on the dot.
    _region = -1;
    _pressed = false;
    _cursorKind = 0;
    _hoverState = HoverNone;

    BitmapHelper::InitAlphaBmpGrey(&_pointBmp, ControlPoint_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_sizeThumbBmp, ControlPointRadiusThumb_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_valueThumbBmp, ControlPointCtrlValThumb_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_iconBgBmp, CPIconBG_xpm, 1.0);
    // The twirler needs at least one row that stays visible when collapsed, so an advanced index
    // of 0 or -1 gets no twirler pictures.
    if (_advancedIndex > 0) {
        BitmapHelper::InitAlphaBmpGrey(&_twirlerUpBmp, ControlPointTwirlerUp_xpm, 1.0);
        BitmapHelper::InitAlphaBmpGrey(&_twirlerUpHiBmp, ControlPointTwirlerUpHighlight_xpm, 1.0);
        BitmapHelper::InitAlphaBmpGrey(&_twirlerDownBmp, ControlPointTwirlerDown_xpm, 1.0);
        BitmapHelper::InitAlphaBmpGrey(&_twirlerDownHiBmp, ControlPointTwirlerDownHighlight_xpm,
                                       1.0);
    }
    _sliderFont = ArialFont(m_font.IsOk() ? m_font : *wxNORMAL_FONT, 13);
    _sliderFont.SetWeight(wxFONTWEIGHT_NORMAL);
    // The order matters: the geometry is measured from the bitmaps and font prepared above, and
    // the background bitmaps then use its stem length.
    InitGeometry();
    InitBgBmps();
    m_colourValid = false;
}

// Adds the unit, and at either end of the range the text for that end. An integer slider with
// minimum 0, unit "%" and minimum text "Off" shows 0 as "0% (Off)"; a non-integer 37.5 shows as
// "37.50%". If both ends are equal, a minimum text wins.
wxString PreviewChildGenericControlPoint::ValueText(const _SliderDefinition& slider, double value) {
    wxString text = slider.isInteger ? wxString::Format("%d", static_cast<int>(value))
                                     : wxString::Format("%.2f", value);
    text += slider.unit;
    if (value == slider.minimum && !slider.minimumText.empty()) {
        text += " (" + slider.minimumText + ")";
    } else if (value == slider.maximum && !slider.maximumText.empty()) {
        text += " (" + slider.maximumText + ")";
    }
    return text;
}

void PreviewChildGenericControlPoint::InitGeometry() {
    // Starting from a fresh Geometry lets the widest text shrink again when the definition
    // changes.
    Geometry g;
    g.r = _pointBmp.GetWidth() / 2;
    g.S = _sizeThumbBmp.GetWidth() / 2;
    g.w = _valueThumbBmp.GetWidth() - 2;
    g.h = _valueThumbBmp.GetHeight();
    g.N = g.h / 2;
    if (_definition != nullptr) {
        // A one-pixel bitmap is enough to measure text without a window.
        wxBitmap scratch(1, 1, 24);
        wxMemoryDC dc(scratch);
        dc.SetFont(_sliderFont);
        for (int i = 0; i < _definition->GetSliderCount(); ++i) {
            const _SliderDefinition& s = *_definition->GetSliderDefinition(i);
            // The end values stand for the whole range, as they alone can carry an extra text.
            for (double end : {s.minimum, s.maximum}) {
                g.widestValueText =
                    std::max(g.widestValueText, dc.GetTextExtent(ValueText(s, end)).x);
            }
        }
    }
    _geometry = g;
}

void PreviewChildGenericControlPoint::InitBgBmps() {
    PreviewChildControlPoint::InitBgBmp(&_stemBmp, wxSize(_geometry.stemLength - 1, 3), 127, 127);
    PreviewChildControlPoint::InitBgBmp(&_verticalBmp, wxSize(3, 1), 127, 127);
    PreviewChildControlPoint::InitBgBmp(&_trackBmp, wxSize(1, 3), 127, 127);
    PreviewChildControlPoint::InitBgBmpEnd(&_endLeftBmp, 127, 127,
                                           PreviewChildControlPoint::DrawEndLeft);
    PreviewChildControlPoint::InitBgBmpEnd(&_endRightBmp, 127, 127,
                                           PreviewChildControlPoint::DrawEndRight);
    PreviewChildControlPoint::InitTxtBgBmps(&_txtBgL, &_txtBgM, &_txtBgR, 127, 127);
}

// With 5 sliders and advanced index 3, collapsed shows 3 rows and expanded 5. Without an advanced
// part it shows 5 either way.
int PreviewChildGenericControlPoint::ShownRows() const {
    const int count = static_cast<int>(m_ctrlCount);
    return _expanded || _advancedIndex < 1 ? count : _advancedIndex;
}

int PreviewChildGenericControlPoint::PanelWidth() const {
    const Geometry& g = _geometry;
    return g.r + g.stemLength +
           std::max(g.sizeBarLength, g.labelGap + g.valueBarLength + g.widestValueText);
}

int PreviewChildGenericControlPoint::PanelHeight() const {
    // Counts hidden rows too, so opening the twirler does not change the height that GetDrawMode
    // uses to choose a direction.
    return _geometry.rowHeight * static_cast<int>(m_ctrlCount) + _geometry.N;
}

// Converts the image position to preview pixels, returning x and storing y through py. With zoom
// 2, scale 1/1, x 110, a visible part starting at 100 and offset 5, the result is 10 * 2 - 5 = 15.
int PreviewChildGenericControlPoint::CalcPosInImg(td_PreviewInfo* info, int* py) const {
    const double f = info->zoomFactor, a = info->scaleNum, b = info->scaleDen;
    *py = static_cast<int>((m_position.y - info->visibleRect.y) * f / b * a) - info->offset.y;
    return static_cast<int>((m_position.x - info->visibleRect.x) * f / b * a) - info->offset.x;
}

unsigned char PreviewChildGenericControlPoint::GetDrawMode(int px, int py,
                                                           td_PreviewInfo* info) const {
    const double f = info->zoomFactor, a = info->scaleNum, b = info->scaleDen;
    const bool right = info->visibleRect.width > (px + PanelWidth() + 1) * f * b / a;
    const bool below = info->visibleRect.height > (py + PanelHeight() + 1) * f * b / a;
    // Bit 1 puts the panel to the right of the point and bit 2 below it; a clear bit means left or
    // above, as LayoutFor reads it.
    return static_cast<unsigned char>((right ? 1 : 0) | (below ? 2 : 0));
}

PreviewChildGenericControlPoint::Layout PreviewChildGenericControlPoint::LayoutFor(
    const wxPoint& P, unsigned char mode) const {
    Layout l;
    l.px = P.x;
    l.py = P.y;
    l.dir = (mode & 1) != 0 ? 1 : -1;
    l.below = (mode & 2) != 0;
    // Horizontal distances are multiplied by dir, which mirrors the panel. With px 100, r 6 and
    // stem length 20, sx is 126 to the right and 74 to the left.
    l.sx = l.px + l.dir * (_geometry.r + _geometry.stemLength);
    l.bx = l.sx + l.dir * _geometry.barInset;
    l.ax = l.sx - l.dir * _geometry.labelGap;
    l.n = ShownRows();
    return l;
}

PreviewChildGenericControlPoint::Layout PreviewChildGenericControlPoint::Place(
    td_PreviewInfo* info) const {
    int py = 0;
    const int px = CalcPosInImg(info, &py);
    return LayoutFor(wxPoint(px, py), GetDrawMode(px, py, info));
}

int PreviewChildGenericControlPoint::SizeOffset() const {
    // Written as a negated test so that a NaN maximum also gives 0 instead of reaching the
    // division.
    if (!(m_maxRadius > 0.0)) {
        return 0;
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: radius 50 of 100 on a length of 80
    // gives 40.
    return static_cast<int>(m_radius / m_maxRadius * _geometry.Ls() + 0.5);
}

int PreviewChildGenericControlPoint::ValueOffset(int i) const {
    const _SliderDefinition* s =
        _definition != nullptr ? _definition->GetSliderDefinition(i) : nullptr;
    // A negative index must be refused although a definition comes back for it, since -1 yields
    // the size slider. An empty range would divide by zero.
    if (s == nullptr || !(s->maximum > s->minimum) || i < 0) {
        return 0;
    }
    // The offset counts from the minimum: value 0 in -100 to 100 on a length of 60 lies at 30.
    return static_cast<int>(
        (GetValue(i) - s->minimum) / (s->maximum - s->minimum) * _geometry.Lv() + 0.5);
}

int PreviewChildGenericControlPoint::SizeThumbLeft(const Layout& l) const {
    const int tx = l.bx + l.dir * SizeOffset();
    // The thumb extends away from the point. With offset 10 and S 4, a bar starting at 130 to the
    // right gives a left edge of 140, and one starting at 70 to the left gives 60 - 8 = 52.
    return l.dir < 0 ? tx - 2 * _geometry.S : tx;
}

wxRect PreviewChildGenericControlPoint::TwirlerRect(const Layout& l) const {
    const wxSize t = _twirlerDownBmp.IsOk() ? _twirlerDownBmp.GetSize() : wxSize(0, 0);
    const int rows = _geometry.rowHeight * l.n;
    // Placed past the visible rows, so it moves when the panel expands. With py 150, three rows of
    // 20, gap 4 and a height of 10, it starts at 214 below the point or at 76 above it.
    const int ty =
        l.below ? l.py + rows + _geometry.twirlerGap : l.py - rows - t.y - _geometry.twirlerGap;
    return wxRect(l.sx - t.x / 2, ty, t.x, t.y);
}

// The first match wins, so the order counts: the dot comes before everything else, and a thumb
// before the bar it ends. Rows hidden by the twirler are not tested.
PreviewChildGenericControlPoint::Region PreviewChildGenericControlPoint::InternalHitTest(
    const wxPoint& mouse, td_PreviewInfo* info, bool, int* sliderIndex) {
    const Geometry& g = _geometry;
    const Layout l = Place(info);
    const int dx = l.px - mouse.x, dy = l.py - mouse.y;
    if (dx * dx + dy * dy < g.r * g.r) {
        return RegionPoint;
    }
    // An unselected point answers on its dot alone, as its panel parts do not take the mouse.
    if (!m_selected) {
        return RegionNone;
    }
    const int side = 2 * g.S + 1;
    if (Inside(Grown(wxRect(SizeThumbLeft(l), l.py - g.S, side, side)), mouse)) {
        return RegionSizeThumb;
    }
    const int X = SizeOffset();
    // Just the part of the bar between its start and the thumb reacts, in a strip five pixels
    // high.
    if (Inside(wxRect(l.dir > 0 ? l.bx : l.bx - X, l.py - 2, X, 5), mouse)) {
        return RegionSizeBar;
    }
    if (_advancedIndex > 0 && Inside(Grown(TwirlerRect(l)), mouse)) {
        return RegionTwirler;
    }
    for (int i = 0; i < l.n; ++i) {
        const int ry = l.RowY(i, g.rowHeight);
        const int A = ValueOffset(i);
        const int thumbSide = 2 * g.N + 1;
        // To the left the thumb ends where the bar does: bx 70, offset 10 and w 9 give 70 - 10 + 1
        // - 9 = 52.
        const int thumbX = l.bx + l.dir * A + (l.dir < 0 ? 1 - g.w : 0);
        Region found = RegionNone;
        if (Inside(Grown(wxRect(thumbX, ry - g.N, thumbSide, thumbSide)), mouse)) {
            found = RegionValueThumb;
        } else if (Inside(wxRect(l.dir > 0 ? l.bx : l.bx - A, ry - 2, A, 5), mouse)) {
            found = RegionValueBar;
        } else {
            const wxBitmap& icon = _definition->GetSliderDefinition(i)->icon;
            if (icon.IsOk()) {
                const int iw = icon.GetWidth(), ih = icon.GetHeight();
                // On the right side the icon's last pixel falls on ax: ax 122 and width 16 cover
                // 107 to 122. On the left side it starts at ax.
                const wxRect iconRect(l.dir > 0 ? l.ax - iw + 1 : l.ax, ry - ih / 2, iw, ih);
                if (Inside(iconRect, mouse)) {
                    found = RegionSliderIcon;
                }
            }
        }
        if (found != RegionNone) {
            // Written for slider parts alone, so after a hit elsewhere the caller's index keeps
            // its earlier value.
            if (sliderIndex != nullptr) {
                *sliderIndex = i;
            }
            return found;
        }
    }
    return RegionNone;
}

bool PreviewChildGenericControlPoint::HitTest(const wxPoint& mouse, td_PreviewInfo* info, bool) {
    int ignored = 0;
    return InternalHitTest(mouse, info, false, &ignored) != RegionNone;
}

// Cursor and highlight are tracked separately, and each is touched only when it changes, so
// repeated mouse moves cause no needless repaints. With show false the highlight is cleared while
// the cursor still follows the region.
void PreviewChildGenericControlPoint::SetCursor(wxWindow* window, Region region, bool show,
                                                long modifiers) {
    int kind = 0, hover = HoverNone;
    switch (region) {
        case RegionPoint:
            kind = (modifiers & PreviewKeyAlt) != 0 ? 4 : 3;
            hover = HoverPoint;
            break;
        case RegionSizeThumb:
        case RegionSizeBar:
            kind = 1;
            hover = HoverSize;
            break;
        case RegionValueThumb:
        case RegionValueBar:
            kind = 2;
            hover = HoverSlider;
            break;
        case RegionSizeIcon:
            hover = HoverSize;
            break;
        case RegionSliderIcon:
            hover = HoverSlider;
            break;
        case RegionTwirler:
            kind = 5;
            hover = HoverTwirler;
            break;
        default:
            break;
    }
    if (kind != _cursorKind) {
        _cursorKind = kind;
        SetControlPointCursor(window, kind);
    }
    hover = show ? hover : HoverNone;
    if (hover != _hoverState) {
        _hoverState = hover;
        Update(GetRect(), false, false, 0);
    }
}

void PreviewChildGenericControlPoint::HandleMouseEnter(const wxPoint& mouse, td_PreviewInfo* info,
                                                       wxWindow* window, bool) {
    _region = InternalHitTest(mouse, info, false, &_sliderIndex);
    SetCursor(window, static_cast<Region>(_region), true, info->modifierKeys);
}

void PreviewChildGenericControlPoint::HandleMouseMove(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow* window, bool isActive) {
    HandleMouseEnter(mouse, info, window, isActive);
}

void PreviewChildGenericControlPoint::HandleMouseLeave(const wxPoint&, td_PreviewInfo* info,
                                                       wxWindow* window) {
    // Leaves a state other than -1, so a later press goes through the hit test.
    _region = RegionNone;
    SetCursor(window, RegionNone, false, info != nullptr ? info->modifierKeys : 0);
}

void PreviewChildGenericControlPoint::HandleMouseRightDown(const wxPoint&, td_PreviewInfo* info,
                                                           wxWindow* window, bool) {
    // Before the first hover _region is -1, so it is raised to 0 for the cast.
    SetCursor(window, static_cast<Region>(std::max(_region, 0)), false, info->modifierKeys);
}

void PreviewChildGenericControlPoint::HandleMouseDown(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow* window, bool) {
    _pressed = true;
    _dragStartMouse = mouse;
    // A point not yet hovered was just built: the press that made it drags it.
    _region = _region == -1 ? RegionPoint : InternalHitTest(mouse, info, false, &_sliderIndex);
    SetCursor(window, static_cast<Region>(_region), true, info->modifierKeys);
    const Geometry& g = _geometry;
    switch (_region) {
        case RegionPoint:
            Select(GetRect(), true);
            _dragStartPosition = m_position;
            break;
        case RegionSizeThumb:
            _dragStartValue = m_radius;
            break;
        case RegionValueThumb:
            _dragStartValue = GetValue(_sliderIndex);
            break;
        case RegionTwirler:
            _twirlerHeld = true;
            break;
        case RegionSizeBar:
        case RegionValueBar: {
            // The thumb jumps under the mouse: the drag starts at its centre.
            const Layout l = Place(info);
            const bool size = _region == RegionSizeBar;
            const int half = size ? g.S : g.w / 2;
            const int offset = size ? SizeOffset() : ValueOffset(_sliderIndex);
            // From here on the press counts as a thumb drag, so later mouse moves go to DragSize
            // or DragValue.
            _region = size ? RegionSizeThumb : RegionValueThumb;
            _dragStartValue = size ? m_radius : GetValue(_sliderIndex);
            // This is the thumb's centre on screen. Pressing 10 pixels short of it on a rightward
            // bar of length 50 with range 0 to 100 lowers the value by 20 at once, before
            // stepping.
            _dragStartMouse.x = l.px + l.dir * (half + offset + g.r + g.stemLength + g.barInset);
            HandleMouseDrag(mouse, info, window);
            // HandleMouseDrag has already updated the display, so the update below is not needed.
            return;
        }
        default:
            break;
    }
    Update(GetRect(), false, false, 0);
}

// Picks the nearer neighbour in an ascending list, comparing whole parts of the distances and
// taking the lower point on a tie. With 0, 50 and 100, 62.4 gives 50 (12 against 37) and 75 also
// gives 50. Values outside the list, or a list of fewer than two points, come back unchanged.
double PreviewChildGenericControlPoint::Snap(const std::vector<int>& points, double u) {
    double result = u;
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        const double lo = points[j], hi = points[j + 1];
        if (lo <= u && u <= hi) {
            result = std::abs(std::trunc(lo - u)) <= std::abs(std::trunc(hi - u)) ? lo : hi;
        }
    }
    return result;
}

double PreviewChildGenericControlPoint::RoundToStep(const _SliderDefinition& slider, double value) {
    double q = slider.step;
    if (slider.isInteger) {
        // Integer sliders need a whole step of at least 1, so a step of 0.5 becomes 1.
        q = std::floor(q);
        if (q == 0.0) {
            q = 1.0;
        }
    }
    if (q == 0.0) {
        return value;
    }
    // Steps count from zero, not from the slider's minimum: with step 5, 12 leaves 2 and goes to
    // 10, while 13 leaves 3 and goes to 15.
    const double rest = std::fmod(value, q);
    return value - rest + (rest >= q / 2 ? q : 0.0);
}

void PreviewChildGenericControlPoint::DragValue(const wxPoint& mouse, const Layout& l, long keys) {
    const _SliderDefinition* s =
        _definition != nullptr ? _definition->GetSliderDefinition(_sliderIndex) : nullptr;
    if (s == nullptr || _sliderIndex < 0) {
        return;
    }
    const double dx = mouse.x - _dragStartMouse.x;
    // Taken from the press, not from the last move, so rounding does not build up during a drag.
    // Moving 15 pixels on a length of 100 with range 0 to 200 changes the value by 30; with the
    // panel on the left the sign flips.
    const double delta = (s->maximum - s->minimum) * (dx / _geometry.Lv());
    double value = l.dir > 0 ? _dragStartValue + delta : _dragStartValue - delta;
    if ((keys & PreviewKeyShift) != 0) {
        value = Snap(s->stickyPoints, value);
    }
    // std::clamp needs its bounds in order, so the upper one is raised to the minimum if it lies
    // below it.
    value = RoundToStep(*s, std::clamp(value, s->minimum, std::max(s->minimum, s->maximum)));
    if (value != GetValue(_sliderIndex)) {
        // Stored before it is reported, so a listener that reads the point back finds the new
        // value.
        SetCtrl(static_cast<size_t>(_sliderIndex), value);
        UpdateVal(s->name, value, 0);
    }
}

void PreviewChildGenericControlPoint::DragSize(const wxPoint& mouse, const Layout& l, long keys) {
    const double dx = mouse.x - _dragStartMouse.x;
    const double delta = dx / _geometry.Ls() * m_maxRadius;
    double radius = l.dir > 0 ? _dragStartValue + delta : _dragStartValue - delta;
    if ((keys & PreviewKeyShift) != 0 && m_maxRadius > 0.0) {
        // The size's sticky points are percentages of the largest radius, so the radius is
        // converted there and back. With a maximum of 200, snapping to 50 gives 100.5.
        const double snapped =
            Snap(ControlPointDefinition::GetSizeStickyPoints(), radius / m_maxRadius * 100.0);
        radius = snapped * m_maxRadius / 100.0 + 0.5;
    }
    // The lower bound keeps the radius above zero.
    radius = std::max(std::min(radius, m_maxRadius), 0.01);
    const double previous = std::trunc(m_radius);
    m_radius = radius;
    if (radius != previous) {
        UpdateVal("size", radius, 0);
        // The indicator follows the Command key during the drag, and HandleMouseUp hides it.
        _sizeIndicator = (keys & PreviewKeyCommand) != 0;
        UpdateSizeIndicator(GetRect(), _sizeIndicator, false);
    }
}

void PreviewChildGenericControlPoint::HandleMouseDrag(const wxPoint& mouse, td_PreviewInfo* info,
                                                      wxWindow*) {
    const long keys = info->modifierKeys;
    const Layout l = Place(info);
    switch (_region) {
        case RegionTwirler:
            // The twirler looks held just while the pointer is over it. Passing null leaves
            // _sliderIndex alone.
            _twirlerHeld = InternalHitTest(mouse, info, false, nullptr) == RegionTwirler;
            break;
        case RegionPoint: {
            // Reverses the scaling of CalcPosInImg: at zoom 2 and scale 1/1, 30 preview pixels
            // move the point by 15 image pixels. The fallbacks to 1 keep a zero scale or zoom out
            // of the divisors.
            const int a = std::max(info->scaleNum, 1), b = info->scaleDen;
            const double f = info->zoomFactor > 0.0 ? info->zoomFactor : 1.0;
            const int dx = mouse.x - _dragStartMouse.x, dy = mouse.y - _dragStartMouse.y;
            const wxRect& v = info->visibleRect;
            const int nx = static_cast<int>((dx * b / a) / f) + _dragStartPosition.x;
            const int ny = static_cast<int>((dy * b / a) / f) + _dragStartPosition.y;
            // A drag keeps the point inside the visible part of the image, whereas SetPos allows
            // the whole of m_rect.
            m_position = ClampIntoRect(wxPoint(nx, ny), v);
            m_colourValid = false;
            _sizeIndicator = (keys & PreviewKeyCommand) != 0;
            UpdateSizeIndicator(GetRect(), _sizeIndicator, true);
            break;
        }
        case RegionValueThumb:
            DragValue(mouse, l, keys);
            break;
        case RegionSizeThumb:
            DragSize(mouse, l, keys);
            break;
        default:
            break;
    }
    Update(GetRect(), true, false, 0);
}

void PreviewChildGenericControlPoint::HandleMouseUp(const wxPoint& mouse, td_PreviewInfo* info,
                                                    wxWindow* window, bool) {
    if (_pressed && (_region == RegionPoint || _region == RegionSizeThumb)) {
        _sizeIndicator = false;
        UpdateSizeIndicator(GetRect(), false, false);
    }
    // Saved because the hit test below overwrites it. The panel toggles when both press and
    // release are on the twirler, so sliding off before releasing cancels it.
    const int pressRegion = _region;
    _pressed = false;
    _twirlerHeld = false;
    _region = InternalHitTest(mouse, info, false, &_sliderIndex);
    if (pressRegion == RegionTwirler && _region == RegionTwirler) {
        _expanded = !_expanded;
    }
    SetCursor(window, static_cast<Region>(_region), false, info->modifierKeys);
    Update(GetRect(), true, true, 0);
}

bool PreviewChildGenericControlPoint::IsVisible(td_PreviewInfo* info) {
    // Judged by the point's position alone; a panel reaching into view does not count.
    return info->visibleRect.Contains(m_position);
}

wxRect PreviewChildGenericControlPoint::GetRect() {
    return ControlPointRect(m_position);
}

wxPoint PreviewChildGenericControlPoint::GetPos() {
    return m_position;
}

void PreviewChildGenericControlPoint::SetPos(const wxPoint& pos) {
    m_position = ClampIntoRect(pos, m_rect);
}

PreviewChildObject* PreviewChildGenericControlPoint::Duplicate() {
    // The copy shares the list, definitions and type name, but starts collapsed with its values at
    // 0, so radius and values are carried over below.
    auto* copy = new PreviewChildGenericControlPoint(m_list, m_rect, m_font, m_position,
                                                     _definitions, _typeName);
    copy->SetRadius(static_cast<int>(m_radius));
    for (size_t i = 0; i < m_ctrlCount && i < copy->m_ctrlCount; ++i) {
        copy->SetCtrl(i, GetDblCtrl(i));
    }
    return copy;
}

void PreviewChildGenericControlPoint::SetParam(const wxString& name, double value) {
    // Handled before the definition check, so the size can be set on a point without a definition.
    if (name == ControlPointDefinition::_sizeSliderDef.name) {
        // The inner maximum keeps the bounds in order even if the largest radius is below 0.01.
        m_radius = std::clamp(value, 0.01, std::max(0.01, m_maxRadius));
        return;
    }
    if (_definition == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(m_ctrlCount); ++i) {
        const _SliderDefinition* s = _definition->GetSliderDefinition(i);
        // The first slider with the name takes the value, clamped but not rounded to its step; an
        // unknown name changes nothing.
        if (s->name == name) {
            SetCtrl(static_cast<size_t>(i),
                    std::clamp(value, s->minimum, std::max(s->minimum, s->maximum)));
            return;
        }
    }
}

double PreviewChildGenericControlPoint::GetParam(const wxString& name) {
    if (name == ControlPointDefinition::_sizeSliderDef.name) {
        return m_radius;
    }
    for (int i = 0; _definition != nullptr && i < static_cast<int>(m_ctrlCount); ++i) {
        if (_definition->GetSliderDefinition(i)->name == name) {
            return GetValue(i);
        }
    }
    // Means the name is unknown, but a slider whose range includes -1 can return the same number.
    return -1.0;
}

void PreviewChildGenericControlPoint::SetDynamicValue(const wxString& name, int type,
                                                      const void* value) {
    if (value == nullptr) {
        return;
    }
    // Any prefix is cut off, so "point.size" becomes "size"; a name without a dot stays whole.
    const wxString key = name.AfterLast('.');
    if (type == ParamTypeDouble) {
        const double v = *static_cast<const double*>(value);
        if (key == "size") {
            // A double for "size" goes through SetRelRadius instead of the absolute radius that
            // SetParam stores.
            SetRelRadius(v);
        } else {
            SetParam(key, v);
        }
    } else if (type == ParamTypeInt) {
        // Integer parameters are passed as a long and widened to the double that the sliders use.
        SetParam(key, static_cast<double>(*static_cast<const long*>(value)));
    }
}
