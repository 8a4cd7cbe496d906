#pragma once

#include <wx/bitmap.h>

#include <cstdint>
#include <vector>

#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace pellow {

// Pellow 2's form of the on-image control point. Points can be grouped (the leader carries
// the group; members are drawn small, without slider rows), sliders can be muted (hidden,
// taking no row), one point and one of its sliders can be super-selected (drawn
// highlighted), a soft ring shows the radius while the user drags, and the slider stack
// also looks at the half of the view the point lies in. Screen positions use the
// preview's integer scale. GUI thread only.
class PreviewChildGenericControlPoint : public ::PreviewChildGenericControlPoint {
public:
    // The super-selected element: the point itself, the size slider, or a slider index.
    static constexpr int kElementPoint = -2;
    static constexpr int kElementSize = -1;

    PreviewChildGenericControlPoint();
    PreviewChildGenericControlPoint(PreviewChildObjectList* list, const wxRect& imageRect,
                                    const wxFont& font, const wxPoint& position,
                                    ControlPointDefinitionHash* definitions,
                                    const wxString& typeName);
    ~PreviewChildGenericControlPoint() override;

    void Init(ControlPointDefinition* definition);

    void Draw(wxDC& dc, const wxRect& area, td_PreviewInfo* info, bool isActive, bool isHot,
              bool showHidden) override;
    bool HitTest(const wxPoint& mouse, td_PreviewInfo* info, bool isActive) override;
    void HandleMouseDown(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseUp(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                       bool isActive) override;
    void HandleMouseEnter(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                          bool isActive) override;
    void HandleMouseMove(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseDrag(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window) override;
    // A copy with the same position, radius and values: neither muted, grouped nor
    // super-selected.
    PreviewChildObject* Duplicate() override;

    // Beyond the shared keys: "ParentCP" (integer) sets the group leader, and a
    // control-point handle record (type 21, kinds 1 to 4) sets position, radius and the
    // sliders it carries, each only when it differs.
    void SetDynamicValue(const wxString& name, int type, const void* value) override;

    // Muted sliders are not drawn, not hit and take no row; they keep their values. An
    // index past the sliders is ignored. Nothing is repainted.
    void muteSlider(unsigned long index, bool muted);
    int numberOfMutedSlider() const;
    bool IsSliderMuted(int index) const;
    // Super-selects the point itself (or clears it) and tells the list's listeners.
    void SuperSelect(bool on);

    bool IsStandalone() const { return GetGroupLeader() == -1; }

    // The screen position at the preview's integer scale.
    wxPoint ScreenPosition(td_PreviewInfo* info) const;
    // Bit 0: the stack to the right; bit 1: the stack downward.
    unsigned char GetDrawMode(const wxPoint& screen, td_PreviewInfo* info) const;
    // The rows on screen: the shown sliders less the muted ones.
    int VisibleRows() const;
    // The row of slider i among the unmuted sliders before it.
    int RowOf(int i) const;
    int RowY(int i, const wxPoint& screen, unsigned char mode) const;
    // The half size of the drawn point: small for a group member.
    int HalfSize() const;
    Region InternalHitTest(const wxPoint& mouse, td_PreviewInfo* info, bool, int* sliderIndex);
    const wxBitmap* RingBitmap() const { return _ring.IsOk() ? &_ring : nullptr; }

    // The drawing steps; P is the point on the preview, focus the dragged element (-2
    // none, -1 the size, 0 or more a slider).
    void DrawPoint(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode);
    // The soft ring of the radius over the visible image, kept while scale, view and
    // radius stay.
    void DrawCircle(wxDC& dc, const wxPoint& P, int num, int den, const wxRect& visible);
    void DrawStem(wxDC& dc, const wxPoint& P, unsigned char mode, int focus);
    void DrawSliders(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode,
                     int focus);
    void DrawTwirler(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode);

    // Read and written by the host dialog.
    bool superSelected = false;
    int superSelectedElement = kElementPoint;
    bool showAsGroupMember = false;
    bool ringDirty = false;

private:
    struct RingKey {
        int num = -1;
        int den = 1;
        wxRect visible;
    };

    // The sliders the loop of rows runs over: all when expanded or without an advanced
    // part, else those before the advanced index.
    int LoopBound() const;
    wxSize VisibleArea(td_PreviewInfo* info) const;
    int SizeThumbOffset() const;
    double ValueTravel(int i) const;
    wxRect TwirlerRect(const wxPoint& screen, unsigned char mode) const;
    void BuildRing(int num, int den, const wxRect& visible);
    void DrawSizeRow(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode,
                     int focus);
    void DrawValueRows(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode,
                       int focus);
    void DrawTicks(wxDC& dc, int start, int y, int dir, int steps);
    void DragPellowValue(const wxPoint& mouse, bool right, long keys);
    void DragPellowSize(const wxPoint& mouse, bool right, long keys);
    void EmitPointEvent(int type, int value);

    std::vector<unsigned char> _mutedSliders;
    int32_t _ringShade[64] = {};
    int32_t _ringAlpha[64] = {};
    wxBitmap _ring;
    RingKey _ringKey;

    wxBitmap _superPointBmp, _memberBmp, _groupIconBmp, _thumbBmp, _thumbHiBmp;
    int _memberHalf = 3;
    int _groupHalf = 7;
};

}  // namespace pellow
