#pragma once

#include <wx/image.h>

#include "classic/panels/BaseButton.h"

// The fixed-size buttons that show pictures instead of text. Each picks its
// artwork by the visual mode, is exactly as large as its artwork and shows its
// text as a tool tip; the rounded corners take the background of the panel.

// An icon on a dark bevelled face stretched to the icon's width.
class BigIconicButton : public BaseButton {
public:
    enum IconicBtnType { IconicBtnGrey = 0, IconicBtnColour = 1 };
    // The face a button takes by size: none special (the flag of the constructor
    // chooses 19 or 27 pixels) or the 39-pixel face. Any other value gives no face
    // and a height of 0.
    enum SpecialSizeIdentifier { NoSpecialSize = 0, Size39 = 1 };

    BigIconicButton(wxWindow* parent, int id, const char* const* icon, const char* const* hover,
                    const char* const* disabled, const wxString& toolTip, IconicBtnType type);
    BigIconicButton(wxWindow* parent, int id, const char* const* icon, const char* const* disabled,
                    const wxString& toolTip, bool small);
    BigIconicButton(wxWindow* parent, int id, const char* const* icon, const char* const* disabled,
                    const wxString& toolTip, bool small, SpecialSizeIdentifier size);
    BigIconicButton(wxWindow* parent, int id, const char* const* icon, const char* const* iconAlpha,
                    const char* const* hover, const char* const* hoverAlpha,
                    const char* const* disabled, const char* const* disabledAlpha,
                    const wxString& toolTip);

    void Render(wxDC& dc) override;
    const wxBitmap& IconOfMode(int mode) const { return _icons[mode]; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Finish(const wxBitmap& icon, const wxBitmap& hover, const wxBitmap& disabled, bool small,
                const wxString& toolTip, int size = NoSpecialSize);

    wxBitmap _bgL[10];
    wxImage _bgM[10];
    wxBitmap _bgR[10];
    wxBitmap _icons[10];
};

// A plain picture per visual mode. Without a disabled picture the disabled modes
// show the normal one.
class IconicButton : public BaseButton {
public:
    IconicButton(wxWindow* parent, int id, const char* const* normal, const char* const* hover,
                 const char* const* heldDown, const char* const* pressed, const wxString& toolTip,
                 const wxPoint& pos = wxDefaultPosition);
    IconicButton(wxWindow* parent, int id, wxBitmap normal, wxBitmap hover, wxBitmap heldDown,
                 wxBitmap pressed, const wxString& toolTip, const wxPoint& pos = wxDefaultPosition);
    IconicButton(wxWindow* parent, int id, const char* const* normal, const char* const* hover,
                 const char* const* heldDown, const char* const* pressed,
                 const char* const* disabled, const wxString& toolTip,
                 const wxPoint& pos = wxDefaultPosition);
    IconicButton(wxWindow* parent, int id, wxBitmap normal, wxBitmap hover, wxBitmap heldDown,
                 wxBitmap pressed, wxBitmap disabled, const wxString& toolTip,
                 const wxPoint& pos = wxDefaultPosition);

    void Render(wxDC& dc) override;
    const wxBitmap& PictureOfMode(int mode) const { return _bitmaps[mode]; }

protected:
    wxSize DoGetBestSize() const override { return _bitmaps[0].GetSize(); }

private:
    void Finish(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& heldDown,
                const wxBitmap& pressed, const wxBitmap& disabled, const wxString& toolTip);

    wxBitmap _bitmaps[10];
};

// A picture over the light title-bar gradient.
class TitleBarButton : public BaseButton {
public:
    TitleBarButton(wxWindow* parent, int id, const char* const* normal, const char* const* hover,
                   const char* const* down, const wxString& toolTip);

    void Render(wxDC& dc) override;

protected:
    wxSize DoGetBestSize() const override { return _bitmaps[0].GetSize(); }

private:
    wxBitmap _bitmaps[10];
};

// An icon centred on a dark 24 x 18 tool face, with a highlighted icon for the
// focus flavour (the selected tool).
class ToolBarButton : public BaseButton {
public:
    ToolBarButton(wxWindow* parent, int id, const wxBitmap& icon, const wxBitmap& focusIcon,
                  const wxString& toolTip, const wxPoint& pos = wxDefaultPosition);

    void Render(wxDC& dc) override;
    const wxBitmap& IconOfMode(int mode) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    wxBitmap _icon;
    wxBitmap _focusIcon;
};
