#pragma once

#include <wx/control.h>

// The classic products' flat progress bar: a dark track, a fill drawn from a
// row profile with a shaded end cap at the progress edge, and a label over it.
class ProgressBar : public wxControl {
public:
    ProgressBar(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // A fraction: 0 or less shows the empty track, 1 or more fills the width.
    void SetProgress(double fraction);
    // done / total; a total of 0 is taken as no progress.
    void SetProgress(int done, int total);
    double GetProgress() const { return _progress; }
    void SetLabel(const wxString& text) override;
    void SetLabel(const wxString& text, const wxColour& colour);
    void SetColour(const wxColour& colour);
    wxString GetLabel() const override { return _label; }
    wxColour GetColour() const { return _labelColour; }
    bool AcceptsFocus() const override { return false; }
    void Render(wxDC& dc);
    // Whether every bar of the process draws its label in the window's font
    // unchanged (off by default: the font set to 13 pixels).
    static void SetLabelInWindowFont(bool on) { _labelInWindowFont = on; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    static inline bool _labelInWindowFont = false;

    double _progress = 0.0;
    wxString _label;
    wxColour _labelColour = *wxWHITE;

    wxDECLARE_EVENT_TABLE();
};
