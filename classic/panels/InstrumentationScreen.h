#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "classic/panels/ScreenSupport.h"

// The borderless screen on which the user decides whether anonymous usage
// statistics may be sent: two exclusive choices, a link to the information
// page and a "Proceed" button enabled once a choice is made. Proceeding
// writes "Instrumentation"/"AllowSending"; making the screen already stores
// that it need not be shown again. It is drawn by its own paint handler.
class InstrumentationScreen : public wxDialog {
public:
    // Shows the screen once per installation, or every time with the
    // developer setting "INTERN"/"AlwaysShowInstrumentationScreen".
    static void showIfRequired(wxWindow* parent, const wxString& module, const wxString& version);
    static void DisableAtStartup();

    InstrumentationScreen(wxWindow* parent, const wxString& module, const wxString& version);

    // Selects, for the process, screens that hold Escape back from the dialog in a
    // character hook and install no key table; by default a key table maps Return,
    // keypad Enter and Escape to commands that only Escape's handler swallows.
    static void SetEscapeByCharHook(bool on) { s_escapeByCharHook = on; }

    // Breaks after spaces only, keeping the space at the line's end; a word
    // wider than `maxWidth` stands alone.
    std::vector<wxString> wrapString(const wxString& text, const wxFont& font, int maxWidth) const;
    // Draws the lines one first-line height apart; answers the block's height
    // (with no `dc`, draws nothing and answers that height).
    int drawWrappedText(const std::vector<wxString>& lines, const wxFont& font,
                        const wxPoint& origin, wxDC* dc) const;
    void toggleUserChoice(bool send);
    bool userMadeAChoice() const { return m_accepted || m_denied; }
    void WriteUserChoice();
    void ShowUrlPage();
    void Render(wxDC& dc);

    const std::vector<wxString>& Info2Lines() const { return m_info2Lines; }
    const std::vector<wxString>& Info1Lines() const { return m_info1Lines; }
    const wxString& Intro() const { return m_intro; }
    const wxFont& TextFont() const { return m_textFont; }
    const wxPoint& Info1Pos() const { return m_info1Pos; }
    const wxPoint& Info2Pos() const { return m_info2Pos; }
    const wxPoint& AcceptPos() const { return m_acceptPos; }
    const wxPoint& DenyPos() const { return m_denyPos; }
    const wxRect& AcceptRect() const { return m_acceptRect; }
    const wxRect& DenyRect() const { return m_denyRect; }
    const LinkAndButton& HotSpots() const { return m_hot; }
    bool Accepted() const { return m_accepted; }
    bool Denied() const { return m_denied; }

private:
    bool Create(wxWindow* parent);
    void CreateGui();
    void PrepareTexts();
    void drawRadioButtons(wxDC& dc);
    void drawButtons(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    static inline bool s_escapeByCharHook = false;

    wxBitmap m_background;
    wxString m_module;
    wxString m_version;
    wxBitmap m_buttonImages[12];
    wxBitmap m_radioOn;
    wxBitmap m_radioOff;
    wxString m_headline;
    wxString m_intro;
    std::vector<wxString> m_info1Lines;
    std::vector<wxString> m_info2Lines;
    std::vector<wxString> m_acceptLines;
    std::vector<wxString> m_denyLines;
    wxString m_learnMore;
    wxString m_proceed;
    wxFont m_headlineFont;
    wxFont m_textFont;
    wxFont m_boldFont;
    wxPoint m_headlinePos;
    wxPoint m_introPos;
    wxPoint m_info1Pos;
    wxPoint m_info2Pos;
    wxPoint m_acceptPos;
    wxPoint m_denyPos;
    wxRect m_acceptRect;
    wxRect m_denyRect;
    // The link and button rectangles with their hover and press flags.
    LinkAndButton m_hot;
    bool m_acceptArmed = false;
    bool m_accepted = false;
    bool m_denyArmed = false;
    bool m_denied = false;

    wxDECLARE_EVENT_TABLE();
};
