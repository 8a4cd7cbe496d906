#include "classic/panels/ScreenSupport.h"

#include <wx/accel.h>
#include <wx/utils.h>
#include <wx/window.h>

wxString NormalisedKeyPrefix(const wxString& word) {
    wxString prefix = word;
    if (!prefix.StartsWith("@")) {
        prefix.Prepend("@");
    }
    if (!prefix.EndsWith(".")) {
        prefix.Append(".");
    }
    return prefix;
}

void SetScreenAccelerators(wxWindow* window) {
    wxAcceleratorEntry entries[3];
    entries[0].Set(wxACCEL_NORMAL, WXK_RETURN, 0);
    entries[1].Set(wxACCEL_NORMAL, WXK_NUMPAD_ENTER, 1);
    entries[2].Set(wxACCEL_NORMAL, WXK_ESCAPE, 2);
    window->SetAcceleratorTable(wxAcceleratorTable(3, entries));
}

void OpenWebPage(const wxString& url) {
    wxLaunchDefaultBrowser(url, wxBROWSER_NEW_WINDOW);
}

void OpenWebPage(const lumo::text::FastString<char>& utf8Url) {
    const std::string text = utf8Url.str();
    OpenWebPage(wxString::FromUTF8(text.data(), text.size()));
}

void DrawPieceButton(wxDC& dc, int x, int y, int w, const wxBitmap& left, const wxBitmap& middle,
                     const wxBitmap& right) {
    const int rightX = x + w - 1 - right.GetWidth();
    dc.DrawBitmap(left, x, y, false);
    for (int column = x + left.GetWidth(); column < rightX; ++column) {
        dc.DrawBitmap(middle, column, y, false);
    }
    dc.DrawBitmap(right, rightX, y, false);
}
