#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

// The classic products' about screen: a frameless hexagon that stays on top,
// showing the product's pictures, copyright, version, an "Acknowledgments"
// link (the bundle's acknowledgments page in the browser) and the patents.
// Escape or a click anywhere but on the link ends the modal run with 5101.
class SplashScreen : public wxDialog {
public:
    enum SplashScreenType { SplashAbout = 1, SplashDialog = 2 };

    // The pictures stay the caller's and must outlive the screen. Only the
    // arguments that are named are used.
    SplashScreen(wxWindow* parent, SplashScreenType type, wxBitmap* background,
                 wxBitmap* productImage, wxColour unusedColour, int unused1, int unused2,
                 int unused3, const wxString& productVersion, const wxString& suiteVersion,
                 const wxString& platform, const wxString& productCode, const wxString& displayName,
                 const char* bundleIdentifier, const wxString& installationPath,
                 const wxString& keyPrefix, bool unusedFlag, const wxString& unusedText,
                 int unusedNumber);
    ~SplashScreen() override;

    // The window's shape: the shape picture without its magenta outside.
    bool SetShape(const wxSize& size);
    bool SetShape(int width, int height);
    void ShowAcknowledgmentPage();
    // The page's address: a file URL of the bundle's "acknowledgments.html".
    wxString AcknowledgmentURL() const;

    // Paints the screen on `dc` as a paint does, setting the link rectangle.
    void Render(wxDC& dc);

    const wxString& KeyPrefix() const { return _keyPrefix; }
    const wxString& VersionLine() const { return _versionLine; }
    const wxString& CopyrightLine() const { return _copyrightLine; }
    const wxString& PatentText() const { return _patentText; }
    const wxRect& LinkRect() const { return _linkRect; }
    const wxBitmap& ShapeBitmap() const { return _shape; }

    static const wxColour _drawTextColor;
    static const wxColour _drawAckTextColor;

private:
    void CreateGUI();
    void PrepareTexts();
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxCommandEvent& event);

    wxString _productVersion;
    wxString _platform;
    wxString _suiteVersion;
    wxString _keyPrefix;
    wxString _productCode;
    char* _bundleIdentifier = nullptr;
    int32_t _textTop = 153;
    int32_t _textLeft = 105;
    wxBitmap* _background;
    wxBitmap* _productImage;
    wxRect _linkRect;
    wxString _versionLine;
    wxString _copyrightLine;
    wxString _patentText;
    wxFont _textFont;
    wxSizer* _mainSizer = nullptr;
    wxBitmap _shape;

    wxDECLARE_EVENT_TABLE();
};
