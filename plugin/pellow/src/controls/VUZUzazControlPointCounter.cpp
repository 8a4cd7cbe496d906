/*
 * Draws one line of text in three pieces on a dark panel. Init splits the translated label once,
 * so a new number needs no further look-up: SetCount stores it and asks for a repaint, and OnPaint
 * passes a paint context to Render, which draws lead-in, number and tail from left to right.
 */
#include "plugin/pellow/src/controls/VUZUzazControlPointCounter.h"

#include <wx/dcclient.h>

#include "classic/controls/ArialFont.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxBEGIN_EVENT_TABLE(VUZUzazControlPointCounter, wxPanel)
    EVT_PAINT(VUZUzazControlPointCounter::OnPaint)
        EVT_ERASE_BACKGROUND(VUZUzazControlPointCounter::OnErase) wxEND_EVENT_TABLE()

            VUZUzazControlPointCounter::VUZUzazControlPointCounter(wxWindow* parent, int id)
    : wxPanel(parent, id) {
    Init();
}

void VUZUzazControlPointCounter::Init() {
    const wxString label = Translation::GetString("@VUZUzaz.Toolbar.ControlPointsCtrl.Info.Label");
    const int placeholder = label.Find('%');
    format = "%d";
    if (placeholder == wxNOT_FOUND) {
        prefix.clear();
        suffix = " Control Points used.";
    } else {
        // For "Used %d points" the "%" is at 5, so the prefix is "Used " and the suffix, taken
        // from 7, is " points".
        const size_t p = static_cast<size_t>(placeholder);
        prefix = label.Left(p);
        // A "%" at the very end leaves no placeholder to skip: the whole label follows.
        suffix = p + 2 <= label.length() ? label.Mid(p + 2) : label;
    }
    countFont = ArialFont(GetFont(), 9);
    countFont.SetWeight(wxFONTWEIGHT_BOLD);
    textFont = ArialFont(GetFont(), 8);
    textFont.SetWeight(wxFONTWEIGHT_NORMAL);
    SetBackgroundColour(wxColour(41, 41, 41));
    SetMinSize(wxSize(1, 2 * (countFont.GetPointSize() + textFont.GetPointSize())));
}

void VUZUzazControlPointCounter::SetCount(long value) {
    if (value != count) {
        count = value;
        // Erasing can be skipped because Render fills the whole client area first; the empty
        // OnErase likewise avoids a separate clearing and its flicker.
        Refresh(false);
    }
}

void VUZUzazControlPointCounter::Render(wxDC& dc) {
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetBackgroundColour(), 1));
    dc.DrawRectangle(0, 0, size.x, size.y);

    // The widths come from the panel's own font, as the line has always been laid out.
    const int prefixWidth = GetTextExtent(prefix).x;
    dc.SetTextForeground(textColour);
    dc.SetFont(textFont);
    dc.DrawText(prefix, 0, 12 - textFont.GetPointSize());

    // "%d" expects an int, so the long is narrowed to match.
    const wxString number = wxString::Format(format, static_cast<int>(count));
    dc.SetTextForeground(countColour);
    dc.SetFont(countFont);
    const int numberWidth = GetTextExtent(number).x;
    // At 9 points the number starts at y = 3, while 8 point text starts at 4.
    dc.DrawText(number, prefixWidth, 12 - countFont.GetPointSize());

    dc.SetTextForeground(textColour);
    dc.SetFont(textFont);
    dc.DrawText(suffix, prefixWidth + numberWidth, 12 - textFont.GetPointSize());
}

void VUZUzazControlPointCounter::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}
