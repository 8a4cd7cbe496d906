#include "installer/wizard/PageLicenseURL.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/stattext.h>
// After the native label, which the generic one's header needs first.
#include <wx/generic/stattextg.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "installer/state/Values.h"
#include "installer/text/LanguageList.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

wxHyperlinkCtrl* hyperlink(wxWindow* parent, const Rect& rect) {
    const wxRect frame = frameIn(parent, rect);
    auto* link =
        new wxHyperlinkCtrl(parent, wxID_ANY, " ", "https://localhost/", frame.GetPosition(),
                            wxDefaultSize, wxHL_ALIGN_LEFT | wxBORDER_NONE);
    link->SetFont(fontOf({false, 12}));
    link->SetNormalColour(*wxBLUE);
    return link;
}

void changeAttributedString(wxHyperlinkCtrl* link, const std::string& label,
                            const std::string& url) {
    link->SetLabel(text(label));
    link->SetURL(text(url));
    link->SetSize(link->GetBestSize());
}

}  // namespace

void fillRegionButton(wxChoice* region, Values& v, const std::string& language) {
    region->Clear();
    const std::vector<LanguageEntry> entries =
        regionEntries(v.getCollection().getRegionType(),
                      [&v](const std::string& key) { return v.checkSupportFor(key); });
    for (const LanguageEntry& entry : entries) {
        region->Append(text(entry.title));
        if (entry.key == language) {
            region->SetSelection(region->GetCount() - 1);
        }
    }
    if (region->GetSelection() == wxNOT_FOUND && region->GetCount() > 0) {
        region->SetSelection(0);
    }
}

std::string selectedLanguage(const wxChoice* region) {
    const int selected = region->GetSelection();
    return selected == wxNOT_FOUND ? std::string() : keyForTitle(utf8(region->GetString(selected)));
}

bool PageLicenseURL::generate() {
    record("PageLicense", "generate");
    record("PageLicense", "generate", "view");
    page = new wxPanel(w.window, wxID_ANY, frameIn(w.window, styler().getPageRect()).GetPosition(),
                       frameIn(w.window, styler().getPageRect()).GetSize());
    page->Hide();
    const Styler& s = styler();
    makeBackground(page, s.getBackgroundWidgetForRect(s.getMainContentRect()));
    record("PageLicense", "generate", "buttons");
    button(localized("ButtonBack"), s.getButtonPos2Rect(), "backClicked:");
    acceptButton = button(localized("ButtonAccept"), s.getButtonPos3Rect(), "acceptClicked:");
    declineButton = button(localized("ButtonDecline"), s.getButtonPos4Rect(), "declineClicked:");
    button(localized("ButtonContinue"), s.getButtonPos1Rect(), "continueClicked:")->Disable();
    const wxRect popup = frameIn(page, s.getPopupRect());
    region = new wxChoice(page, wxID_ANY, popup.GetPosition(), popup.GetSize());
    region->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { regionClicked(); });
    region->Show(v.useLicenceComboBox());
    record("PageLicense", "generate", "labels");
    label(localized("TitleLicensePage"), s.getTitleTextPosRect(), s.getTitleTextFont());
    textTitleTextField = label(localized("LicenseTextTitle"), s.getLicenseTextRect(), {false, 12});
    record("PageLicense", "generate", "hyperlinks");
    hyperlinkToS = hyperlink(page, s.getLicenseToSRect());
    hyperlinkPrivacy = hyperlink(page, s.getLicensePrivacyRect());
    record("PageLicense", "generate", "checkbox");
    const wxRect box = frameIn(page, s.getLicenseCheckboxRect());
    usageButton = new wxCheckBox(page, wxID_ANY, "", box.GetPosition(), box.GetSize());
    usageButton->SetValue(v.getUsageStatistics());
    usageButton->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { usageClicked(); });
    // A label with a window of its own, so that it receives clicks.
    const wxRect title = frameIn(page, s.getLicenseCheckboxTitleRect());
    usageButtonTextField = new wxGenericStaticText(page, wxID_ANY, "", title.GetPosition(),
                                                   title.GetSize(), wxST_NO_AUTORESIZE);
    usageButtonTextField->SetFont(fontOf({false, 12}));
    // A quick second click arrives as a double click: it toggles again.
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        usageButtonTextField->Bind(type, [this](wxMouseEvent&) { labelClicked(); });
    }
    usageHyperlink = hyperlink(page, s.getLicenseHyperlinkRect());
    // The link's line sits at the foot of its rectangle, under the consent's two lines.
    const wxRect linkFrame = frameIn(page, s.getLicenseHyperlinkRect());
    usageHyperlink->Move(linkFrame.x, linkFrame.GetBottom() - usageHyperlink->GetBestSize().y);
    language = v.getLanguage();
    record("PageLicense", "generate", "language", "", language);
    record("PageLicense", "generate", "add", "", "page");
    record("PageLicense", "generate", "add", "", "window");
    initRegionButton();
    readUsageStatistics();
    init = true;
    return true;
}

void PageLicenseURL::initRegionButton() {
    record("PageLicense", "initRegionButton");
    record("PageLicense", "initRegionButton", "region", "string",
           v.getCollection().getRegionType());
    fillRegionButton(region, v, language);
    regionClicked();
}

void PageLicenseURL::regionClicked() {
    record("PageLicense", "regionClicked");
    const std::string key = selectedLanguage(region);
    if (!key.empty()) {
        language = key;
        std::tie(url_terms, url_privacy) = policyAddresses(key, w.platform.site);
    }
    record("PageLicense", "regionClicked", "language", "", language);
    v.setLanguage(language);
    setLocalizedStringsForUI();
}

void PageLicenseURL::setLocalizedStringsForUI() {
    const auto page = [this](const char* key) {
        return v.getLocalizedStringFromForLicensePage(key);
    };
    setLabelText(textTitleTextField, page("LicenseTextTitle"));
    changeAttributedString(hyperlinkToS, page("LicenseToSText"), url_terms);
    changeAttributedString(hyperlinkPrivacy, page("LicensePrivacyText"), url_privacy);
    usageButtonTextField->SetLabel(text(page("LicenseCheckboxTitle")));
    usageButtonTextField->Wrap(usageButtonTextField->GetSize().x);
    changeAttributedString(usageHyperlink, page("LicenseHyperlinkTitle"),
                           page("LicenseHyperlinkURL"));
    acceptButton->SetLabel(text(page("ButtonAccept")));
    declineButton->SetLabel(text(page("ButtonDecline")));
}

void PageLicenseURL::readUsageStatistics() {
    record("PageLicense", "readUsageStatistics");
    Plugin_ORV& suite = v.getCollection();
    const std::string file =
        v.getPlaces().system("/Library/Preferences/" + Values::getCompany() + "/" +
                             suite.getPluginName() + "/" + suite.getConfigFileName());
    record("PageLicense", "readUsageStatistics", "configFile", "string", file);
    std::ifstream in(file);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string textContent = content.str();
    static const std::regex pattern("key name=\"AllowSending\".*value=\"(\\d)\"",
                                    std::regex::icase);
    std::smatch match;
    // The dot does not cross a line end: look line by line.
    std::istringstream lines(textContent);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, pattern)) {
            if (match[1] == "1") {
                v.setUsageStatistics(true);
                usageButton->SetValue(true);
            }
            return;
        }
    }
}

void PageLicenseURL::usageClicked() {
    v.setUsageStatistics(!v.getUsageStatistics());
}

void PageLicenseURL::labelClicked() {
    usageButton->SetValue(!usageButton->GetValue());
    v.setUsageStatistics(!v.getUsageStatistics());
}

}  // namespace orvane::installer
