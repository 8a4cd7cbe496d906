#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <functional>

#include <wx/dialog.h>
#include <wx/stattext.h>

#include "platform/hostapi/ActionSuites.h"

// The palette's about box: the about picture in a thin grey frame, the palette's and the
// installed suite's versions, an "Acknowledgments" link to the page in the palette's bundle
// and a Close button (5101). Two areas of the picture open the maker's pages; Escape and
// Space end it with 5100.
class AboutBox : public wxDialog {
public:
    AboutBox(wxWindow* parent, const SPBasicSuite* basic);
    ~AboutBox() override;

    // The main text with its placeholders replaced; `suiteVersion` may be empty.
    static wxString MainText(const wxString& text, const std::string& suiteVersion);
    // The address of the maker's page: 0 the home page, 1 the palette's.
    static wxString WebPageAddress(int pageId);
    static wxString AcknowledgmentPageAddress();
    // Where the pages open: the default browser, in a new window.
    static std::function<void(const wxString&)> openAddress;

    void ShowWebPage(int pageId);
    void ShowAcknowledgmentPage();

    wxStaticText* GetLink() const { return _link; }
    wxStaticText* GetMainText() const { return _mainText; }

private:
    void CreateGUI();

    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent& event);
    void OnAckTxtEnter(wxMouseEvent& event);
    void OnAckTxtLeave(wxMouseEvent& event);
    void OnAckTxtClick(wxMouseEvent& event);

    const SPBasicSuite* _basic;
    wxBitmap _picture;
    wxFont _textFont;
    wxFont _buttonFont;
    wxStaticText* _mainText = nullptr;
    wxStaticText* _link = nullptr;

    wxDECLARE_EVENT_TABLE();
};
