#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <utility>
#include <vector>

#include "classic/controls/DynamicControlInterface.h"
#include "plugin/pellow/ipmmodule/LevelsAndCurvesData.h"

class DynamicParametersHostZUZ;

// The tone-curve editor of the levels-and-curves section: a square plot with grid,
// histogram, the curve of one channel of `lacData` and its points, and below it a strip
// with the gamma scale and the black, grey and white level handles. Every edit posts
// wxEVT_COMMAND_ENTER ("LevelsAndCurves", the gesture step as extra long) to the parent;
// values from the parameter store come in by name and post nothing.
class LevelAndCurvesControl : public wxControl, public DynamicControlInterface {
public:
    // Gesture steps of the change event.
    enum EventType { EventEnd = 0, EventPress = 1, EventDrag = 2, EventDoubleClick = 3 };

    LevelAndCurvesControl(wxWindow* parent, int id, const wxString& parameterPrefix,
                          DynamicParametersHostZUZ* parameters, const wxPoint& pos,
                          const wxSize& plotSize, long style, const wxValidator& validator,
                          int marginX, int marginY);
    ~LevelAndCurvesControl() override = default;

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

    // Posts the change event, then repaints.
    void RefreshAndSendEvent(EventType type);
    std::pair<int, int> NormCoordinates_to_Screen(const std::pair<float, float>& point) const;
    std::pair<float, float> Screen_to_NormCoordinates(const std::pair<int, int>& point) const;

    // Paints the whole control into any context of its size.
    void Render(wxDC& dc);

    LevelsAndCurvesData lacData;
    int channel = 0;
    // Up to four channels of bins; the painter reads channels 0 to 2.
    std::vector<std::vector<int>> histogram;

private:
    enum Level { LevelNone = -1, LevelBlack = 0, LevelGrey = 1, LevelWhite = 2 };

    struct LevelPositions {
        int low, high, gammaLow, gammaHigh, grey;
    };

    int Channel() const;
    unsigned long PointCount() const;
    LevelPositions Levels() const;
    wxPoint CurvePointOnScreen(unsigned long slot) const;
    // The index of the point area under `pos` (0 black, 1 .. n curve, n + 1 white), or -1.
    int PointAt(const wxPoint& pos) const;
    Level HandleAt(const wxPoint& pos) const;
    bool CurvePointFits(float u, long except) const;
    void SetGammaFrom(float fx);
    void RemoveCurvePoint(unsigned long slot);
    void DragPoint(float fx, float fy);
    void DrawHistogram(wxDC& dc) const;

    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnChildFocus(wxChildFocusEvent&) {}

    wxString prefix;
    DynamicParametersHostZUZ* parameters;
    wxSize plotSize;
    int marginX;
    int marginY;
    wxBitmap pointBitmap;
    wxBitmap pointHighlightBitmap;
    wxBitmap blackHandleBitmap;
    wxBitmap greyHandleBitmap;
    wxBitmap whiteHandleBitmap;
    int activePoint = -1;
    int activeLevel = LevelNone;

    wxDECLARE_EVENT_TABLE();
};
