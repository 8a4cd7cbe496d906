#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

// Renders one line of text into a smooth bitmap with alpha: drawn large in
// "Arial" with extra space after each letter, cropped to its ink and reduced by
// averaging blocks of scale x by scale y pixels; the alpha is the ink coverage
// and the colour is premultiplied by it.
class TextLayout {
public:
    // Scale factors below 1 are taken as 1 (they divide).
    TextLayout(const wxString& label, const wxColour& colour, const wxFont& font, bool bold,
               double size, int tracking, int scaleX, int scaleY, bool addDescent);

    void CreateBmp();
    wxBitmap GetBmp() const { return _bitmap; }
    // Recolours the existing bitmap in place, keeping its alpha.
    void SetColour(const wxColour& colour);
    void SetLabel(const wxString& label);
    void SetTracking(int tracking);
    void SetScale(int x, int y);

    // Draws `text` letter by letter, each shifted by its index times `tracking`.
    static void DrawLayoutText(wxDC& dc, const wxString& text, const wxPoint& pt, int tracking);
    // Turns the bitmap 90 degrees counter-clockwise (the text then reads upward).
    static void Rotate90Left(wxBitmap& bmp);

private:
    void Fail(const char* const* picture);

    int _tracking;
    int _scaleX;
    int _scaleY;
    wxColour _colour;
    wxString _label;
    bool _bold;
    double _size;
    bool _addDescent;
    wxBitmap _bitmap;
    wxFont _font;
};
