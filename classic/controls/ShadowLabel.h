#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

// A caption with a smaller line of text above it, both with a drop shadow, on
// a flat colour with optional edge lines or on a vertical ramp from an image,
// with an optional logo at the right that asks for the about box when clicked.
class ShadowLabel : public wxPanel {
public:
    ShadowLabel(wxWindow* parent, int id, const wxString& caption, const wxString& optionalText,
                const wxColour& background, const wxColour& text, const wxColour& shadow,
                const wxPoint& shadowOffset, bool flag);
    ShadowLabel(wxWindow* parent, int id, const wxString& caption, const wxString& optionalText,
                wxImage& image, const wxColour& text, const wxColour& shadow,
                const wxPoint& shadowOffset, const wxSize& size, bool flag);
    ShadowLabel(wxWindow* parent, int id, const wxString& caption, const wxString& optionalText,
                const wxImage& image, const wxBitmap& logo, const wxColour& text,
                const wxColour& shadow, const wxPoint& shadowOffset, const wxSize& size, bool flag);

    void SetCaption(const wxString& caption);
    wxString GetCaption() const { return _caption; }
    void SetOptionalText(const wxString& text) { _optionalText = text; }
    void SetBorderStyle(int style, const wxColour& top, const wxColour& bottom,
                        const wxColour& left, const wxColour& fourth);
    void SetLogoSpace(int space) { _logoSpace = space; }
    void UpdateBitmap();
    // The picture, made at the first paint.
    const wxBitmap& GetPicture() const { return _picture; }
    // The pixel height the caption was last drawn at (15, or 12 when it did not fit).
    int GetCaptionSize() const { return _captionSize; }
    void MakePicture();

private:
    void Init(const wxString& caption, const wxString& optionalText, const wxColour& text,
              const wxColour& shadow, const wxPoint& shadowOffset, bool flag);
    wxRect LogoClickArea() const;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    bool _flag = false;
    wxPoint _shadowOffset;
    wxString _caption;
    wxString _optionalText;
    wxColour _textColour;
    wxColour _shadowColour;
    wxColour _backgroundColour;
    int _borderStyle = 0;
    wxColour _borderTop;
    wxColour _borderBottom;
    wxColour _borderLeft;
    wxColour _borderFourth;
    wxBitmap _picture;
    wxImage _backgroundImage;
    wxBitmap _logo;
    int _logoSpace = 9;
    bool _pressed = false;
    wxPoint _downPos;
    int _captionSize = 15;

    wxDECLARE_EVENT_TABLE();
};
