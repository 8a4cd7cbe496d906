/*
 * Shows the agreement page with its consent box and stores the result when the user accepts. The
 * constructor builds the page through CreateLicensePage, which fills the control pointers that the
 * accept handler later reads. The configuration is opened twice, read-only while building and for
 * writing on acceptance, so closing the dialog in another way stores nothing here.
 */
#include "classic/panels/LicenseDialog.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "classic/controls/Separator.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/OkCancelPanel.h"
#include "classic/panels/ScreenSupport.h"
#include "classic/panels/TextualButton.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace {

using lumo::plugin_common::SharedConfigFile;

const char kMakerSite[] = "http://www.corvia.com";
// Shared by the dialog and the consent box, so the box blends into its surroundings.
const wxColour kBackground(219, 219, 219);

wxString FromUtf8(const SharedConfigFile::String& text) {
    // The local copy keeps the bytes alive while they are converted. Invalid UTF-8 gives an empty
    // string, which for the licence folder means that no agreement is loaded.
    const std::string bytes = text.str();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

}  // namespace

wxBEGIN_EVENT_TABLE(LicenseDialog, DialogBase) EVT_BUTTON(wxID_OK, LicenseDialog::OnOKClicked)
    EVT_BUTTON(LicenseDialog::kShowMoreId, LicenseDialog::OnShowMoreButton) wxEND_EVENT_TABLE()

        LicenseDialog::LicenseDialog(wxWindow* parent)
    : DialogBase(parent, wxID_ANY, wxNullBitmap,
                 Translation::GetString("@CommonCtrl.LicenseDialog.Title.Label"), TypeChild,
                 wxDefaultPosition, wxSize(500, 500)) {
    SetBackgroundColour(kBackground);
    DialogButtonPanel* buttons =
        NewOkCancelPanel(this, "@CommonCtrl.LicenseDialog.DialogButtons.Accept.Label",
                         "@CommonCtrl.LicenseDialog.DialogButtons.Decline.Label");
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // One-pixel strips at the left, right and top keep the page from covering the outline that
    // DrawClientArea paints.
    middle->Add(1, 1, 0, wxEXPAND);
    middle->Add(CreateLicensePage(this), 1, wxEXPAND);
    middle->Add(1, 1, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(1, 1, 0, wxEXPAND);
    column->Add(middle, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
    buttons->SetFocus();
    const wxSize size = GetSize();
    // Enlarges but never shrinks: 440 x 520 becomes 460 x 520.
    SetSize(std::max(size.x, 460), std::max(size.y, 500));
    // Places the children even when SetSize left the size unchanged.
    Layout();
    Centre(wxBOTH);
}

wxString LicenseDialog::AgreementFile(const wxString& folder) {
    // With no folder the bare name would be read from whatever folder the
    // host runs in; that is no agreement the installer placed.
    return folder.empty() ? wxString() : folder + "/LicenseFile.html";
}

// Must run before the accept handler can fire, since it creates the box that handler reads. The
// controls belong to the page, and the page to its parent, so wxWidgets deletes them.
wxPanel* LicenseDialog::CreateLicensePage(wxWindow* parent) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    bool sending = true;
    wxString folder;
    {
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        // Falls back to a ticked box when no earlier choice is stored.
        sending = suite.getPropertyAsBool("EULA", "Sending", true);
        folder = FromUtf8(suite.getPropertyAsString("Installer", "LicensePath", ""));
    }
    _agreement =
        new wxHtmlWindow(page, wxID_ANY, wxDefaultPosition, wxSize(100, 320), wxHW_SCROLLBAR_AUTO);
    const wxString file = AgreementFile(folder);
    if (!file.empty()) {
        // Silences wxWidgets' own error message for the length of this block; if loading fails,
        // the dialog still opens.
        wxLogNull quiet;
        _agreement->LoadFile(wxFileName(file));
    }
    _sendData = new CheckBox(
        page, wxID_ANY, Translation::GetString("@CommonCtrl.LicenseDialog.SendDataCheckbox.Label"));
    _sendData->SetLabelColour(wxColour(0, 0, 0));
    _sendData->SetBackgroundColour(kBackground);
    _sendData->SetValue(sending);
    auto* separator = new Separator(page, wxID_ANY, wxHORIZONTAL, Separator::StyleLight);
    _showMore = new TextualButton(
        page, kShowMoreId, Translation::GetString("@CommonCtrl.LicenseDialog.ShowMoreButton.Label"),
        "", TextualButton::TxtBtnLight);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(_agreement, 0, wxEXPAND | wxALL, 15);
    column->Add(_sendData, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    column->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
    column->Add(_showMore, 0, wxALIGN_RIGHT | wxRIGHT, 10);
    page->SetSizer(column);
    return page;
}

void LicenseDialog::DrawClientArea(wxDC& dc, const wxRect& rect) {
    dc.SetPen(wxPen(wxColour(53, 53, 53), 1, wxPENSTYLE_SOLID));
    // Without a transparent brush the rectangle would be filled instead of just outlined.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void LicenseDialog::OnOKClicked(wxCommandEvent&) {
    SharedConfigFile suite(SharedConfigFile::ReadWrite);
    // The box's state is stored whether ticked or not, so clearing it replaces an earlier consent.
    suite.setProperty("EULA", "Sending", _sendData->IsChecked(), false);
    // The installed version is read at the click and copied as it stands; if none is stored, the
    // accepted version becomes empty too.
    const SharedConfigFile::String installed = suite.getPropertyAsString("EULA", "Installed", "");
    suite.setProperty("EULA", "Accepted", installed, false);
    EndModal(wxID_OK);
}

void LicenseDialog::OnShowMoreButton(wxCommandEvent&) {
    // The dialog stays open, as only the page is launched here.
    OpenWebPage(wxString(kMakerSite));
}
