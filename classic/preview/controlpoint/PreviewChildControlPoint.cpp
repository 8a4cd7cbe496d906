/*
 * Implements an image point with a radius and a number of values, each edited by a thumb on a
 * track beside the marker. The constructors with limits hand their settings to an Init() overload,
 * which ends in FinishInit() for pictures, font and geometry. Place() decides from the view on
 * which side of the marker the tracks lie, and both hit testing and dragging go by it. A mouse
 * press stores the region hit and the starting value; each drag step works from those two, changes
 * the point and reports a changed value or radius by UpdateVal().
 */
#include "classic/preview/controlpoint/PreviewChildControlPoint.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/preview/PreviewTexts.h"
#include "classic/preview/controlpoint/ControlPointArtwork.h"
#include "classic/preview/controlpoint/ControlPointRules.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildControlPoint, PreviewChildObject);

namespace {

constexpr int kDefaultMaxRadius = 200;

}  // namespace

// Runs no Init(), so ranges, pictures and geometry are set up only once an Init() overload is
// called on the object.
PreviewChildControlPoint::PreviewChildControlPoint() : ControlPoint(size_t(0)) {
    SetRadius(0);
    m_autoHide = true;
}

// A negative n becomes 0 before the cast, as it would otherwise turn into a huge size_t count. The
// maximum radius of 1 is only a start: the constructor below replaces it through Init().
PreviewChildControlPoint::PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area,
                                                   const wxFont& font, int n, const wxPoint& pos)
    : PreviewChildObject(list, area, font),
      ControlPoint(static_cast<size_t>(std::max(n, 0)), pos, 0, 1, nullptr) {
    m_autoHide = true;
}

PreviewChildControlPoint::PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area,
                                                   const wxFont& font, int n, const wxPoint& pos,
                                                   int minValue, int maxValue)
    : PreviewChildControlPoint(list, area, font, n, pos) {
    Init(n, pos, minValue, maxValue);
}

PreviewChildControlPoint::PreviewChildControlPoint(
    PreviewChildObjectList* list, const wxRect& area, const wxFont& font, int n, const wxPoint& pos,
    int maxRadius, int* min, int* max, int* minOpt, int* maxOpt, const wxString& radiusLabel,
    wxString* labels, const wxString& radiusShortLabel, wxString* shortLabels,
    const wxString& radiusParam, wxString* paramIDs)
    : PreviewChildObject(list, area, font),
      ControlPoint(static_cast<size_t>(std::max(n, 0)), pos, 0, maxRadius, min) {
    m_autoHide = true;
    Init(n, pos, maxRadius, min, max, minOpt, maxOpt, radiusLabel, labels, radiusShortLabel,
         shortLabels, radiusParam, paramIDs);
}

PreviewChildControlPoint::PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area,
                                                   const wxFont& font, int n, const wxPoint& pos,
                                                   int maxRadius, int* min, int* max, int* minOpt,
                                                   int* maxOpt, const wxString& radiusLabel,
                                                   wxString* labels, const wxBitmap& radiusBitmap,
                                                   wxBitmap* bitmaps, const wxString& radiusParam,
                                                   wxString* paramIDs)
    : PreviewChildObject(list, area, font),
      ControlPoint(static_cast<size_t>(std::max(n, 0)), pos, 0, maxRadius, min) {
    m_autoHide = true;
    Init(n, pos, maxRadius, min, max, minOpt, maxOpt, radiusLabel, labels, radiusBitmap, bitmaps,
         radiusParam, paramIDs);
}

// The position is not used here: it was set by the constructor, so another Init() leaves the point
// where it is. Each value gets the same limits, and n = 2 gives the labels "Value 1" and "Value 2"
// with the parameter ids "0" and "1".
void PreviewChildControlPoint::Init(int n, const wxPoint&, int minValue, int maxValue) {
    m_n = std::max(n, 0);
    m_maxRadius = kDefaultMaxRadius;
    m_min.assign(m_n, minValue);
    m_minOpt.assign(m_n, minValue);
    m_max.assign(m_n, maxValue);
    m_maxOpt.assign(m_n, maxValue);
    m_labels.resize(m_n);
    m_shortLabels.resize(m_n);
    m_paramIDs.resize(m_n);
    m_bitmaps.assign(m_n, wxNullBitmap);
    for (int i = 0; i < m_n; ++i) {
        m_labels[i] = wxString::Format("Value %d", i + 1);
        m_shortLabels[i] = wxString::Format("%d", i + 1);
        m_paramIDs[i] = wxString::Format("%d", i);
    }
    m_radiusShortLabel = "r";
    m_radiusParam = "r";
    m_radiusBitmap = wxNullBitmap;
    FinishInit();
}

// Copies the caller's arrays, so they may go away afterwards; each array that is given must hold n
// entries. Null limit arrays yield 0 .. 100, null labels yield empty texts and null ids yield the
// index as text.
void PreviewChildControlPoint::Ranges(int n, int* min, int* max, int* minOpt, int* maxOpt,
                                      wxString* labels, wxString* paramIDs) {
    m_n = std::max(n, 0);
    const auto copy = [this](const int* from, int fallback) {
        std::vector<int> out(m_n, fallback);
        for (int i = 0; from != nullptr && i < m_n; ++i) {
            out[i] = from[i];
        }
        return out;
    };
    m_min = copy(min, 0);
    m_max = copy(max, 100);
    m_minOpt = copy(minOpt, 0);
    m_maxOpt = copy(maxOpt, 100);
    m_labels.assign(m_n, wxEmptyString);
    m_paramIDs.resize(m_n);
    for (int i = 0; i < m_n; ++i) {
        if (labels != nullptr) {
            m_labels[i] = labels[i];
        }
        m_paramIDs[i] = paramIDs != nullptr ? paramIDs[i] : wxString::Format("%d", i);
    }
}

void PreviewChildControlPoint::Init(int n, const wxPoint&, int maxRadius, int* min, int* max,
                                    int* minOpt, int* maxOpt, const wxString& radiusLabel,
                                    wxString* labels, const wxString& radiusShortLabel,
                                    wxString* shortLabels, const wxString& radiusParam,
                                    wxString* paramIDs) {
    Ranges(n, min, max, minOpt, maxOpt, labels, paramIDs);
    m_maxRadius = maxRadius;
    m_radiusTip = radiusLabel;
    m_radiusShortLabel = radiusShortLabel;
    m_shortLabels.assign(m_n, wxEmptyString);
    for (int i = 0; shortLabels != nullptr && i < m_n; ++i) {
        m_shortLabels[i] = shortLabels[i];
    }
    m_radiusParam = radiusParam;
    m_radiusBitmap = wxNullBitmap;
    m_bitmaps.assign(m_n, wxNullBitmap);
    FinishInit();
}

void PreviewChildControlPoint::Init(int n, const wxPoint&, int maxRadius, int* min, int* max,
                                    int* minOpt, int* maxOpt, const wxString& radiusLabel,
                                    wxString* labels, const wxBitmap& radiusBitmap,
                                    wxBitmap* bitmaps, const wxString& radiusParam,
                                    wxString* paramIDs) {
    Ranges(n, min, max, minOpt, maxOpt, labels, paramIDs);
    m_maxRadius = maxRadius;
    m_radiusTip = radiusLabel;
    // An empty short label marks the picture variant: Duplicate() tests it to choose the
    // constructor for the copy.
    m_radiusShortLabel.clear();
    m_shortLabels.assign(m_n, wxEmptyString);
    m_radiusParam = radiusParam;
    m_radiusBitmap = radiusBitmap;
    m_bitmaps.assign(m_n, wxNullBitmap);
    for (int i = 0; bitmaps != nullptr && i < m_n; ++i) {
        m_bitmaps[i] = bitmaps[i];
    }
    FinishInit();
}

// The order matters: InitGeometry() measures the pictures and the font set up before it. The snap
// tables are emptied as well, so SetSnapValues() has to follow Init().
void PreviewChildControlPoint::FinishInit() {
    // -1 stands until the first hit test; HandleMouseDown() then takes the press as one on the
    // marker itself.
    m_region = -1;
    m_dragging = false;
    m_cursorKind = 0;
    m_tipState = 0;
    m_pointTip.clear();
    BitmapHelper::InitAlphaBmpGrey(&m_markerBmp, ControlPoint_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&m_radiusThumbBmp, ControlPointRadiusThumb_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&m_valueThumbBmp, ControlPointCtrlValThumb_xpm, 1.0);
    m_sliderFont = ArialFont(m_font.IsOk() ? m_font : *wxNORMAL_FONT, 13);
    m_sliderFont.SetWeight(wxFONTWEIGHT_NORMAL);
    InitGeometry();
    InitBgBmps();
    m_colourValid = false;
    m_snapCount.assign(m_n, 0);
    m_snapValues.assign(m_n, {});
    PreviewChildObject::Init();
}

wxString PreviewChildControlPoint::NoEffectText() {
    return wxString::Format("0 (%s)",
                            TranslatedOr("@CommonCtrl.ControlPoint.NoEffect.Label", "no effect"));
}

wxString PreviewChildControlPoint::ValueText(int value) const {
    return value == 0 ? NoEffectText() : wxString::Format("%d", value);
}

// Half sizes are rounded down: the 11-pixel marker gives 5 and the 9-pixel radius thumb 4, so a
// thumb spans 2 * 4 + 1 = 9 pixels. The fallbacks are the numbers the pictures give at their own
// size, which keeps the layout the same if one is not available.
void PreviewChildControlPoint::InitGeometry() {
    m_markerHalf = m_markerBmp.IsOk() ? m_markerBmp.GetWidth() / 2 : 5;
    m_radiusThumbHalf = m_radiusThumbBmp.IsOk() ? m_radiusThumbBmp.GetWidth() / 2 : 4;
    m_valueThumbW = m_valueThumbBmp.IsOk() ? m_valueThumbBmp.GetWidth() - 2 : 5;
    m_valueThumbH = m_valueThumbBmp.IsOk() ? m_valueThumbBmp.GetHeight() - 2 : 5;
    m_stemGap = 11;
    m_rowHeight = 15;
    m_radiusLen = 110;
    m_valueLen = 110;
    m_trackInset = 10;
    m_labelGap = 4;
    wxBitmap probe(1, 1, 24);
    wxMemoryDC dc(probe);
    dc.SetFont(m_sliderFont);
    // Widest of the zero text and the limits, so that the text column keeps its width while a
    // value changes.
    m_textWidth = dc.GetTextExtent(NoEffectText()).x;
    for (int i = 0; i < m_n; ++i) {
        m_textWidth = std::max(m_textWidth, dc.GetTextExtent(wxString::Format("%d", m_min[i])).x);
        m_textWidth = std::max(m_textWidth, dc.GetTextExtent(wxString::Format("%d", m_max[i])).x);
    }
    dc.SelectObject(wxNullBitmap);
}

// Copies the table; an index out of range is ignored and a negative count is taken as 0. Snap()
// looks for a value between neighbours, so the entries must ascend.
void PreviewChildControlPoint::SetSnapValues(int i, int count, const double* values) {
    if (i < 0 || i >= m_n) {
        return;
    }
    m_snapValues[i].assign(values, values + std::max(count, 0));
    m_snapCount[i] = static_cast<int>(m_snapValues[i].size());
}

wxPoint PreviewChildControlPoint::CalcPosInImg(const wxPoint& imagePos,
                                               td_PreviewInfo* info) const {
    return ImageToDisplay(imagePos, *info);
}

// Bit 1 means that the panel fits to the right of the marker, bit 2 that the rows fit below it.
// The far edge is turned into image pixels by den / num and compared with the visible size. For
// example, with a text width of 60 the panel is 110 + 4 + 60 = 174 wide; at 1:1 the edge lies at
// s.x + 5 + 11 + 174 + 1, so a view 400 wide keeps it on the right up to s.x = 208.
unsigned char PreviewChildControlPoint::GetDrawMode(const wxPoint& s, td_PreviewInfo* info) const {
    const int num = std::max(info->scaleNum, 1), den = info->scaleDen;
    const int panel = std::max(m_radiusLen, m_valueLen + m_labelGap + m_textWidth);
    const bool right =
        den * (s.x + m_markerHalf + m_stemGap + panel + 1) / num < info->visibleRect.width;
    const bool below =
        den * (s.y + m_rowHeight * m_n + m_valueThumbH / 2 + 1) / num < info->visibleRect.height;
    return static_cast<unsigned char>((right ? 1 : 0) + (below ? 2 : 0));
}

// Mirrors the panel by the sign c: with half size 5 and gap 11, x0 lies 16 pixels right or left of
// the marker's centre. It is worked out anew at each call, so the panel can change sides while the
// point is dragged.
PreviewChildControlPoint::Placement PreviewChildControlPoint::Place(td_PreviewInfo* info) const {
    Placement p;
    p.s = CalcPosInImg(m_position, info);
    const unsigned char mode = GetDrawMode(p.s, info);
    p.right = (mode & 1) != 0;
    p.below = (mode & 2) != 0;
    p.c = p.right ? 1 : -1;
    p.x0 = p.s.x + p.c * (m_markerHalf + m_stemGap);
    return p;
}

// Row 0 is the top one in both layouts: for three rows of 15 the offsets are 15, 30, 45 below and
// -45, -30, -15 above.
int PreviewChildControlPoint::RowY(const Placement& p, int i) const {
    return p.below ? p.s.y + m_rowHeight * (i + 1) : p.s.y - m_rowHeight * (m_n - i);
}

// The thumb's own width is taken off the travel, so that it ends inside the track: 110 - 10 - 9 =
// 91. A radius of 50 out of 200 gives 0.25 * 91 = 22.75, rounded to 23.
int PreviewChildControlPoint::RadiusOffset() const {
    const double travel = m_radiusLen - m_trackInset - (2 * m_radiusThumbHalf + 1);
    const double relative = m_maxRadius > 0 ? m_radius / m_maxRadius : 0.0;
    return static_cast<int>(relative * travel + 0.5);
}

int PreviewChildControlPoint::ValueOffset(int i) const {
    const int range = m_max[i] - m_min[i];
    if (range == 0) {
        // An empty range has no travel: the thumb stays at the start.
        return 0;
    }
    const double travel = m_valueLen - m_trackInset - m_valueThumbW;
    return static_cast<int>((GetDblCtrl(i) - m_min[i]) / range * travel + 0.5);
}

// Returns the thumb's left edge. On the mirrored side the offset is measured to its right edge, so
// the thumb's width less one is taken off: x0 = 100 and offset 0 give 110 on the right, and 82 on
// the left, covering 82 .. 90.
int PreviewChildControlPoint::RadiusThumbX(const Placement& p) const {
    return p.x0 + p.c * m_trackInset + p.c * RadiusOffset() -
           (p.c == -1 ? 2 * m_radiusThumbHalf : 0);
}

int PreviewChildControlPoint::ValueThumbX(const Placement& p, int i) const {
    return p.x0 + p.c * m_trackInset + p.c * ValueOffset(i) + (p.c == -1 ? 1 - m_valueThumbW : 0);
}

// Works in display pixels and returns the first match: marker, radius row, then value rows, with a
// thumb tested before its track. index is written only for the value regions, so a caller's old
// row stays in place otherwise.
PreviewChildControlPoint::Region PreviewChildControlPoint::InternalHitTest(const wxPoint& pt,
                                                                           td_PreviewInfo* info,
                                                                           bool, int* index) const {
    const Placement p = Place(info);
    const int h = m_markerHalf, W = m_radiusThumbHalf, I = m_trackInset;
    const int dx = p.s.x - pt.x, dy = p.s.y - pt.y;
    if (dx * dx + dy * dy < h * h) {
        return RegionPoint;
    }
    // Only a selected point offers handles; the others react on the marker alone.
    if (!m_selected) {
        return RegionNone;
    }
    const int sy = p.s.y;
    if (wxRect(RadiusThumbX(p), sy - W, 2 * W + 1, 2 * W + 1).Inflate(1).Contains(pt)) {
        return RegionRadiusThumb;
    }
    // The track reaches from its start to the thumb's offset only, so a press beyond the thumb is
    // no hit; at offset 0 the rectangle is empty and contains nothing.
    const auto track = [&](int y, int k) {
        return p.c == 1 ? wxRect(p.x0 + I, y - 1, k, 3) : wxRect(p.x0 - I - k, y - 1, k, 3);
    };
    if (track(sy, RadiusOffset()).Contains(pt)) {
        return RegionRadiusTrack;
    }
    const int xl = LabelX(p);
    const auto icon = [&](const wxBitmap& bitmap, int y) {
        const int w = bitmap.GetWidth(), ht = bitmap.GetHeight();
        return wxRect(p.c == 1 ? xl + 1 - w : xl, y - ht / 2, w, ht);
    };
    if (m_radiusBitmap.IsOk() && icon(m_radiusBitmap, sy).Contains(pt)) {
        return RegionRadiusIcon;
    }
    const int half = m_valueThumbH / 2;
    for (int i = 0; i < m_n; ++i) {
        const int y = RowY(p, i);
        Region region = RegionNone;
        if (wxRect(ValueThumbX(p, i), y - half, 2 * half + 1, 2 * half + 1)
                .Inflate(1)
                .Contains(pt)) {
            region = RegionValueThumb;
        } else if (track(y, ValueOffset(i)).Contains(pt)) {
            region = RegionValueTrack;
        } else if (m_bitmaps[i].IsOk() && icon(m_bitmaps[i], y).Contains(pt)) {
            region = RegionValueIcon;
        }
        if (region != RegionNone) {
            if (index != nullptr) {
                *index = i;
            }
            return region;
        }
    }
    return RegionNone;
}

bool PreviewChildControlPoint::HitTest(const wxPoint& point, td_PreviewInfo* info, bool) {
    return InternalHitTest(point, info, false, nullptr) != RegionNone;
}

void PreviewChildControlPoint::SetCursor(wxWindow* window, Region region, bool showTips,
                                         long mask) {
    int kind = 0, tip = 0;
    switch (region) {
        case RegionPoint:
            kind = (mask & PreviewKeyAlt) != 0 ? 4 : 3;
            tip = 3;
            break;
        case RegionRadiusThumb:
        case RegionRadiusTrack:
            kind = 1;
            tip = 1;
            break;
        case RegionValueThumb:
        case RegionValueTrack:
            kind = 2;
            tip = 2;
            break;
        case RegionRadiusIcon:
            tip = 1;
            break;
        case RegionValueIcon:
            tip = 2;
            break;
        default:
            break;
    }
    // Kind 0 leaves the window's cursor alone, but it is still stored, so the next handle entered
    // sets its cursor again.
    if (kind != m_cursorKind) {
        m_cursorKind = kind;
        SetControlPointCursor(window, kind);
    }
    tip = showTips ? tip : 0;
    if (tip != m_tipState) {
        m_tipState = tip;
        Update(GetRect(), false, false, 0);
    }
}

void PreviewChildControlPoint::HandleMouseEnter(const wxPoint& point, td_PreviewInfo* info,
                                                wxWindow* window, bool) {
    m_region = InternalHitTest(point, info, false, &m_sliderIndex);
    SetCursor(window, GetRegion(), true, info->modifierKeys);
}

void PreviewChildControlPoint::HandleMouseMove(const wxPoint& point, td_PreviewInfo* info,
                                               wxWindow* window, bool isActive) {
    HandleMouseEnter(point, info, window, isActive);
}

void PreviewChildControlPoint::HandleMouseLeave(const wxPoint&, td_PreviewInfo* info,
                                                wxWindow* window) {
    m_region = RegionNone;
    SetCursor(window, RegionNone, false, info != nullptr ? info->modifierKeys : 0);
}

// Stores what a drag starts from: the pointer, the region and the old value or position. Each drag
// step is worked out from this start and not from the step before, so rounding does not add up.
void PreviewChildControlPoint::HandleMouseDown(const wxPoint& point, td_PreviewInfo* info,
                                               wxWindow* window, bool) {
    m_dragging = true;
    m_downPos = point;
    m_region = m_region == -1 ? RegionPoint : InternalHitTest(point, info, false, &m_sliderIndex);
    SetCursor(window, GetRegion(), true, info->modifierKeys);
    const Placement p = Place(info);
    switch (m_region) {
        case RegionPoint:
            Select(GetRect(), true);
            m_downObjPos = m_position;
            break;
        case RegionRadiusThumb:
            m_downValue = static_cast<int>(m_radius);
            break;
        case RegionValueThumb:
            m_downValue = GetCtrl(m_sliderIndex);
            break;
        case RegionRadiusTrack:
            // The thumb jumps to the pointer: the drag starts at its centre.
            m_region = RegionRadiusThumb;
            m_downValue = static_cast<int>(m_radius);
            // On the right side, x0 = 100 and radius 50 of 200 put the centre at 100 + 10 + 23 + 4
            // = 137. A press at 120 gives dx = -17, a change of -36 and a radius of 14, whose
            // thumb is centred at 120.
            m_downPos.x = p.x0 + p.c * (m_trackInset + RadiusOffset() + m_radiusThumbHalf);
            HandleMouseDrag(point, info, window);
            return;
        case RegionValueTrack:
            m_region = RegionValueThumb;
            m_downValue = GetCtrl(m_sliderIndex);
            m_downPos.x =
                p.x0 + p.c * (m_trackInset + ValueOffset(m_sliderIndex) + m_valueThumbW / 2);
            HandleMouseDrag(point, info, window);
            return;
        default:
            break;
    }
    Update(GetRect(), false, false, 0);
}

void PreviewChildControlPoint::HandleMouseRightDown(const wxPoint& point, td_PreviewInfo* info,
                                                    wxWindow* window, bool isActive) {
    HandleMouseDown(point, info, window, isActive);
}

// Picks the nearer of the two entries around u, the lower one on a tie: with 0, 10, 50, a u of 30
// gives 10 and 31 gives 50. Outside the table u comes back unchanged.
int PreviewChildControlPoint::Snap(int i, int u) const {
    const std::vector<double>& table = m_snapValues[i];
    for (size_t j = 0; j + 1 < table.size(); ++j) {
        if (u >= table[j] && u <= table[j + 1]) {
            const double lower = u - table[j], upper = table[j + 1] - u;
            return static_cast<int>(upper < lower ? table[j + 1] : table[j]);
        }
    }
    return u;
}

void PreviewChildControlPoint::HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info,
                                               wxWindow*) {
    const int num = std::max(info->scaleNum, 1), den = info->scaleDen;
    const long keys = info->modifierKeys;
    const int dx = point.x - m_downPos.x;
    const bool right = Place(info).right;
    switch (m_region) {
        case RegionPoint: {
            const wxRect& v = info->visibleRect;
            // Multiplied before dividing to keep whole-number precision: at 3:1 a move of 10
            // display pixels is 10 * 1 / 3 = 3 image pixels.
            const wxPoint moved(dx * den / num + m_downObjPos.x,
                                (point.y - m_downPos.y) * den / num + m_downObjPos.y);
            // Dragging is limited to the visible part, so the point cannot leave the view;
            // SetPos() allows the whole of m_rect.
            m_position = ClampIntoRect(moved, v);
            m_colourValid = false;
            m_cmdDown = (keys & PreviewKeyCommand) != 0;
            UpdateSizeIndicator(GetRect(), m_cmdDown, true);
            break;
        }
        case RegionValueThumb: {
            const int i = m_sliderIndex;
            const double travel = m_valueLen - m_trackInset - m_valueThumbW;
            // A range of 100 and dx = 19 give 100 * 19 / 95 + 0.5 = 20.5, a step of 20. On the
            // mirrored side the step is subtracted, because the track runs to the left there.
            const double t = (m_max[i] - m_min[i]) * (dx / travel) + 0.5;
            int u = right ? m_downValue + static_cast<int>(t) : m_downValue - static_cast<int>(t);
            if ((keys & PreviewKeyShift) != 0 && m_snapCount[i] > 1) {
                u = Snap(i, u);
            }
            // Clamped after snapping, as the snap table may hold entries outside the limits.
            u = std::clamp(u, m_min[i], std::max(m_min[i], m_max[i]));
            if (u != GetCtrl(i)) {
                SetCtrl(static_cast<size_t>(i), u);
                UpdateVal(m_paramIDs[i], u, 0);
            }
            break;
        }
        case RegionRadiusThumb: {
            const double travel = m_radiusLen - m_trackInset - (2 * m_radiusThumbHalf + 1);
            const double o = dx / travel * m_maxRadius + 0.5;
            const int r =
                right ? m_downValue + static_cast<int>(o) : m_downValue - static_cast<int>(o);
            const int previous = static_cast<int>(m_radius);
            SetRadius(std::clamp(r, 0, std::max(0, static_cast<int>(m_maxRadius))));
            if (static_cast<int>(m_radius) != previous) {
                UpdateVal(m_radiusParam, m_radius, 0);
                m_cmdDown = (keys & PreviewKeyCommand) != 0;
                UpdateSizeIndicator(GetRect(), m_cmdDown, false);
            }
            break;
        }
        default:
            break;
    }
    Update(GetRect(), true, false, 0);
}

void PreviewChildControlPoint::HandleMouseUp(const wxPoint& point, td_PreviewInfo* info,
                                             wxWindow* window, bool) {
    // Has to look at m_region before the hit test below overwrites it; these are the two drags
    // that use the size indicator.
    if (m_dragging && (m_region == RegionPoint || m_region == RegionRadiusThumb)) {
        m_cmdDown = false;
        UpdateSizeIndicator(GetRect(), false, false);
    }
    m_dragging = false;
    m_region = InternalHitTest(point, info, false, &m_sliderIndex);
    SetCursor(window, GetRegion(), false, info->modifierKeys);
    Update(GetRect(), true, true, 0);
}

bool PreviewChildControlPoint::IsVisible(td_PreviewInfo* info) {
    return info->visibleRect.Contains(m_position);
}

wxRect PreviewChildControlPoint::GetRect() {
    return ControlPointRect(m_position);
}

wxPoint PreviewChildControlPoint::GetPos() {
    return m_position;
}

void PreviewChildControlPoint::SetPos(const wxPoint& pos) {
    m_position = ClampIntoRect(pos, m_rect);
}

// An empty radius short label stands for the picture variant. The vectors' data is handed over as
// plain arrays and copied by Ranges(), so the two points share no limits or labels. The caller
// receives a new object.
PreviewChildObject* PreviewChildControlPoint::Duplicate() {
    PreviewChildControlPoint* copy = nullptr;
    const int maxRadius = static_cast<int>(m_maxRadius);
    if (!m_radiusShortLabel.empty()) {
        copy = new PreviewChildControlPoint(
            m_list, m_rect, m_font, m_n, m_position, maxRadius, m_min.data(), m_max.data(),
            m_minOpt.data(), m_maxOpt.data(), m_radiusTip, m_labels.data(), m_radiusShortLabel,
            m_shortLabels.data(), m_radiusParam, m_paramIDs.data());
    } else {
        copy = new PreviewChildControlPoint(
            m_list, m_rect, m_font, m_n, m_position, maxRadius, m_min.data(), m_max.data(),
            m_minOpt.data(), m_maxOpt.data(), m_radiusTip, m_labels.data(), m_radiusBitmap,
            m_bitmaps.data(), m_radiusParam, m_paramIDs.data());
    }
    // The constructor takes no current radius or values, so they are set afterwards; the radius
    // goes over as a whole number, the values as doubles.
    copy->SetRadius(static_cast<int>(m_radius));
    for (int i = 0; i < m_n; ++i) {
        copy->SetCtrl(static_cast<size_t>(i), GetDblCtrl(i));
    }
    return copy;
}

// Sets a parameter by name without reporting it through UpdateVal(). The radius name is compared
// first, an unknown name changes nothing and a fraction is cut off: 12.7 becomes 12.
void PreviewChildControlPoint::SetParam(const wxString& name, double value) {
    // Clamped while still a double, so that no value overflows the integer.
    const auto clampTo = [value](int low, int high) {
        return static_cast<int>(std::clamp(value, double(low), double(std::max(low, high))));
    };
    if (name == m_radiusParam) {
        SetRadius(clampTo(0, static_cast<int>(m_maxRadius)));
        return;
    }
    for (int i = 0; i < m_n; ++i) {
        if (m_paramIDs[i] == name) {
            SetCtrl(static_cast<size_t>(i), clampTo(m_min[i], m_max[i]));
            return;
        }
    }
}
