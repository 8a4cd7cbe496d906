#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "classic/panels/ScreenSupport.h"

// The borderless what's-new window announcing another product of the suite:
// a background picture, a header, one or two body lines, a closing line, a
// "Learn more" link (opens the promotion page and closes) and an "Okay, got
// it" button (closes). Making it stores "Startup"/key = false in the suite
// configuration. The keyboard does not close it.
class PromoScreen : public wxDialog {
public:
    // Shows nothing in this build: the product dialog calls it on its first
    // activation and no promotion is offered.
    static void showIfRequired(wxWindow* parent, const wxString& configKey,
                               const wxString& productWord, const wxBitmap& background,
                               const wxString& firstText, const wxString& secondText,
                               const wxString& pageAddress);

    // The background stays the caller's and must outlive the window.
    PromoScreen(wxWindow* parent, const wxString& configKey, const wxString& productWord,
                const wxBitmap& background, const wxString& firstText, const wxString& secondText,
                const wxString& pageAddress);

    // Selects, for the process, screens that read their keys in a character hook (which
    // holds Escape back) instead of an accelerator table.
    static void SetKeysByCharHook(bool on) { s_keysByCharHook = on; }

    void ShowPromoPage();
    void Render(wxDC& dc);

    const wxString& FirstLine() const { return _firstLine; }
    const wxString& SecondLine() const { return _secondLine; }
    const wxPoint& FirstLineOrigin() const { return _firstOrigin; }
    const wxPoint& SecondLineOrigin() const { return _secondOrigin; }
    const LinkAndButton& HotSpots() const { return _hot; }

private:
    bool Create(wxWindow* parent);
    void CreateGUI();
    void PrepareTexts();
    void DisablePromoAtStartup();
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    static inline bool s_keysByCharHook = false;

    wxString _configKey;
    wxString _keyPrefix;
    const wxBitmap* _background;
    wxBitmap _button[9];
    wxString _header;
    wxString _firstLine;
    wxString _secondLine;
    wxString _closingLine;
    wxString _linkLabel;
    wxString _buttonLabel;
    wxString _pageAddress;
    wxPoint _headerOrigin;
    wxPoint _firstOrigin;
    wxPoint _secondOrigin;
    wxPoint _closingOrigin;
    LinkAndButton _hot;
    wxFont _headerFont;
    wxFont _labelFont;
    wxFont _bodyFont;

    wxDECLARE_EVENT_TABLE();
};
