#pragma once

#include "classic/panels/DialogBase.h"

class CheckBox;
class TextualButton;
class wxHtmlWindow;
class wxPanel;

// The end-user agreement as the installer left it ("LicenseFile.html" in the
// suite configuration's "Installer"/"LicensePath"), a consent box for usage
// statistics and ACCEPT / DECLINE. ACCEPT records the installed agreement
// version as accepted, with the box's state, and answers 5100.
class LicenseDialog : public DialogBase {
public:
    static constexpr int kShowMoreId = 1000;

    explicit LicenseDialog(wxWindow* parent);

    wxPanel* CreateLicensePage(wxWindow* parent);
    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

    CheckBox* GetSendDataBox() const { return _sendData; }
    wxHtmlWindow* GetAgreement() const { return _agreement; }
    // The agreement file, or empty when the installer named no folder.
    static wxString AgreementFile(const wxString& folder);

private:
    void OnOKClicked(wxCommandEvent& event);
    void OnShowMoreButton(wxCommandEvent& event);

    TextualButton* _showMore = nullptr;
    CheckBox* _sendData = nullptr;
    wxHtmlWindow* _agreement = nullptr;

    wxDECLARE_EVENT_TABLE();
};
