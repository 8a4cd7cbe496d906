#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

// One line that tells how many control points are in use: a localised lead-in, the number
// in a bolder, lighter font, and a localised tail. Texts and fonts are set once, at
// construction.
class VUZUzazControlPointCounter : public wxPanel {
public:
    VUZUzazControlPointCounter(wxWindow* parent, int id);
    ~VUZUzazControlPointCounter() override = default;

    // Splits the label of "@VUZUzaz.Toolbar.ControlPointsCtrl.Info.Label" around its
    // two-character placeholder and makes the fonts and the size.
    void Init();

    long GetCount() const { return count; }
    // Shows another number.
    void SetCount(long value);
    const wxString& GetPrefix() const { return prefix; }
    const wxString& GetSuffix() const { return suffix; }
    const wxFont& GetCountFont() const { return countFont; }
    const wxFont& GetTextFont() const { return textFont; }

    // Paints the line into any context of the panel's client size.
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}

    long count = 0;
    wxFont countFont;
    wxFont textFont;
    wxColour countColour{128, 128, 128};
    wxColour textColour{124, 124, 124};
    wxString prefix;
    wxString format;
    wxString suffix;

    wxDECLARE_EVENT_TABLE();
};
