#pragma once

#include <wx/control.h>

#include <memory>

#include "classic/controls/TextLayout.h"

// A static label drawn as a smooth text-layout bitmap on the background of its
// nearest explicitly coloured ancestor. Label and colour are fixed.
class StaticLayoutText : public wxControl {
public:
    // With `keepDescent` the layout's work bitmap is taller by the font's descent, so that
    // what is drawn below the text height is kept.
    StaticLayoutText(wxWindow* parent, int id, const wxString& label, const wxColour& colour,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     bool keepDescent = false);

    bool AcceptsFocus() const override { return false; }
    wxColour GetBGCol() const;
    void Render(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    std::unique_ptr<TextLayout> _layout;

    wxDECLARE_EVENT_TABLE();
};
