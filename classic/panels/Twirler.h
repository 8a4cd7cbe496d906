#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/panels/BaseButton.h"

// The header button of a twirler, a toggle: held down means open. The arrow
// look draws a small triangle left of a right-aligned label; the icon look a
// label, a groove and a square icon at the right.
class TwirlerButton : public BaseButton {
public:
    TwirlerButton(wxWindow* parent, int id, const wxString& label, bool open, bool iconStyle);

    void SetupFont();
    void CalcGeometry();
    void Render(wxDC& dc) override;
    bool AcceptsFocusFromKeyboard() const override { return false; }

    const wxRect& GetTextRect() const { return _textRect; }
    const wxRect& GetIconRect() const { return _iconRect; }
    const wxRect& GetLineRect() const { return _lineRect; }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    wxRect _textRect;
    wxRect _iconRect;
    wxRect _lineRect;
    wxString _text;
    wxFont _font;
    bool _iconStyle;
    wxBitmap _icons[4];
};

// A disclosure panel: a header button that opens and closes a content window,
// optionally showing an alternative window while the content is closed. Every
// open or close by the header sends wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED
// (selection 0, old selection 1) with the twirler's id, processed at once and
// travelling up, so that the parents lay themselves out again.
class Twirler : public wxPanel {
public:
    // The header button's fixed id, caught by the twirler itself.
    static constexpr int kButtonId = 1000;

    Twirler() = default;
    Twirler(wxWindow* parent, int id, int grooveWidth);
    Twirler(wxWindow* parent, int id, int leftWidth, int rightWidth);

    bool Create(wxWindow* parent, int id, int leftWidth, int rightWidth);
    // The simple arrangement: an arrow and a right-aligned label above the content.
    void SetContent(const wxString& label, wxWindow* content, bool fitToContent, bool open);
    // The framed arrangement: a full-width header bar above or below the content.
    void SetContent(const wxString& label, wxWindow* content, wxWindow* alternative,
                    bool fitToContent, bool open, bool contentBelow);
    void SetState(bool open);
    bool GetState() const;
    TwirlerButton* GetButton() const { return _button; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    // Selects, for the process, twirlers whose toggle lays out only the twirler, not the
    // window it has just shown (off by default).
    static void SetTogglesWithoutContentLayout(bool on) { s_togglesWithoutContentLayout = on; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void ShowContent(bool open);
    void FitIfAsked();
    void OnButtonToggled(wxCommandEvent&);
    void OnMouse(wxMouseEvent& event) { event.Skip(); }

    static inline bool s_togglesWithoutContentLayout = false;

    int _leftWidth = 0;
    int _rightWidth = 0;
    bool _fitToContent = false;
    TwirlerButton* _button = nullptr;
    wxBoxSizer* _sizer = nullptr;
    wxWindow* _content = nullptr;
    wxWindow* _alternative = nullptr;

    wxDECLARE_DYNAMIC_CLASS(Twirler);
    wxDECLARE_EVENT_TABLE();
};
