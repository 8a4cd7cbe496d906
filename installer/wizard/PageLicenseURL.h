#pragma once

#include <string>

#include "installer/wizard/Page.h"

class wxCheckBox;
class wxChoice;
class wxGenericStaticText;
class wxHyperlinkCtrl;

namespace orvane::installer {

// Fills a language pop-up for the suite's region type, selecting `language`; answers whether
// any entry was selected explicitly.
void fillRegionButton(wxChoice* region, Values& v, const std::string& language);
// The key of the pop-up's selected entry; empty when the list is empty.
std::string selectedLanguage(const wxChoice* region);

// The terms page: the agreement with links to the terms of service and the privacy policy in
// the chosen language, the consent to usage statistics, and the products' language.
class PageLicenseURL : public Page {
public:
    using Page::Page;
    bool generate() override;

    void initRegionButton();
    void regionClicked();
    void setLocalizedStringsForUI();
    void readUsageStatistics();
    void usageClicked();
    // A click on the consent's label works as one on its box.
    void labelClicked();

    const std::string& getLanguage() const { return language; }
    const std::string& getTermsAddress() const { return url_terms; }
    const std::string& getPrivacyAddress() const { return url_privacy; }
    wxChoice* getRegion() const { return region; }
    wxCheckBox* getUsageButton() const { return usageButton; }
    wxGenericStaticText* getUsageLabel() const { return usageButtonTextField; }
    wxButton* getAcceptButton() const { return acceptButton; }

private:
    std::string language;
    std::string url_terms, url_privacy;
    wxStaticText* textTitleTextField = nullptr;
    wxHyperlinkCtrl* hyperlinkToS = nullptr;
    wxHyperlinkCtrl* hyperlinkPrivacy = nullptr;
    wxHyperlinkCtrl* usageHyperlink = nullptr;
    wxButton* acceptButton = nullptr;
    wxButton* declineButton = nullptr;
    wxChoice* region = nullptr;
    wxCheckBox* usageButton = nullptr;
    wxGenericStaticText* usageButtonTextField = nullptr;
};

}  // namespace orvane::installer
