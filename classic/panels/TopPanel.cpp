#include "classic/panels/TopPanel.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "classic/panels/PanelPainting.h"
#include "classic/panels/art/FilterName.xpm"

wxBEGIN_EVENT_TABLE(TopPanel, wxPanel) EVT_PAINT(TopPanel::OnPaint)
    EVT_ERASE_BACKGROUND(TopPanel::OnErase) wxEND_EVENT_TABLE()

        wxBEGIN_EVENT_TABLE(FilterNamePanel, wxPanel) EVT_PAINT(FilterNamePanel::OnPaint)
            wxEND_EVENT_TABLE()

                TopPanel::TopPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   const wxString& name)
    : wxPanel(parent, id, pos, size, wxNO_BORDER, name) {
    SetBackgroundColour(wxColour(53, 53, 53));
    _background = StripImage({{0x1d1d1d, 1},
                              {0x404040, 1},
                              {0x353535, 5},
                              {0x343434, 5},
                              {0x333333, 3},
                              {0x323232, 4},
                              {0x313131, 2},
                              {0x2f2f2f, 1},
                              {0x313131, 1},
                              {0x2e2e2e, 1}});
    const int h = _background.GetHeight();
    SetMinSize(wxSize(-1, h));
    SetMaxSize(wxSize(-1, h));
}

void TopPanel::Render(wxDC& dc) {
    PaintStrip(dc, _background, GetSize().x, false);
}

void TopPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

const wxImage& FilterNamePanel::Strip() {
    static const wxImage strip = StripImage({{0x424242, 4},
                                             {0x414141, 4},
                                             {0x404040, 4},
                                             {0x3f3f3f, 3},
                                             {0x3e3e3e, 3},
                                             {0x3d3d3d, 3},
                                             {0x3c3c3c, 3},
                                             {0x3b3b3b, 3},
                                             {0x3a3a3a, 3},
                                             {0x393939, 3},
                                             {0x383838, 3},
                                             {0x373737, 3},
                                             {0x363636, 3},
                                             {0x353535, 4},
                                             {0x343434, 4},
                                             {0x333333, 3}});
    return strip;
}

FilterNamePanel::FilterNamePanel(wxWindow* parent, const wxString&, const wxString&)
    : FilterNamePanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr, wxBitmap(FilterName_xpm)) {}

FilterNamePanel::FilterNamePanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name, const wxBitmap& artwork)
    : wxPanel(parent, id, pos, size, style, name) {
    SetForegroundColour(wxColour(158, 158, 158));
    SetBackgroundColour(wxColour(53, 53, 53));
    const int artworkId = wxWindow::NewControlId();
    _artwork = new wxStaticBitmap(this, artworkId, artwork, wxDefaultPosition, wxDefaultSize, 0,
                                  "staticBitmap");
    _artwork->Bind(wxEVT_LEFT_DOWN, &FilterNamePanel::OnMouse, this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(_artwork);
    row->AddStretchSpacer(1);
    // Expanded across the panel; wxWidgets refuses an alignment beside wxEXPAND.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND);
    SetSizer(column);
    Layout();
}

void FilterNamePanel::Render(wxDC& dc) {
    PaintStrip(dc, Strip(), GetSize().x, true);
}

void FilterNamePanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void FilterNamePanel::OnMouse(wxMouseEvent&) {
    GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_COMMAND_BUTTON_CLICKED, wxID_ABOUT));
}
