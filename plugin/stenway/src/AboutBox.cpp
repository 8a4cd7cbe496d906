/*
 * Shows a borderless about box with a picture, the version text, a link and a close button, and
 * opens a page when the picture or the link is pressed. The constructor sets the fonts, lets
 * CreateGUI build the controls with them and then fits the window to the result. The picture is no
 * control: the layout only leaves room for it, OnPaint draws it, and OnMouse maps fixed areas of
 * it to pages. Each address is put together by its own method and leaves through openAddress, the
 * one place that starts a browser.
 */
#include "plugin/stenway/src/AboutBox.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "classic/panels/TextualButton.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/PaletteState.h"
#include "plugin/stenway/src/PaletteText.h"
#include "plugin/stenway/src/art/AboutPicture.xpm"

namespace {

// The palette's version.
const wxString gVersion = "2.1.28";

const wxColour kFrame(164, 164, 164);
const wxColour kMainText(115, 115, 115);
const wxColour kLink(36, 93, 193);
const wxColour kLinkOver(44, 100, 201);
constexpr int kTextWidth = 400;

// Works on a copy, so the dialog's own font stays as it is. The width of 0 lets the system choose
// one that suits the height.
wxFont ArialFont(const wxFont& base, int pixels, wxFontWeight weight) {
    wxFont font = base;
    font.SetFaceName("Arial");
    font.SetWeight(weight);
    font.SetPixelSize(wxSize(0, pixels));
    return font;
}

// The right and bottom edges are outside: a rectangle at 10 with width 250 takes columns 10 to
// 259.
bool Inside(const wxRect& r, const wxPoint& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

// Held as a replaceable function, so a caller can receive the address instead of having a browser
// started.
std::function<void(const wxString&)> AboutBox::openAddress = [](const wxString& address) {
    wxLaunchDefaultBrowser(address, wxBROWSER_NEW_WINDOW);
};

wxBEGIN_EVENT_TABLE(AboutBox, wxDialog) EVT_LEFT_DOWN(AboutBox::OnMouse)
    EVT_CHAR_HOOK(AboutBox::OnCharHook) EVT_PAINT(AboutBox::OnPaint)
        EVT_ERASE_BACKGROUND(AboutBox::OnErase) wxEND_EVENT_TABLE()

            AboutBox::AboutBox(wxWindow* parent, const SPBasicSuite* basic)
    : wxDialog(parent, wxID_ANY, PaletteText("@StnTool.AboutBox.Title", "About"), wxDefaultPosition,
               wxDefaultSize, wxBORDER_NONE, "dialog"),
      _basic(basic),
      _picture(AboutPicture_xpm) {
    SetBackgroundColour(*wxWHITE);
    _textFont = ArialFont(GetFont(), 13, wxFONTWEIGHT_NORMAL);
    _buttonFont = ArialFont(GetFont(), 14, wxFONTWEIGHT_BOLD);
    CreateGUI();
    // Needs the sizer that CreateGUI has set, and must come before centring, which depends on the
    // final size.
    GetSizer()->Fit(this);
    Centre(wxBOTH);
}

AboutBox::~AboutBox() = default;

// Fills in the markers of a translated text: "Version %s%n%c" with suite version "25.0" becomes
// "Version 2.1.28 x64 (v25.0)", an empty line and "(C)". The version goes in last, so nothing in
// it is taken for a marker.
wxString AboutBox::MainText(const wxString& text, const std::string& suiteVersion) {
    wxString main = text;
    main.Replace("%c", "(C)");
    main.Replace("%n", "\n\n");
    main.Replace("%r", "\n");
    main.Replace("%s", gVersion + " x64 (v" + wxString::FromUTF8(suiteVersion) + ")");
    return main;
}

void AboutBox::CreateGUI() {
    const wxString text =
        MainText(PaletteText("@StnTool.AboutBox.MainText", "Version %s%n%c 2011-2026 Corvia%r"),
                 ReadSuiteVersion(kMachinePreferencesFolder, UserPreferencesFolder()));
    _mainText =
        new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    _mainText->SetForegroundColour(kMainText);
    _mainText->SetFont(_textFont);
    _mainText->Wrap(kTextWidth);
    // Wrapping can leave the control only as wide as its longest line. The full width is set again
    // with the wrapped height, and the minimum size on the next line makes the sizer keep both.
    _mainText->SetSize(kTextWidth, _mainText->GetSize().y);
    _mainText->SetMinSize(wxSize(kTextWidth, _mainText->GetSize().y));

    _link = new wxStaticText(this, wxID_ANY, "Acknowledgments", wxDefaultPosition, wxDefaultSize, 0,
                             "staticText");
    _link->SetForegroundColour(kLink);
    _link->SetFont(_textFont);
    // Bound on the link itself, because mouse events, unlike command events, do not travel up to
    // the dialog.
    _link->Bind(wxEVT_ENTER_WINDOW, &AboutBox::OnAckTxtEnter, this);
    _link->Bind(wxEVT_LEAVE_WINDOW, &AboutBox::OnAckTxtLeave, this);
    _link->Bind(wxEVT_LEFT_DOWN, &AboutBox::OnAckTxtClick, this);

    auto* close =
        new TextualButton(this, wxID_CANCEL, PaletteText("@StnTool.AboutBox.Close.Label", "Close"),
                          wxString(), TextualButton::TxtBtnBigLight);
    close->SetName("TxtBtn");
    close->SetBackgroundColour(*wxWHITE);
    close->SetFont(_buttonFont);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(_link, 0, wxALIGN_BOTTOM | wxLEFT, 18);
    // The only stretching part of the row; it pushes the close button to the right edge.
    bottom->Add(1, 0, 1);
    bottom->Add(close, 0, wxALIGN_BOTTOM | wxRIGHT, 15);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // This pixel and its counterparts at the bottom, left and right keep the controls off the
    // frame line that OnPaint draws.
    column->Add(0, 1);
    // Empty room for the painted picture; its width also sets the least width of the box. With the
    // 60 pixels after it the text starts at row 1 + 126 + 60 = 187.
    column->Add(_picture.GetWidth(), 126);
    column->Add(0, 60);
    column->Add(_mainText, 0, wxLEFT, 18);
    column->Add(bottom, 0, wxEXPAND | wxTOP, 2);
    column->Add(0, 15);
    column->Add(0, 1);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(1, 0);
    outer->Add(column, 0, wxEXPAND);
    outer->Add(1, 0);
    SetSizer(outer);
}

// The configured site is used when the settings have one, otherwise the built-in one. Page 0 asks
// for the home page; any other number gives the same general page.
wxString AboutBox::WebPageAddress(int pageId) {
    wxString address = wxString::FromUTF8(Palette().settings.count("WebSite")
                                              ? Palette().settings.at("WebSite")
                                              : std::string("https://www.corvia.example")) +
                       "/welcome";
    address += pageId == 0 ? "/stenway.php?get=home&lc=" : "/stenway.php?lc=";
    address += Translation::GetWebLanguage();
    // BeforeFirst returns the whole text when it has no space, so here the full "2.1.28" is sent.
    address += "&version=" + gVersion.BeforeFirst(' ');
    address += "&os=mac";
    return address;
}

wxString AboutBox::AcknowledgmentPageAddress() {
    const wxString path =
        wxString::FromUTF8(BundleFolder()) + "/Contents/Resources/acknowledgments.html";
    wxString url = "file://";
    for (const wxUniChar c : path) {
        // A file address carries unreserved characters and "/" as they are.
        if (wxIsalnum(c) || wxString("-._~/").Find(c) != wxNOT_FOUND) {
            url += c;
        } else {
            // The escapes are made from the UTF-8 bytes: a space becomes %20, and a character of
            // several bytes gives several escapes.
            for (const unsigned char byte : wxString(c).utf8_string()) {
                url += wxString::Format("%%%02X", byte);
            }
        }
    }
    return url;
}

void AboutBox::ShowWebPage(int pageId) {
    openAddress(WebPageAddress(pageId));
}

void AboutBox::ShowAcknowledgmentPage() {
    openAddress(AcknowledgmentPageAddress());
}

void AboutBox::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    // Two areas of the picture act as links, columns 10 to 259 and 390 to 444, both in rows 10 to
    // 69. They are in window coordinates and have to be changed together with the picture.
    if (Inside(wxRect(10, 10, 250, 60), at)) {
        ShowWebPage(1);
    } else if (Inside(wxRect(390, 10, 55, 60), at)) {
        ShowWebPage(0);
    } else if (_link && Inside(_link->GetRect(), at)) {
        ShowAcknowledgmentPage();
    }
}

// Escape and Space end the box with wxID_OK, while the close button carries wxID_CANCEL.
void AboutBox::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_SPACE) {
        EndModal(wxID_OK);
    }
}

void AboutBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y, b = _picture.GetHeight();
    // Without a pen each rectangle is filled exactly to its size, which the one-pixel frame lines
    // need.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFrame));
    dc.DrawRectangle(0, 0, w, 1);
    dc.DrawRectangle(0, h - 1, w, 1);
    dc.DrawRectangle(0, 1, 1, h - 2);
    dc.DrawRectangle(w - 1, 1, 1, h - 2);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawBitmap(_picture, 1, 1, false);
    // Fills from below the picture down to row 113, and the next call from row 114 to the row
    // above the frame line. For a picture 100 high this one covers rows 101 to 113.
    dc.DrawRectangle(1, b + 1, w - 2, 113 - b);
    dc.DrawRectangle(1, 114, w - 2, h - 115);
}

// Left empty to stop the default erasing, which would flicker before OnPaint fills the ground
// itself.
void AboutBox::OnErase(wxEraseEvent&) {}

void AboutBox::OnAckTxtEnter(wxMouseEvent&) {
    _link->SetForegroundColour(kLinkOver);
    // A new colour shows only after a repaint, so both hover handlers ask for one.
    _link->Refresh(true);
}

void AboutBox::OnAckTxtLeave(wxMouseEvent&) {
    _link->SetForegroundColour(kLink);
    _link->Refresh(true);
}

void AboutBox::OnAckTxtClick(wxMouseEvent&) {
    ShowAcknowledgmentPage();
}
