#pragma once

#include <string>

#include "installer/wizard/Page.h"

namespace orvane::installer {

// The destination folder of the stand-alone applications, the space the installation takes
// and the space free there; Install is offered only when it fits.
class PageDestination : public Page {
public:
    using Page::Page;
    bool generate() override;

    void calculateSpace();
    void setPath(const std::string& path);
    void changeLocationClicked();
    void setWidgetHiddenStateTo(bool error);
    void okClicked();

    double getRequired() const { return required; }
    double getAvailable() const { return available; }
    wxButton* getInstallButton() const { return installButton; }
    wxButton* getChangeButton() const { return changeButton; }
    wxButton* getOkButton() const { return okButton; }
    wxStaticText* getSpaceError() const { return errorMessageSpace; }
    wxStaticText* getDestinationError() const { return errorMessage; }
    wxStaticText* getDestinationLabel() const { return destinationPath; }
    wxStaticText* getSpaceRequired() const { return spaceRequired; }
    wxStaticText* getSpaceAvailable() const { return spaceAvailable; }

private:
    wxStaticText* titleTextField = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* destinationPath = nullptr;
    wxStaticText* spaceRequired = nullptr;
    wxStaticText* spaceAvailable = nullptr;
    wxStaticText* errorMessageSpace = nullptr;
    wxStaticText* errorMessage = nullptr;
    wxButton* installButton = nullptr;
    wxButton* backButton = nullptr;
    wxButton* changeButton = nullptr;
    wxButton* okButton = nullptr;
    bool updateVolumeLabel = false;
    double required = 0;
    double available = 0;
};

}  // namespace orvane::installer
