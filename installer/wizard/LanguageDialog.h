#pragma once

#include <string>

#include "installer/wizard/Wizard.h"

class wxChoice;
class wxPanel;
class wxWindow;

namespace orvane::installer {

// The small window in which the installer's language is chosen before the wizard opens.
class LanguageDialog {
public:
    LanguageDialog(Wizard& wizard, wxWindow* dialog) : w(wizard), dialog(dialog) {}

    bool generate();
    void initRegionButton();
    void regionClicked();

    wxChoice* getRegion() const { return region; }
    const std::string& getLanguage() const { return language; }

private:
    Wizard& w;
    wxWindow* dialog;
    std::string language;
    wxPanel* page = nullptr;
    wxChoice* region = nullptr;
};

}  // namespace orvane::installer
