#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "classic/controls/DynamicControlInterface.h"

// The owner-drawn check box: a small sunken box, a tick over it when checked
// and a label beside it. Every click, and every value the parameter store
// pushes in, is reported as wxEVT_COMMAND_CHECKBOX_CLICKED.
class CheckBox : public wxControl, public DynamicControlInterface {
public:
    // Style bit of the palette's check box: the label may hold several lines ("%n" or a line
    // feed starts the next one, 13 pixels lower), drawn in the control's own font.
    static constexpr long MultiLine = 0x0002;
    static constexpr int kLineStep = 13;

    CheckBox(wxWindow* parent, int id, const wxString& label, bool labelLeft = false,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0, const wxValidator& validator = wxDefaultValidator,
             const wxString& name = "checkBox");
    ~CheckBox() override;

    // Selects, for the process, labels drawn in the control's own font, the one they are
    // measured in (off: a single-line label is drawn 13 pixels high).
    static void SetLabelInOwnFont(bool own) { _labelInOwnFont = own; }

    bool IsChecked() const { return _checked; }
    void SetValue(bool checked);
    void Toggle();
    void SetLabelColour(const wxColour& colour) { _labelColour = colour; }
    wxColour GetBGCol() const;
    void CalcGeometry();
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return false; }
    void Render(wxDC& dc);

    const wxRect& GetBoxRect() const { return _boxRect; }
    const wxRect& GetMarkRect() const { return _markRect; }
    const wxRect& GetLabelRect() const { return _labelRect; }

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void CalcMarkBmp();
    // The label's width and height as the geometry counts them: the stored text measured on
    // one line, plus a line step for every further line of a multi-line label.
    void MeasureLabel(int* width, int* height, int* descent) const;
    void SendToParent(int value);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}

    wxString _label;
    bool _mouseDown = false;
    bool _checked = false;
    wxRect _boxArea;
    wxRect _boxRect;
    wxRect _markRect;
    wxRect _labelRect;
    wxColour _labelColour;
    wxBitmap _boxBmp;
    wxBitmap _markBmp;
    bool _labelLeft;
    bool _multiLine;

    static inline bool _labelInOwnFont = false;

    wxDECLARE_EVENT_TABLE();
};
