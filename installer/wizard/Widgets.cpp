#include "installer/wizard/Widgets.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>

namespace orvane::installer {

wxRect frameIn(const wxWindow* parent, const Rect& rect) {
    const int height = parent->GetClientSize().y;
    return wxRect(static_cast<int>(rect.x), static_cast<int>(height - (rect.y + rect.height)),
                  static_cast<int>(rect.width), static_cast<int>(rect.height));
}

Rect rectOf(const wxWindow* parent, const wxRect& frame) {
    const int height = parent->GetClientSize().y;
    return {double(frame.x), double(height - frame.y - frame.height), double(frame.width),
            double(frame.height)};
}

wxFont fontOf(const Font& font) {
    // Sizes are points of a 72-dot screen: as many pixels.
    wxFont result(wxFontInfo(wxSize(0, static_cast<int>(font.size > 0 ? font.size : 13)))
                      .Family(wxFONTFAMILY_SWISS));
    if (font.bold) {
        result.MakeBold();
    }
    return result;
}

wxString text(const std::string& utf8) {
    return wxString::FromUTF8(utf8.c_str());
}

std::string utf8(const wxString& text) {
    return std::string(text.utf8_str().data());
}

void setLabelText(wxStaticText* label, const std::string& value) {
    label->SetLabel(text(value));
    const wxSize size = label->GetSize();
    label->Wrap(size.x);
    label->SetSize(size);
}

wxStaticText* makeLabel(wxWindow* parent, const Label& label, long style) {
    const wxRect frame = frameIn(parent, label.frame);
    auto* field = new wxStaticText(parent, wxID_ANY, text(label.text), frame.GetPosition(),
                                   frame.GetSize(), wxST_NO_AUTORESIZE | style);
    field->SetFont(fontOf(label.font));
    field->Wrap(frame.width);
    field->SetSize(frame);
    return field;
}

wxButton* makeButton(wxWindow* parent, const Button& button, std::function<void()> action) {
    const wxRect frame = frameIn(parent, button.frame);
    auto* control =
        new wxButton(parent, wxID_ANY, text(button.title), frame.GetPosition(), frame.GetSize());
    control->Enable(button.enabled);
    control->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
    return control;
}

wxPanel* makeBackground(wxWindow* parent, const Background& background) {
    auto* panel = new wxPanel(parent, wxID_ANY, frameIn(parent, background.frame).GetPosition(),
                              frameIn(parent, background.frame).GetSize());
    panel->Lower();
    return panel;
}

int fittedWidth(wxWindow* parent, const std::string& caption) {
    wxButton measure(parent, wxID_ANY, text(caption));
    const int width = measure.GetBestSize().x;
    measure.Hide();
    return width;
}

wxBitmap picture(const std::string& name, int size) {
    wxBitmap bitmap(size, size, 32);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
    dc.Clear();
    const wxPoint centre(size / 2, size / 2);
    if (name == "bullet_on" || name == "bullet_off") {
        dc.SetPen(wxPen(wxColour(90, 90, 90)));
        dc.SetBrush(name == "bullet_on" ? wxBrush(wxColour(40, 110, 210)) : *wxTRANSPARENT_BRUSH);
        dc.DrawCircle(centre, size / 3);
    } else if (name == "successful" || name == "failed") {
        const bool good = name == "successful";
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(good ? wxColour(60, 160, 70) : wxColour(200, 50, 40)));
        dc.DrawCircle(centre, size / 2 - 2);
        dc.SetPen(wxPen(*wxWHITE, size / 10));
        if (good) {
            dc.DrawLine(size * 3 / 10, size / 2, size * 9 / 20, size * 13 / 20);
            dc.DrawLine(size * 9 / 20, size * 13 / 20, size * 7 / 10, size * 7 / 20);
        } else {
            dc.DrawLine(size * 3 / 10, size * 3 / 10, size * 7 / 10, size * 7 / 10);
            dc.DrawLine(size * 7 / 10, size * 3 / 10, size * 3 / 10, size * 7 / 10);
        }
    } else if (name == "close" || name == "minimize" || name == "zoom") {
        const wxColour colour = name == "close"      ? wxColour(236, 95, 90)
                                : name == "minimize" ? wxColour(245, 190, 80)
                                                     : wxColour(190, 190, 190);
        dc.SetBackground(wxBrush(wxColour(214, 214, 214)));
        dc.Clear();
        dc.SetPen(wxPen(colour.ChangeLightness(80)));
        dc.SetBrush(wxBrush(colour));
        dc.DrawCircle(centre, size / 2 - 2);
    } else {
        const bool on = name == "disk_on";
        dc.SetPen(wxPen(wxColour(80, 80, 80)));
        dc.SetBrush(wxBrush(on ? wxColour(120, 160, 220) : wxColour(190, 190, 190)));
        dc.DrawRoundedRectangle(size / 8, size / 4, size * 3 / 4, size / 2, size / 10);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace orvane::installer
