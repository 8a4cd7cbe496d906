#include "classic/panels/SplashScreen.h"

#include <cstring>

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/region.h>
#include <wx/sizer.h>

#include "classic/panels/ScreenSupport.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"

#include "classic/panels/art/SplashScreen.xpm"

namespace {

constexpr int kLineHeight = 13;
const wxColour kOutside(255, 0, 255);

const wxBitmap& ShapePicture() {
    static const wxBitmap shape(SplashScreen_ProductLogoA_xpm);
    return shape;
}

const lumo::eos::Bundle* BundleWithIdentifier(const char* identifier) {
    for (const lumo::eos::Bundle* bundle : lumo::eos::Bundle::allBundles()) {
        if (identifier != nullptr && bundle->identifier() == identifier) {
            return bundle;
        }
    }
    return lumo::eos::Bundle::mainBundle();
}

}  // namespace

const wxColour SplashScreen::_drawTextColor(115, 115, 115);
const wxColour SplashScreen::_drawAckTextColor(36, 93, 193);

wxBEGIN_EVENT_TABLE(SplashScreen, wxDialog) EVT_PAINT(SplashScreen::OnPaint)
    EVT_ERASE_BACKGROUND(SplashScreen::OnErase) EVT_MOUSE_EVENTS(SplashScreen::OnMouse)
        EVT_MOUSE_AUX1_DOWN(SplashScreen::OnMouse) EVT_MOUSE_AUX1_UP(SplashScreen::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(SplashScreen::OnMouse) EVT_MOUSE_AUX2_DOWN(SplashScreen::OnMouse)
                EVT_MOUSE_AUX2_UP(SplashScreen::OnMouse)
                    EVT_MOUSE_AUX2_DCLICK(SplashScreen::OnMouse)
                        EVT_MENU_RANGE(0, 2, SplashScreen::OnKey) wxEND_EVENT_TABLE()

                            SplashScreen::SplashScreen(
                                wxWindow* parent, SplashScreenType, wxBitmap* background,
                                wxBitmap* productImage, wxColour, int, int, int,
                                const wxString& productVersion, const wxString& suiteVersion,
                                const wxString& platform, const wxString& productCode,
                                const wxString&, const char* bundleIdentifier, const wxString&,
                                const wxString& keyPrefix, bool, const wxString&, int)
    : _productVersion(productVersion),
      _platform(platform),
      _suiteVersion(suiteVersion),
      _productCode(productCode),
      _background(background),
      _productImage(productImage) {
    if (bundleIdentifier != nullptr) {
        _bundleIdentifier = new char[std::strlen(bundleIdentifier) + 1];
        std::strcpy(_bundleIdentifier, bundleIdentifier);
    }
    _keyPrefix = NormalisedKeyPrefix(keyPrefix.empty() ? productCode : keyPrefix);
    Create(parent, wxID_ANY, Translation::GetString(_keyPrefix + "SplashScreen.Title"),
           wxDefaultPosition, wxDefaultSize, wxSTAY_ON_TOP | wxFRAME_SHAPED, "dialog");
    CreateGUI();
    SetScreenAccelerators(this);
}

SplashScreen::~SplashScreen() {
    delete[] _bundleIdentifier;
}

void SplashScreen::CreateGUI() {
    _shape = ShapePicture();
    _mainSizer = new wxBoxSizer(wxVERTICAL);
    _mainSizer->SetMinSize(_shape.GetWidth(), _shape.GetHeight());
    PrepareTexts();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    _linkRect = wxRect(0, 0, 0, 0);
    SetSizer(_mainSizer);
    _mainSizer->Layout();
    Fit();
    Centre(wxBOTH);
    SetShape(GetSize());
}

void SplashScreen::PrepareTexts() {
    _textFont = GetFont();
    _textFont.SetFaceName("Arial regular");
    _textFont.SetWeight(wxFONTWEIGHT_NORMAL);
    _textFont.SetPixelSize(wxSize(0, kLineHeight));

    _versionLine = Translation::GetString(_keyPrefix + "SplashScreen.MainText.Version");
    _versionLine.Replace("%s", _productVersion);
    _versionLine << " " << _platform << " (v" << _suiteVersion << ")";

    _copyrightLine = Translation::GetString(_keyPrefix + "SplashScreen.MainText.CopyRight");
    _copyrightLine.Replace("%c", "(C)");

    _patentText = Translation::GetString(_keyPrefix + "SplashScreen.MainText.Patents");
    _patentText.Replace("%n", "\n");
    _patentText.Replace("%r", "\n");
}

bool SplashScreen::SetShape(const wxSize& size) {
    return SetShape(size.x, size.y);
}

bool SplashScreen::SetShape(int, int) {
    return wxDialog::SetShape(wxRegion(_shape, kOutside, 0));
}

void SplashScreen::Render(wxDC& dc) {
    const wxSize client = GetClientSize();
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    if (_background != nullptr && _background->IsOk()) {
        dc.DrawBitmap(*_background, (client.x - _shape.GetWidth()) / 2,
                      (client.y - _shape.GetHeight()) / 2, true);
    }
    int top = _textTop + 2;
    if (_productImage != nullptr && _productImage->IsOk()) {
        dc.DrawBitmap(*_productImage, _textLeft - 5, _textTop, true);
        top += _productImage->GetHeight();
    }
    dc.SetFont(_textFont);
    dc.SetTextForeground(_drawTextColor);
    dc.DrawText(_copyrightLine, _textLeft, top + 40);
    dc.DrawText(_versionLine, _textLeft, top + 53);

    const wxString link = "Acknowledgments";
    const wxSize linkSize = dc.GetTextExtent(link);
    _linkRect = wxRect(_textLeft + 1, top + 66, linkSize.x, kLineHeight);
    dc.SetTextForeground(_drawAckTextColor);
    dc.DrawText(link, _textLeft, top + 66);
    dc.SetTextForeground(_drawTextColor);

    int y = top + 79;
    wxString rest = _patentText;
    while (!rest.empty()) {
        const int lineBreak = rest.Find('\n');
        if (lineBreak == wxNOT_FOUND) {
            dc.DrawText(rest, _textLeft, y);
            break;
        }
        dc.DrawText(rest.Left(lineBreak), _textLeft, y);
        rest = rest.Mid(lineBreak + 1);
        y += kLineHeight;
    }
}

void SplashScreen::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void SplashScreen::OnErase(wxEraseEvent&) {}

void SplashScreen::OnMouse(wxMouseEvent& event) {
    if (event.LeftDown()) {
        if (_linkRect.Contains(event.GetPosition())) {
            ShowAcknowledgmentPage();
        } else {
            EndModal(wxID_CANCEL);
        }
    } else if (event.Moving()) {
        SetCursor(
            wxCursor(_linkRect.Contains(event.GetPosition()) ? wxCURSOR_HAND : wxCURSOR_ARROW));
    } else {
        event.Skip();
    }
}

void SplashScreen::OnKey(wxCommandEvent& event) {
    if (event.GetId() == 2) {
        EndModal(wxID_CANCEL);
    } else {
        event.Skip();
    }
}

wxString SplashScreen::AcknowledgmentURL() const {
    const std::string folder = BundleWithIdentifier(_bundleIdentifier)->resourcePath();
    const wxString path =
        wxString::FromUTF8(folder.data(), folder.size()) + "/acknowledgments.html";
    return wxFileName::FileNameToURL(wxFileName(path));
}

void SplashScreen::ShowAcknowledgmentPage() {
    OpenWebPage(AcknowledgmentURL());
}
