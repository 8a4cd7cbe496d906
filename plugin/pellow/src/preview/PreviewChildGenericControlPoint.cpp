/*
 * Sets up the on-image control point, works out where its parts go on the view, and takes over
 * values sent from outside. Init prepares the bitmaps, the geometry and the ring tables that the
 * drawing code reads. For each paint the image position becomes a screen position, from which the
 * side and direction of the slider stack follow, and then the place of each row. The mute flags,
 * the advanced index and the expanded state decide together which rows exist, so row positions
 * have to come from RowOf and VisibleRows and not from slider indexes.
 */
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

#include <algorithm>
#include <numeric>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/controlpoint/PreviewChildControlPoint.h"
#include "plugin/pellow/src/filtermodule/LumoHost.h"
#include "plugin/pellow/src/preview/art/ControlPointHandles.xpm"

namespace pellow {

namespace {

// The parameter type of a control-point handle record.
constexpr int kHandleRecordType = 21;

}  // namespace

PreviewChildGenericControlPoint::PreviewChildGenericControlPoint() = default;

PreviewChildGenericControlPoint::PreviewChildGenericControlPoint(
    PreviewChildObjectList* list, const wxRect& imageRect, const wxFont& font,
    const wxPoint& position, ControlPointDefinitionHash* definitions, const wxString& typeName)
    : ::PreviewChildGenericControlPoint(Unready{}, list, imageRect, font, position, definitions,
                                        typeName) {
    Init(LookUpDefinition());
}

PreviewChildGenericControlPoint::~PreviewChildGenericControlPoint() = default;

void PreviewChildGenericControlPoint::Init(ControlPointDefinition* definition) {
    InitState(definition);
    const int count = static_cast<int>(m_ctrlCount);
    // Stays 0 without a definition or when its advanced index is not below the slider count;
    // LoopBound takes a value below 1 as no advanced part and covers all sliders.
    _advancedIndex = 0;
    if (definition != nullptr && definition->GetAdvancedIndex() < count) {
        _advancedIndex = static_cast<int>(definition->GetAdvancedIndex());
    }
    // Running Init again unmutes the sliders and fits the flags to the current slider count.
    _mutedSliders.assign(m_ctrlCount, 0);

    BitmapHelper::InitAlphaBmpCol(&_pointBmp, cp_standard_BT, cp_standard_alpha);
    BitmapHelper::InitAlphaBmpCol(&_superPointBmp, CP_superselected_BT, CP_superselected_alpha);
    BitmapHelper::InitAlphaBmpCol(&_memberBmp, subCP_standard_BT, subCP_standard_alpha);
    BitmapHelper::InitAlphaBmpCol(&_groupIconBmp, cp_groupicon_BT, cp_groupicon_alpha);
    BitmapHelper::InitAlphaBmpCol(&_thumbBmp, slider_standard_BT, slider_standard_alpha);
    BitmapHelper::InitAlphaBmpCol(&_thumbHiBmp, slider_superselected_BT,
                                  slider_superselected_alpha);
    // The size and the value sliders share one thumb.
    _sizeThumbBmp = _thumbBmp;
    _valueThumbBmp = _thumbBmp;
    _memberHalf = _memberBmp.GetWidth() / 2;
    _groupHalf = _groupIconBmp.GetWidth() / 2;
    InitGeometry();
    // The stem piece ends a pixel short of the slider column on both sides.
    PreviewChildControlPoint::InitBgBmp(&_stemBmp, wxSize(_geometry.stemLength - 2, 3), 127, 127);

    superSelectedElement = kElementPoint;
    // Entry 0 belongs to the ring's inner edge, entry 63 to its outer one. The shade is 40 up to
    // entry 21, climbs to 195 at 40 and is 204 beyond. Alpha climbs to 238 at entry 14, holds 255
    // from 15 to 49 and falls to 17 at 63.
    for (int i = 0; i < 64; ++i) {
        _ringShade[i] = i <= 20 ? 40 : i <= 40 ? (800 + 164 * (i - 21)) / 20 : 204;
        _ringAlpha[i] = i == 0 ? 0 : i <= 14 ? 17 * i : i <= 48 ? 255 : 255 - 17 * (i - 49);
    }
    PreviewChildObject::Init();
}

void PreviewChildGenericControlPoint::muteSlider(unsigned long index, bool muted) {
    if (index < _mutedSliders.size()) {
        _mutedSliders[index] = muted ? 1 : 0;
    }
}

// The flags are 0 or 1, so their sum is the count. It includes muted sliders in a collapsed
// advanced part, which VisibleRows leaves out.
int PreviewChildGenericControlPoint::numberOfMutedSlider() const {
    return std::accumulate(_mutedSliders.begin(), _mutedSliders.end(), 0);
}

// An index outside the sliders, such as kElementSize, counts as not muted.
bool PreviewChildGenericControlPoint::IsSliderMuted(int index) const {
    return index >= 0 && index < static_cast<int>(_mutedSliders.size()) &&
           _mutedSliders[static_cast<size_t>(index)] != 0;
}

void PreviewChildGenericControlPoint::SuperSelect(bool on) {
    // Both fields are set before the list is told, so code called from there already reads the new
    // state.
    superSelected = on;
    superSelectedElement = kElementPoint;
    if (m_list != nullptr) {
        m_list->SuperSelect(this, on);
    }
}

void PreviewChildGenericControlPoint::EmitPointEvent(int type, int value) {
    EmitEvent(new PreviewChildEvent(static_cast<PreviewChildEvent::EventType>(type), 0, value));
}

int PreviewChildGenericControlPoint::LoopBound() const {
    const int count = static_cast<int>(m_ctrlCount);
    return _expanded || _advancedIndex < 1 ? count : _advancedIndex;
}

int PreviewChildGenericControlPoint::VisibleRows() const {
    // Only the shown sliders count; a muted one among them leaves no gap.
    return RowOf(LoopBound());
}

// Counts the unmuted sliders before i. With five sliders, slider 1 muted and a collapsed advanced
// part starting at 3, slider 2 gets row 1 and VisibleRows() is RowOf(3) = 2.
int PreviewChildGenericControlPoint::RowOf(int i) const {
    int row = 0;
    for (int j = 0; j < i && j < static_cast<int>(_mutedSliders.size()); ++j) {
        row += _mutedSliders[static_cast<size_t>(j)] == 0 ? 1 : 0;
    }
    return row;
}

int PreviewChildGenericControlPoint::RowY(int i, const wxPoint& screen, unsigned char mode) const {
    const int rowHeight = _geometry.rowHeight;
    const int r = RowOf(i);
    // Sliders read from top to bottom either way. With three rows, row 0 lies one row height below
    // the point in a downward stack and three above it in an upward one.
    return (mode & 2) != 0 ? screen.y + (r + 1) * rowHeight
                           : screen.y - (VisibleRows() - r) * rowHeight;
}

int PreviewChildGenericControlPoint::HalfSize() const {
    return IsGroupMember() ? _memberHalf : _geometry.r;
}

wxPoint PreviewChildGenericControlPoint::ScreenPosition(td_PreviewInfo* info) const {
    const int num = info->scaleNum, den = std::max(info->scaleDen, 1);
    // Dividing first maps each block of den image pixels to one position: a distance of 101 at num
    // 2, den 3 gives 33 * 2 = 66, where multiplying first would give 67.
    return wxPoint((m_position.x - info->visibleRect.x) / den * num - info->offset.x,
                   (m_position.y - info->visibleRect.y) / den * num - info->offset.y);
}

unsigned char PreviewChildGenericControlPoint::GetDrawMode(const wxPoint& screen,
                                                           td_PreviewInfo* info) const {
    const Geometry& g = _geometry;
    const int num = std::max(info->scaleNum, 1), den = info->scaleDen;
    const wxRect& v = info->visibleRect;
    // Muted and collapsed sliders count too, so neither muting nor expanding flips the stack.
    const int n = static_cast<int>(m_ctrlCount);
    // Room for the widest value text is reserved at all times, although the text appears only
    // while its slider is dragged.
    const int right = screen.x + HalfSize() + g.stemLength +
                      std::max(g.sizeBarLength, g.labelGap + g.valueBarLength + g.widestValueText) +
                      1;
    const int bottom = screen.y + g.rowHeight * n + g.h / 2 + 1;
    // Where the stack does not fit, it opens toward the middle of the view. Both sides of
    // each comparison count from the view's edge.
    const bool toRight = den * right / num < v.width || den * screen.x / num < v.width / 2;
    const bool down = den * bottom / num < v.height || den * screen.y / num < v.height / 2;
    return static_cast<unsigned char>((toRight ? 1 : 0) | (down ? 2 : 0));
}

wxSize PreviewChildGenericControlPoint::VisibleArea(td_PreviewInfo* info) const {
    const int num = info->scaleNum, den = std::max(info->scaleDen, 1);
    return wxSize(num * info->visibleRect.width / den, num * info->visibleRect.height / den);
}

int PreviewChildGenericControlPoint::SizeThumbOffset() const {
    // Without a positive maximum the thumb rests at the start and the division is avoided. A
    // radius of 25 out of 100 with Ls() = 80 gives 20.
    if (!(m_maxRadius > 0.0)) {
        return 0;
    }
    return static_cast<int>(m_radius / m_maxRadius * _geometry.Ls() + 0.5);
}

double PreviewChildGenericControlPoint::ValueTravel(int i) const {
    const _SliderDefinition* s =
        _definition != nullptr ? _definition->GetSliderDefinition(i) : nullptr;
    if (s == nullptr || !(s->maximum > s->minimum)) {
        return 0.0;
    }
    // A value of 50 in -100 to 100 with Lv() = 88 gives 66. The result stays unrounded because
    // thumb and filled track round it differently.
    return (GetValue(i) - s->minimum) / (s->maximum - s->minimum) * _geometry.Lv();
}

wxRect PreviewChildGenericControlPoint::TwirlerRect(const wxPoint& screen,
                                                    unsigned char mode) const {
    const int d = (mode & 1) != 0 ? 1 : -1;
    const wxSize t = _twirlerDownBmp.IsOk() ? _twirlerDownBmp.GetSize() : wxSize(11, 6);
    // The plain r matches the slider column because group members, whose half size differs, get no
    // twirler drawn. Vertically it lies beyond the last shown row, so it moves when sliders are
    // muted or expanded.
    const int cx = screen.x + d * (_geometry.r + _geometry.stemLength);
    const int rows = VisibleRows() * _geometry.rowHeight;
    const int top = (mode & 2) != 0 ? screen.y + rows + _geometry.twirlerGap
                                    : screen.y - rows - _geometry.twirlerGap - t.y;
    return wxRect(cx - t.x / 2, top, t.x, t.y);
}

PreviewChildObject* PreviewChildGenericControlPoint::Duplicate() {
    // The constructor runs Init, so the copy starts with fresh state; radius and values are then
    // carried over, the radius as a whole number.
    auto* copy = new PreviewChildGenericControlPoint(m_list, m_rect, m_font, m_position,
                                                     _definitions, _typeName);
    copy->SetRadius(static_cast<int>(m_radius));
    for (size_t i = 0; i < m_ctrlCount && i < copy->m_ctrlCount; ++i) {
        copy->SetCtrl(i, GetDblCtrl(i));
    }
    return copy;
}

void PreviewChildGenericControlPoint::SetDynamicValue(const wxString& name, int type,
                                                      const void* value) {
    if (value == nullptr) {
        return;
    }
    // Only the part after the last dot is compared, so a prefixed name matches as well. The value
    // must point to a long.
    if (type == ParamTypeInt && name.AfterLast('.') == "ParentCP") {
        SetGroupLeader(static_cast<int>(*static_cast<const long*>(value)));
        return;
    }
    if (type != kHandleRecordType) {
        ::PreviewChildGenericControlPoint::SetDynamicValue(name, type, value);
        return;
    }
    const auto* record = static_cast<const lumoVelmHandle*>(value);
    if (record->kind < 1 || record->kind > 4) {
        return;
    }
    const lumoColorHandle& h = record->handle;
    // The record counts from the image rectangle's origin, the point's position includes that
    // origin.
    const wxPoint position(m_rect.x + h.x, m_rect.y + h.y);
    if (position != GetPosition()) {
        SetPosition(position);
    }
    // The record holds a percentage: 50 becomes a relative radius of 0.5.
    const double relative = h.size / 100.0;
    if (relative != GetRelRadius()) {
        SetRelRadius(relative);
    }
    // Structure (3) and shadow (4) are not in the record.
    const struct {
        size_t slider;
        float value;
    } fields[] = {{0, h.brightness}, {1, h.contrast}, {2, h.saturation}, {9, h.hue},
                  {6, h.red},        {7, h.green},    {8, h.blue},       {5, h.warmth}};
    for (const auto& field : fields) {
        // Fields for sliders this point does not have are skipped.
        if (field.slider < m_ctrlCount && GetDblCtrl(field.slider) != field.value) {
            SetCtrl(field.slider, static_cast<double>(field.value));
        }
    }
}

}  // namespace pellow
