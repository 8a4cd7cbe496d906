#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "classic/controls/DynamicControlInterface.h"
#include "plugin/pellow/src/controls/SplineChannel.h"

// A fixed-size curve editor over one or more spline channels: the current channel's curve
// on a grid, points added, moved and removed with the mouse (Alt-click removes), and every
// change posted to the parent as wxEVT_COMMAND_ENTER carrying the event string and the
// channel. Through the parameter store it takes and gives the current channel ("channel"),
// a channel's point count ("<channel>.curvePointCount") and point positions
// ("...[n]...<channel>.<any>", n from 1). Channels are "luminance", "red", "green", "blue"
// in that order.
class SplineControl : public wxControl, public DynamicControlInterface {
public:
    using Mode = SplineControlPoint::SplineControlPointFixMode;

    // `size` is the drawing area; the control adds the margins on each side.
    SplineControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                  const wxValidator& validator, int marginX, int marginY);
    ~SplineControl() override;

    SplineChannel* GetCurrentChannel() const;
    void SelectPoint(unsigned long index);
    long GetSelectedPoint() const;
    Mode GetSelectedPointFixMode() const;
    bool SelectedPointCanBeMovedTo(wxPoint pos) const;
    bool NewPointCanBeAddedAt(wxPoint pos) const;
    int FindClosestPoint(wxPoint pos, int radius, bool excludeSelected) const;
    double CalcValue(double x) const;
    void CalcCoefficients();

    void setMinControlPointCount(unsigned long count) { minControlPointCount = count; }
    void setMaxControlPointCount(unsigned long count) { maxControlPointCount = count; }
    void SetColours(const wxColour& curve, const wxColour& second, const wxColour& background,
                    const wxColour& frame);
    void SetGridStyle(int styleX, int styleY, const wxColour& centre, const wxColour& quarter,
                      const wxColour& eighth, const wxColour& sixteenth);
    void SetEventString(const wxString& text) { eventString = text; }
    void SetDisplayRemovalMessage(bool display) { displayRemovalMessage = display; }

    void AddChannel(const wxString& name);
    void SelectChannel(int index);
    SplineChannel* GetChannel(int index) const;
    int GetChannelCount() const { return static_cast<int>(channels.size()); }
    int GetCurrentChannelIndex() const { return currentChannel; }

    unsigned long AddPoint(wxPoint pos, bool locked);
    unsigned long AddPoint(wxPoint pos, Mode mode);
    void MoveSelectedPoint(wxPoint pos);
    // With `ask`, a Yes/No question comes first; only a free point goes.
    void RemoveSelectedPoint(bool ask, bool selectNeighbour);
    int DeleteValues(double centre, double halfWidth);
    void FillValueList(int channel, int count, double* out, double* outMin, double* outMax);
    double CalcValue(int channel, double x, double xMin, double xMax, double yMin, double yMax);
    wxString displayChannelInfo(int channel, wxString prefix) const;
    // Recomputes the current channel when asked and posts the change event to the parent.
    void DoFireEvent(int channel, bool recalc);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

    // Paints the whole control into any context of its size.
    void Render(wxDC& dc);

protected:
    // Stands in for the Yes/No question of RemoveSelectedPoint; true for Yes.
    virtual bool ConfirmRemoval();

private:
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}
    bool AtMinimum() const;
    bool AtMaximum() const;
    void UpdateCursor(bool leftDown);
    void DrawGridLines(wxDC& dc, int bit, const wxColour& colour, const std::vector<int>& parts,
                       int denominator) const;

    bool displayRemovalMessage = false;
    wxString eventString;
    wxColour curveColour{240, 232, 232};
    wxColour secondColour{96, 90, 90};
    wxColour backgroundColour{32, 32, 32};
    wxColour centreLineColour{48, 48, 48};
    wxColour quarterLineColour{43, 43, 43};
    wxColour eighthLineColour{40, 40, 40};
    wxColour sixteenthLineColour{36, 36, 36};
    wxColour frameColour{56, 56, 56};
    uint16_t gridStyleX = 15;
    uint16_t gridStyleY = 15;
    unsigned long minControlPointCount = 0;
    unsigned long maxControlPointCount = 0;
    int currentChannel = -1;
    std::vector<std::unique_ptr<SplineChannel>> channels;
    wxBitmap pointBitmap;
    wxBitmap pointHighlightBitmap;
    wxBitmap narrowPointBitmap;
    wxBitmap narrowPointHighlightBitmap;
    wxSize drawSize;
    int marginX;
    int marginY;

    wxDECLARE_EVENT_TABLE();
};
